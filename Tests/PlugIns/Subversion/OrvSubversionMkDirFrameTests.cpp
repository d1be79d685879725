/*
 * Checks that the MkDir page ties its work folder edit to the server-side box both when the action
 * is read and when the box is clicked.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionMkDirFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnCommandPages, MkDirAppliesTheServerSideRuleAfterReadingAndWriting) {
  TOrvSubversionMkDir action;
  action.setProperty("ServerSideDir", true);
  TSubversionMkDirFrame page;
  page.ReadActionData(&action);
  EXPECT_FALSE(Edit(page, "edtWorkFolder")->isEnabled());
  // isHidden() is used because it also works on a page that was not shown.
  EXPECT_FALSE(AltOf(page, "edtPath")->isHidden());
  Find<QCheckBox>(page, "chkServerSideDir")->click();
  EXPECT_TRUE(Edit(page, "edtWorkFolder")->isEnabled());
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("ServerSideDir").toBool());
}

}  // namespace
