/*
 * Checks the settings page of the close-process action: the state its controls start in, and how
 * an action's properties travel into those controls and out again. The parameterised test loads
 * one action with ReadActionData, writes the page into a second action and compares that one with
 * the row. The values pass through real widgets on the way, so a widget's own range can alter what
 * comes back.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessFrame.h"

#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(CloseProcessFrame, StartsWithTheQuitMessageAndALimitedSpin) {
  TCloseProcessFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Close Process"));
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbQuit")->isChecked());
  EXPECT_FALSE(OrvFindControl<QRadioButton>(frame, "rbClose")->isChecked());
  EXPECT_EQ(OrvFindControl<QSpinBox>(frame, "spnTimeoutLimit")->minimum(), 1);
  EXPECT_EQ(OrvFindControl<QSpinBox>(frame, "spnTimeoutLimit")->maximum(), 1000);
}

struct FrameRow {
  const char* name;
  const char* processId;
  bool timeout;
  int limit;
  bool sendClose;
  // Differs from limit only where the spin box changes the number: a limit of 0 lies below its
  // minimum of 1, so 1 is written.
  int limitWritten;
};

using OrvTest::PrintTo;

class CloseProcessFrameRoundTrip : public testing::TestWithParam<FrameRow> {};

TEST_P(CloseProcessFrameRoundTrip, CopiesTheSettingsBothWays) {
  const FrameRow& row = GetParam();
  TOrvCloseProcessAction action;
  action.setProperty("ProcessID", QLatin1String(row.processId));
  action.setProperty("Timeout", row.timeout);
  action.setProperty("TimeoutLimit", row.limit);
  action.setProperty("SendWMClose", row.sendClose);
  TCloseProcessFrame frame;
  frame.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QRadioButton>(frame, "rbClose")->isChecked(), row.sendClose);
  EXPECT_EQ(OrvFindControl<QRadioButton>(frame, "rbQuit")->isChecked(), !row.sendClose);

  TOrvCloseProcessAction copy;
  // The copy starts with the opposite flag, so the last check can pass only if WriteActionData
  // really stores SendWMClose.
  copy.setProperty("SendWMClose", !row.sendClose);
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("ProcessID").toString(), QLatin1String(row.processId));
  EXPECT_EQ(copy.property("Timeout").toBool(), row.timeout);
  EXPECT_EQ(copy.property("TimeoutLimit").toInt(), row.limitWritten);
  EXPECT_EQ(copy.property("SendWMClose").toBool(), row.sendClose);
}

INSTANTIATE_TEST_SUITE_P(Settings, CloseProcessFrameRoundTrip,
                         testing::Values(FrameRow{"QuitWithoutTimeout", "%PID%", false, 3, false, 3},
                                         FrameRow{"CloseWithTimeout", "1234", true, 30, true, 30},
                                         FrameRow{"LimitBelowTheSpinIsRaised", "1", true, 0, false, 1}),
                         [](const testing::TestParamInfo<FrameRow>& info) { return std::string(info.param.name); });

}  // namespace
