/*
 * Drives the group file page on its own, with no property dialog around it. One test carries a
 * stored file name and variable from an action into the controls and back; the other clicks the
 * browse button against a fake file chooser. The controls hold the edits in between, so the action
 * changes only when WriteActionData runs.
 */
#include "PlugIns/DelphiPackage/Pages/OrvBPGFileIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvBPGFileIterator.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

namespace {

TEST(BPGFileIteratorFrame, ReadsAndWritesTheFileAndTheVariable) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Project"), QString());
  host.SetVar(QStringLiteral("Other"), QString());
  auto action = host.Create<TBPGFileIterator>();
  action->setProperty("BPGFile", QStringLiteral("C:\\src\\All.bpg"));
  // Stored in lower case while the host declares Project: the combo must match regardless of case
  // and report the declared spelling.
  action->setProperty("Variable", QStringLiteral("project"));
  TBPGFileIteratorFrame page;
  EXPECT_EQ(page.PageName(), "Details");
  page.ReadActionData(action.get());
  auto* edit = OrvFindControl<QLineEdit>(page, "edtBPG");
  auto* combo = OrvFindControl<TVariableCombo>(page, "cbVariables");
  EXPECT_EQ(edit->text(), "C:\\src\\All.bpg");
  EXPECT_EQ(combo->VariableName(), "Project");

  combo->setCurrentIndex(0);  // the empty first entry
  edit->setText(QStringLiteral("g.bpg"));
  EXPECT_EQ(action->property("BPGFile").toString(), "C:\\src\\All.bpg");  // nothing before the write
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("BPGFile").toString(), "g.bpg");
  EXPECT_EQ(action->property("Variable").toString(), QString());
}

TEST(BPGFileIteratorFrame, TheButtonBrowsesForAGroupFile) {
  TOrvFakeUIServices ui;
  TBPGFileIteratorFrame page;
  ui.Attach(&page);
  auto* edit = OrvFindControl<QLineEdit>(page, "edtBPG");
  // The chooser must open with the edit's current text, so this is set before the click.
  edit->setText(QStringLiteral("old.bpg"));
  ui.choice = QStringLiteral("/work/new.bpg");
  OrvFindControl<QToolButton>(page, "btnBPG")->click();
  // Stops the test when no call was recorded, because the next lines index the first one.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, "Select File");
  EXPECT_EQ(ui.calls[0].filter, "BPG Files(*.bpg)|*.bpg");
  EXPECT_EQ(ui.calls[0].initial, "old.bpg");
  EXPECT_EQ(edit->text(), "/work/new.bpg");
  ui.accept = false;
  OrvFindControl<QToolButton>(page, "btnBPG")->click();
  EXPECT_EQ(edit->text(), "/work/new.bpg");
}

}  // namespace
