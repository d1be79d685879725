// The file and folder pages offscreen: a read then write keeps the settings, and the enabling rules.
#include "OrvFindControl.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileOrDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMoveFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

TEST(FolderPages, RenameEnablesOverwriteOnlyForFiles) {
  TRenameDirFrame page;
  TRenameDirAction action;
  action.setProperty("RenameDir", false);
  action.setProperty("NewDirName", QStringLiteral("n.txt"));
  page.ReadActionData(&action);
  auto* overwrite = OrvFindControl<QCheckBox>(page, "chkOverWriteExisting");
  EXPECT_TRUE(overwrite->isEnabled());
  OrvFindControl<QRadioButton>(page, "rbRenameDir")->setChecked(true);
  EXPECT_FALSE(overwrite->isEnabled());
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("RenameDir").toBool());
  EXPECT_EQ(action.property("NewDirName").toString(), QStringLiteral("n.txt"));
}

TEST(FolderPages, DirectoryPagesShowWhatTheFlagsAsk) {
  TCreateDirectoryFrame create;
  TCreateDirectoryAction createAction;
  create.ReadActionData(&createAction);
  EXPECT_FALSE(OrvFindControl<QCheckBox>(create, "chkForce")->isHidden());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(create, "chkDeleteTree")->isHidden());
  TDeleteDirFrame del;
  TDeleteDirectoryAction delAction;
  delAction.setProperty("DeleteTree", true);
  del.ReadActionData(&delAction);
  EXPECT_FALSE(OrvFindControl<QCheckBox>(del, "chkDeleteTree")->isHidden());
  OrvFindControl<QLineEdit>(del, "edtDirectory")->setText(QStringLiteral("/tmp/x"));
  del.WriteActionData(&delAction);
  EXPECT_EQ(delAction.property("FileOrDirectory").toString(), QStringLiteral("/tmp/x"));
  EXPECT_TRUE(delAction.property("DeleteTree").toBool());
  // A page handed another class writes nothing.
  create.WriteActionData(&delAction);
  EXPECT_EQ(delAction.property("FileOrDirectory").toString(), QStringLiteral("/tmp/x"));
}

TEST(FolderPages, FileSetCopyOverwriteModesRoundTrip) {
  for (int mode = 0; mode <= 3; ++mode) {
    TFileSetCopyMoveFrame page;
    TOrvFileSetCopyMoveAction action;
    action.setProperty("OverwriteMode", mode);
    page.ReadActionData(&action);
    EXPECT_EQ(OrvFindControl<QCheckBox>(page, "chkOverwriteReadOnly")->isEnabled(), mode == 1 || mode == 2);
    action.setProperty("OverwriteMode", 0);
    page.WriteActionData(&action);
    EXPECT_EQ(action.property("OverwriteMode").toInt(), mode);
  }
}

TEST(FolderPages, ExistsCheckEnablesTheEditOrTheFileSet) {
  TCheckFileFrame page;
  TFileExistsAction action;
  action.setProperty("UseFileSpec", false);
  action.setProperty("ExistsMode", 2);
  page.ReadActionData(&action);
  EXPECT_FALSE(OrvFindControl<QLineEdit>(page, "edtFileOrDirectory")->isEnabled());
  EXPECT_TRUE(OrvFindControl<QRadioButton>(page, "rbMode2")->isChecked());
  OrvFindControl<QRadioButton>(page, "rbFileSpec")->setChecked(true);
  EXPECT_TRUE(OrvFindControl<QLineEdit>(page, "edtFileOrDirectory")->isEnabled());
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("UseFileSpec").toBool());
}

}  // namespace
