/*
 * Puts one burn action through two read and write passes on the same page. The first shows values
 * reaching the controls and edits reaching the action, the second what becomes of an alias the
 * options lack.
 */
#include "OrvDiscPageFixture.h"
#include "OrvFindControl.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerMainActionFrame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

namespace {

TEST(DiscPages, BurnCDPageRoundTripsAndAnUndefinedAliasIsCleared) {
  TPageFixture f;
  auto page = f.Create<TBurnCDFrame>();
  TOrvCDBurnCDAction action;
  // In lower case on purpose: the page matches it without regard to case and writes back Spare,
  // the spelling shown in the combo.
  action.setProperty("CDBurner", "spare");
  action.setProperty("VolumeLabel", "LBL");
  action.setProperty("ImportSession", true);
  action.setProperty("MaxImageSize", 700);
  action.setProperty("BurnVerificationLevel", "Full");
  page->ReadActionData(&action);
  auto* burner = OrvFindControl<QComboBox>(*page, "cbBurner");
  ASSERT_TRUE(burner);
  EXPECT_EQ(burner->count(), 2);
  EXPECT_EQ(burner->currentText(), "Spare");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(*page, "rbImport")->isChecked());
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cboBurnVerification")->currentText(), "Full");
  OrvFindControl<QSpinBox>(*page, "spinMaxImageSize")->setValue(900);
  OrvFindControl<QRadioButton>(*page, "rbNoImport")->setChecked(true);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("MaxImageSize").toLongLong(), 900);
  EXPECT_FALSE(action.property("ImportSession").toBool());
  EXPECT_EQ(action.property("CDBurner").toString(), "Spare");

  // No fallback to the first alias here: the combo selects nothing, so writing the page empties
  // the property.
  action.setProperty("CDBurner", "Deleted");
  page->ReadActionData(&action);
  EXPECT_EQ(burner->currentIndex(), -1);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("CDBurner").toString(), "");
}

}  // namespace
