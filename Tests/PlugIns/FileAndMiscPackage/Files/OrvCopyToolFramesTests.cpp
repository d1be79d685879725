// The XCopy and Robocopy pages offscreen: reading, writing, enabling rules,
// browsers, the wildcard question, the options page and the registration.
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyFrames.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyOptions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyFrames.h"

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvOptionsStore.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>

// Declared by hand so that the options and registration tests can pass its address to
// RegisterPackage. The signature has to stay in step with the package's definition.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

std::string Str(const QString& s) { return s.toStdString(); }

// T cannot be deduced from the arguments, so each call names the control class. Callers use the
// result at once without a null check, so both the name and T must match a control that exists on
// the page.
template <class T>
T* Find(const QObject& page, const char* name) {
  return OrvFindControl<T>(page, name);
}

// --- XCopy -----------------------------------------------------------------------------

TEST(XCopyPages, MainPageReadsAndWritesAndBrowsesIntoTheRightBox) {
  // Locals are destroyed in reverse order, so declaring ui before the page keeps the fake services
  // alive until the page attached to them is gone.
  TOrvFakeUIServices ui;
  TXCopyMainFrame page;
  ui.Attach(&page);
  TOrvXCopyAction action;
  // Properties are set by string through Qt's meta-object system. A name the class does not
  // declare is no error there: it becomes a dynamic property, so a typo shows up only as a wrong
  // value on the page.
  action.setProperty("Source", QStringLiteral("/a"));
  action.setProperty("XCopyMode", TOrvXCopyAction::mdTest);
  action.setProperty("XCopyLogMode", TOrvXCopyAction::logVerbose);
  page.ReadActionData(&action);
  EXPECT_EQ(Find<QLineEdit>(page, "edtSource")->text(), QStringLiteral("/a"));
  EXPECT_TRUE(Find<QRadioButton>(page, "rbModeTest")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(page, "rbLogVerbose")->isChecked());

  ui.choice = QStringLiteral("/picked");
  page.FolderMenuClicked();
  EXPECT_EQ(Find<QLineEdit>(page, "edtSource")->text(), QStringLiteral("/picked/*.*"));
  page.DestinationButtonClicked();
  EXPECT_EQ(Find<QLineEdit>(page, "edtDestination")->text(), QStringLiteral("/picked/"));
  // ASSERT rather than EXPECT, because the next line indexes calls[0] and must not run on an empty
  // record. The count is one request for each browse so far.
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Directory"));
  // A picked file replaces the earlier folder text in the source box and is stored as it is, with
  // no mask or slash added.
  ui.choice = QStringLiteral("/f.txt");
  page.FileMenuClicked();
  EXPECT_EQ(ui.calls.back().filter, QStringLiteral("All Files|*.*"));
  EXPECT_EQ(Find<QLineEdit>(page, "edtSource")->text(), QStringLiteral("/f.txt"));

  // The action still holds mdTest and logVerbose here. Choosing other buttons makes sure that the
  // write takes its values from the page and does not just leave the old ones in place.
  Find<QRadioButton>(page, "rbModeDirStructure")->setChecked(true);
  Find<QRadioButton>(page, "rbLogQuiet")->setChecked(true);
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Source").toString(), QStringLiteral("/f.txt"));
  // The file pick came after the destination was filled, so this also shows that browsing for a
  // source leaves the destination alone.
  EXPECT_EQ(action.property("Destination").toString(), QStringLiteral("/picked/"));
  EXPECT_EQ(action.property("XCopyMode").toInt(), int(TOrvXCopyAction::mdDirStructure));
  EXPECT_EQ(action.property("XCopyLogMode").toInt(), int(TOrvXCopyAction::logQuiet));
  EXPECT_EQ(page.PageName(), QStringLiteral("Main"));
}

