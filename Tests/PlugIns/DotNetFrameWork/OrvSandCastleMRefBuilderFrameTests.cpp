/*
 * Checks the input half of the MRefBuilder page without running an action: the combo box takes its
 * entries from the file set service, and the radio buttons decide whether the combo or the
 * assembly list is enabled.
 */
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Sdk/OrvFileSets.h"
#include "OrvAnalysisPageFixture.h"
#include "OrvFakeUIServices.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderFrame.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

namespace {

TEST(OrvSandCastlePages, TheFileSetListFollowsTheProjectAndTheRadiosEnableTheirControls) {
  TOrvFakeUIServices ui;
  TFileSetNames sets;
  // Registered before the page is attached and read, so the service is there when the combo is
  // filled.
  ui.Services().Register<IOrvFileSetDesignServices>(&sets);
  TSandCastleMRefBuilderFrame page;
  ui.Attach(&page);
  EXPECT_TRUE(page.SpecifyButton()->isChecked());
  EXPECT_FALSE(page.FileSetCombo()->isEnabled());
  TOrvSandCastleMRefBuilderAction action;
  action.setProperty("InputFileSetName", QStringLiteral("Gone"));
  page.ReadActionData(&action);
  EXPECT_EQ(page.FileSetCombo()->count(), 2);
  // The stored name Gone matches no entry, and the combo must not fall back to the first set as if
  // the user had chosen it.
  EXPECT_EQ(page.FileSetCombo()->currentIndex(), -1);
  page.FileSetButton()->setChecked(true);
  EXPECT_TRUE(page.FileSetCombo()->isEnabled());
  EXPECT_FALSE(page.Assemblies()->isEnabled());
}

}  // namespace
