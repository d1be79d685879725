// The "File Compare" page: the four behaviours stand for the two settings.
#include "OrvFindControl.h"
#include "OrvRowName.h"

#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompare.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompareFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// Checks that the page maps its four radio buttons to the two booleans Fail and Inverted, in both
// directions. Each table row is loaded into an action, shown on the page and written to a second
// action. A separate test pins the page name and two captions.
struct BehaviourCase {
  const char* name;  // the radio button
  bool fail;
  bool inverted;
};

class FileCompareFrameBehaviour : public testing::TestWithParam<BehaviourCase> {};

TEST_P(FileCompareFrameBehaviour, ChecksItsButtonAndWritesItsSettings) {
  const BehaviourCase& c = GetParam();
  TOrvFileCompareAction action;
  action.setProperty("FileA", QStringLiteral("/a.bin"));
  action.setProperty("FileB", QStringLiteral("/b.bin"));
  action.setProperty("CompareSize", true);
  action.setProperty("Fail", c.fail);
  action.setProperty("Inverted", c.inverted);
  TFileCompareFrame frame;
  frame.ReadActionData(&action);
  // All four buttons are compared with the row's name, so the test also fails when a second button
  // is checked along with the right one.
  for (const char* button : {"rbFailIfSame", "rbFailIfDifferent", "rbRunIfDifferent", "rbRunIfSame"})
    EXPECT_EQ(OrvFindControl<QRadioButton>(frame, button)->isChecked(), QLatin1String(button) == c.name) << button;

  // Written from the button alone.
  TOrvFileCompareAction copy;
  // Both settings start as the opposite of what is expected, so a property the page forgets to
  // write fails the test. For rbRunIfSame (false, true) the copy starts as (true, false), which is
  // rbFailIfSame.
  copy.setProperty("Fail", !c.fail);
  copy.setProperty("Inverted", !c.inverted);
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("Fail").toBool(), c.fail);
  EXPECT_EQ(copy.property("Inverted").toBool(), c.inverted);
  // Only the two names and CompareSize were set; CompareDate and CompareMD5 must come through with
  // their defaults.
  for (const char* name : {"FileA", "FileB", "CompareDate", "CompareSize", "CompareMD5"})
    EXPECT_EQ(copy.property(name), action.property(name)) << name;
}

// The rows cover all four combinations. Fail chooses between failing and deciding about the
// children, and Inverted swaps which comparison result triggers it.
INSTANTIATE_TEST_SUITE_P(Table, FileCompareFrameBehaviour,
                         testing::Values(BehaviourCase{"rbFailIfSame", true, false},
                                         BehaviourCase{"rbFailIfDifferent", true, true},
                                         BehaviourCase{"rbRunIfDifferent", false, false},
                                         BehaviourCase{"rbRunIfSame", false, true}));

TEST(FileCompareFrame, CaptionsAsTheUserKnowsThem) {
  TFileCompareFrame frame;
  EXPECT_EQ(frame.PageName(), "File Compare");
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkCompareMD5")->text(), "Compare file checksums (MD5)");
  EXPECT_EQ(OrvFindControl<QRadioButton>(frame, "rbRunIfSame")->text(),
            "Execute child actions only if files are the same");
}

}  // namespace
