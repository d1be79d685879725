/*
 * Checks the property pages of the text file actions by moving data through them: an action is
 * read into the frame, the widgets are inspected or changed, and the frame is written into a
 * second, fresh action. Because the copy starts with its defaults, values set on the first action
 * can reach it only through the frame. Where a page has a browse button, a fake UI service stands
 * in for the dialog, records how it was called and returns a preset choice. The frame must have
 * been read before its widgets are looked at, and the service attached before a button is clicked.
 */
#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(CreateFileFrame, CopiesBothWaysAndBrowsesFromTheExpandedFolder) {
  TOrvTestHost host;
  // Gives %Out% a value, so the browse button has something to expand in the file name.
  host.SetVar(QStringLiteral("Out"), QStringLiteral("/data/out"));
  auto action = host.Create<TOrvCreateTextFileAction>();
  action->setProperty("NewFileName", QStringLiteral("%Out%/new.txt"));
  action->setProperty("FileContents", QStringLiteral("line 1\nline 2"));
  action->setProperty("Encoding", int(etUTF16BE));
  action->setProperty("WriteBOM", true);
  TCreateFileFrame frame;
  TOrvFakeUIServices ui;
  ui.Attach(&frame);
  EXPECT_EQ(frame.PageName(), QStringLiteral("Create Text File"));
  frame.ReadActionData(action.get());
  auto* encoding = OrvFindControl<QComboBox>(frame, "cboEncoding");
  EXPECT_EQ(encoding->currentText(), QStringLiteral("UTF16 Big Endian"));
  // The test did not set this one: the box shows the action's default.
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkCreateDir")->isChecked());

  // The path the fake dialog hands back when the button is clicked.
  ui.choice = QStringLiteral("/data/out/chosen.txt");
  OrvFindControl<QToolButton>(frame, "btnNewFile")->click();
  // Asserted, not just expected, because the lines below index calls[0].
  ASSERT_EQ(ui.calls.size(), 1u);
  // %Out%/new.txt expands to /data/out/new.txt, and the dialog starts in its folder part, with the
  // slash kept.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/data/out/"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*"));
  EXPECT_EQ(ui.calls[0].defaultExt, QStringLiteral("*.txt"));

  OrvFindControl<QCheckBox>(frame, "chkOverwrite")->setChecked(true);
  // Index 0 is the ANSI entry, as the copy's etAnsi shows below. The choice differs from the
  // UTF-16 value read in, so the frame must write what the box holds now and not what it was
  // given.
  encoding->setCurrentIndex(0);
  TOrvCreateTextFileAction copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("NewFileName").toString(), QStringLiteral("/data/out/chosen.txt"));
  EXPECT_EQ(copy.property("FileContents").toString(), QStringLiteral("line 1\nline 2"));
  EXPECT_TRUE(copy.property("OverwriteExisting").toBool());
  EXPECT_EQ(copy.property("Encoding").toInt(), int(etAnsi));
  EXPECT_TRUE(copy.property("WriteBOM").toBool());
}

// One trip through the page: stored is the property before reading, memo the text the edit then
// shows, and written the property after writing back.
struct ContentRow {
  const char* name;
  const char* stored;
  const char* memo;
  const char* written;
};

class WriteToTextFileContent : public testing::TestWithParam<ContentRow> {};

// The memo's lines are stored each with CR LF after it.
TEST_P(WriteToTextFileContent, StoresTheMemoLinesWithBreaks) {
  const ContentRow& row = GetParam();
  TOrvWriteToTextFileAction action;
  action.setProperty("NewContent", QString::fromUtf8(row.stored));
  TWriteToTextFileFrame frame;
  frame.ReadActionData(&action);
  auto* memo = OrvFindControl<QPlainTextEdit>(frame, "memFileContents");
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(row.memo));
  TOrvWriteToTextFileAction copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("NewContent").toString(), QString::fromUtf8(row.written));
}

// Reading drops one final CR LF and writing puts one after each line. So "a\r\nb\r\n" shows as
// "a\nb" and comes back unchanged, while "abc" comes back as "abc\r\n". In "a\r\n\r\n" only the
// last break is dropped; the memo's "a\n" holds the lines "a" and "", and both get their break
// again. An empty memo counts as no lines, so it writes nothing and not a lone break.
INSTANTIATE_TEST_SUITE_P(Contents, WriteToTextFileContent,
                         testing::Values(ContentRow{"Empty", "", "", ""},
                                         ContentRow{"OneLineGainsABreak", "abc", "abc", "abc\r\n"},
                                         ContentRow{"StoredBreaksRoundTrip", "a\r\nb\r\n", "a\nb", "a\r\nb\r\n"},
                                         ContentRow{"TrailingEmptyLineKept", "a\r\n\r\n", "a\n", "a\r\n\r\n"}),
                         [](const testing::TestParamInfo<ContentRow>& info) { return std::string(info.param.name); });