TEST(XCopyPages, NewerAndChangedAfterExcludeEachOther) {
  TXCopyOptionsFrame page;
  TOrvXCopyAction action;
  // Only the newer switch is turned on. The date is set as well, to show that it reaches its
  // editor even while the box beside it is off.
  action.setProperty("CopyNewerFiles", true);
  action.setProperty("ChangedAfterDate", QDate(2024, 3, 7));
  page.ReadActionData(&action);
  auto* newer = Find<QCheckBox>(page, "chkNewer");
  auto* after = Find<QCheckBox>(page, "chkChangedAfter");
  EXPECT_TRUE(newer->isChecked());
  EXPECT_EQ(Find<QDateEdit>(page, "dtChangedAfter")->date(), QDate(2024, 3, 7));
  // click() acts as a user would and emits clicked as well as toggled, while setChecked() emits
  // only toggled. The rule between the two boxes is therefore exercised whichever signal the page
  // listens to.
  after->click();
  EXPECT_FALSE(newer->isChecked());
  Find<QDateEdit>(page, "dtChangedAfter")->setDate(QDate(2020, 1, 2));
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("CopyNewerFiles").toBool());
  // The string must match the action's property letter for letter. An unknown name gives an
  // invalid QVariant, which toBool() turns into false.
  EXPECT_TRUE(action.property("CopyFilesChnagedAfter").toBool());
  EXPECT_EQ(action.property("ChangedAfterDate").toDate(), QDate(2020, 1, 2));
  // The exclusion has to work in both directions. This half comes after the write, so it checks
  // the boxes only and leaves the action as it was.
  newer->click();
  EXPECT_FALSE(after->isChecked());
}

TEST(XCopyPages, AttributesPageEnablesTurnOffAndAuditBringsOwnership) {
  TXCopyAttribFrame page;
  TOrvXCopyAction action;
  // The action is untouched, so the page shows its defaults: the archive box is off and the box
  // that depends on it is therefore disabled.
  page.ReadActionData(&action);
  auto* archive = Find<QCheckBox>(page, "chkArchive");
  auto* turnOff = Find<QCheckBox>(page, "chkTurnOffArchive");
  EXPECT_FALSE(turnOff->isEnabled());
  archive->click();
  EXPECT_TRUE(turnOff->isEnabled());
  // Qt ignores click() on a disabled button, so this works only after the archive box has been
  // ticked. In the other order TurnOffArchiveBit would stay false.
  turnOff->click();
  // Ticking audit also ticks ownership, which the test never clicks. Both are then written as
  // separate properties.
  Find<QCheckBox>(page, "chkAudit")->click();
  EXPECT_TRUE(Find<QCheckBox>(page, "chkOwnership")->isChecked());
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("OnlyArchiveFiles").toBool());
  EXPECT_TRUE(action.property("TurnOffArchiveBit").toBool());
  EXPECT_TRUE(action.property("CopyFileAuditSettings").toBool());
  EXPECT_TRUE(action.property("CopyOwnershipAndACL").toBool());
  // Qt reads a single ampersand in a tab caption as a shortcut marker, so a visible one is
  // doubled. PageName returns the raw text with both.
  EXPECT_EQ(page.PageName(), QStringLiteral("Attributes && Security"));
}

// One row of the table: the button the user presses, what CheckFileName returns, and the entry's
// text afterwards. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct WildcardCase {
  const char* name;
  int answer;
  bool accepted;
  const char* result;
};

// Yes removes the stars from the last path part only: "*obj*.tmp" becomes "obj.tmp" while the
// folder "*x" keeps its star. No and Cancel both leave the text alone and differ only in the
// returned bool.
const WildcardCase kWildcardCases[] = {
    {"yes_strips_the_name_part", QMessageBox::Yes, true, "/src/*x/obj.tmp"},
    {"no_keeps_the_entry", QMessageBox::No, true, "/src/*x/*obj*.tmp"},
    {"cancel_refuses_it", QMessageBox::Cancel, false, "/src/*x/*obj*.tmp"},
};

// The fixture has no state of its own; it only binds the test to its parameter type.
class XCopyWildcard : public testing::TestWithParam<WildcardCase> {};

