/*
 * Drives the shell-execute property page through its named child widgets and checks what it loads
 * from an action and writes back to one. The fixture puts a fake UI service in place before each
 * test creates its action, so a click on the browse button gets a prepared answer instead of a
 * dialog. Text passes from action to widget in ReadActionData and from widget to action in
 * WriteActionData, while validation and the hint work on what the file box holds at that moment.
 * Hint tests also define host variables, because the hint shows the expanded text.
 */
#include "OrvShellExecuteFrame.h"

#include "OrvShellExecute.h"
#include "OrvTestHost.h"
#include "OrvUIServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Answers a file browse with the prepared choice, where an empty choice plays the cancelled
// dialog, and keeps what it was asked for later checks.
class TFakeUIServices : public IOrvUIServices {
public:
  bool BrowseForFile(QWidget*, const QString& title, const QString& filter, const QString&,
                     QString& fileName) override {
    // The incoming fileName has to be recorded before the next line overwrites it; it shows what
    // the page offered as the starting file.
    seen << title << filter << fileName;
    fileName = choice;
    return !choice.isEmpty();
  }
  bool BrowseForDirectory(QWidget*, const QString&, QString&) override { return false; }
  void ShowMessage(QWidget*, const QString&, const QString& text) override { messages << text; }
  bool Confirm(QWidget*, const QString&, const QString&) override { return false; }

  QString choice;
  QStringList seen;
  QStringList messages;
};

class ShellExecuteFrameTest : public testing::Test {
protected:
  void SetUp() override {
    SetOrvUIServices(&ui);
    action = host.Create<TOrvShellExecute>();
  }
  // The installed pointer refers to a member of this fixture, so it must be withdrawn before the
  // fixture is destroyed.
  void TearDown() override { SetOrvUIServices(nullptr); }

  template <class T>
  T* Control(const char* name) {
    T* widget = frame.findChild<T*>(QLatin1String(name));
    // An ASSERT cannot be used in a function that returns a value, so a misspelt name records a
    // failure here and still hands null to the caller.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Members are destroyed in reverse order, so the frame and the action go before the host and the
  // UI fake.
  TFakeUIServices ui;
  TOrvTestHost host;
  std::unique_ptr<TOrvShellExecute> action;
  TOrvShellExecuteFrame frame;
};

TEST_F(ShellExecuteFrameTest, CopiesTheSettingsBothWays) {
  action->SetFileSpec(QStringLiteral("/docs/report.pdf"));
  // The capital is deliberate: "Open" must select the entry "open", and it is the list's spelling
  // that is written back.
  action->SetAction(QStringLiteral("Open"));
  action->SetParameters(QStringLiteral("-p 1"));
  action->SetWorkingDir(QStringLiteral("/docs"));
  action->SetWaitForCompletion(true);
  frame.ReadActionData(action.get());
  EXPECT_EQ(Control<QComboBox>("cmbAction")->currentText(), QStringLiteral("open"));

  TOrvShellExecute copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.FileSpec(), QStringLiteral("/docs/report.pdf"));
  EXPECT_EQ(copy.Action(), QStringLiteral("open"));
  EXPECT_EQ(copy.Parameters(), QStringLiteral("-p 1"));
  EXPECT_EQ(copy.WorkingDir(), QStringLiteral("/docs"));
  EXPECT_TRUE(copy.WaitForCompletion());
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
}

TEST_F(ShellExecuteFrameTest, OffersTheVerbsInTheirOrder) {
  QComboBox* verbs = Control<QComboBox>("cmbAction");
  QStringList items;
  for (int i = 0; i < verbs->count(); ++i) items << verbs->itemText(i);
  EXPECT_EQ(items, (QStringList{"edit", "explore", "find", "open", "print", "properties"}));
  EXPECT_FALSE(verbs->isEditable());
}

