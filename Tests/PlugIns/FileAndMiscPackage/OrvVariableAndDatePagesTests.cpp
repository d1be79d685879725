// Pages and registration of the folder and list iterators, the variable
// utilities, dates and random numbers, driven offscreen.
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Host/OrvHost.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorSeparatorFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffActionFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeFrame.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValues.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValuesFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

// Declared by hand so that its address can be passed to RegisterPackage; the C linkage must match
// that of the definition.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Registers the package in two hosts that differ only in the constructor flag: the one built with
// true must offer property pages, the one built with false must have none for the date action.
TEST(VariableAndDateRegistration, RowsInCatalogueOrderWithPagesConstantsAndIcons) {
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  QStringList order;
  for (const TOrvRegisteredAction& a : designer.ActionService().Actions())
    order << TOrvAction::TypeIdOf(*a.actionClass);
  const QStringList expected = {"action.file.iterator",    "action.folder.iterator",      "action.datetime.get",
                                "action.datetime.diff",    "action.list.iterator",        "action.variables.logvalues",
                                "action.variable.replace", "action.randomnumber.generate"};
  // Starting at -1 lets the first id pass at index 0. An id that is not registered gives -1 from
  // indexOf and so fails against whatever came before. Only the relative order counts, so other
  // actions may stand between these.
  qsizetype last = -1;
  for (const QString& id : expected) {
    const qsizetype at = order.indexOf(id);
    EXPECT_GT(at, last) << id.toStdString();
    last = at;
  }
  // The list is compared in order, so the details page has to be registered ahead of the separator
  // page.
  EXPECT_EQ(designer.ActionService().PropertyPages(&TOrvListIterator::staticMetaObject),
            (QList<TOrvClass>{&TListIteratorFrame::staticMetaObject, &TListIteratorSeparatorFrame::staticMetaObject}));
  QStringList constants;
  for (const TOrvScriptConstant& c : designer.CoreScriptingService().Constants())
    if (c.name.startsWith(QLatin1String("ls"))) constants << c.name + QLatin1Char('=') + c.value.toString();
  EXPECT_EQ(constants, (QStringList{"lsCRLF=0", "lsTab=1", "lsCharacter=2"}));
  // Counts over both iterator classes together, so a missing registration or a doubled one changes
  // the total.
  int resets = 0;
  for (const TOrvScriptMethod& m : designer.CoreScriptingService().Methods())
    if (m.method == QLatin1String("Reset") &&
        (m.actionClass == &TFolderIterator::staticMetaObject || m.actionClass == &TOrvListIterator::staticMetaObject))
      ++resets;
  EXPECT_EQ(resets, 2);
  for (const char* icon : {"FOLDERITERATOR", "LISTITERATOR", "HDATETIME", "LOGVARIABLEVALS", "REPLACEVARS", "FILESIZE"})
    EXPECT_EQ(QImage(QStringLiteral(":/OrvCommonActions/%1.png").arg(QLatin1String(icon))).size(), QSize(16, 16))
        << icon;
  TOrvHost runner(false);
  runner.RegisterPackage(&OrvRegister);
  EXPECT_TRUE(runner.ActionService().PropertyPages(&TDateTimeAction::staticMetaObject).isEmpty());
}

// Recursing depends on including the path: ticking recurse ticks the path box, and clearing the
// path box clears recurse. The changes are made on the widgets, so it is the page's own signal
// handling that is tested.
TEST(FolderIteratorPage, BoxesFollowTheSetterRulesAndBrowse) {
  TOrvTestHost host;
  auto action = host.Create<TFolderIterator>();
  TFolderIteratorFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  ui.choice = QStringLiteral("/chosen");
  page.ReadActionData(action.get());
  auto* recurse = OrvFindControl<QCheckBox>(page, "chkRecurse");
  auto* path = OrvFindControl<QCheckBox>(page, "chkIncludePath");
  // Clearing the path first means that the tick seen after recurse is switched on can only come
  // from the page.
  path->setChecked(false);
  recurse->setChecked(true);
  EXPECT_TRUE(path->isChecked());
  path->setChecked(false);
  EXPECT_FALSE(recurse->isChecked());
  OrvFindControl<QToolButton>(page, "btnDir")->click();
  // This must stop the test on failure, because the next line indexes the first call.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Directory"));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("StartingFolder").toString(), QStringLiteral("/chosen"));
  // The path box was last cleared by hand, and browsing for a folder must not have changed that.
  EXPECT_FALSE(action->IncludeFolderPath());
}

