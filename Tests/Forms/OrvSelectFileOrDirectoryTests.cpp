/*
 * Opens the file-or-folder dialog through its modal call, with a driver that works on the open
 * dialog and answers it, and also builds the dialog directly to call its handler.
 */
#include "Forms/OrvSelectFileOrDirectory.h"

#include "OrvDialogDriver.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(SelectFileOrDirectory, EmptySelectionOpensWithEmptyLabel) {
  TOrvDialogDriver driver;
  // Starts non-empty, so the check below fails if the callback never runs.
  QString label = QStringLiteral("unset");
  QString caption;
  driver.edit = [&](QDialog& d) {
    label = OrvFindControl<QLabel>(d, "lblSelection")->text();
    caption = d.windowTitle();
  };
  QString selection;
  EXPECT_TRUE(SelectFileOrDirectory(QStringLiteral("Pick"), selection, QStringLiteral("*.txt")));
  EXPECT_TRUE(label.isEmpty());
  EXPECT_EQ(caption, QStringLiteral("Pick"));
}

TEST(SelectFileOrDirectory, CancelStillHandsBackTheClickedFolder) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("sub/"));
  TOrvDialogDriver driver;
  driver.answer = QDialog::Rejected;
  driver.edit = [&](QDialog& d) { static_cast<TOrvSelectFileOrDirectory&>(d).FolderChosen(tree.Path("sub")); };
  QString selection = tree.Path(QStringLiteral("x.txt"));
  // The reference is written on cancel too: x.txt goes in and sub comes back.
  EXPECT_FALSE(SelectFileOrDirectory({}, selection, {}));
  EXPECT_EQ(selection, tree.Path(QStringLiteral("sub")));
}

TEST(SelectFileOrDirectory, FileItemSetsTheLabelToItsCaption) {
  TOrvSelectFileOrDirectory dialog(nullptr, {}, QStringLiteral("/tmp"), {});
  EXPECT_EQ(dialog.Selection(), QStringLiteral("/tmp"));
  // The caption replaces the whole selection, so "/tmp" becomes "a.txt", not "/tmp/a.txt".
  dialog.FileChosen(QStringLiteral("a.txt"));
  EXPECT_EQ(dialog.Selection(), QStringLiteral("a.txt"));
}

}  // namespace
