/*
 * Opens the updater action's entries page on a stand-alone fixture and edits a value through the
 * text dialog. The fixture's ui answers in place of the user and records each call, so the test
 * can follow the text from the action into the grid, through the dialog and back.
 */
#include "OrvDotNetToolPageFixture.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterEntriesFrame.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

namespace {

TEST(OrvAssemblyInfoPages, TheValueCellOpensTheTextEditorWithTheVariables) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("BUILD"), QStringLiteral("12"));
  auto created = host.Create<TOrvAssemblyInfoUpdaterAction>();
  TOrvAssemblyInfoUpdaterAction& action = *created;
  action.setProperty("Attributes", QStringList{"AssemblyVersion=1.0"});
  TToolPage p(&TAssemblyInfoUpdaterEntriesFrame::staticMetaObject, &action);
  auto* grid = p.Control<TOrvNameValueGrid>("grdValues");
  grid->setCurrentCell(0, 1);
  // The cell is already being edited when the dialog is called, so the dialog's answer has to win
  // over the open cell editor.
  grid->editItem(grid->item(0, 1));
  auto* zoom = grid->findChild<QAction*>(QStringLiteral("actEditValue"));
  ASSERT_NE(zoom, nullptr);
  p.ui.choice = QStringLiteral("1.%BUILD%");
  zoom->trigger();
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].kind, QStringLiteral("text"));
  EXPECT_EQ(p.ui.calls[0].initial, QStringLiteral("1.0"));
  EXPECT_TRUE(p.ui.calls[0].variables.contains(QStringLiteral("BUILD")));
  // Lets pending events run before the page writes its grid back to the action.
  QApplication::processEvents();
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("Attributes").toStringList(), QStringList{"AssemblyVersion=1.%BUILD%"});
  // Cancel keeps the text.
  p.ui.accept = false;
  // Cancel returns false.
  EXPECT_FALSE(grid->EditValue(0));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1.%BUILD%"));
}

}  // namespace
