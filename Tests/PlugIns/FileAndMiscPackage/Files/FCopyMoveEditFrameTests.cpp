/*
 * Exercises the copy and move settings page through its named child controls. A test loads an
 * action with ReadActionData, clicks or types as a user would, and then checks the controls or
 * stores them with WriteActionData and checks the action. One page often reads several actions in
 * turn, so a read must also undo what the one before it left behind. Dialogs go to a fake that
 * records each call and returns a preset choice. The two helper action classes declare Q_OBJECT in
 * a .cpp file, which is why the generated .moc is included at the end.
 */
#include "PlugIns/FileAndMiscPackage/Files/FCopyMoveEditFrame.h"

#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using OrvTest::PrintTo;

// Publishes the same names as the copy actions but is no copy action.
class TLookalikeAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec MEMBER fileSpec)
  Q_PROPERTY(bool Overwrite MEMBER overwrite)
public:
  // Both starting values differ from what the page holds when it is asked to write, "/src/a.txt"
  // and Overwrite off, so a stray write would show.
  QString fileSpec = QStringLiteral("untouched");
  bool overwrite = true;
};

// Records the order in which the page writes the published properties.
class TWriteOrderSpy : public TCopyFilesAction {
  Q_OBJECT
  Q_PROPERTY(bool FailIfExists MEMBER m_failIfExists WRITE SpyFailIfExists)
  Q_PROPERTY(bool Overwrite MEMBER m_overwrite WRITE SpyOverwrite)
  Q_PROPERTY(bool OverwriteReadOnly MEMBER m_overwriteReadOnly WRITE SpyOverwriteReadOnly)
  Q_PROPERTY(bool TargetIsDir READ TargetIsDir WRITE SpyTargetIsDir)
  Q_PROPERTY(QString FileSpec READ FileSpec WRITE SpyFileSpec)
  Q_PROPERTY(QString Target MEMBER m_target WRITE SpyTarget)
  Q_PROPERTY(bool Force MEMBER m_force WRITE SpyForce)
  Q_PROPERTY(bool Recurse READ Recurse WRITE SpyRecurse)
  Q_PROPERTY(bool ClearAttributes MEMBER m_clearAttributes WRITE SpyClearAttributes)
  Q_PROPERTY(bool FailIfZeroFiles MEMBER m_failIfZeroFiles WRITE SpyFailIfZeroFiles)
  Q_PROPERTY(bool LogFilesAffected MEMBER m_logFilesAffected WRITE SpyLogFilesAffected)
public:
  // Property names in call order. The class declares the base class's properties again under the
  // same names, and Qt looks a name up in the most derived class first, so a write by name lands
  // in the setters below. Each one notes its name and then stores the value, so the action still
  // ends up with real settings.
  QStringList written;
  void SpyFailIfExists(bool v) {
    written << "FailIfExists";
    m_failIfExists = v;
  }
  void SpyOverwrite(bool v) {
    written << "Overwrite";
    m_overwrite = v;
  }
  void SpyOverwriteReadOnly(bool v) {
    written << "OverwriteReadOnly";
    m_overwriteReadOnly = v;
  }
  void SpyTargetIsDir(bool v) {
    written << "TargetIsDir";
    // TargetIsDir, FileSpec and Recurse are stored through the base class's setters; the other
    // properties are assigned to their members directly.
    SetTargetIsDir(v);
  }
  void SpyFileSpec(const QString& v) {
    written << "FileSpec";
    SetFileSpec(v);
  }
  void SpyTarget(const QString& v) {
    written << "Target";
    m_target = v;
  }
  void SpyForce(bool v) {
    written << "Force";
    m_force = v;
  }
  void SpyRecurse(bool v) {
    written << "Recurse";
    SetRecurse(v);
  }
  void SpyClearAttributes(bool v) {
    written << "ClearAttributes";
    m_clearAttributes = v;
  }
  void SpyFailIfZeroFiles(bool v) {
    written << "FailIfZeroFiles";
    m_failIfZeroFiles = v;
  }
  void SpyLogFilesAffected(bool v) {
    written << "LogFilesAffected";
    m_logFilesAffected = v;
  }
};

