/*
 * Checks how the target page ties the full rebuild box to the choice between compiling in place
 * and compiling to a folder. In place, the box is free and shows the action's value; with a target
 * folder it is ticked and locked. One test loads each combination from an action and writes it
 * back, the other makes the choice on the open page.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetTargetFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

namespace {

struct RebuildCase {
  const char* name;
  bool useTargetDir;
  bool fullRebuild;
  bool shownTicked;
  bool enabled;
};

// In the last row the action says false, yet the box shows ticked and disabled, and writing the
// page back turns the stored value into true.
const RebuildCase kRebuild[] = {
    {"in_place", false, false, false, true},
    {"in_place_rebuild", false, true, true, true},
    {"target_folder", true, false, true, false},
};

class OrvASPNetTargetPage : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(OrvASPNetTargetPage, FullRebuildIsAChoiceInPlaceOnly) {
  const RebuildCase& c = GetParam();
  TASPNetCompilerAction action;
  action.setProperty("UseTargetDir", c.useTargetDir);
  action.setProperty("FullRebuild", c.fullRebuild);
  TToolPage p(&TASPNetTargetFrame::staticMetaObject, &action);
  auto* rebuild = p.Control<QCheckBox>("chkFullRebuild");
  EXPECT_EQ(rebuild->isChecked(), c.shownTicked);
  EXPECT_EQ(rebuild->isEnabled(), c.enabled);
  // These controls belong to the target folder choice, so they are enabled exactly when it is set.
  for (const char* name :
       {"edtTargetDirPath", "btnTargetDirPath", "chkMakeUpdatable", "chkOverwrite", "chkDebug", "chkFixedNames"})
    EXPECT_EQ(p.Control<QWidget>(name)->isEnabled(), c.useTargetDir) << name;
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("FullRebuild").toBool(), c.shownTicked);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvASPNetTargetPage, ::testing::ValuesIn(kRebuild),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvASPNetPages, ChoosingTheTargetFolderTicksFullRebuild) {
  TASPNetCompilerAction action;
  TToolPage p(&TASPNetTargetFrame::staticMetaObject, &action);
  for (QRadioButton* r : p.widget->findChildren<QRadioButton*>())
    if (r->text() == QLatin1String("Compile the application to target directory:")) r->setChecked(true);
  EXPECT_TRUE(p.Control<QCheckBox>("chkFullRebuild")->isChecked());
  EXPECT_FALSE(p.Control<QCheckBox>("chkFullRebuild")->isEnabled());
}

}  // namespace