TEST_P(XCopyWildcard, AsksBeforeKeepingAWildcard) {
  const WildcardCase& c = GetParam();
  TOrvXcopyExcludeFilesFrame page;
  QString text;
  QString title;
  // The driver answers in place of a user and has to be set before CheckFileName opens its
  // question. It captures locals by reference, so it must not outlive this test.
  OrvSetModalDriver([&](QDialog& dialog) {
    // The cast is unchecked and relies on the question being a QMessageBox. The texts are copied
    // out here because they are compared after the dialog has been handled.
    auto& box = static_cast<QMessageBox&>(dialog);
    text = box.text();
    title = box.windowTitle();
    return c.answer;
  });
  // CheckFileName may rewrite its argument, so the entry is a named variable that can be examined
  // after the call.
  QString entry = QStringLiteral("/src/*x/*obj*.tmp");
  EXPECT_EQ(page.CheckFileName(entry), c.accepted);
  // Clearing the driver drops its references to text, title and c before they go out of scope. The
  // check above is an EXPECT for the same reason: a failed ASSERT would return early and leave the
  // driver installed.
  OrvSetModalDriver({});
  EXPECT_EQ(entry, QLatin1String(c.result));
  EXPECT_EQ(title, QStringLiteral("Invalid Wildcard"));
  // The question quotes only the last path part, so the star in the folder name is not mentioned.
  EXPECT_EQ(text, QStringLiteral("Filename *obj*.tmp contains wildcard character *. \r\n\r\nXCopy does not support "
                                 "wildcards, only substring matching. \r\n\r\nChange *obj*.tmp to obj.tmp?"));
}

// The row's name replaces the numeric index, giving for example
// Table/XCopyWildcard.AsksBeforeKeepingAWildcard/cancel_refuses_it.
INSTANTIATE_TEST_SUITE_P(Table, XCopyWildcard, testing::ValuesIn(kWildcardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XCopyPages, ExcludePageCopiesTheListAndLetsPlainNamesThrough) {
  TOrvXcopyExcludeFilesFrame page;
  EXPECT_EQ(page.objectName(), QStringLiteral("ExcludeFiles"));
  EXPECT_TRUE(page.DefOtherWld().isEmpty());
  EXPECT_TRUE(page.DefFolderWld().isEmpty());
  // No modal driver is installed in this test, so the check also depends on the page asking
  // nothing about an entry without a wildcard. A trailing backslash is accepted.
  QString plain = QStringLiteral("obj\\");
  EXPECT_TRUE(page.CheckFileName(plain));
  TOrvXCopyAction action;
  action.setProperty("ExcludeFiles", QStringList{QStringLiteral("a"), QStringLiteral("b c")});
  page.ReadActionData(&action);
  EXPECT_EQ(page.lbFiles()->count(), 2);
  // takeItem hands ownership of the row to the caller, hence the delete. The write must then
  // replace the stored list, leaving only "b c", and the space in it must not split the entry.
  delete page.lbFiles()->takeItem(0);
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("ExcludeFiles").toStringList(), QStringList{QStringLiteral("b c")});
}

// --- Robocopy --------------------------------------------------------------------------

TEST(RobocopyPages, SettingsPageRoundTripsAndBrowsesFolders) {
  TOrvFakeUIServices ui;
  TRobocopyMainFrame page;
  ui.Attach(&page);
  TOrvRobocopyJobAction action;
  action.setProperty("ExtraCmdLine", QStringList{QStringLiteral("/MT:4"), QStringLiteral("/SL")});
  page.ReadActionData(&action);
  // Retries was never set, so 10 is the action's own default arriving on the page.
  EXPECT_EQ(Find<QSpinBox>(page, "spnRetries")->value(), 10);
  // QSpinBox clamps to its maximum, so a lower limit would silently shorten a longer stored wait
  // when the page is read and written back.
  EXPECT_EQ(Find<QSpinBox>(page, "spnRetryWait")->maximum(), 10000000);
  ui.choice = QStringLiteral("/chosen");
  // Both browses receive the same choice and keep it bare. Unlike the XCopy page, this one adds
  // neither a slash nor a mask.
  page.BrowseSource();
  page.BrowseDestination();
  EXPECT_EQ(ui.calls.at(0).title, QStringLiteral("Select Directory"));
  Find<QSpinBox>(page, "spnRetries")->setValue(2);
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("SourceDir").toString(), QStringLiteral("/chosen"));
  EXPECT_EQ(action.property("DestDir").toString(), QStringLiteral("/chosen"));
  EXPECT_EQ(action.property("Retries").toInt(), 2);
  EXPECT_EQ(action.property("ExtraCmdLine").toStringList(),
            (QStringList{QStringLiteral("/MT:4"), QStringLiteral("/SL")}));
}

