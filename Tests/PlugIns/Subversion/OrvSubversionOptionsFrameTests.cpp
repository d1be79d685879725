/*
 * Checks that the global options page accepts only encodings from its list: an unknown one selects
 * nothing and is stored as empty.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionOptionsFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnOptionPages, GlobalOptionsStoreAnUnlistedEncodingAsEmpty) {
  TSubversionOptions options;
  options.SetEncoding(QStringLiteral("my-own"));
  options.SetQuiet(true);
  TSubversionOptionsFrame page;
  page.ReadOptions(&options);
  EXPECT_EQ(Find<QComboBox>(page, "cboEncoding")->currentIndex(), -1);
  EXPECT_TRUE(Find<QCheckBox>(page, "cxQuietMode")->isChecked());
  // Saving without touching the combo already replaces "my-own" with an empty encoding, since the
  // page has no selected entry to write.
  page.WriteOptions(&options);
  EXPECT_TRUE(options.GetEncoding().isEmpty());
  Find<QComboBox>(page, "cboEncoding")->setCurrentText(QStringLiteral("UTF-8"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetEncoding(), QStringLiteral("UTF-8"));
  EXPECT_EQ(page.GetPageName(), QStringLiteral("Global Options"));
}

}  // namespace
