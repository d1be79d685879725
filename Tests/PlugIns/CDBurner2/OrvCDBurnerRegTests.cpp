/*
 * Registers the disc package in two hosts, one built as a runner and one as a designer, through
 * the same entry point. Actions and options must be found in the runner, while its list of
 * property pages stays empty; the designer has the pages as well.
 */
#include "Core/Host/OrvHost.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerMainActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDFilesFrame.h"

#include <gtest/gtest.h>

// Declared here so that its address can be passed to RegisterPackage.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

TEST(DiscRegistration, RunnerGetsActionsAndOptionsTheDesignerAlsoPages) {
  TOrvHost runner(false);
  runner.RegisterPackage(&OrvRegister);
  const TOrvRegisteredAction* burn = runner.ActionService().Find(&TOrvCDBurnCDAction::staticMetaObject);
  ASSERT_TRUE(burn);
  EXPECT_EQ(burn->category, "CD/DVD Burning");
  EXPECT_EQ(burn->image, "BURNCD");
  EXPECT_TRUE(runner.OptionsService().FindOptions("Other", "CD/DVD Burning"));
  EXPECT_TRUE(runner.ActionService().PropertyPages(&TOrvCDBurnCDAction::staticMetaObject).isEmpty());
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  // The lists compare in order: the burn settings come before the file selection.
  EXPECT_EQ(designer.ActionService().PropertyPages(&TOrvCDBurnCDAction::staticMetaObject),
            (QList<TOrvClass>{&TBurnCDFrame::staticMetaObject, &TCDFileSelectionFrame::staticMetaObject}));
  EXPECT_EQ(designer.ActionService().PropertyPages(&TOrvCDEraseCDRWAction::staticMetaObject),
            QList<TOrvClass>{&TEraseCDRWFrame::staticMetaObject});
}

}  // namespace
