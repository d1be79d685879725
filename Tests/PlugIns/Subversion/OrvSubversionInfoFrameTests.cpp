/*
 * Checks the Info page in two parts: a grid whose cells name target variables, edited through one
 * combo placed over the current cell, and the browse button of the path. In the grid, EditCell
 * opens the combo on a row, a choice or FinishEdit puts its text into the cell, and
 * WriteActionData stores the cells in the action. Browsing depends on the work folder currently in
 * its edit, not on the one first read.
 */
#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionInfo.h"
#include "PlugIns/Subversion/OrvSubversionInfoFrame.h"

#include <gtest/gtest.h>

#include <QTableWidget>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnInfoPage, TheComboOverACellChoosesItsVariable) {
  TOrvSubversionInfo action;
  action.setProperty("URLTargetVariable", QStringLiteral("REPO_URL"));
  action.setProperty("PathTargetVariable", QStringLiteral("GONE"));
  TSubversionInfoFrame page;
  page.resize(500, 600);
  page.ReadActionData(&action);
  page.Combo()->SetVariableNames({"REPO_URL", "WC_PATH"});
  QTableWidget* grid = page.Grid();
  // A name no longer defined shows until the cell is edited.
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("GONE"));
  EXPECT_TRUE(page.Combo()->isHidden());
  page.EditCell(1);
  EXPECT_FALSE(page.Combo()->isHidden());
  EXPECT_EQ(page.Combo()->currentText(), QStringLiteral("REPO_URL"));
  // Entry 0 is the empty one ahead of the variable names; choosing it clears the cell and hides
  // the combo.
  page.Combo()->setCurrentIndex(0);
  EXPECT_TRUE(page.Combo()->isHidden());
  EXPECT_TRUE(grid->item(1, 0)->text().isEmpty());
  page.EditCell(0);
  // GONE is not among the names, so the combo falls back to the empty entry, and finishing the
  // edit clears the cell.
  EXPECT_EQ(page.Combo()->currentIndex(), 0);
  page.FinishEdit();
  EXPECT_TRUE(grid->item(0, 0)->text().isEmpty());
  page.EditCell(8);
  page.Combo()->setCurrentText(QStringLiteral("WC_PATH"));
  page.WriteActionData(&action);
  EXPECT_TRUE(action.property("URLTargetVariable").toString().isEmpty());
  EXPECT_TRUE(action.property("PathTargetVariable").toString().isEmpty());
  EXPECT_EQ(action.property("ChangedRevisionTargetVariable").toString(), QStringLiteral("WC_PATH"));
}

TEST(OrvSvnInfoPage, PathBrowseNeedsARootedWorkFolder) {
  TOrvSubversionInfo action;
  action.setProperty("WorkFolder", QStringLiteral("relative"));
  action.SetPath(QStringLiteral("src"));
  TSubversionInfoFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  BrowseOf(page, "edtPath")->click();
  EXPECT_TRUE(ui.calls.empty());
  Edit(page, "edtWorkFolder")->setText(QStringLiteral("/work"));
  ui.choice = QStringLiteral("/work/src/sub");
  BrowseOf(page, "edtPath")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  // The dialog starts at the work folder joined with the current path.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/src"));
  EXPECT_EQ(Edit(page, "edtPath")->text(), QStringLiteral("src/sub"));
}

}  // namespace