TEST(RobocopyPages, CopyOptionsKeepEmptyFoldersWithSubfoldersAndReadAttributesAsThreeStates) {
  TRobocopyCopyOptionsFrame page;
  TOrvRobocopyCopyAction action;
  action.setProperty("IncludeSubDirs", false);
  // The two masks overlap on purpose to cover all four combinations: read-only is only in the set
  // list, archive only in the turn-off list, hidden in both and system in neither.
  action.setProperty("SetAttribInCopiedFiles", int(TOrvRobocopyAction::aReadOnly | TOrvRobocopyAction::aHidden));
  action.setProperty("TurnOffAttribInCopiedFiles", int(TOrvRobocopyAction::aHidden | TOrvRobocopyAction::aArchive));
  page.ReadActionData(&action);
  auto* sub = Find<QCheckBox>(page, "chkIncludeSubDirs");
  auto* empty = Find<QCheckBox>(page, "chkIncludeEmptyDirs");
  // CopyFlags was not set, so these two boxes show the action's default flags.
  EXPECT_TRUE(Find<QCheckBox>(page, "chkCopyD")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(page, "chkCopyS")->isChecked());
  EXPECT_EQ(Find<QCheckBox>(page, "chkAttribR")->checkState(), Qt::Checked);
  EXPECT_EQ(Find<QCheckBox>(page, "chkAttribA")->checkState(), Qt::Unchecked);
  EXPECT_EQ(Find<QCheckBox>(page, "chkAttribH")->checkState(), Qt::PartiallyChecked);  // in both lists
  EXPECT_EQ(Find<QCheckBox>(page, "chkAttribS")->checkState(), Qt::PartiallyChecked);  // in neither

  // Subfolders and empty folders both start off. Ticking empty folders turns both on, clearing
  // subfolders turns both off, and the last click turns both on again, which is the state written
  // below.
  empty->click();
  EXPECT_TRUE(sub->isChecked());
  sub->click();
  EXPECT_FALSE(empty->isChecked());
  empty->click();
  Find<QCheckBox>(page, "chkCopyS")->click();
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("IncludeSubDirs").toBool());
  EXPECT_TRUE(action.property("IncludeEmptyDirs").toBool());
  EXPECT_EQ(action.property("CopyFlags").toInt(), 0x0F);
  // A partially checked box is written to neither list. Hidden was in both masks and now drops out
  // of each, so read-only alone remains to be set and archive alone to be turned off. Reading and
  // writing back therefore changes a contradictory pair of masks.
  EXPECT_EQ(action.property("SetAttribInCopiedFiles").toInt(), int(TOrvRobocopyAction::aReadOnly));
  EXPECT_EQ(action.property("TurnOffAttribInCopiedFiles").toInt(), int(TOrvRobocopyAction::aArchive));
}

TEST(RobocopyPages, MirrorBoxWritesBothFolderSettings) {
  TRobocopyMirrorOptionsFrame page;
  TOrvRobocopyMirrorAction action;
  action.setProperty("IncludeSubDirs", true);
  action.setProperty("IncludeEmptyDirs", true);
  page.ReadActionData(&action);
  // This single box stands for two properties, so clearing it must clear both; writing just one
  // would leave the action with a mix the page cannot show.
  auto* box = Find<QCheckBox>(page, "chkIncludeEmptyDirs");
  EXPECT_TRUE(box->isChecked());
  box->click();
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("IncludeSubDirs").toBool());
  EXPECT_FALSE(action.property("IncludeEmptyDirs").toBool());
}

TEST(RobocopyPages, IncludeAttributesAreDisabledButKeptWithoutTheSwitch) {
  TRobocopyIncludeFrame page;
  TOrvRobocopyMoveAction action;
  action.setProperty("DoIncludeUsingAttrib", true);
  action.setProperty("IncludeFilesAttrib", int(TOrvRobocopyAction::aEncrypted));
  page.ReadActionData(&action);
  auto* encrypted = Find<QCheckBox>(page, "chkIncludeE");
  EXPECT_TRUE(encrypted->isEnabled());
  EXPECT_TRUE(encrypted->isChecked());
  // This click has to come before the switch is cleared, because a disabled box ignores clicks and
  // aOffline would never be added.
  Find<QCheckBox>(page, "chkIncludeO")->click();
  Find<QCheckBox>(page, "chkDoIncludeUsingAttrib")->click();
  EXPECT_FALSE(encrypted->isEnabled());
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("DoIncludeUsingAttrib").toBool());
  // Disabled boxes are still written. The attribute mask is kept apart from its switch, so turning
  // the switch on again later brings the same choice back.
  EXPECT_EQ(action.property("IncludeFilesAttrib").toInt(),
            int(TOrvRobocopyAction::aEncrypted | TOrvRobocopyAction::aOffline));
}

