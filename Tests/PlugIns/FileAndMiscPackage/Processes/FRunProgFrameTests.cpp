/*
 * Tests the pages that edit the run-program and DOS-command actions, the read-me page beside them
 * and the two property editors that browse for a path. Most tests load an action into the page,
 * change widgets as a user would, and write into a second, fresh action, so a value found there
 * must have passed through the widgets. Dependent options are checked both as enabled states and
 * as written values, because a disabled box can still hold a tick. Browsing goes to a fake UI
 * service, which has to be attached to the widget the request comes from.
 */
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunDosCmdReadmeFrame.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProgFrame.h"

#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Cmp = TCustomRunProgramAction;

// Gives Googletest a std::string, which it prints as readable text when a comparison fails.
std::string Str(const QString& s) { return s.toStdString(); }

using OrvTest::PrintTo;

class RunProgramFrameTest : public testing::Test {
protected:
  void SetUp() override { ui.Attach(&page); }
  // Most lookups are for check boxes, so that type is the default and the other widgets name
  // theirs.
  template <class T = QCheckBox>
  T* W(const char* name) {
    return OrvFindControl<T>(page, name);
  }

  // Declared before the page so that it is destroyed after it and outlives the widget it is
  // attached to.
  TOrvFakeUIServices ui;
  TRunProgramFrame page;
};

TEST_F(RunProgramFrameTest, IsAPageTheHostCanCreate) {
  for (const QMetaObject* meta :
       {&TRunProgramFrame::staticMetaObject, &TRunDosCmdFrame::staticMetaObject, &TRunDOSReadme::staticMetaObject}) {
    // Creation by meta-object works only with a constructor marked invokable whose parameter type
    // matches the one given here. No parent is passed, so the pointer owns the page.
    std::unique_ptr<QObject> created(meta->newInstance(Q_ARG(QWidget*, nullptr)));
    ASSERT_NE(created, nullptr) << meta->className();
    // The cast to an interface succeeds only if the class declares that interface to Qt's
    // meta-object system; inheriting from it is not enough.
    auto* asPage = qobject_cast<IPropertyPage*>(created.get());
    ASSERT_NE(asPage, nullptr);
    EXPECT_EQ(Str(asPage->PageName()), meta == &TRunDOSReadme::staticMetaObject ? "Read Me" : "Program");
  }
}

TEST_F(RunProgramFrameTest, ReadThenWriteKeepsEverySetting) {
  TRunProgramAction a;
  a.setProperty("ProgramName", QStringLiteral("/usr/bin/make"));
  a.SetParams(QStringLiteral("-j4 all"));
  a.setProperty("StartInDir", QStringLiteral("/src"));
  a.SetWaitForCompletion(true);
  a.SetCaptureOutput(false);
  a.SetHideWindow(false);
  a.setProperty("EnableReturnCodeCheck", true);
  a.setProperty("ReturnCodeComparator", Cmp::rcGreaterThanEqualTo);
  // The largest unsigned 32-bit value, which would not fit in an int. The page holds it in a
  // QDoubleSpinBox, and a double represents it exactly.
  a.setProperty("ReturnCodeToCheck", 4294967295u);
  // No entry of the list stands for 1251, so the page must fall back to "Custom" and carry the
  // number separately.
  a.setProperty("OutputCodePage", 1251);
  page.ReadActionData(&a);
  EXPECT_EQ(Str(W<QLineEdit>("edtProgram")->text()), "/usr/bin/make");
  EXPECT_EQ(W<QComboBox>("cbComparator")->currentText(), "greater than or equal to");
  EXPECT_EQ(W<QComboBox>("cbCodePage")->currentText(), "Custom");

  TRunProgramAction b;
  page.WriteActionData(&b);
  EXPECT_EQ(Str(b.property("ProgramName").toString()), "/usr/bin/make");
  EXPECT_EQ(Str(b.Params()), "-j4 all");
  EXPECT_EQ(Str(b.property("StartInDir").toString()), "/src");
  EXPECT_TRUE(b.WaitForCompletion());
  EXPECT_FALSE(b.CaptureOutput());
  EXPECT_FALSE(b.HideWindow());
  EXPECT_TRUE(b.property("EnableReturnCodeCheck").toBool());
  EXPECT_EQ(b.property("ReturnCodeComparator").value<TOrvRunReturnCodeComparator>(), Cmp::rcGreaterThanEqualTo);
  EXPECT_EQ(b.property("ReturnCodeToCheck").toUInt(), 4294967295u);
  EXPECT_EQ(b.property("OutputCodePage").toInt(), 1251);
}