// Every test gets a fresh page and a fresh fake, so no settings or recorded dialogs carry over
// between tests.
class CopyFrameTest : public ::testing::Test {
protected:
  // Runs before each test body, so the browse buttons already reach the fake when a test clicks
  // them.
  void SetUp() override { ui.Attach(&page); }
  // Most lookups are for check boxes, so that is the default type; radio buttons, edits and tool
  // buttons have to name theirs.
  template <class T = QCheckBox>
  T* W(const char* name) {
    return OrvFindControl<T>(page, name);
  }
  QLineEdit* Source() { return W<QLineEdit>("edtSource"); }
  QLineEdit* Target() { return W<QLineEdit>("edtTarget"); }

  // Declared before page, so it is destroyed after the page it is attached to.
  TOrvFakeUIServices ui;
  TCopyFrame page;
};

TEST_F(CopyFrameTest, IsAPageTheHostCanCreate) {
  // Creates the page by its meta-object alone, as code without the concrete type would.
  // newInstance returns null unless a constructor taking a QWidget* is marked Q_INVOKABLE.
  std::unique_ptr<QObject> created(TCopyFrame::staticMetaObject.newInstance(Q_ARG(QWidget*, nullptr)));
  ASSERT_NE(created, nullptr);
  auto* asPage = qobject_cast<IPropertyPage*>(created.get());
  ASSERT_NE(asPage, nullptr);
  EXPECT_EQ(asPage->PageName(), "Details");
  // From here on the checks use the fixture's own page, which has not read any action yet.
  EXPECT_TRUE(W<QRadioButton>("rbSkip")->isChecked()) << "skipping is the initial choice";
  EXPECT_EQ(Source()->toolTip(), "Source Files");
  EXPECT_EQ(Target()->toolTip(), "Destination");
}

TEST_F(CopyFrameTest, ReadCopiesEverySettingAndCompletesTheCaptions) {
  TCopyFilesAction a;
  a.SetFileSpec(QStringLiteral("/src/a.txt"));
  a.setProperty("Target", QStringLiteral("/out/b.txt"));
  a.setProperty("Overwrite", true);
  a.setProperty("OverwriteReadOnly", true);
  a.setProperty("Force", true);
  a.setProperty("ClearAttributes", true);
  // This setting and the next are on in a fresh copy action, so turning them off proves that the
  // boxes are really read.
  a.setProperty("FailIfZeroFiles", false);
  a.setProperty("LogFilesAffected", false);
  page.ReadActionData(&a);
  EXPECT_EQ(Source()->text(), "/src/a.txt");
  EXPECT_EQ(Target()->text(), "/out/b.txt");
  EXPECT_TRUE(W<QRadioButton>("rbOverwrite")->isChecked());
  EXPECT_TRUE(W("chkOverwriteReadOnly")->isChecked());
  EXPECT_FALSE(W("chkTargetIsDir")->isChecked());
  EXPECT_TRUE(W("chkForce")->isChecked());
  EXPECT_TRUE(W("chkClearAttributes")->isChecked());
  EXPECT_FALSE(W("chkRecurse")->isChecked());
  EXPECT_FALSE(W("chkFailIfZeroFiles")->isChecked());
  EXPECT_FALSE(W("chkLogFilesAffected")->isChecked());
  EXPECT_EQ(W("chkFailIfZeroFiles")->text(), "Fail if zero files Copied");
  EXPECT_EQ(W("chkLogFilesAffected")->text(), "Log files Copied");

  TMoveFilesAction move;
  // The second read must build the captions afresh: the verb changes from Copied to Moved and is
  // not appended to the earlier text.
  page.ReadActionData(&move);
  EXPECT_EQ(W("chkFailIfZeroFiles")->text(), "Fail if zero files Moved");
  EXPECT_EQ(W("chkLogFilesAffected")->text(), "Log files Moved");
  EXPECT_TRUE(W("chkFailIfZeroFiles")->isChecked());
}

