/*
 * Checks how the XenoCode page adapts its label and its dialogs to the chosen generation and to
 * the configuration file already entered. The fake UI services record the title, filter and
 * starting path of each dialog. The dialogs are cancelled, so the three browse calls all work from
 * the same page contents.
 */
#include "OrvAnalysisPageFixture.h"
#include "OrvFakeUIServices.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeFrame.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

namespace {

TEST(OrvXenoCodePages, TheConfigurationLabelAndFiltersFollowTheGeneration) {
  TOrvFakeUIServices ui;
  TXenoCodeFrame page;
  ui.Attach(&page);
  TOrvXenoCodeAction action;
  action.setProperty("XenoCodeVersion", QVariant::fromValue(TOrvDotNetEnums::XenoCode2007));
  action.setProperty("ConfigFile", QStringLiteral("/p/app.postbuild"));
  page.ReadActionData(&action);
  EXPECT_EQ(page.ConfigLabel()->text(), QStringLiteral("Project File:"));
  // The click alone has to change the label; the action is not read again.
  page.VersionButton(1)->click();
  EXPECT_EQ(page.ConfigLabel()->text(), QStringLiteral("Configuration File:"));
  // Cancelling leaves the configuration path as it was, and the next two starting paths are
  // derived from it.
  ui.accept = false;
  page.BrowseConfig();
  page.BrowseMap();
  page.BrowseOutput();
  ASSERT_EQ(ui.calls.size(), 3u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("XenoCode Configurations (*.xcproj)|*.xcproj|All files|*.*"));
  // No map file is set, so the suggestion is the configuration file with its extension changed:
  // /p/app.postbuild gives /p/app.map.
  EXPECT_EQ(ui.calls[1].initial, QStringLiteral("/p/app.map"));
  EXPECT_EQ(ui.calls[2].title, QStringLiteral("Select Assembly Output Folder"));
  // With no output folder set, browsing starts in the configuration file's folder.
  EXPECT_EQ(ui.calls[2].initial, QStringLiteral("/p/"));
}

}  // namespace
