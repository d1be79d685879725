/*
 * Checks that the copy page applies its server-side rule as soon as the action is read, and again
 * on a click of the check box.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionCopyFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnCommandPages, ServerSideCopyDisablesTheWorkFolderAtOnce) {
  TOrvSubversionCopy action;
  action.setProperty("ServerSideCopy", true);
  TSubversionCopyFrame page;
  page.ReadActionData(&action);
  auto* folder = Edit(page, "edtWorkFolder");
  EXPECT_FALSE(folder->isEnabled());
  Find<QCheckBox>(page, "chkServerSideCopy")->click();
  EXPECT_TRUE(folder->isEnabled());
  // A variable reference in the destination disables both of its buttons.
  Edit(page, "edtDestination")->setText(QStringLiteral("%D%"));
  EXPECT_FALSE(BrowseOf(page, "edtDestination")->isEnabled());
  EXPECT_FALSE(AltOf(page, "edtDestination")->isEnabled());
}

}  // namespace
