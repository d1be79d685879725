/*
 * Takes the grid of name and value rows through reading, adding and writing back, showing that a
 * row without a name blocks the next add.
 */
#include "OrvAnalysisPageFixture.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDotfuscatorFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(OrvDotfuscatorPage, TheGridAddsOnlyAfterANamedRow) {
  TDotfuscatorFrame page;
  TOrvDotfuscatorAction action;
  page.ReadActionData(&action);
  auto* grid = Child<TOrvNameValueGrid>(page, "grdValues");
  EXPECT_FALSE(grid->CanAdd());
  grid->SetLines({QStringLiteral("a=1")});
  EXPECT_TRUE(grid->CanAdd());
  // The added row has no name yet, so writing back yields just "a=1".
  grid->Add();
  EXPECT_FALSE(grid->CanAdd());
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Properties").toStringList(), QStringList{"a=1"});
}

}  // namespace