// Two pages edit one action in turn and share nothing else, so what the separator page shows comes
// from the action alone.
TEST(ListIteratorPages, ItemsBothWaysAndTheCustomSeparatorOnlyWhenChosen) {
  TOrvTestHost host;
  // The variable is defined before the page reads the action, so that it exists when it is
  // selected by name further down.
  host.SetVar(QStringLiteral("Item"), QString());
  auto action = host.Create<TOrvListIterator>();
  action->setProperty("ListOfItems", QStringList{"a", "b"});
  TListIteratorFrame details;
  details.ReadActionData(action.get());
  auto* memo = OrvFindControl<QPlainTextEdit>(details, "memItems");
  // Each item takes one line, with no line break after the last: two items give "a\nb", and the
  // three lines typed next come back as three items.
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
  memo->setPlainText(QStringLiteral("x\ny\nz"));
  OrvFindControl<TVariableCombo>(details, "cbVars")->SetVariableName(QStringLiteral("Item"));
  details.WriteActionData(action.get());
  EXPECT_EQ(action->property("ListOfItems").toStringList(), (QStringList{"x", "y", "z"}));
  EXPECT_EQ(action->OrvVariable(), QStringLiteral("Item"));

  TListIteratorSeparatorFrame separator;
  separator.ReadActionData(action.get());
  auto* edit = OrvFindControl<QLineEdit>(separator, "edtSeparator");
  // The action's separator was never set, so this also fixes the default. The character box stays
  // disabled until the custom choice is made.
  EXPECT_TRUE(OrvFindControl<QRadioButton>(separator, "rbCrLf")->isChecked());
  EXPECT_FALSE(edit->isEnabled());
  OrvFindControl<QRadioButton>(separator, "rbCustom")->setChecked(true);
  EXPECT_TRUE(edit->isEnabled());
  edit->setText(QStringLiteral(";"));
  separator.WriteActionData(action.get());
  // The choice and the character are stored as separate properties, so both have to be written for
  // the custom separator to work.
  EXPECT_EQ(action->property("ListSeparator").toInt(), int(TOrvListIterator::lsCharacter));
  EXPECT_EQ(action->property("SeparatorChar").toString(), QStringLiteral(";"));
}

TEST(LogVarPage, ChecksTheListedNamesAndWritesTheChecked) {
  TOrvTestHost host;
  for (const char* name : {"A", "B", "C"}) host.SetVar(QLatin1String(name), 1);
  auto action = host.Create<TOrvLogVariablesAction>();
  // Lower case on purpose: "b" must tick the variable B, and the write below gives back the host's
  // spelling, not the stored one.
  action->SetVariableStorageString(QStringLiteral("b"));
  TLogVarFrame page;
  page.ReadActionData(action.get());
  auto* list = OrvFindControl<QListWidget>(page, "lstVariables");
  // The items are reached by index below, and item() returns null past the end, so a wrong count
  // has to end the test here. A, B and C take the indexes 0, 1 and 2.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  list->item(2)->setCheckState(Qt::Checked);
  page.WriteActionData(action.get());
  EXPECT_EQ(action->VariablesToLog(), (QStringList{"B", "C"}));
  // Logging everything makes the selection pointless, so the list and its check-all button are
  // both switched off.
  OrvFindControl<QRadioButton>(page, "rbAll")->setChecked(true);
  EXPECT_FALSE(list->isEnabled());
  EXPECT_FALSE(OrvFindControl<QPushButton>(page, "btnCheckAll")->isEnabled());
  page.WriteActionData(action.get());
  EXPECT_TRUE(action->property("LogAllVariables").toBool());
}

// The file box is usable only when two conditions hold: write-back is off and the destination is a
// file. The steps change one condition at a time, so each enabled state can be traced to a single
// click.
TEST(ReplaceVariablesPage, WriteBackDisablesTheDestination) {
  TOrvTestHost host;
  auto action = host.Create<TOrvReplaceVariablesAction>();
  TReplaceVariablesFrame page;
  page.ReadActionData(action.get());
  auto* back = OrvFindControl<QCheckBox>(page, "chkWriteBack");
  auto* destFile = OrvFindControl<QLineEdit>(page, "edtDestFile");
  // A new action writes back to its source, which is why the destination starts out disabled.
  EXPECT_TRUE(back->isChecked());
  EXPECT_FALSE(destFile->isEnabled());
  back->setChecked(false);
  EXPECT_TRUE(destFile->isEnabled());
  OrvFindControl<QRadioButton>(page, "rbDestVariable")->setChecked(true);
  // Write-back is still off here, so it is the choice of a variable alone that disables the file
  // box and enables the combo.
  EXPECT_FALSE(destFile->isEnabled());
  EXPECT_TRUE(OrvFindControl<TVariableCombo>(page, "cboDestVariable")->isEnabled());
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("DestType").toInt(), int(TOrvReplaceVariablesAction::rfVariable));
  EXPECT_FALSE(action->property("WriteBackToSource").toBool());
}

TEST(RandomPage, RealOrIntegerAndTheBounds) {
  TOrvTestHost host;
  auto action = host.Create<TOrvRandomNumberAction>();
  TRandomFrame page;
  page.ReadActionData(action.get());
  // These are the defaults of a new action, as the test sets nothing before reading: whole numbers
  // with an upper bound of 100.
  EXPECT_TRUE(OrvFindControl<QRadioButton>(page, "rbInteger")->isChecked());
  EXPECT_EQ(OrvFindControl<QSpinBox>(page, "spnUpper")->value(), 100);
  OrvFindControl<QRadioButton>(page, "rbReal")->setChecked(true);
  page.WriteActionData(action.get());
  EXPECT_FALSE(action->property("RandInt").toBool());
}

