/*
 * Exercises two input paths of the XslTransform page: a typed transform moved into the list by its
 * button, and an input file picked in a dialog. The test host supplies the variable that the
 * stored path uses, and the fake UI services record what the dialog was opened with. The action is
 * created by that host so that its variable can be resolved when browsing begins.
 */
#include "OrvAnalysisPageFixture.h"
#include "OrvFakeUIServices.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformFrame.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

TEST(OrvSandCastlePages, TheSecondButtonMovesTheEditsTextIntoTheListAndBrowsingStartsExpanded) {
  TOrvFakeUIServices ui;
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Src"), QStringLiteral("/src"));
  TSandCastleXslTransformFrame page;
  ui.Attach(&page);
  auto action = host.Create<TOrvSandCastleXslTransformAction>();
  action->setProperty("InputFile", QStringLiteral("$(Src)/in.xml"));
  page.ReadActionData(action.get());
  auto* edit = Child<QLineEdit>(page, "edtTransformFiles");
  edit->setText(QStringLiteral("new.xsl"));
  Child<QToolButton>(page, "btnAddTransformFiles")->click();
  EXPECT_TRUE(edit->text().isEmpty());
  Child<QToolButton>(page, "btnAddTransformFiles")->click();  // an empty text adds nothing
  EXPECT_EQ(Child<QListWidget>(page, "lstTransformFiles")->count(), 1);
  ui.choice = QStringLiteral("/chosen.xml");
  Child<QToolButton>(page, "btnInputFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  // The dialog is handed the expanded path, $(Src)/in.xml with Src set to /src, because a file
  // dialog cannot follow a variable.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/src/in.xml"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Xml Files (*.xml)|*.xml|All Files (*.*)|*.*"));
  // The chosen path replaces the whole text, variable included.
  EXPECT_EQ(Child<QLineEdit>(page, "edtInputFile")->text(), QStringLiteral("/chosen.xml"));
}

}  // namespace
