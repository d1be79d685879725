/*
 * Checks the Close Process page's starting state and its transfer of settings. The round trip
 * loads one action into the frame and writes the frame out to a second action, so a setting
 * arrives only if both directions carry it. Widgets are looked up by object name, which ties these
 * tests to the names the frame gives its controls.
 */
#include "OrvCloseProcessFrame.h"

#include "OrvCloseProcessAction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

template <class T>
T* Control(QWidget& frame, const char* name) {
  // Matches class as well as object name, so a same-named widget of another type counts as
  // missing.
  T* widget = frame.findChild<T*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

TEST(CloseProcessFrame, StartsWithTheQuitMessageAndALimitedSpin) {
  TCloseProcessFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Close Process"));
  EXPECT_TRUE(Control<QRadioButton>(frame, "rbQuit")->isChecked());
  EXPECT_FALSE(Control<QRadioButton>(frame, "rbClose")->isChecked());
  // The round-trip row that turns a limit of 0 into 1 rests on this minimum.
  EXPECT_EQ(Control<QSpinBox>(frame, "spnTimeoutLimit")->minimum(), 1);
  EXPECT_EQ(Control<QSpinBox>(frame, "spnTimeoutLimit")->maximum(), 1000);
}

struct FrameRow {
  const char* name;
  const char* processId;
  bool timeout;
  int limit;
  bool sendClose;
  // Differs from limit when the spin box clamps: 0 goes in, 1 comes out.
  int limitWritten;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
// bytes.
void PrintTo(const FrameRow& row, std::ostream* os) { *os << row.name; }

class CloseProcessFrameRoundTrip : public testing::TestWithParam<FrameRow> {};

TEST_P(CloseProcessFrameRoundTrip, CopiesTheSettingsBothWays) {
  const FrameRow& row = GetParam();
  TOrvCloseProcessAction action;
  action.SetProcessID(QLatin1String(row.processId));
  action.SetTimeout(row.timeout);
  action.SetTimeoutLimit(row.limit);
  action.SetSendWMClose(row.sendClose);
  TCloseProcessFrame frame;
  frame.ReadActionData(&action);
  EXPECT_EQ(Control<QRadioButton>(frame, "rbClose")->isChecked(), row.sendClose);
  EXPECT_EQ(Control<QRadioButton>(frame, "rbQuit")->isChecked(), !row.sendClose);

  TOrvCloseProcessAction copy;
  // Starts from the opposite value, so the last check fails unless WriteActionData really sets it.
  copy.SetSendWMClose(!row.sendClose);
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.ProcessID(), QLatin1String(row.processId));
  EXPECT_EQ(copy.Timeout(), row.timeout);
  EXPECT_EQ(copy.TimeoutLimit(), row.limitWritten);
  EXPECT_EQ(copy.SendWMClose(), row.sendClose);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CloseProcessFrameRoundTrip,
    testing::Values(FrameRow{"QuitWithoutTimeout", "%PID%", false, 3, false, 3},
                    FrameRow{"CloseWithTimeout", "1234", true, 30, true, 30},
                    FrameRow{"LimitBelowTheSpinIsRaised", "1", true, 0, false, 1}),
    [](const testing::TestParamInfo<FrameRow>& info) { return std::string(info.param.name); });

}  // namespace
