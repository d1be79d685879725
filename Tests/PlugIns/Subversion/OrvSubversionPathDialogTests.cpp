/*
 * Tests the dialog that edits a blank-separated path list, both run modally through
 * GetSubversionPaths, where a driver reads the items and accepts, and built directly so its entry
 * and two buttons can be worked. The path string goes in and comes back through the same variable.
 * A work folder set beforehand decides what browsing starts from and what the chosen path is made
 * relative to.
 */
#include "Core/Sdk/OrvCommandLine.h"
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionPathDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnPathList, ItemsComeBackQuotedWhereTheyHoldBlanks) {
  // The inner quotes hold the second item together: the string splits into two items, not three at
  // each blank.
  QString path = QStringLiteral("src/a.c \"docs/my notes.txt\"");
  QStringList shown;
  TDriver driver([&](QDialog& d) {
    auto* list = Find<QListWidget>(d, "ListBox");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    return QDialog::Accepted;
  });
  EXPECT_TRUE(GetSubversionPaths(nullptr, path, QStringLiteral("/work"), pdtBoth, nullptr));
  EXPECT_EQ(shown, (QStringList{"src/a.c", "docs/my notes.txt"}));
  // Each item as the host's quoting gives it.
  EXPECT_EQ(path, DoubleQuoteString(QStringLiteral("src/a.c"), true) + QLatin1Char(' ') +
                      DoubleQuoteString(QStringLiteral("docs/my notes.txt"), true));
}

TEST(OrvSvnPathList, AVariableWorkFolderDisablesBrowsingUntilTheEntryChanges) {
  TSubversionPathDialog dialog;
  dialog.SetWorkingFolder(QStringLiteral("%WORK%/repo"));
  EXPECT_FALSE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
  EXPECT_FALSE(AltOf(dialog, "ListItemEdit")->isEnabled());
  Edit(dialog, "ListItemEdit")->setText(QStringLiteral("src"));
  EXPECT_TRUE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
  EXPECT_TRUE(AltOf(dialog, "ListItemEdit")->isEnabled());
  // The state follows each edit in both directions: "src" enabled the buttons although the work
  // folder still holds a variable, and a variable in the entry disables them again.
  Edit(dialog, "ListItemEdit")->setText(QStringLiteral("%SRC%"));
  EXPECT_FALSE(BrowseOf(dialog, "ListItemEdit")->isEnabled());
}

TEST(OrvSvnPathList, BrowsedFoldersAndFilesComeBackRelativeToTheWorkFolder) {
  TSubversionPathDialog dialog;
  TOrvFakeUIServices ui;
  ui.Attach(&dialog);
  dialog.SetWorkingFolder(QStringLiteral("/work/repo"));
  // A folder the resolver refuses keeps the previous base.
  dialog.SetWorkingFolder(QStringLiteral("relative/folder"));
  auto* entry = Edit(dialog, "ListItemEdit");
  entry->setText(QStringLiteral("src"));
  ui.choice = QStringLiteral("/work/repo/lib/x");
  BrowseOf(dialog, "ListItemEdit")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Path"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/repo/src"));
  EXPECT_EQ(entry->text(), QStringLiteral("lib/x"));
  // A choice outside the base still comes back relative: from /work/repo it takes one step up,
  // giving ../other/f.txt.
  ui.choice = QStringLiteral("/work/other/f.txt");
  AltOf(dialog, "ListItemEdit")->click();
  EXPECT_EQ(ui.calls[1].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[1].filter, QStringLiteral("All Files (*.*)|*.*"));
  EXPECT_EQ(entry->text(), QStringLiteral("../other/f.txt"));
  dialog.SetDialogType(pdtFolders);
  EXPECT_FALSE(AltOf(dialog, "ListItemEdit")->isEnabled());
}

}  // namespace