// The first two flags are set on the action; shown is the tick expected after reading. Capturing
// without waiting must appear as not ticked.
struct LogOutputCase {
  const char* name;
  bool capture;
  bool wait;
  bool shown;
};

const LogOutputCase kLogOutputCases[] = {
    {"both_set", true, true, true},
    {"not_waiting", true, false, false},
    {"not_capturing", false, true, false},
};

class LogOutputTest : public RunProgramFrameTest, public testing::WithParamInterface<LogOutputCase> {};

TEST_P(LogOutputTest, ShownAndWrittenOnlyWithWaitForCompletion) {
  TRunProgramAction a;
  a.SetCaptureOutput(GetParam().capture);
  a.SetWaitForCompletion(GetParam().wait);
  page.ReadActionData(&a);
  EXPECT_EQ(W("chkLogOutput")->isChecked(), GetParam().shown);
  EXPECT_EQ(W("chkLogOutput")->isEnabled(), GetParam().wait);
  // setChecked also works on a disabled box, so in the not_waiting row the box is now ticked
  // although the option is not available. The write has to consider the wait setting as well, and
  // must store false for both properties.
  W("chkLogOutput")->setChecked(true);
  TRunProgramAction b;
  page.WriteActionData(&b);
  EXPECT_EQ(b.CaptureOutput(), GetParam().wait);
  EXPECT_EQ(b.property("LogOutput").toBool(), GetParam().wait);
}

