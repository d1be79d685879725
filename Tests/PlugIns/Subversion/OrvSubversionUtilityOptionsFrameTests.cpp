/*
 * Attaches a fake UI service to the options page, clicks four browse buttons and checks the
 * requests the fake recorded. It then edits one field and checks that the page writes it back into
 * the options object.
 */
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionUtilityOptionsFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnOptionPages, UtilityBrowseTitlesAndFields) {
  TSubversionOptions options;
  options.SetDiff3Command(QStringLiteral("/usr/bin/diff3"));
  TSubversionUtilityOptionsFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  // ReadOptions must come before the clicks: the diff3 path it loads is expected later as the
  // initial value of that dialog.
  page.ReadOptions(&options);
  ui.accept = false;
  for (const char* name : {"txtArgsFile", "txtConfigDir", "txtDiff3Command", "txtEditorCommand"})
    BrowseOf(page, name)->click();
  // Asserting stops the test here when a request is absent, since the indexing below would run
  // past the end.
  ASSERT_EQ(ui.calls.size(), 4u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select ArgsFile"));
  EXPECT_EQ(ui.calls[1].kind, QStringLiteral("directory"));
  EXPECT_EQ(ui.calls[2].title, QStringLiteral("Select Diff3 Command"));
  EXPECT_EQ(ui.calls[2].initial, QStringLiteral("/usr/bin/diff3"));
  EXPECT_EQ(ui.calls[3].title, QStringLiteral("Select Diff3 Command"));
  EXPECT_EQ(ui.calls[3].filter, QStringLiteral("Executable Files (*.exe)|*.exe"));
  Edit(page, "txtEditorCommand")->setText(QStringLiteral("/usr/bin/vi"));
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetEditorCommand(), QStringLiteral("/usr/bin/vi"));
}

}  // namespace