TEST(GetDateTimePage, PreviewEnablingAndValidation) {
  // Widgets take the default locale when they are created, so it is pinned before the page is
  // built.
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
  TOrvTestHost host;
  // One date variable and one string variable: the type of the selected output decides whether a
  // format is needed.
  host.SetVar(QStringLiteral("D"), QDateTime::currentDateTime());
  host.SetVar(QStringLiteral("S"), QString());
  auto action = host.Create<TDateTimeAction>();
  action->setProperty("DateSource", int(TDateTimeAction::UseSpecified));
  action->setProperty("TheDate", QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
  // The lower-case "mm" must mean the month here. In Qt's own format strings it means minutes, and
  // 10:30 on 5 March would then preview as 2024-30-05 instead of 2024-03-05.
  action->setProperty("DateFormat", QStringLiteral("yyyy-mm-dd"));
  TGetDateTimeFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(action.get());
  EXPECT_EQ(OrvFindControl<QLabel>(page, "lblExample")->text(), QStringLiteral("Example: 2024-03-05"));
  EXPECT_TRUE(OrvFindControl<QDateEdit>(page, "dtpDate")->isEnabled());
  QString message;
  // With no output variable the page refuses, and the reason is looked for in the UI service's
  // messages, not in the message argument.
  EXPECT_FALSE(page.ValidatePage(message));
  EXPECT_EQ(ui.messages, QStringList{"No Output variable selected"});
  auto* output = OrvFindControl<TVariableCombo>(page, "cboOutputVariable");
  output->SetVariableName(QStringLiteral("D"));
  EXPECT_EQ(OrvFindControl<QLabel>(page, "lblType")->text(), QStringLiteral("DateTime"));
  // A date variable receives the value as a date, so there is no text to format; selecting the
  // string variable S switches the box on again.
  EXPECT_FALSE(OrvFindControl<QLineEdit>(page, "edtFormat")->isEnabled());
  output->SetVariableName(QStringLiteral("S"));
  EXPECT_TRUE(OrvFindControl<QLineEdit>(page, "edtFormat")->isEnabled());
  OrvFindControl<QRadioButton>(page, "rbVariable")->setChecked(true);
  // The output is set by now, so the missing input variable is the remaining complaint. This one
  // comes back through the argument, with a line break at its end.
  EXPECT_FALSE(page.ValidatePage(message));
  EXPECT_EQ(message, QStringLiteral("No Input variable selected\n"));
  // The UTC source needs no input variable, so the same page passes without one being selected.
  OrvFindControl<QRadioButton>(page, "rbUtc")->setChecked(true);
  EXPECT_TRUE(page.ValidatePage(message));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("DateSource").toInt(), int(TDateTimeAction::UseUTC));
  EXPECT_EQ(action->property("OrvVariable").toString(), QStringLiteral("S"));
}

// The result type drives two things at once: whether a time format can be chosen, and which host
// variables are offered to take the result.
TEST(DateDiffPage, FormatListOnlyForFormattedAndResultVariablesByType) {
  TOrvTestHost host;
  // One string and one integer, so each kind of result has exactly one variable that fits and the
  // combo's list shows which filter is in force.
  host.SetVar(QStringLiteral("Text"), QString());
  host.SetVar(QStringLiteral("Num"), 1);
  auto action = host.Create<TDateDiffAction>();
  // A stored end variable does not switch the end combo on. The page still starts at "Now", which
  // keeps the combo disabled and makes the write drop this name.
  action->setProperty("EndDateVariableName", QStringLiteral("Text"));
  TDateDiffActionFrame page;
  page.ReadActionData(action.get());
  auto* result = OrvFindControl<TVariableCombo>(page, "cboResult");
  EXPECT_EQ(result->VariableNames(), QStringList{"Text"});
  EXPECT_FALSE(OrvFindControl<TVariableCombo>(page, "cboEnd")->isEnabled());
  EXPECT_EQ(OrvFindControl<QLabel>(page, "lblExample")->text(), QStringLiteral("1 minute 5 seconds"));
  // The enum value is used as the row number, so the list entries must stay in the order of the
  // enum.
  OrvFindControl<QComboBox>(page, "cmbResultType")->setCurrentIndex(TDateDiffAction::Days);
  EXPECT_FALSE(OrvFindControl<QComboBox>(page, "cmbTimeFormat")->isEnabled());
  // The list is filtered again as soon as the type changes, without another read; Num can be
  // selected only after this.
  EXPECT_EQ(result->VariableNames(), QStringList{"Num"});
  result->SetVariableName(QStringLiteral("Num"));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("ResultType").toInt(), int(TDateDiffAction::Days));
  EXPECT_EQ(action->property("ResultVariableName").toString(), QStringLiteral("Num"));
  EXPECT_EQ(action->property("EndDateVariableName").toString(), QString()) << "cleared with \"Now\"";
}

}  // namespace
