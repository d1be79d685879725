/*
 * Tests the options page for the default repository, which holds the same data twice: as one URL
 * in DefaultRepository and as separate method, tunnel, host and path values. InitPage comes first,
 * then ReadOptions fills the widgets, and WriteOptions stores both forms again. The tests settle
 * which form wins on reading and how the method box steers the other fields.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryOptionsFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnOptionPages, RepositoryDefaultsFollowAValidStoredRepository) {
  TSubversionOptions options;
  // The URL and the separate values contradict each other on purpose. A valid URL wins: it is
  // split into svn with ssh tunnel, server and repos/trunk, and WriteOptions then overwrites
  // amHttp and "other" with those parts.
  options.SetDefaultRepository(QStringLiteral("svn+ssh://server/repos/trunk"));
  options.SetAccessMethod(amHttp);
  options.SetHost(QStringLiteral("other"));
  options.SetPath(QStringLiteral("elsewhere"));
  TSubversionRepositoryOptionsFrame page;
  page.InitPage(nullptr);
  page.ReadOptions(&options);
  EXPECT_EQ(Find<QComboBox>(page, "cboMethod")->currentText(), QStringLiteral("svn"));
  EXPECT_TRUE(Find<QCheckBox>(page, "cxSSHTunnel")->isChecked());
  EXPECT_EQ(Edit(page, "txtHostName")->text(), QStringLiteral("server"));
  EXPECT_EQ(Edit(page, "txtPath")->text(), QStringLiteral("repos/trunk"));
  EXPECT_EQ(Find<QLabel>(page, "lblConnectionString")->text(), QStringLiteral("svn+ssh://server/repos/trunk"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetAccessMethod(), amSvn);
  EXPECT_TRUE(options.GetUseSSHTunnel());
  EXPECT_EQ(options.GetHost(), QStringLiteral("server"));
  EXPECT_EQ(options.GetDefaultRepository(), QStringLiteral("svn+ssh://server/repos/trunk"));
}

TEST(OrvSvnOptionPages, RepositoryDefaultsMethodRules) {
  TSubversionOptions options;
  options.SetAccessMethod(amSvn);
  options.SetHost(QStringLiteral("h"));
  TSubversionRepositoryOptionsFrame page;
  page.InitPage(nullptr);
  page.ReadOptions(&options);
  auto* method = Find<QComboBox>(page, "cboMethod");
  auto* host = Edit(page, "txtHostName");
  // Index 0 is the local file method and index 1 one that needs a host but allows no ssh tunnel.
  // MethodSelected is called by hand after each change of index.
  method->setCurrentIndex(0);
  page.MethodSelected();
  // This page fills in "localhost/" with a slash, unlike the builder dialog, which uses
  // "localhost".
  EXPECT_EQ(host->text(), QStringLiteral("localhost/"));
  EXPECT_FALSE(host->isEnabled());
  EXPECT_FALSE(Find<QSpinBox>(page, "spPort")->isEnabled());
  method->setCurrentIndex(1);
  page.MethodSelected();
  EXPECT_TRUE(host->text().isEmpty());
  EXPECT_FALSE(Find<QCheckBox>(page, "cxSSHTunnel")->isEnabled());
  // With no method selected, a method word typed before the host gives the protocol.
  method->setEditText(QStringLiteral("none"));
  host->setText(QStringLiteral("svn://box"));
  Edit(page, "txtPath")->setText(QStringLiteral("r"));
  EXPECT_EQ(page.MethodPosition(), -1);
  EXPECT_EQ(Find<QLabel>(page, "lblConnectionString")->text(), QStringLiteral("svn://box/r"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetAccessMethod(), amSvn);
  EXPECT_EQ(options.GetDefaultRepository(), QStringLiteral("svn://box/r"));
}

}  // namespace
