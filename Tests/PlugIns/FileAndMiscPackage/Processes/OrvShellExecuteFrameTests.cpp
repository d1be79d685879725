/*
 * Exercises the settings page of the shell-execute action: copying properties both ways, the fixed
 * verb list, refusal of wildcards, the hint with the expanded file name, and the browse button.
 * The fixture attaches a fake UI service to the page and creates the action through a test host,
 * which supplies the variables that the hint expands. Tests reach the widgets by object name
 * through Control. The hint tests call ReadActionData before they type, so the page already has an
 * action to expand with.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecuteFrame.h"

#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ShellExecuteFrameTest : public testing::Test {
protected:
  void SetUp() override {
    ui.Attach(&frame);
    action = host.Create<TOrvShellExecute>();
  }

  template <class T>
  T* Control(const char* name) {
    return OrvFindControl<T>(frame, name);
  }

  TOrvFakeUIServices ui;
  TOrvTestHost host;
  std::unique_ptr<TOrvShellExecute> action;
  // Declared last and so destroyed first, while the UI service attached to it in SetUp still
  // exists.
  TOrvShellExecuteFrame frame;
};

TEST_F(ShellExecuteFrameTest, CopiesTheSettingsBothWays) {
  action->setProperty("FileSpec", QStringLiteral("/docs/report.pdf"));
  action->setProperty("Action", QStringLiteral("Open"));
  action->setProperty("Parameters", QStringLiteral("-p 1"));
  action->setProperty("WorkingDir", QStringLiteral("/docs"));
  action->setProperty("WaitForCompletion", true);
  frame.ReadActionData(action.get());
  // The stored verb "Open" selects the list entry "open" regardless of case. The page then writes
  // the list's spelling, so the copy below receives "open".
  EXPECT_EQ(Control<QComboBox>("cmbAction")->currentText(), QStringLiteral("open"));

  TOrvShellExecute copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("FileSpec").toString(), QStringLiteral("/docs/report.pdf"));
  EXPECT_EQ(copy.property("Action").toString(), QStringLiteral("open"));
  EXPECT_EQ(copy.property("Parameters").toString(), QStringLiteral("-p 1"));
  EXPECT_EQ(copy.property("WorkingDir").toString(), QStringLiteral("/docs"));
  EXPECT_TRUE(copy.property("WaitForCompletion").toBool());
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
}

TEST_F(ShellExecuteFrameTest, OffersTheVerbsInTheirOrder) {
  QComboBox* verbs = Control<QComboBox>("cmbAction");
  QStringList items;
  for (int i = 0; i < verbs->count(); ++i) items << verbs->itemText(i);
  EXPECT_EQ(items, (QStringList{"edit", "explore", "find", "open", "print", "properties"}));
  EXPECT_FALSE(verbs->isEditable());
}

// The list cannot be edited, so a verb outside it leaves nothing selected, with index -1. Writing
// the page back then replaces "runas" with an empty verb.
TEST_F(ShellExecuteFrameTest, VerbNotInTheListIsNotSelected) {
  action->setProperty("Action", QStringLiteral("runas"));
  frame.ReadActionData(action.get());
  EXPECT_EQ(Control<QComboBox>("cmbAction")->currentIndex(), -1);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("Action").toString(), QString());
}

TEST_F(ShellExecuteFrameTest, ValidationRefusesWildcards) {
  QString message;
  Control<QLineEdit>("edtFileSpec")->setText(QStringLiteral("/docs/*.pdf"));
  EXPECT_FALSE(frame.ValidatePage(message));
  EXPECT_EQ(message, TOrvShellExecute::WildcardMessage());
  Control<QLineEdit>("edtFileSpec")->setText(QStringLiteral("/docs/a.pdf"));
  // Cleared so that the last check shows that a successful validation adds no text of its own.
  message.clear();
  EXPECT_TRUE(frame.ValidatePage(message));
  EXPECT_TRUE(message.isEmpty());
}

struct HintRow {
  const char* name;
  const char* text;
  const char* hint;  // "!" prefix: the hint starts with the rest
};

using OrvTest::PrintTo;

// Adds row parameters to the fixture, so each row gets a fresh page, host and action.
class ShellExecuteFrameHint : public ShellExecuteFrameTest, public testing::WithParamInterface<HintRow> {};

TEST_P(ShellExecuteFrameHint, ShowsTheExpandedFile) {
  host.SetVar(QStringLiteral("DOCS"), QStringLiteral("/home/docs"));
  // The variable is defined but holds nothing. That is a different case from an undefined one,
  // which fails to expand and shows the error message as its hint.
  host.SetVar(QStringLiteral("NOTHING"), QString());
  frame.ReadActionData(action.get());
  // Setting the text is enough to refresh the hint; no further call is made before it is read.
  Control<QLineEdit>("edtFileSpec")->setText(QLatin1String(GetParam().text));
  EXPECT_EQ(frame.FileSpecHint(), QLatin1String(GetParam().hint));
}

INSTANTIATE_TEST_SUITE_P(Texts, ShellExecuteFrameHint,
                         testing::Values(HintRow{"EmptyBoxKeepsTheDefault", "",
                                                 "Full path to the file to perform the action on."},
                                         HintRow{"Expanded", "%DOCS%/a.pdf", "/home/docs/a.pdf"},
                                         HintRow{"ExpandsToNothing", "%NOTHING%", "<Empty Variable>"}),
                         [](const testing::TestParamInfo<HintRow>& info) { return std::string(info.param.name); });

TEST_F(ShellExecuteFrameTest, HintOfAFailedExpansionIsItsMessage) {
  frame.ReadActionData(action.get());
  Control<QLineEdit>("edtFileSpec")->setText(QStringLiteral("%UNDEFINED_HERE%"));
  // The expected text comes from the action itself, by making the same expansion fail and keeping
  // the exception's message. If nothing were thrown, expected would stay empty and the assertion
  // after the block would stop the test.
  QString expected;
  try {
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
  // This is what the fake dialog returns when it accepts. The text already in the box goes to the
  // dialog as its initial value.
  ui.choice = QStringLiteral("/docs/new file.txt");
  Control<QToolButton>("btnBrowse")->click();
  // Must be an assertion that ends the test, because the lines after it index calls[0].
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("file"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("All Files(*.*)|*.*"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/old.txt"));
  EXPECT_EQ(edit->text(), ui.choice);
  EXPECT_EQ(edit->cursorPosition(), ui.choice.size());

  // Makes the fake dialog report a cancel, after which the box has to keep its text.
  ui.accept = false;
  Control<QToolButton>("btnBrowse")->click();
  EXPECT_EQ(edit->text(), QStringLiteral("/docs/new file.txt"));
}

}  // namespace