TEST(RobocopyPages, ExcludeAgePanelsFollowTheirBoxes) {
  TRobocopyExcludeFrame page;
  TOrvRobocopyMirrorAction action;
  // ExcludeLADOldFiles ticks the panel's box, UseMaxLADDays picks days over a date, and MaxLADDays
  // gives the number. All three are needed for the days editor to be enabled with 12 in it.
  action.setProperty("ExcludeLADOldFiles", true);
  action.setProperty("UseMaxLADDays", true);
  action.setProperty("MaxLADDays", 12u);
  action.setProperty("ExcludeFilesAttrib", int(TOrvRobocopyAction::aSystem));
  page.ReadActionData(&action);
  EXPECT_TRUE(Find<QCheckBox>(page, "chkExcludeS")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(page, "rbMaxLADDays")->isChecked());
  EXPECT_EQ(Find<QSpinBox>(page, "spnMaxLADDays")->value(), 12);
  EXPECT_TRUE(Find<QSpinBox>(page, "spnMaxLADDays")->isEnabled());
  // The neighbouring age panel has its own box, which is off, so its date editor is disabled even
  // though its date button is the one selected. The choice is loaded whether or not the panel is
  // in use.
  EXPECT_FALSE(Find<QDateEdit>(page, "dtMaxAgeDate")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(page, "rbMaxAgeDate")->isChecked());

  // Unticking the panel's box must disable both editors and the radio button too, not just the
  // editor in use.
  Find<QCheckBox>(page, "chkMaxLAD")->click();
  EXPECT_FALSE(Find<QSpinBox>(page, "spnMaxLADDays")->isEnabled());
  EXPECT_FALSE(Find<QDateEdit>(page, "dtMaxLADDate")->isEnabled());
  EXPECT_FALSE(Find<QRadioButton>(page, "rbMaxLADDays")->isEnabled());
  // The box is ticked first because a click on a disabled radio button would be ignored and
  // UseMinAgeDays would stay false.
  Find<QCheckBox>(page, "chkMinAge")->click();
  Find<QRadioButton>(page, "rbMinAgeDays")->click();
  Find<QSpinBox>(page, "spnMinAgeDays")->setValue(4);
  Find<QCheckBox>(page, "chkExcludeLonely")->click();
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("ExcludeLADOldFiles").toBool());
  // The minimum age box maps to ExcludeNewFiles: a file must have reached the given age, here 4
  // days, so it is the newer ones that are left out.
  EXPECT_TRUE(action.property("ExcludeNewFiles").toBool());
  EXPECT_TRUE(action.property("UseMinAgeDays").toBool());
  EXPECT_EQ(action.property("MinAgeDays").toUInt(), 4u);
  EXPECT_TRUE(action.property("ExcludeTaggedLonely").toBool());
}

TEST(RobocopyPages, LoggingPageBrowsesForTheLogFile) {
  TOrvFakeUIServices ui;
  TRobocopyLogOptionsFrame page;
  ui.Attach(&page);
  TOrvRobocopyCopyAction action;
  page.ReadActionData(&action);
  ui.choice = QStringLiteral("/logs/run.log");
  // The log box itself is not inspected; the picked path is proved by the written LogFile, which
  // must equal it unchanged.
  page.BrowseLogFile();
  EXPECT_EQ(ui.calls.at(0).title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls.at(0).filter, QStringLiteral("All Files|*.*"));
  Find<QCheckBox>(page, "chkAppend")->click();
  Find<QCheckBox>(page, "chkNoJobSummary")->click();
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("LogFile").toString(), QStringLiteral("/logs/run.log"));
  EXPECT_TRUE(action.property("AppendToLogFile").toBool());
  EXPECT_TRUE(action.property("DisableLoggingJobSummary").toBool());
}

// create is a factory because each row needs a different page class and the table is built before
// main, when no QApplication exists yet and a widget cannot be constructed. The three flags are
// the kinds of entry the page accepts.
struct ListCase {
  const char* name;
  std::function<TFilesAndDirListFrame*()> create;
  const char* property;
  const char* objectName;
  const char* pageName;
  bool files, folders, other;
};