TEST_F(ShellExecuteFrameTest, VerbNotInTheListIsNotSelected) {
  action->SetAction(QStringLiteral("runas"));
  frame.ReadActionData(action.get());
  // The box cannot be edited, so a verb outside the list leaves nothing selected, and writing then
  // replaces "runas" with an empty string.
  EXPECT_EQ(Control<QComboBox>("cmbAction")->currentIndex(), -1);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->Action(), QString());
}

TEST_F(ShellExecuteFrameTest, ValidationRefusesWildcards) {
  QString message;
  Control<QLineEdit>("edtFileSpec")->setText(QStringLiteral("/docs/*.pdf"));
  EXPECT_FALSE(frame.ValidatePage(message));
  EXPECT_EQ(message, TOrvShellExecute::WildcardMessage());
  Control<QLineEdit>("edtFileSpec")->setText(QStringLiteral("/docs/a.pdf"));
  message.clear();
  EXPECT_TRUE(frame.ValidatePage(message));
  EXPECT_TRUE(message.isEmpty());
}

struct HintRow {
  const char* name;
  const char* text;
  const char* hint;  // "!" prefix: the hint starts with the rest
};

// Googletest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const HintRow& row, std::ostream* os) { *os << row.name; }

class ShellExecuteFrameHint : public ShellExecuteFrameTest, public testing::WithParamInterface<HintRow> {};

TEST_P(ShellExecuteFrameHint, ShowsTheExpandedFile) {
  host.SetVar(QStringLiteral("DOCS"), QStringLiteral("/home/docs"));
  // Defined but empty, which is a different case from an undefined name: it gives the "<Empty
  // Variable>" marker, not an error message.
  host.SetVar(QStringLiteral("NOTHING"), QString());
  frame.ReadActionData(action.get());
  Control<QLineEdit>("edtFileSpec")->setText(QLatin1String(GetParam().text));
  EXPECT_EQ(frame.FileSpecHint(), QLatin1String(GetParam().hint));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShellExecuteFrameHint,
    testing::Values(HintRow{"EmptyBoxKeepsTheDefault", "", "Full path to the file to perform the action on."},
                    HintRow{"Expanded", "%DOCS%/a.pdf", "/home/docs/a.pdf"},
                    HintRow{"ExpandsToNothing", "%NOTHING%", "<Empty Variable>"}),
    [](const testing::TestParamInfo<HintRow>& info) { return std::string(info.param.name); });

TEST_F(ShellExecuteFrameTest, HintOfAFailedExpansionIsItsMessage) {
  frame.ReadActionData(action.get());
  Control<QLineEdit>("edtFileSpec")->setText(QStringLiteral("%UNDEFINED_HERE%"));
  QString expected;
  try {
    // The expected text is taken from the action's own exception, so the test does not depend on
    // its wording. If nothing were thrown, expected would stay empty and the ASSERT below would
    // stop the test.
    action->ExpandExpression(QStringLiteral("%UNDEFINED_HERE%"), true);
  } catch (const EFailAction& e) {
    expected = e.Message();
  }
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(frame.FileSpecHint(), expected);
}

TEST_F(ShellExecuteFrameTest, BrowsePutsTheChoiceInWithTheCaretAtTheEnd) {
  QLineEdit* edit = Control<QLineEdit>("edtFileSpec");
  edit->setText(QStringLiteral("/old.txt"));
  ui.choice = QStringLiteral("/docs/new file.txt");
  Control<QToolButton>("btnBrowse")->click();
  EXPECT_EQ(ui.seen, (QStringList{"Select File", "All Files(*.*)|*.*", "/old.txt"}));
  EXPECT_EQ(edit->text(), ui.choice);
  // The caret sits behind the last character, here at position 18 for "/docs/new file.txt".
  EXPECT_EQ(edit->cursorPosition(), ui.choice.size());

  ui.choice.clear();  // cancelled
  // The fake now blanks the file name and returns false, so the old text survives only if the page
  // ignores the name after a refusal.
  Control<QToolButton>("btnBrowse")->click();
  EXPECT_EQ(edit->text(), QStringLiteral("/docs/new file.txt"));
}

}  // namespace
