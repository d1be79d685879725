/*
 * Drives the repository URL dialog through its widgets: SetRepository hands a URL in, FormShow
 * spreads it over the fields, and the fields are joined again in lblConnectionString. The tests
 * follow that loop for tunnel URLs, for a change of access method and for clicks on the tunnel
 * boxes. The last test opens the dialog from the Copy page and checks what comes back to the edit
 * there.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionCopyFrame.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryBuilder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnBuilder, OpensOnATunnelWithSvnSelectedAndTheTunnelChecked) {
  struct Case {
    const char* url;
    bool ssh;
    bool custom;
    const char* tunnel;
  };
  // ssh has a check box of its own, so the tunnel edit stays empty. Another word after "svn+",
  // here tun, checks the custom box and lands in its edit.
  for (const Case& c :
       {Case{"svn+ssh://host/my repo", true, false, ""}, Case{"svn+tun://host/r", false, true, "tun"}}) {
    SCOPED_TRACE(c.url);
    TSubversionRepositoryBuilder builder;
    builder.SetRepository(QString::fromLatin1(c.url));
    builder.FormShow();
    EXPECT_EQ(Find<QComboBox>(builder, "cboMethod")->currentText(), QStringLiteral("svn"));
    EXPECT_EQ(Find<QCheckBox>(builder, "cxSSHTunnel")->isChecked(), c.ssh);
    EXPECT_EQ(Find<QCheckBox>(builder, "cxCustomTunnel")->isChecked(), c.custom);
    EXPECT_TRUE(Find<QCheckBox>(builder, "cxSSHTunnel")->isEnabled());
    EXPECT_EQ(Edit(builder, "txtCustomTunnel")->text(), QString::fromLatin1(c.tunnel));
    EXPECT_FALSE(Find<QSpinBox>(builder, "spPort")->isEnabled());
    // A URL with a blank is quoted in the label; one without is shown bare.
    const QString expected = c.ssh ? QStringLiteral("\"svn+ssh://host/my repo\"") : QStringLiteral("svn+tun://host/r");
    EXPECT_EQ(Find<QLabel>(builder, "lblConnectionString")->text(), expected);
  }
}

TEST(OrvSvnBuilder, FileFillsLocalhostAndHttpEmptiesItAgain) {
  TSubversionRepositoryBuilder builder;
  builder.SetRepository(QStringLiteral("svn://host:3691/r"));
  builder.FormShow();
  auto* method = Find<QComboBox>(builder, "cboMethod");
  auto* host = Edit(builder, "txtHostName");
  auto* port = Find<QSpinBox>(builder, "spPort");
  method->setCurrentText(QStringLiteral("file"));
  EXPECT_EQ(host->text(), QStringLiteral("localhost"));
  EXPECT_FALSE(host->isEnabled());
  EXPECT_EQ(port->value(), 0);
  EXPECT_FALSE(port->isEnabled());
  EXPECT_TRUE(BrowseOf(builder, "txtPath")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(builder, "cxSSHTunnel")->isEnabled());
  // The localhost filled in for file does not carry over to http, so the builder is not valid
  // until a host is typed.
  method->setCurrentText(QStringLiteral("http"));
  EXPECT_TRUE(host->text().isEmpty());
  EXPECT_TRUE(port->isEnabled());
  EXPECT_FALSE(builder.Valid());
  host->setText(QStringLiteral("h"));
  Edit(builder, "txtPath")->setText(QStringLiteral("my repo"));
  // Under http the blank becomes %20 with its percent sign doubled, while the svn+ssh URL in the
  // test above keeps the blank and gets quotes.
  EXPECT_EQ(Find<QLabel>(builder, "lblConnectionString")->text(), QStringLiteral("http://h/my%%20repo"));
}

TEST(OrvSvnBuilder, ATunnelClickRewritesTheMethod) {
  TSubversionRepositoryBuilder builder;
  builder.SetRepository(QStringLiteral("svn://host/r"));
  builder.FormShow();
  auto* label = Find<QLabel>(builder, "lblConnectionString");
  Find<QCheckBox>(builder, "cxSSHTunnel")->click();
  EXPECT_EQ(label->text(), QStringLiteral("svn+ssh://host/r"));
  // The two tunnel boxes exclude each other. While no tunnel name is typed the URL falls back to
  // plain svn; the name rsh then turns it into svn+rsh.
  Find<QCheckBox>(builder, "cxCustomTunnel")->click();
  EXPECT_FALSE(Find<QCheckBox>(builder, "cxSSHTunnel")->isChecked());
  EXPECT_EQ(label->text(), QStringLiteral("svn://host/r"));
  Edit(builder, "txtCustomTunnel")->setText(QStringLiteral("rsh"));
  EXPECT_EQ(label->text(), QStringLiteral("svn+rsh://host/r"));
}

// A URL the builder cannot make valid never reaches the edit that opened it.
TEST(OrvSvnBuilder, AnInvalidUrlConfirmedLeavesTheCallingEditUnchanged) {
  TOrvSubversionCopy action;
  action.SetDestination(QStringLiteral("svn://host/old"));
  TSubversionCopyFrame page;
  page.ReadActionData(&action);
  bool validAnswer = false;
  // validAnswer is captured by reference, so one driver serves both clicks: first it leaves the
  // host empty, then it types a usable one. Both times the dialog is accepted.
  TDriver driver([&](QDialog& d) {
    auto* host = Edit(d, "txtHostName");
    Find<QComboBox>(d, "cboMethod")->setCurrentText(QStringLiteral("http"));
    host->setText(validAnswer ? QStringLiteral("new") : QString());
    return QDialog::Accepted;
  });
  AltOf(page, "edtDestination")->click();
  EXPECT_EQ(Edit(page, "edtDestination")->text(), QStringLiteral("svn://host/old"));
  validAnswer = true;
  AltOf(page, "edtDestination")->click();
  // The path "old" comes from the URL the dialog was opened with; only method and host were
  // changed in it.
  EXPECT_EQ(Edit(page, "edtDestination")->text(), QStringLiteral("http://new/old"));
}

}  // namespace