INSTANTIATE_TEST_SUITE_P(Table, LogOutputTest, testing::ValuesIn(kLogOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The log and check boxes need waiting only, while the comparator and the number need waiting and
// checking together. In the not_waiting row the check is ticked and the comparison is still
// disabled.
struct EnableCase {
  const char* name;
  bool wait;
  bool check;
  bool logAndCheckEnabled;
  bool comparisonEnabled;
};

const EnableCase kEnableCases[] = {
    {"waiting_and_checking", true, true, true, true},
    {"waiting_not_checking", true, false, true, false},
    {"not_waiting", false, true, false, false},
};

class EnableTest : public RunProgramFrameTest, public testing::WithParamInterface<EnableCase> {};

TEST_P(EnableTest, FollowsWaitAndCheckAsTheyAreClicked) {
  // The temporary action is gone at the end of this statement. It serves only to load the
  // defaults, and nothing later in the test may lead the page back to it.
  page.ReadActionData(std::make_unique<TRunProgramAction>().get());
  // Ticked before the wait setting changes, so the last click alone has to bring the dependent
  // widgets to their final state.
  W("chkCheckReturnCode")->setChecked(GetParam().check);
  W("chkWait")->setChecked(GetParam().wait);
  EXPECT_EQ(W("chkLogOutput")->isEnabled(), GetParam().logAndCheckEnabled);
  EXPECT_EQ(W("chkCheckReturnCode")->isEnabled(), GetParam().logAndCheckEnabled);
  EXPECT_EQ(W<QComboBox>("cbComparator")->isEnabled(), GetParam().comparisonEnabled);
  EXPECT_EQ(W<QDoubleSpinBox>("spnReturnCode")->isEnabled(), GetParam().comparisonEnabled);
}

INSTANTIATE_TEST_SUITE_P(Table, EnableTest, testing::ValuesIn(kEnableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three code pages have a named entry; another number, such as 437, selects "Custom" and shows the
// number box.
struct CodePageCase {
  const char* name;
  int codePage;
  const char* item;
  bool customShown;
};

const CodePageCase kCodePageCases[] = {
    {"oem", 1, "Default (OEM)", false},
    {"ansi", 0, "Ansi", false},
    {"utf8", 65001, "UTF8", false},
    {"other", 437, "Custom", true},
};

class CodePageTest : public RunProgramFrameTest, public testing::WithParamInterface<CodePageCase> {};

TEST_P(CodePageTest, MapsTheListToTheCodePage) {
  TRunProgramAction a;
  a.setProperty("OutputCodePage", GetParam().codePage);
  page.ReadActionData(&a);
  EXPECT_EQ(Str(W<QComboBox>("cbCodePage")->currentText()), GetParam().item);
  // The page is never shown, so isVisible would be false in each row. isVisibleTo tells whether
  // the box would appear if the page did.
  EXPECT_EQ(W<QSpinBox>("spnCodePage")->isVisibleTo(&page), GetParam().customShown);
  TRunProgramAction b;
  page.WriteActionData(&b);
  // For a named entry the value must come from the entry, for "Custom" from the number box; either
  // way the original number returns.
  EXPECT_EQ(b.property("OutputCodePage").toInt(), GetParam().codePage);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePageTest, testing::ValuesIn(kCodePageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunProgramFrameTest, ChoosingCustomShowsTheNumberAndWritesIt) {
  page.ReadActionData(std::make_unique<TRunProgramAction>().get());
  // Entry 3 is the one that reveals the number box; moving to entry 2 at the end has to hide it
  // again.
  W<QComboBox>("cbCodePage")->setCurrentIndex(3);
  EXPECT_TRUE(W<QSpinBox>("spnCodePage")->isVisibleTo(&page));
  W<QSpinBox>("spnCodePage")->setValue(850);
  TRunProgramAction b;
  page.WriteActionData(&b);
  EXPECT_EQ(b.property("OutputCodePage").toInt(), 850);
  W<QComboBox>("cbCodePage")->setCurrentIndex(2);
  EXPECT_FALSE(W<QSpinBox>("spnCodePage")->isVisibleTo(&page));
}

TEST_F(RunProgramFrameTest, UnknownComparatorSurvivesTheRoundTrip) {
  TRunProgramAction a;
  // No entry of the list matches 6, so nothing is selected. The write must not turn the missing
  // selection into -1 or a default: the action still has to hold 6 afterwards.
  a.setProperty("ReturnCodeComparator", 6);
  page.ReadActionData(&a);
  EXPECT_EQ(W<QComboBox>("cbComparator")->currentIndex(), -1);
  page.WriteActionData(&a);
  EXPECT_EQ(static_cast<int>(a.property("ReturnCodeComparator").value<TOrvRunReturnCodeComparator>()), 6);
}

TEST_F(RunProgramFrameTest, ProgramBrowseTakesOnlyAnExistingFile) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("tool.exe"), "x");
  W<QLineEdit>("edtProgram")->setText(QStringLiteral("old"));
  // The dialog accepts this name, but no such file was added to the tree, so the page must keep
  // "old".
  ui.choice = tree.Path(QStringLiteral("missing.exe"));
  W<QToolButton>("btnProgram")->click();
  ASSERT_FALSE(ui.calls.empty());
  EXPECT_EQ(Str(ui.calls.back().title), "Select Program File");
  EXPECT_EQ(Str(ui.calls.back().filter),
            "Program Files (*.exe,*.com)|*.exe;*.com|Batch Files (*.bat)|*.bat|All Files (*.*)|*.*");
  // The current text of the box is passed on as the starting point of the dialog.
  EXPECT_EQ(Str(ui.calls.back().initial), "old");
  EXPECT_EQ(Str(W<QLineEdit>("edtProgram")->text()), "old");
  ui.choice = tree.Path(QStringLiteral("tool.exe"));
  W<QToolButton>("btnProgram")->click();
  EXPECT_EQ(W<QLineEdit>("edtProgram")->text(), tree.Path(QStringLiteral("tool.exe")));
  // Now the dialog itself is refused, and the name it leaves behind must not reach the box.
  ui.accept = false;
  ui.choice = QStringLiteral("ignored");
  W<QToolButton>("btnProgram")->click();
  EXPECT_EQ(W<QLineEdit>("edtProgram")->text(), tree.Path(QStringLiteral("tool.exe")));
}

TEST_F(RunProgramFrameTest, StartFolderBrowse) {
  // The test creates no such folder: unlike the program file, the start folder is taken over as it
  // was chosen.
  ui.choice = QStringLiteral("/work");
  W<QToolButton>("btnStartIn")->click();
  ASSERT_FALSE(ui.calls.empty());
  EXPECT_EQ(Str(ui.calls.back().title), "Select Start Directory");
  EXPECT_EQ(Str(W<QLineEdit>("edtStartIn")->text()), "/work");
}

TEST_F(RunProgramFrameTest, OtherActionsAreLeftAlone) {
  // A plain base action has none of the settings this page edits, so reading must leave the boxes
  // empty and writing must do no harm.
  TOrvAction other;
  page.ReadActionData(&other);
  page.WriteActionData(&other);
  EXPECT_TRUE(W<QLineEdit>("edtProgram")->text().isEmpty());
}

// The DOS page has no program to choose, so it hides that row and uses the parameters box, under
// new labels, for the command.
TEST(RunDosCmdFrame, ShowsTheCommandInPlaceOfTheProgram) {
  TRunDosCmdFrame page;
  EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("programRow"))->isVisibleTo(&page));
  EXPECT_FALSE(page.findChild<QLabel*>(QStringLiteral("lblParamsHeading"))->isVisibleTo(&page));
  EXPECT_EQ(Str(page.findChild<QLabel*>(QStringLiteral("lblProgramHeading"))->text()), "DOS command");
  EXPECT_EQ(Str(page.findChild<QLabel*>(QStringLiteral("lblParams"))->text()), "Command:");
  auto* command = page.findChild<QLineEdit*>(QStringLiteral("edtParams"));
  EXPECT_EQ(Str(command->toolTip()), "Command");

  TRunDosCMDAction dos;
  dos.SetParams(QStringLiteral("dir /s"));
  page.ReadActionData(&dos);
  EXPECT_EQ(Str(command->text()), "dir /s");
  command->setText(QStringLiteral("build.bat"));
  page.WriteActionData(&dos);
  // The text typed into the parameters box is read back through the Command property, which shows
  // that the two reach the same setting.
  EXPECT_EQ(Str(dos.property("Command").toString()), "build.bat");
}

TEST(RunDosReadme, ShowsTheGuidance) {
  TRunDOSReadme page;
  EXPECT_EQ(Str(page.findChild<QLabel*>(QStringLiteral("lblHeading"))->text()), "Important - Read Me");
  const QString text = page.findChild<QLabel*>(QStringLiteral("lblText"))->text();
  // Only the opening, one sentence and the ending are compared, so the wording in between can
  // change without breaking the test.
  EXPECT_TRUE(text.startsWith(QStringLiteral("The Run DOS Command action is designed for running built in commands")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("You should also run BATCH files (*.bat) using the Run DOS Command action.")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("then use the \"Execute Program\" action.")));
}

TEST(RunProgramEditors, BrowseWithTheirOwnTitles) {
  TOrvFakeUIServices ui;
  QWidget inspector;  // what the editor is opened from
  // The editors are opened from the inspector and no page exists here, so the fake is attached to
  // that widget.
  ui.Attach(&inspector);
  TRunProgramAction a;
  ui.choice = QStringLiteral("/bin/tool");
  TRunProgEditor program;
  // A true result means that a path was chosen, and the editor has by then stored it in the named
  // property itself.
  EXPECT_TRUE(program.Edit(&a, QStringLiteral("ProgramName"), &inspector));
  ASSERT_FALSE(ui.calls.empty());
  EXPECT_EQ(Str(ui.calls.back().title), "Select Program File");
  // This filter is shorter than the one behind the page's own browse button, so the two are not
  // interchangeable.
  EXPECT_EQ(Str(ui.calls.back().filter), "Program Files (*.exe)|*.exe|All Files (*.*)|*.*");
  EXPECT_EQ(Str(ui.calls.back().defaultExt), ".exe");
  EXPECT_EQ(Str(a.property("ProgramName").toString()), "/bin/tool");
  ui.choice = QStringLiteral("/tmp");
  TStartDirectoryEditor folder;
  EXPECT_TRUE(folder.Edit(&a, QStringLiteral("StartInDir"), &inspector));
  EXPECT_EQ(Str(ui.calls.back().title), "Select Start Directory");
  EXPECT_EQ(Str(a.property("StartInDir").toString()), "/tmp");
}

}  // namespace
