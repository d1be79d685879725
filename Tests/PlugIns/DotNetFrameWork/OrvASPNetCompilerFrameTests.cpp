/*
 * Drives the page that chooses how the compiler finds a web application and checks which controls
 * each choice enables. The virtual path is active at first, the physical folder only once its own
 * radio button is chosen. Choosing the metabase path disables both, and that choice is then
 * written to the action.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

TEST(OrvASPNetPages, TheVirtualPathChainsThePhysicalFolder) {
  TASPNetCompilerAction action;
  TToolPage p(&TASPNetCompilerFrame::staticMetaObject, &action);
  QRadioButton* isMetabase = nullptr;
  QRadioButton* usePhysical = nullptr;
  QRadioButton* byIIS = nullptr;
  // The radio buttons are found by their visible text, so a changed label leaves a pointer null
  // and stops the test at the assertion below.
  for (QRadioButton* r : p.widget->findChildren<QRadioButton*>()) {
    if (r->text() == QLatin1String("Full IIS metabase path: (-m)")) isMetabase = r;
    if (r->text() == QLatin1String("Use physical directory: (-p)")) usePhysical = r;
    if (r->text() == QLatin1String("Physical directory determined by IIS (default site)")) byIIS = r;
  }
  ASSERT_TRUE(isMetabase && usePhysical && byIIS);
  auto* virtualPath = p.Control<QLineEdit>("edtVirtualDirPath");
  auto* physicalPath = p.Control<QLineEdit>("edtPhysicalDirPath");
  EXPECT_TRUE(virtualPath->isEnabled());
  EXPECT_TRUE(usePhysical->isEnabled());
  EXPECT_FALSE(physicalPath->isEnabled());
  usePhysical->setChecked(true);
  EXPECT_TRUE(physicalPath->isEnabled());
  EXPECT_TRUE(p.Control<QPushButton>("btnPhysicalDirPath")->isEnabled());
  isMetabase->setChecked(true);
  EXPECT_FALSE(virtualPath->isEnabled());
  EXPECT_FALSE(usePhysical->isEnabled());
  EXPECT_FALSE(byIIS->isEnabled());
  // The folder box is disabled again although its radio button was checked earlier: the outer
  // choice overrides the inner one.
  EXPECT_FALSE(physicalPath->isEnabled());
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("UsePathSpecifier").toInt(), 1);
}

}  // namespace
