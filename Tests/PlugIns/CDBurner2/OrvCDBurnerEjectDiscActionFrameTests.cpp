/*
 * Reads a check-disc action into its page and writes it back: a stored alias missing from the
 * combo falls back to the first one, which then replaces it.
 */
#include "OrvDiscPageFixture.h"
#include "OrvFindControl.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEjectDiscActionFrame.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

TEST(DiscPages, CheckDiscPagePicksTheFirstAliasAndStoresOrdinals) {
  TPageFixture f;
  auto page = f.Create<TCheckDiscFrame>();
  TOrvCDCheckReadyAction action;
  action.setProperty("CDBurner", "Deleted");
  action.setProperty("Action2", "cdatLoad");
  page->ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cbBurner")->currentText(), "Writer");
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cbAction2")->currentText(), "Load disc");
  // Row 8 is written as the number of cdatCheckDiscReady_NoFail, so the combo's rows must stay in
  // step with the enum.
  OrvFindControl<QComboBox>(*page, "cbAction8")->setCurrentIndex(8);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("Action8").toInt(), int(TOrvCDCheckReadyAction::cdatCheckDiscReady_NoFail));
  EXPECT_EQ(action.property("CDBurner").toString(), "Writer");
}

}  // namespace
