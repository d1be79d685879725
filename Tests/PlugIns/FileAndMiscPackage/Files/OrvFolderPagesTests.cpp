// The file and folder pages offscreen: a read then write keeps the settings, and the enabling rules.
#include "OrvFindControl.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCheckFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskFreeSpaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttribFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileOrDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMoveFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvGetFileSizeFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One table entry. Page and action are held as meta-objects, so a single test body can build
// either through newInstance(), which works only for a class with an invokable constructor. The
// name ends up in the gtest name, so it has to be unique in the table and made of letters, digits
// or underscores.
struct PageRow {
  const char* name;
  const QMetaObject* page;
  const QMetaObject* action;
  // Settings given before the page reads, so that not only defaults travel.
  QList<std::pair<const char*, QVariant>> settings;
};

// Holds no state of its own: the test body builds a new page and a new action for each row, so
// rows cannot affect one another and may run in any order.
class FolderPageRoundTrip : public ::testing::TestWithParam<PageRow> {};

// Reading then writing an action changes none of its stored settings.
TEST_P(FolderPageRoundTrip, WritesBackWhatItRead) {
  // newInstance() returns null when the class has no matching invokable constructor. The casts
  // below pass that null on, and the ASSERT stops the row before anything is used.
  std::unique_ptr<QObject> pageObject(GetParam().page->newInstance());
  std::unique_ptr<QObject> actionObject(GetParam().action->newInstance());
  // Both casts only borrow: the unique_ptrs above stay the owners until the test ends. A row that
  // swaps its page and action gives null here instead of a wrong call later.
  auto* page = qobject_cast<IPropertyPage*>(pageObject.get());
  auto* action = qobject_cast<TOrvAction*>(actionObject.get());
  ASSERT_TRUE(page && action);
  // For a name that is not a declared property, setProperty() returns false and adds a dynamic
  // property instead. The ASSERT turns a misspelt setting into a failure, where otherwise the row
  // would go on with the default value.
  for (const auto& [name, value] : GetParam().settings) ASSERT_TRUE(action->setProperty(name, value)) << name;
  const QMetaObject* meta = action->metaObject();
  QVariantList before;
  // The snapshot runs from index 0, so inherited properties are in it too, and entry i of the list
  // belongs to property i of the meta-object. The comparison after the write relies on that
  // pairing.
  for (int i = 0; i < meta->propertyCount(); ++i) before << meta->property(i).read(action);
  // The page writes back into the action it read, with no control touched in between. A setting
  // that the page does not handle therefore compares equal as well; what fails is a value that
  // changes on its way through the controls.
  page->ReadActionData(action);
  page->WriteActionData(action);
  // EXPECT lets the loop go on after a mismatch, so one run names every property that changed.
  for (int i = 0; i < meta->propertyCount(); ++i)
    EXPECT_EQ(meta->property(i).read(action), before.at(i)) << meta->property(i).name();
}

// A further page is covered by adding a row. The lambda turns the row name into the last part of
// the test name, as in Pages/FolderPageRoundTrip.WritesBackWhatItRead/DeleteFiles.
INSTANTIATE_TEST_SUITE_P(
    Pages, FolderPageRoundTrip,
    testing::Values(PageRow{"DeleteFiles",
                            &TDeleteFilesFrame::staticMetaObject,
                            &TDeleteFilesAction::staticMetaObject,
                            {{"FileSpec", QStringLiteral("/x/*.tmp")}, {"DeleteHidden", true}}},
                    PageRow{"CreateDirectory",
                            &TCreateDirectoryFrame::staticMetaObject,
                            &TCreateDirectoryAction::staticMetaObject,
                            {{"FileOrDirectory", QStringLiteral("/x")}, {"Force", true}}},
                    PageRow{"DeleteDirectory",
                            &TDeleteDirFrame::staticMetaObject,
                            &TDeleteDirectoryAction::staticMetaObject,
                            {{"LogDeletedFiles", true}, {"FailIfNoDirectory", true}}},
                    PageRow{"CleanDirectory",
                            &TCleanDirectoryFrame::staticMetaObject,
                            &TCleanDirectoryAction::staticMetaObject,
                            {{"Directory", QStringLiteral("/c")}}},
                    PageRow{"MoveDirectory",
                            &TMoveDirectoryFrame::staticMetaObject,
                            &TOrvMoveDirectoryAction::staticMetaObject,
                            {{"Directory", QStringLiteral("/a")}, {"DestinationDirectory", QStringLiteral("/b")}}},
                    PageRow{"Rename",
                            &TRenameDirFrame::staticMetaObject,
                            &TRenameDirAction::staticMetaObject,
                            {{"SourceFile", QStringLiteral("/f")}, {"RenameDir", false}}},
                    PageRow{"Attributes",
                            &TFileAttributeFrame::staticMetaObject,
                            &TSetFileAttributesAction::staticMetaObject,
                            {{"Archive", 1}, {"Hidden", 2}, {"Recurse", true}}},
                    PageRow{"Touch",
                            &TTouchFrame::staticMetaObject,
                            &TTouchFilesAction::staticMetaObject,
                            {{"DateTime", QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))}, {"TouchOperation", 2}}},
                    PageRow{"Exists",
                            &TCheckFileFrame::staticMetaObject,
                            &TFileExistsAction::staticMetaObject,
                            {{"FileOrDirectory", QStringLiteral("/e")}, {"ExistsMode", 0}}},
                    PageRow{"Concat",
                            &TConcatFilesFrame::staticMetaObject,
                            &TConcatAction::staticMetaObject,
                            {{"SourceFile1", QStringLiteral("/1")}, {"DestExistsAction", 2}}},
                    PageRow{"DiskFree",
                            &TDiskFreeSpaceFrame::staticMetaObject,
                            &TDiskInfoAction::staticMetaObject,
                            {{"Drive", QStringLiteral("E")}}},
                    PageRow{"FileSize",
                            &TGetFileSizeFrame::staticMetaObject,
                            &TOrvGetFileSizeAction::staticMetaObject,
                            {{"FileName", QStringLiteral("/d/")}}},
                    PageRow{"FileSetCopy",
                            &TFileSetCopyMoveFrame::staticMetaObject,
                            &TOrvFileSetCopyMoveAction::staticMetaObject,
                            {{"DestinationFolder", QStringLiteral("/o")}, {"Move", true}, {"OverwriteMode", 3}}}),
    [](const testing::TestParamInfo<PageRow>& info) { return std::string(info.param.name); });

