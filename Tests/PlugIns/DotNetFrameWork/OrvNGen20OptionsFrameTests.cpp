/*
 * Checks the NGen option and assembly pages by creating them from their meta-objects and working
 * their named controls. The priority test runs the same page against an install and an uninstall
 * action, and the browsing test uses a scripted user interface that records the dialogs asked for.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20AssemblyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20OptionsFrame.h"

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QComboBox>

namespace {

struct NGenPriorityCase {
  const char* name;
  const QMetaObject* action;
  bool shown;
};

const NGenPriorityCase kNGenPriority[] = {
    {"install", &TOrvNGen20InstallAction::staticMetaObject, true},
    {"uninstall", &TOrvNGen20UninstallAction::staticMetaObject, false},
};

class OrvNGenOptionsPage : public ::testing::TestWithParam<NGenPriorityCase> {};

TEST_P(OrvNGenOptionsPage, ThePriorityIsTheInstallCommandsAlone) {
  const NGenPriorityCase& c = GetParam();
  std::unique_ptr<TOrvAction> action(qobject_cast<TOrvAction*>(c.action->newInstance()));
  // On a QObject, setting an undeclared property creates a dynamic one, which would spoil the
  // check for an invalid QVariant below.
  if (c.shown) action->setProperty("QueuePriority", 1);  // uninstall has none to set
  TToolPage p(&TNGen20OptionsFrame::staticMetaObject, action.get());
  auto* priority = p.Control<QComboBox>("cmbQueuePriority");
  // isHidden() tells whether the control itself was hidden, while isVisible() would also depend on
  // its parents being shown.
  EXPECT_EQ(!priority->isHidden(), c.shown);
  // The list index is one less than the property: priority 1 selects index 0, and index 1 is
  // written back as 2.
  if (c.shown) EXPECT_EQ(priority->currentIndex(), 0);
  priority->setCurrentIndex(1);
  p.page->WriteActionData(action.get());
  // For uninstall the hidden list was changed as well, yet nothing may be written.
  EXPECT_EQ(action->property("QueuePriority"), c.shown ? QVariant(2) : QVariant());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvNGenOptionsPage, ::testing::ValuesIn(kNGenPriority),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvNGenPages, BrowsingTicksTheBoxAndTheDialogsHaveTheirTitles) {
  TOrvNGen20InstallAction action;
  // Starting with the app base ticked shows that browsing for an executable clears it; the two
  // boxes exclude each other.
  action.setProperty("UseAppBase", true);
  TToolPage options(&TNGen20OptionsFrame::staticMetaObject, &action);
  options.ui.choice = QStringLiteral("/apps/tool.exe");
  options.Click("btnExeConfigPath");
  EXPECT_TRUE(options.Control<QCheckBox>("chkUseExecConfig")->isChecked());
  EXPECT_FALSE(options.Control<QCheckBox>("chkUseAppBase")->isChecked());
  options.ui.choice = QStringLiteral("/apps");
  options.Click("btnAppBasePath");
  EXPECT_TRUE(options.Control<QCheckBox>("chkUseAppBase")->isChecked());
  EXPECT_FALSE(options.Control<QCheckBox>("chkUseExecConfig")->isChecked());
  ASSERT_EQ(options.ui.calls.size(), 2u);
  EXPECT_EQ(options.ui.calls[0].title, QStringLiteral("Select Executable"));
  EXPECT_EQ(options.ui.calls[1].title, QStringLiteral("Select App Base Directory"));
  // Cancel leaves the boxes.
  options.ui.accept = false;
  options.Click("btnExeConfigPath");
  EXPECT_FALSE(options.Control<QCheckBox>("chkUseExecConfig")->isChecked());

  // This page brings its own recorder, so its calls count from zero.
  TToolPage assembly(&TNGen20AssemblyFrame::staticMetaObject, &action);
  assembly.Click("btnAssemblyPath");
  ASSERT_EQ(assembly.ui.calls.size(), 1u);
  EXPECT_EQ(assembly.ui.calls[0].title, QStringLiteral("Select Assembly"));
}

}  // namespace
