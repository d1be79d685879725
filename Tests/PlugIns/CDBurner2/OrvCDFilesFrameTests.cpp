/*
 * Shows an action's file selections in the page and writes them back. The list displays a readable
 * text, while the action must get its stored lines back unchanged.
 */
#include "Forms/FileSelections.h"
#include "OrvDiscPageFixture.h"
#include "OrvFindControl.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDFilesFrame.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

namespace {

TEST(DiscPages, FilesPageShowsTheSelectionsAndKeepsTheLinesAsGiven) {
  TPageFixture f;
  auto page = f.Create<TCDFileSelectionFrame>();
  TOrvCDCreateISOAction action;
  TFileSelection s;
  s.SetPath("/data/docs");
  s.SetIsFolder(true);
  s.SetRegExprPattern("*.txt");
  s.SetDestination("\\docs");
  // The stored form of a selection; the list row below is a different text, so writing cannot
  // simply copy the rows.
  const QStringList lines = {s.AsString()};
  action.SetFileListStr(lines);
  page->ReadActionData(&action);
  auto* list = OrvFindControl<QListWidget>(*page, "lbFiles");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "/data/docs <*.txt> -> \\docs");
  OrvFindControl<QRadioButton>(*page, "rbFileset")->setChecked(true);
  page->WriteActionData(&action);
  EXPECT_EQ(action.FileListStr(), lines);
  EXPECT_TRUE(action.property("UseFileSet").toBool());
}

}  // namespace