// Starts in file mode and then switches to folder mode on the page alone. The overwrite box has to
// follow without a second read, and the write has to store the new mode while the name read
// earlier comes back unchanged.
TEST(FolderPages, RenameEnablesOverwriteOnlyForFiles) {
  TRenameDirFrame page;
  TRenameDirAction action;
  action.setProperty("RenameDir", false);
  action.setProperty("NewDirName", QStringLiteral("n.txt"));
  page.ReadActionData(&action);
  auto* overwrite = OrvFindControl<QCheckBox>(page, "chkOverWriteExisting");
  EXPECT_TRUE(overwrite->isEnabled());
  // setChecked() emits toggled() but not clicked(), so the enabling rule must hang on a signal
  // that also fires for changes made by code.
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
  // The pages are never shown, so isVisible() would be false for every control. isHidden() reports
  // only whether the control itself was hidden, which is what the page decides.
  EXPECT_FALSE(OrvFindControl<QCheckBox>(create, "chkForce")->isHidden());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(create, "chkDeleteTree")->isHidden());
  TDeleteDirFrame del;
  TDeleteDirectoryAction delAction;
  delAction.setProperty("DeleteTree", true);
  del.ReadActionData(&delAction);
  EXPECT_FALSE(OrvFindControl<QCheckBox>(del, "chkDeleteTree")->isHidden());
  // The path is changed after the read, so finding /tmp/x in the action proves that the write took
  // it from the edit and not from what was read.
  OrvFindControl<QLineEdit>(del, "edtDirectory")->setText(QStringLiteral("/tmp/x"));
  del.WriteActionData(&delAction);
  EXPECT_EQ(delAction.property("FileOrDirectory").toString(), QStringLiteral("/tmp/x"));
  EXPECT_TRUE(delAction.property("DeleteTree").toBool());
  // A page handed another class writes nothing.
  create.WriteActionData(&delAction);
  // The create page holds the path of its own action, so a write that went through would have
  // replaced /tmp/x.
  EXPECT_EQ(delAction.property("FileOrDirectory").toString(), QStringLiteral("/tmp/x"));
}

TEST(FolderPages, FileSetCopyOverwriteModesRoundTrip) {
  // Page and action are new for each mode, so no control state is left over from the mode before.
  for (int mode = 0; mode <= 3; ++mode) {
    TFileSetCopyMoveFrame page;
    TOrvFileSetCopyMoveAction action;
    action.setProperty("OverwriteMode", mode);
    page.ReadActionData(&action);
    // The read-only box is enabled for modes 1 and 2 and disabled for 0 and 3.
    EXPECT_EQ(OrvFindControl<QCheckBox>(page, "chkOverwriteReadOnly")->isEnabled(), mode == 1 || mode == 2);
    // Clears the stored mode so that it can come back only from the controls. Without this step,
    // modes 1 to 3 would pass even if the page wrote nothing.
    action.setProperty("OverwriteMode", 0);
    page.WriteActionData(&action);
    EXPECT_EQ(action.property("OverwriteMode").toInt(), mode);
  }
}

// Begins with the file set chosen, so the path edit is disabled; choosing the file button must
// enable the edit at once and be stored by the write.
TEST(FolderPages, ExistsCheckEnablesTheEditOrTheFileSet) {
  TCheckFileFrame page;
  TFileExistsAction action;
  action.setProperty("UseFileSpec", false);
  action.setProperty("ExistsMode", 2);
  page.ReadActionData(&action);
  EXPECT_FALSE(OrvFindControl<QLineEdit>(page, "edtFileOrDirectory")->isEnabled());
  // The digit in the button's name is the stored value: ExistsMode 2 checks rbMode2.
  EXPECT_TRUE(OrvFindControl<QRadioButton>(page, "rbMode2")->isChecked());
  OrvFindControl<QRadioButton>(page, "rbFileSpec")->setChecked(true);
  EXPECT_TRUE(OrvFindControl<QLineEdit>(page, "edtFileOrDirectory")->isEnabled());
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("UseFileSpec").toBool());
}

}  // namespace