// The job files row differs from the rest: its object name is not the property name, and it
// accepts files and nothing else. The folder list is the only one that allows folders.
const ListCase kListCases[] = {
    {"include_files", [] { return new TOrvRobocopyIncludeFilesFrame; }, "IncludeFiles", "IncludeFiles", "Include Files",
     true, false, true},
    {"exclude_files", [] { return new TOrvRobocopyExcludeFilesFrame; }, "ExcludeFiles", "ExcludeFiles", "Exclude Files",
     true, false, true},
    {"exclude_dirs", [] { return new TOrvRobocopyExcludeDirFrame; }, "ExcludeDirs", "ExcludeDirs", "Exclude Dirs",
     false, true, true},
    {"job_files", [] { return new TRobocopyJobsFrame; }, "JobFiles", "RobocopyJobFilesFrame", "Job Files", true, false,
     false},
};

class RobocopyListPage : public testing::TestWithParam<ListCase> {};

TEST_P(RobocopyListPage, CopiesItsListBothWays) {
  const ListCase& c = GetParam();
  // The page has no parent widget, so the smart pointer owns it and deletes it through the base
  // class.
  std::unique_ptr<TFilesAndDirListFrame> page(c.create());
  EXPECT_EQ(page->objectName(), QLatin1String(c.objectName));
  EXPECT_EQ(page->PageName(), QLatin1String(c.pageName));
  EXPECT_EQ(page->AllowFiles(), c.files);
  EXPECT_EQ(page->AllowFolders(), c.folders);
  EXPECT_EQ(page->AllowOther(), c.other);
  std::unique_ptr<TOrvRobocopyAction> action;
  // The job list is tested on the job action and the other lists on the mirror action. Wrapping
  // the name in QByteArray makes the comparison look at the text and not at the pointers.
  if (QByteArray(c.property) == "JobFiles")
    action = std::make_unique<TOrvRobocopyJobAction>();
  else
    action = std::make_unique<TOrvRobocopyMirrorAction>();
  action->setProperty(c.property, QStringList{QStringLiteral("x y"), QStringLiteral("z")});
  page->ReadActionData(action.get());
  ASSERT_EQ(page->lbFiles()->count(), 2);
  // A row added straight to the widget must come last in the written list, after the two that were
  // read, with their order and the space in "x y" intact.
  page->lbFiles()->addItem(QStringLiteral("w"));
  page->WriteActionData(action.get());
  EXPECT_EQ(action->property(c.property).toStringList(),
            (QStringList{QStringLiteral("x y"), QStringLiteral("z"), QStringLiteral("w")}));
}

INSTANTIATE_TEST_SUITE_P(Table, RobocopyListPage, testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RobocopyPages, ExcludeDirsStoresAPickedFolderWithATrailingSlashOnly) {
  TOrvFakeUIServices ui;
  TOrvRobocopyExcludeDirFrame page;
  ui.Attach(&page);
  ui.choice = QStringLiteral("/tmp/build");
  // The pick goes straight into the list as one row. "/tmp/build" becomes "/tmp/build/", without
  // the mask that the XCopy source box would add.
  page.FolderClicked();
  ASSERT_EQ(page.lbFiles()->count(), 1);
  EXPECT_EQ(page.lbFiles()->item(0)->text(), QStringLiteral("/tmp/build/"));
}

