/*
 * Drives the settings page of the version info action and its pair dialog through their real
 * controls, with no user present. ReadActionData fills the grid from an action, the tests edit
 * cells or click buttons found by object name, and Pairs or WriteActionData shows what the grid
 * then holds. File browsing goes to a fake UI service and modal dialogs to a driver function that
 * plays the user. That driver is shared state outside the frame, so a scope object installs it
 * before the click and removes it afterwards.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoFrame.h"

#include "Forms/OrvDialogRunner.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvVariableSelectForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Frame = TExtractFileVersionInfoFrame;

// Restores the real exec() when a test ends, whatever it did.
struct ModalDriverScope {
  // The driver is handed the open dialog and returns the code that exec() would have given. Keep
  // the scope alive until after the click that opens the dialog.
  explicit ModalDriverScope(TOrvModalDriver driver) { OrvSetModalDriver(std::move(driver)); }
  // An empty driver brings the real exec() back. Doing this in the destructor also covers a test
  // that leaves early through a failed ASSERT or an exception.
  ~ModalDriverScope() { OrvSetModalDriver({}); }
};

TEST(ExtractFileVersionInfoFrame, CopiesTheSettingsBothWaysWithEveryRowInOrder) {
  TOrvExtractFileVerInfoAction action;
  action.setProperty("FileName", "/bin/tool.exe");
  // Odd rows on purpose: "Bare" has no "=", "=" has neither name nor variable, and "Company=A=B"
  // is split at its first "=" into "Company" and "A=B". None of them may be dropped or moved.
  action.setProperty("VerInfoList", QStringList{"FileVersion=FV", "Bare", "=", "Company=A=B"});
  action.setProperty("IgnoreIfNotFound", false);
  action.setProperty("IgnoreVerBlockMissing", true);
  Frame frame;
  EXPECT_EQ(frame.PageName(), "Details");
  frame.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QLineEdit>(frame, "edtFileName")->text(), "/bin/tool.exe");
  EXPECT_FALSE(OrvFindControl<QCheckBox>(frame, "chkIgnoreIfNotFound")->isChecked());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkIgnoreVerBlockMissing")->isChecked());
  ASSERT_EQ(frame.Grid()->rowCount(), 4);
  EXPECT_EQ(frame.CellEdit(1, Frame::colName)->text(), "Bare");
  EXPECT_EQ(frame.CellEdit(1, Frame::colVariable)->text(), "");
  EXPECT_EQ(frame.CellEdit(3, Frame::colVariable)->text(), "A=B");
  EXPECT_EQ(frame.Grid()->horizontalHeaderItem(Frame::colName)->text(), "File Version Info");
  EXPECT_EQ(frame.Grid()->horizontalHeaderItem(Frame::colVariable)->text(), "Save to Variable");

  frame.CellEdit(0, Frame::colVariable)->setText("FV2");
  TOrvExtractFileVerInfoAction copy;
  // The target starts with a row of its own to show that writing replaces the list instead of
  // adding to it.
  copy.setProperty("VerInfoList", QStringList{"stale=X"});
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("FileName").toString(), "/bin/tool.exe");
  // Writing puts the "=" in for each row, so "Bare" comes back as "Bare=" while the other rows
  // keep their form.
  EXPECT_EQ(copy.property("VerInfoList").toStringList(), (QStringList{"FileVersion=FV2", "Bare=", "=", "Company=A=B"}));
  EXPECT_FALSE(copy.property("IgnoreIfNotFound").toBool());
  EXPECT_TRUE(copy.property("IgnoreVerBlockMissing").toBool());
}

TEST(ExtractFileVersionInfoFrame, BrowsesForAnExecutable) {
  TOrvFakeUIServices ui;
  Frame frame;
  ui.Attach(&frame);
  // The fake answers the browse request with this path and records what it was asked, so the frame
  // must be attached before the button is clicked.
  ui.choice = "/opt/app.dll";
  OrvFindControl<QLineEdit>(frame, "edtFileName")->setText("/old.exe");
  OrvFindControl<QToolButton>(frame, "btnFileName")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, "Select File");
  EXPECT_EQ(ui.calls[0].filter, "Win32 and .Net Executables (*.exe, *.dll, *.ocx)|*.exe;*.dll;*.ocx");
  EXPECT_EQ(ui.calls[0].initial, "/old.exe");
  EXPECT_EQ(OrvFindControl<QLineEdit>(frame, "edtFileName")->text(), "/opt/app.dll");
  // The choice is still changed although the request is now declined; if the frame ignored the
  // refusal, "/ignored" would show up in the edit.
  ui.accept = false;
  ui.choice = "/ignored";
  OrvFindControl<QToolButton>(frame, "btnFileName")->click();
  EXPECT_EQ(OrvFindControl<QLineEdit>(frame, "edtFileName")->text(), "/opt/app.dll");
}

TEST(ExtractFileVersionInfoFrame, AddDeleteAndMoveWorkOnTheSelectedRow) {
  TOrvExtractFileVerInfoAction action;
  action.setProperty("VerInfoList", QStringList{"A=1", "B=2", "C=3"});
  Frame frame;
  frame.ReadActionData(&action);
  auto* remove = OrvFindControl<QPushButton>(frame, "btnDelete");
  auto* up = OrvFindControl<QAction>(frame, "actMoveUp");
  auto* down = OrvFindControl<QAction>(frame, "actMoveDown");
  EXPECT_EQ(up->toolTip(), "Move Up");
  EXPECT_EQ(down->toolTip(), "Move Down");
  EXPECT_FALSE(remove->isEnabled()) << "nothing is selected yet";

  // Row A=1 travels with the selection: the first move gives B, A, C, the second B, C, A, and the
  // third has nowhere to go. One step up makes it B, A, C again with row 1 selected, which is why
  // the delete below takes out A=1.
  frame.Grid()->selectRow(0);
  EXPECT_TRUE(remove->isEnabled());
  down->trigger();
  down->trigger();
  down->trigger();  // already last: stays
  EXPECT_EQ(frame.Pairs(), (QStringList{"B=2", "C=3", "A=1"}));
  up->trigger();
  EXPECT_EQ(frame.Pairs(), (QStringList{"B=2", "A=1", "C=3"}));
  EXPECT_EQ(frame.Grid()->selectionModel()->selectedRows().value(0).row(), 1) << "the selection follows the row";

  remove->click();
  EXPECT_EQ(frame.Pairs(), (QStringList{"B=2", "C=3"}));
  frame.Grid()->clearSelection();
  EXPECT_FALSE(remove->isEnabled());
  OrvFindControl<QPushButton>(frame, "btnAdd")->click();
  // A new row is appended at the end with both cells empty, so it reads as "=".
  EXPECT_EQ(frame.Pairs(), (QStringList{"B=2", "C=3", "="}));
  EXPECT_TRUE(remove->isEnabled()) << "the new row is selected";
}

// Both button columns open the pair dialog on the row's texts, the one being edited included.
TEST(ExtractFileVersionInfoFrame, AButtonColumnOpensThePairDialogAndOkWritesBack) {
  TOrvTestHost host;
  auto action = host.Create<TOrvExtractFileVerInfoAction>();
  host.SetVar("Version", "");
  host.SetVar("Company", "");
  action->setProperty("VerInfoList", QStringList{"FileVersion=Version", "x=y"});
  Frame frame;
  frame.ReadActionData(action.get());
  // This edit is in the grid but not in the action, which still says FileVersion. The dialog has
  // to show the grid's text.
  frame.CellEdit(0, Frame::colName)->setText("ProductVersion");

  // The driver writes to these by reference, so they are declared before it and outlive it.
  QString seenName, seenVariable;
  QStringList seenVariables;
  ModalDriverScope driver([&](QDialog& dialog) {
    // Casting to a reference throws if another dialog was opened, so the test fails at once
    // instead of reading the wrong controls.
    auto& form = dynamic_cast<TVariableSelectForm&>(dialog);
    seenName = form.NameCombo()->currentText();
    seenVariable = form.VariableCombo()->currentText();
    for (int i = 0; i < form.VariableCombo()->count(); ++i) seenVariables << form.VariableCombo()->itemText(i);
    // The new name is free text, not necessarily an entry of the list; the variable is picked from
    // those the host defines.
    form.NameCombo()->setEditText("Build Machine");
    form.VariableCombo()->setCurrentText("Company");
    return int(QDialog::Accepted);
  });
  frame.CellButton(0, Frame::colVariable)->click();
  EXPECT_EQ(seenName, "ProductVersion");
  EXPECT_EQ(seenVariable, "Version");
  // The list of variables begins with an empty entry, so a row can be left without one.
  EXPECT_EQ(seenVariables.value(0), "");
  EXPECT_TRUE(seenVariables.contains("Company"));
  EXPECT_EQ(frame.Pairs().value(0), "Build Machine=Company");

  // The same driver answers again, now from the other button column. Neither x nor y is offered by
  // the lists, so both boxes start empty, and accepting gives this row the same pair as the first.
  frame.CellButton(1, Frame::colName)->click();
  EXPECT_EQ(seenName, "") << "a name the list does not hold is not preselected";
  EXPECT_EQ(seenVariable, "");
  EXPECT_EQ(frame.Pairs().value(1), "Build Machine=Company");
}

TEST(ExtractFileVersionInfoFrame, CancelChangesNothing) {
  TOrvExtractFileVerInfoAction action;
  action.setProperty("VerInfoList", QStringList{"CompanyName=V"});
  Frame frame;
  frame.ReadActionData(&action);
  ModalDriverScope driver([](QDialog& dialog) {
    // The text is changed before the dialog is rejected, so a frame that copied the boxes without
    // looking at the result would show "Changed".
    dynamic_cast<TVariableSelectForm&>(dialog).NameCombo()->setEditText("Changed");
    return int(QDialog::Rejected);
  });
  frame.CellButton(0, Frame::colName)->click();
  EXPECT_EQ(frame.Pairs(), QStringList{"CompanyName=V"});
}

TEST(VariableSelectForm, OffersTheStandardNamesAndTheActionsVariables) {
  TOrvTestHost host;
  auto action = host.Create<TOrvExtractFileVerInfoAction>();
  host.SetVar("Out", "");
  QString title;
  QStringList names;
  bool editable = false;
  ModalDriverScope driver([&](QDialog& dialog) {
    auto& form = dynamic_cast<TVariableSelectForm&>(dialog);
    title = form.windowTitle();
    editable = form.NameCombo()->isEditable();
    for (int i = 0; i < form.NameCombo()->count(); ++i) names << form.NameCombo()->itemText(i);
    EXPECT_EQ(form.NameCombo()->currentText(), "Legal Trademarks");
    EXPECT_EQ(form.VariableCombo()->currentText(), "Out") << "variables match without case";
    return int(QDialog::Accepted);
  });
  // Both strings go in as the preselection and come back as the choice. "OUT" selects the entry
  // "Out", and the entry's spelling is what is returned, while the name comes back as it was.
  QString name = "Legal Trademarks", variable = "OUT";
  EXPECT_TRUE(SelectVariable(action.get(), name, variable));
  EXPECT_EQ(title, "Edit");
  EXPECT_TRUE(editable);
  EXPECT_EQ(names.size(), 19);
  EXPECT_EQ(names.first(), "CompanyName");
  EXPECT_EQ(names.last(), "FileDescription");
  EXPECT_EQ(name, "Legal Trademarks");
  EXPECT_EQ(variable, "Out");
}

}  // namespace
