/*
 * Checks the limit and the uniqueness of watermarks on the options page, then that a deletion
 * makes room again and reaches the action. A modal driver answers the input dialogs from a queue,
 * so no window waits for a user.
 */
#include "Forms/OrvDialogRunner.h"
#include "OrvAnalysisPageFixture.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeOptFrame.h"

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>

namespace {

TEST(OrvXenoCodePages, AtMostThreeWatermarksEachOnce) {
  QStringList answers = {"one", "one", "two", "three"};
  OrvSetModalDriver([&answers](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    // Once the answers run out, or for another kind of dialog, the driver cancels instead of
    // taking from an empty list.
    if (!input || answers.isEmpty()) return int(QDialog::Rejected);
    input->setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  TXenoCodeOptFrame page;
  TOrvXenoCodeAction action;
  page.ReadActionData(&action);
  // Four calls give three entries: the second "one" is refused as a repeat, and "three" fills the
  // list.
  for (int i = 0; i < 4; ++i) page.AddWatermark();
  // The driver holds a reference to the local answers, so it must be removed before they go out of
  // scope.
  OrvSetModalDriver({});
  EXPECT_EQ(page.Watermarks()->count(), 3);
  EXPECT_FALSE(page.AddButton()->isEnabled());
  // Deletion works on the selection, so it is reduced to the first row.
  page.Watermarks()->clearSelection();
  page.Watermarks()->item(0)->setSelected(true);
  page.DeleteWatermarks();
  ASSERT_EQ(page.Watermarks()->count(), 2);
  EXPECT_TRUE(page.AddButton()->isEnabled());
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Watermarks").toStringList(), (QStringList{"two", "three"}));
}

}  // namespace