TEST(RobocopyOptionsPage, OptionsDialogShowsAndStoresTheLocation) {
  // The folder is declared before the store so that it is removed only after the store that uses a
  // file in it has been destroyed.
  TOrvTempTree tree;
  TOrvOptionsStore store{tree.Path(QStringLiteral("options.ini"))};
  TOrvHost host(true);
  // Registration has to come before the lookup below, since the options object is found through
  // what the package registers.
  host.RegisterPackage(&OrvRegister);
  TOrvOptionsService& service = host.OptionsService();
  auto* options =
      qobject_cast<TOrvRobocopyOptions*>(service.FindOptions(QStringLiteral("Archivers"), QStringLiteral("Robocopy")));
  ASSERT_NE(options, nullptr);
  OrvAttachOptions(service, store);
  // The old path is set before the dialog shows the page, so the text found in the box must have
  // come from the options object.
  options->SetRobocopyPath(QStringLiteral("/old/robocopy.exe"));
  TOrvFakeUIServices ui;
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  dialog.ShowOptions(options);
  EXPECT_EQ(dialog.PageCaptions(options), QStringList{QStringLiteral("Robocopy")});
  auto* page = qobject_cast<TRobocopyOptionsFrame*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  auto* edit = Find<QLineEdit>(*page, "edtRobocopyLocation");
  EXPECT_EQ(edit->text(), QStringLiteral("/old/robocopy.exe"));
  ui.choice = QStringLiteral("/new/robocopy.exe");
  // Browsing changes only the box on the page. It is Apply that carries the new path on to the
  // settings file.
  page->BrowseLocation();
  EXPECT_EQ(ui.calls.at(0).filter, QStringLiteral("Robocopy.exe|Robocopy.exe"));
  ASSERT_TRUE(dialog.Apply());
  // A second store opened on the same file reads what was really saved, so a value held only in
  // the first store's memory would not pass.
  EXPECT_EQ(TOrvOptionsStore(store.FileName()).ReadKey(QStringLiteral("Robocopy")).value(QStringLiteral("Location")),
            QStringLiteral("/new/robocopy.exe"));
}

TEST(CopyToolRegistration, PagesInTabOrderAndTheOptionsClassBeforeRobocopy) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  TOrvActionService& service = host.ActionService();
  // Looks an action up by its type id and returns its pages' class names in the order the service
  // gives them, so the comparisons below fail on a moved page as well as on a missing one.
  const auto names = [&](const char* typeId) {
    QStringList out;
    for (TOrvClass page : service.PropertyPages(service.FindByTypeId(QLatin1String(typeId))))
      out << QString::fromLatin1(page->className());
    return out;
  };
  EXPECT_EQ(names("action.xcopy"),
            (QStringList{"TXCopyMainFrame", "TXCopyOptionsFrame", "TXCopyAttribFrame", "TOrvXcopyExcludeFilesFrame"}));
  // These three list pages appear together and in this order for copy, move and mirror, so they
  // are written once and spliced into each expectation.
  const QStringList lists = {"TOrvRobocopyIncludeFilesFrame", "TOrvRobocopyExcludeFilesFrame",
                             "TOrvRobocopyExcludeDirFrame"};
  EXPECT_EQ(names("action.robocopy.copy"), QStringList({"TRobocopyMainFrame", "TRobocopyCopyOptionsFrame",
                                                        "TRobocopyIncludeFrame", "TRobocopyExcludeFrame"}) +
                                               lists + QStringList(QStringLiteral("TRobocopyLogOptionsFrame")));
  EXPECT_EQ(names("action.robocopy.move"), QStringList({"TRobocopyMainFrame", "TRobocopyMoveOptionsFrame",
                                                        "TRobocopyIncludeFrame", "TRobocopyExcludeFrame"}) +
                                               lists + QStringList(QStringLiteral("TRobocopyLogOptionsFrame")));
  // Mirror has no options page right after the main one, as copy and move do. Its own options page
  // comes after the lists, just before logging.
  EXPECT_EQ(names("action.robocopy.mirror"),
            QStringList({"TRobocopyMainFrame", "TRobocopyIncludeFrame", "TRobocopyExcludeFrame"}) + lists +
                (QStringList{"TRobocopyMirrorOptionsFrame", "TRobocopyLogOptionsFrame"}));
  EXPECT_EQ(names("action.robocopy.job.execute"),
            (QStringList{"TRobocopyMainFrame", "TRobocopyJobsFrame", "TRobocopyLogOptionsFrame"}));
  QStringList order;
  for (const TOrvRegisteredAction& a : service.Actions()) order << a.actionClass->className();
  // Only the order within the group is fixed, so actions registered before or after it do not
  // matter. If XCopy is absent, indexOf gives -1 and the slice cannot match, because the list
  // lacks the first expected name.
  const qsizetype xcopy = order.indexOf("TOrvXCopyAction");
  const QStringList tools = {"TOrvXCopyAction", "TOrvRobocopyCopyAction", "TOrvRobocopyJobAction",
                             "TOrvRobocopyMoveAction", "TOrvRobocopyMirrorAction"};
  EXPECT_EQ(order.mid(xcopy, 5), tools);
  EXPECT_EQ(host.OptionsService().OptionPages(&TOrvRobocopyOptions::staticMetaObject).size(), 1);
}

}  // namespace
