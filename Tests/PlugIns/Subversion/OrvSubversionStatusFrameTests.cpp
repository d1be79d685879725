/*
 * Checks that the fail conditions of the Status command survive a trip through their page: the
 * action's properties are set, read into the widgets and written back. Each condition row has a
 * counter, a comparison and a number, and the rows are joined by AND or OR. Row 1 stays empty
 * here, so a save must also leave the filled row 2 in its place.
 */
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionStatus.h"
#include "PlugIns/Subversion/OrvSubversionStatusFrame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnStatusPage, OrTermsAndEmptyConditionsSurviveASave) {
  TOrvSubversionStatus action;
  action.setProperty("FailComparisonLogicAND", false);
  action.setProperty("FailCond2", int(TOrvSubversionStatus::fcTotalItemsAdded));
  action.setProperty("FailLogic2", int(TOrvSubversionStatus::flGT));
  action.setProperty("FailCondCount2", 3);
  TSubversionStatusFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(Find<QRadioButton>(page, "rbOR")->isChecked());
  EXPECT_EQ(Find<QComboBox>(page, "cbxFailCond1")->count(), 19);
  // Row 2 has one entry more than row 1, an empty one at the end. Its index is 19, the last of 20,
  // and it is selected in row 3 below.
  EXPECT_EQ(Find<QComboBox>(page, "cbxFailCond2")->count(), 20);
  EXPECT_EQ(Find<QComboBox>(page, "cbxFailCond2")->currentText(), QStringLiteral("Total Items Added"));
  page.WriteActionData(&action);
  EXPECT_FALSE(action.property("FailComparisonLogicAND").toBool());
  EXPECT_EQ(action.property("FailCond2").toInt(), int(TOrvSubversionStatus::fcTotalItemsAdded));
  EXPECT_EQ(action.property("FailLogic2").toInt(), int(TOrvSubversionStatus::flGT));
  EXPECT_EQ(action.property("FailCondCount2").toInt(), 3);
  // The trailing empty entry of rows 2 to 4 stores no condition, as the first does.
  Find<QComboBox>(page, "cbxFailCond3")->setCurrentIndex(19);
  // Index 0 is empty as well, so both choices have to end as fcNone. Row 2 also shows that a
  // stored condition can be cleared.
  Find<QComboBox>(page, "cbxFailCond2")->setCurrentIndex(0);
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("FailCond3").toInt(), int(TOrvSubversionStatus::fcNone));
  EXPECT_EQ(action.property("FailCond2").toInt(), int(TOrvSubversionStatus::fcNone));
}

}  // namespace