TEST(WriteToTextFileFrame, PositionEncodingAndBoxes) {
  TOrvWriteToTextFileAction action;
  action.setProperty("WriteToPosition", QVariant::fromValue(TOrvWriteToTextFileAction::toStart));
  action.setProperty("Encoding", int(etUTF8));
  action.setProperty("ExpandVariables", false);
  TWriteToTextFileFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
  frame.ReadActionData(&action);
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbStart")->isChecked());
  EXPECT_EQ(OrvFindControl<QComboBox>(frame, "cboEncoding")->currentText(), QStringLiteral("UTF8"));
  EXPECT_FALSE(OrvFindControl<QCheckBox>(frame, "chkExpandVariables")->isChecked());
  // Moves the position away from the start value read in, so the copy shows the button's state and
  // not the first action's value.
  OrvFindControl<QRadioButton>(frame, "rbOverwrite")->setChecked(true);
  OrvFindControl<QCheckBox>(frame, "chkCreate")->setChecked(true);
  TOrvWriteToTextFileAction copy;
  // Set on the copy before the frame writes to it, to show whether writing touches a property the
  // page does not offer.
  copy.setProperty("IgnoreNoContent", false);
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("WriteToPosition").toInt(), int(TOrvWriteToTextFileAction::toOverwrite));
  EXPECT_TRUE(copy.property("CreateIfNotExists").toBool());
  // The encoding box was not changed after reading, so this value went from the first action
  // through the box to the copy.
  EXPECT_EQ(copy.property("Encoding").toInt(), int(etUTF8));
  // No control for it: the stored value stays.
  EXPECT_FALSE(copy.property("IgnoreNoContent").toBool());
}

TEST(ReadFileFrame, OffersWritableVariablesAndCopiesBothWays) {
  TOrvTestHost host;
  // The variable must exist, even if empty, for the combo to list and select it.
  host.SetVar(QStringLiteral("Contents"), QString());
  // The last argument, true, sets Locked apart from Contents: it is defined in the same context,
  // yet findText must give -1 for it.
  host.Context().Variables().Define(QStringLiteral("Locked"), QString(), true);
  auto action = host.Create<TOrvReadTextFileAction>();
  action->setProperty("FileName", QStringLiteral("/in.txt"));
  action->setProperty("OrvVariable", QStringLiteral("Contents"));
  action->setProperty("PutContentsInVar", true);
  action->setProperty("AllowSharedReading", true);
  TReadFileFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Read File"));
  frame.ReadActionData(action.get());
  auto* variables = OrvFindControl<TVariableCombo>(frame, "cbVariable");
  EXPECT_EQ(variables->VariableName(), QStringLiteral("Contents"));
  EXPECT_EQ(variables->findText(QStringLiteral("Locked")), -1);
  // The list opens with an empty entry, so a user can also choose no variable.
  EXPECT_EQ(variables->itemText(0), QString());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkEscapeVars")->isChecked());
  // The box came up checked from an action that did not set the property, so true is the default.
  // Unchecking it makes sure the false found in the copy was written by the frame.
  OrvFindControl<QCheckBox>(frame, "chkEscapeVars")->setChecked(false);
  TOrvReadTextFileAction copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("FileName").toString(), QStringLiteral("/in.txt"));
  EXPECT_EQ(copy.property("OrvVariable").toString(), QStringLiteral("Contents"));
  EXPECT_TRUE(copy.property("PutContentsInVar").toBool());
  EXPECT_FALSE(copy.property("EscapeVariables").toBool());
  EXPECT_TRUE(copy.property("AllowSharedReading").toBool());
}

TEST(TextReplaceFrame, ReplaceTextEnablesThePanelAndTheExpressionBoxTheCaseBoxes) {
  TTextReplaceAction action;
  action.setProperty("Filename", QStringLiteral("/a.ini"));
  action.setProperty("SearchText", QStringLiteral("x"));
  // The two numbers differ from each other, so a frame that mixed them up would be caught when the
  // copy is checked.
  action.setProperty("DoRepeat", 3);
  action.setProperty("FailMinimumCount", 2);
  TfrmTextReplace frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
  frame.ReadActionData(&action);
  auto* panel = OrvFindControl<QWidget>(frame, "pnlReplaceText");
  auto* replaceText = OrvFindControl<QCheckBox>(frame, "chkReplaceText");
  auto* regExp = OrvFindControl<QCheckBox>(frame, "chkRegExp");
  auto* caseSensitive = OrvFindControl<QCheckBox>(frame, "chkCaseSensitive");
  auto* wholeWords = OrvFindControl<QCheckBox>(frame, "chkWholeWords");
  // DoReplaceText was not set, so its box is clear after reading and the panel starts disabled.
  EXPECT_FALSE(panel->isEnabled());
  replaceText->setChecked(true);
  EXPECT_TRUE(panel->isEnabled());
  // Checked before and after the expression box is ticked, to tie the change to that box and not
  // to the panel.
  EXPECT_TRUE(caseSensitive->isEnabled());
  regExp->setChecked(true);
  EXPECT_FALSE(caseSensitive->isEnabled());
  EXPECT_FALSE(wholeWords->isEnabled());

  TOrvFakeUIServices ui;
  // Attaching after the read is early enough, since the service is needed only at the click.
  ui.Attach(&frame);
  ui.choice = QStringLiteral("/b.txt");
  OrvFindControl<QToolButton>(frame, "btnNewFileName")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Text Files (*.txt)|*.txt|INI Files (*.ini)|*.ini|All Files (*.*)|*.*"));

  TTextReplaceAction copy;
  frame.WriteActionData(&copy);
  // The button fills in the new file's name alone; the source name stays as read.
  EXPECT_EQ(copy.property("Filename").toString(), QStringLiteral("/a.ini"));
  EXPECT_EQ(copy.property("NewFileName").toString(), QStringLiteral("/b.txt"));
  EXPECT_TRUE(copy.property("DoReplaceText").toBool());
  EXPECT_TRUE(copy.property("MatchRegularExpression").toBool());
  EXPECT_EQ(copy.property("DoRepeat").toInt(), 3);
  EXPECT_EQ(copy.property("FailMinimumCount").toInt(), 2);
  // The expression mode's mark has no box: its stored value stays.
  EXPECT_TRUE(copy.property("WriteBOM").toBool());
}

}  // namespace