// Two booleans on the action map to three radio buttons, so one of the four combinations has to
// share a button.
struct RadioCase {
  const char* name;
  bool failIfExists;
  bool overwrite;
  const char* checked;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class CopyFrameRadios : public CopyFrameTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(CopyFrameRadios, ReadPicksTheChoiceAndWriteStoresIt) {
  // A page read before shows that a new read starts from the initial choice.
  TCopyFilesAction earlier;
  // Leaves the page on rbFail, so the Neither row passes only if the next read moves the choice
  // back to rbSkip.
  earlier.setProperty("FailIfExists", true);
  earlier.setProperty("Overwrite", false);
  page.ReadActionData(&earlier);

  TCopyFilesAction a;
  a.setProperty("FailIfExists", GetParam().failIfExists);
  a.setProperty("Overwrite", GetParam().overwrite);
  page.ReadActionData(&a);
  EXPECT_TRUE(W<QRadioButton>(GetParam().checked)->isChecked());
  const bool overwriting = QLatin1String(GetParam().checked) == QLatin1String("rbOverwrite");
  EXPECT_EQ(W("chkOverwriteReadOnly")->isEnabled(), overwriting);

  // Writing goes to a fresh action, so the values checked below do not come from the one that was
  // read.
  TCopyFilesAction written;
  page.WriteActionData(&written);
  // Exactly the chosen button's flag is set. An action with both flags on reads as rbOverwrite and
  // is written back with FailIfExists off and Overwrite on.
  EXPECT_EQ(written.property("FailIfExists").toBool(), QLatin1String(GetParam().checked) == QLatin1String("rbFail"));
  EXPECT_EQ(written.property("Overwrite").toBool(), overwriting);
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyFrameRadios,
                         ::testing::Values(RadioCase{"Neither", false, false, "rbSkip"},
                                           RadioCase{"Fail", true, false, "rbFail"},
                                           RadioCase{"Overwrite", false, true, "rbOverwrite"},
                                           RadioCase{"BothOverwriteWins", true, true, "rbOverwrite"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyFrameTest, OverwriteReadOnlyFollowsTheOverwriteChoice) {
  TCopyFilesAction a;
  a.setProperty("Overwrite", false);
  page.ReadActionData(&a);
  EXPECT_FALSE(W("chkOverwriteReadOnly")->isEnabled());
  // click() acts as a user would and fires the button's signals, so the enabling rule runs without
  // another read.
  W<QRadioButton>("rbOverwrite")->click();
  EXPECT_TRUE(W("chkOverwriteReadOnly")->isEnabled());
  W<QRadioButton>("rbFail")->click();
  EXPECT_FALSE(W("chkOverwriteReadOnly")->isEnabled());
}

// After the edits in source and recurseClicks, the last four fields give the expected checked and
// enabled states of the two dependent boxes.
struct EnablingCase {
  const char* name;
  QString source;
  std::vector<bool> recurseClicks;  // the state "Recurse" is clicked into, in turn
  bool targetIsDirChecked;
  bool targetIsDirEnabled;
  bool forceChecked;
  bool forceEnabled;
};

class CopyFrameEnabling : public CopyFrameTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(CopyFrameEnabling, RulesFollowTheEdits) {
  const EnablingCase& c = GetParam();
  TCopyFilesAction a;
  a.SetFileSpec(QStringLiteral("/src/a.txt"));
  page.ReadActionData(&a);
  // The action was read with a plain path, so any lock seen afterwards comes from this edit or the
  // clicks and not from the read.
  Source()->setText(c.source);
  for (bool state : c.recurseClicks) {
    W("chkRecurse")->click();
    // Stops the test if a click did not take: a disabled box ignores clicks, and the states that
    // follow would then mean nothing.
    ASSERT_EQ(W("chkRecurse")->isChecked(), state);
  }
  EXPECT_EQ(W("chkTargetIsDir")->isChecked(), c.targetIsDirChecked);
  EXPECT_EQ(W("chkTargetIsDir")->isEnabled(), c.targetIsDirEnabled);
  EXPECT_EQ(W("chkForce")->isChecked(), c.forceChecked);
  EXPECT_EQ(W("chkForce")->isEnabled(), c.forceEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyFrameEnabling,
    ::testing::Values(
        EnablingCase{"PlainSource", "/src/b.txt", {}, false, true, false, true},
        EnablingCase{"StarChecksAndLocksTargetIsDir", "/src/*.txt", {}, true, false, false, true},
        EnablingCase{"QuestionMarkLikewise", "/src/?.txt", {}, true, false, false, true},
        EnablingCase{"RecurseLocksBoth", "/src/b.txt", {true}, true, false, true, false},
        EnablingCase{"RecurseOffUnlocksBoth", "/src/b.txt", {true, false}, true, true, true, true},
        EnablingCase{
            "WildcardKeepsTargetIsDirLockedAfterRecurse", "/src/*.txt", {true, false}, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyFrameTest, RulesApplyAfterReading) {
  TCopyFilesAction a;
  a.SetRecurse(true);  // leaves Force off
  page.ReadActionData(&a);
  // The page shows Force as checked although the action has it off, because the Recurse rule is
  // applied after the values are loaded.
  EXPECT_TRUE(W("chkForce")->isChecked());
  EXPECT_FALSE(W("chkForce")->isEnabled());
  EXPECT_FALSE(W("chkTargetIsDir")->isEnabled());

  TCopyFilesAction plain;
  page.ReadActionData(&plain);
  EXPECT_TRUE(W("chkForce")->isEnabled()) << "a second read undoes the first one's locks";
  EXPECT_TRUE(W("chkTargetIsDir")->isEnabled());
  // The check mark that the rule added must go as well, not just the lock.
  EXPECT_FALSE(W("chkForce")->isChecked());
}

TEST_F(CopyFrameTest, WriteStoresEveryControlInOrder) {
  TCopyFilesAction a;
  page.ReadActionData(&a);
  Source()->setText(QStringLiteral("/src/*.txt"));
  Target()->setText(QStringLiteral("/out"));
  // This click must come before the next one: chkOverwriteReadOnly is disabled until overwriting
  // is chosen, and a click on a disabled box does nothing.
  W<QRadioButton>("rbOverwrite")->click();
  W("chkOverwriteReadOnly")->click();
  W("chkClearAttributes")->click();
  // Also checks and locks Force, which is why Force is expected to be true below without a click
  // of its own.
  W("chkRecurse")->click();
  // These last two boxes start checked from a fresh action, so one click turns each of them off.
  W("chkFailIfZeroFiles")->click();
  W("chkLogFilesAffected")->click();

  TWriteOrderSpy spy;
  page.WriteActionData(&spy);
  // Comparing the whole list also catches a property that is left out, written twice or newly
  // added. A new setting on the page needs its own spy setter and a place here.
  EXPECT_EQ(spy.written,
            QStringList({"FailIfExists", "Overwrite", "OverwriteReadOnly", "TargetIsDir", "FileSpec", "Target", "Force",
                         "Recurse", "ClearAttributes", "FailIfZeroFiles", "LogFilesAffected"}));
  EXPECT_EQ(spy.FileSpec(), "/src/*.txt");
  EXPECT_EQ(spy.property("Target").toString(), "/out");
  EXPECT_FALSE(spy.property("FailIfExists").toBool());
  EXPECT_TRUE(spy.property("Overwrite").toBool());
  EXPECT_TRUE(spy.property("OverwriteReadOnly").toBool());
  // Never clicked: the wildcard source and Recurse each check this box.
  EXPECT_TRUE(spy.TargetIsDir());
  EXPECT_TRUE(spy.property("Force").toBool());
  EXPECT_TRUE(spy.Recurse());
  EXPECT_TRUE(spy.property("ClearAttributes").toBool());
  EXPECT_FALSE(spy.property("FailIfZeroFiles").toBool());
  EXPECT_FALSE(spy.property("LogFilesAffected").toBool());
}

TEST_F(CopyFrameTest, NothingReachesTheActionBeforeWriting) {
  TCopyFilesAction a;
  a.SetFileSpec(QStringLiteral("/src/a.txt"));
  page.ReadActionData(&a);
  Source()->setText(QStringLiteral("/src/*.txt"));
  W("chkRecurse")->click();
  EXPECT_EQ(a.FileSpec(), "/src/a.txt");
  EXPECT_FALSE(a.Recurse());
  // The wildcard and Recurse have checked the box on the page by now, but the action stays as it
  // was until WriteActionData.
  EXPECT_FALSE(a.TargetIsDir());
}

TEST_F(CopyFrameTest, MoveHidesRecurseAndTheBoxesBelowMoveUp) {
  page.resize(400, 400);
  // isVisible is true only if the parent is shown too, so the page must be on screen for the
  // checks on chkRecurse to mean anything.
  page.show();
  TCopyFilesAction copy;
  page.ReadActionData(&copy);
  // Applies the pending layout at once; without it y() could still return the old positions, since
  // the event loop does not run here.
  page.layout()->activate();
  ASSERT_TRUE(W("chkRecurse")->isVisible());
  const int recurseY = W("chkRecurse")->y();
  const int failY = W("chkFailIfZeroFiles")->y();
  const int logY = W("chkLogFilesAffected")->y();
  ASSERT_LT(recurseY, failY);

  TMoveFilesAction move;
  page.ReadActionData(&move);
  page.layout()->activate();
  EXPECT_FALSE(W("chkRecurse")->isVisible());
  // The hidden box gives up its row, so each box below takes the place of the one above it: the
  // zero-files box moves to Recurse's old position and the log box to the zero-files box's.
  EXPECT_EQ(W("chkFailIfZeroFiles")->y(), recurseY);
  EXPECT_EQ(W("chkLogFilesAffected")->y(), failY);

  page.WriteActionData(&move);
  EXPECT_FALSE(move.Recurse());

  // Reading a copy action again must bring the row back and return the boxes to their first
  // positions.
  page.ReadActionData(&copy);
  page.layout()->activate();
  EXPECT_TRUE(W("chkRecurse")->isVisible());
  EXPECT_EQ(W("chkLogFilesAffected")->y(), logY);
}

TEST_F(CopyFrameTest, MoveWritesItsSettings) {
  TMoveFilesAction move;
  page.ReadActionData(&move);
  Source()->setText(QStringLiteral("/src/a.txt"));
  Target()->setText(QStringLiteral("/out/a.txt"));
  // The radio buttons exclude each other, so this sets FailIfExists and leaves Overwrite off for
  // the move action as well.
  W<QRadioButton>("rbFail")->click();
  W("chkForce")->click();
  page.WriteActionData(&move);
  EXPECT_EQ(move.FileSpec(), "/src/a.txt");
  EXPECT_EQ(move.property("Target").toString(), "/out/a.txt");
  EXPECT_TRUE(move.property("FailIfExists").toBool());
  EXPECT_FALSE(move.property("Overwrite").toBool());
  EXPECT_TRUE(move.property("Force").toBool());
}

TEST_F(CopyFrameTest, AnotherActionClassIsNeitherReadNorWritten) {
  TCopyFilesAction copy;
  copy.SetFileSpec(QStringLiteral("/src/a.txt"));
  copy.setProperty("Overwrite", false);
  page.ReadActionData(&copy);

  TLookalikeAction other;
  // Matching property names are not enough; the page goes by the action's class. A refused read
  // leaves the earlier action's values on display, and a refused write leaves this action as it
  // was.
  page.ReadActionData(&other);
  EXPECT_EQ(Source()->text(), "/src/a.txt");
  page.WriteActionData(&other);
  EXPECT_EQ(other.fileSpec, "untouched");
  EXPECT_TRUE(other.overwrite);
}

// One click on a browse button: the text before it, the user's answer, the dialog the page must
// ask for, and the text afterwards.
struct BrowseCase {
  const char* name;
  const char* button;
  const char* edit;
  bool targetIsDir;
  QString before;
  bool accept;
  TOrvFakeUIServices::Call call;
  QString after;
};

class CopyFrameBrowse : public CopyFrameTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(CopyFrameBrowse, AsksTheHostsDialogs) {
  const BrowseCase& c = GetParam();
  TCopyFilesAction a;
  // Decides which dialog the target button opens: a directory dialog when on, a file dialog when
  // off.
  a.SetTargetIsDir(c.targetIsDir);
  page.ReadActionData(&a);
  W<QLineEdit>(c.edit)->setText(c.before);
  // The fake's answer must be ready before the click, because the dialog call is made while
  // click() runs.
  ui.accept = c.accept;
  ui.choice = QStringLiteral("/picked/x");
  W<QToolButton>(c.button)->click();
  // Asserted so that calls[0] exists, and so that one click does not ask twice.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, c.call.kind);
  EXPECT_EQ(ui.calls[0].title, c.call.title);
  EXPECT_EQ(ui.calls[0].filter, c.call.filter);
  EXPECT_EQ(ui.calls[0].initial, c.call.initial);
  EXPECT_EQ(W<QLineEdit>(c.edit)->text(), c.after);
}

// Source and target use the same file dialog and differ only in the starting path. The empty
// fourth field is not compared by the test.
TOrvFakeUIServices::Call FileCall(const QString& initial) {
  return {QStringLiteral("file"), QStringLiteral("Select File"), QStringLiteral("All Files (*.*)|*.*"), {}, initial};
}

// The file dialog starts at the edit's own text. The directory dialog starts one level up, so
// /out/dir opens at /out. After a cancel the edit keeps its text, although the fake still holds
// /picked/x.
INSTANTIATE_TEST_SUITE_P(Rows, CopyFrameBrowse,
                         ::testing::Values(BrowseCase{"Source", "btnSource", "edtSource", false, "/src/a.txt", true,
                                                      FileCall("/src/a.txt"), "/picked/x"},
                                           BrowseCase{"SourceCancelled", "btnSource", "edtSource", false, "/src/a.txt",
                                                      false, FileCall("/src/a.txt"), "/src/a.txt"},
                                           BrowseCase{"TargetFile", "btnTarget", "edtTarget", false, "/out/b.txt", true,
                                                      FileCall("/out/b.txt"), "/picked/x"},
                                           BrowseCase{"TargetFolderStartsAtItsParent",
                                                      "btnTarget",
                                                      "edtTarget",
                                                      true,
                                                      "/out/dir",
                                                      true,
                                                      {"directory", "Select Destination Directory", "", "", "/out"},
                                                      "/picked/x"},
                                           BrowseCase{"TargetFolderCancelled",
                                                      "btnTarget",
                                                      "edtTarget",
                                                      true,
                                                      "/out/dir",
                                                      false,
                                                      {"directory", "Select Destination Directory", "", "", "/out"},
                                                      "/out/dir"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyFrameTest, BrowsedWildcardSourceAppliesTheRules) {
  TCopyFilesAction a;
  page.ReadActionData(&a);
  ui.choice = QStringLiteral("/src/*.txt");
  // The picked path must set off the same rules as typed text, so the * in it checks and locks
  // TargetIsDir.
  W<QToolButton>("btnSource")->click();
  EXPECT_TRUE(W("chkTargetIsDir")->isChecked());
  EXPECT_FALSE(W("chkTargetIsDir")->isEnabled());
}

}  // namespace

#include "FCopyMoveEditFrameTests.moc"
