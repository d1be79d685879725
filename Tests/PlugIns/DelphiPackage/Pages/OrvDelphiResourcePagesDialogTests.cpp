// The three pages together in the host's property dialog: the Project page's
// notifications reach each of them, and only the page whose settings the
// project file supplies goes read-only.
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCBuilderOutputFrame.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiResCompilerFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvPlatformSDKFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The dialog opens on one action with three registered pages, then two kinds of notice are sent
// and the answers of the pages are compared. The action starts at Delphi 10.3 on Linux64 with a
// custom SDK, so a page that missed the Delphi 7 notice would still follow the settings of 10.3.
TEST(DelphiResourcePagesInTheDialog, NotificationsReachEveryPageAndOnlyTheLinkerPageGoesReadOnly) {
  TOrvActionService service;
  service.RegisterAction("Compilers", &TDelphiCompilerAction::staticMetaObject, "DELPHI");
  service.RegisterPropertyPages(&TDelphiCompilerAction::staticMetaObject,
                                {&TDelphiResourceCompilerFrame::staticMetaObject, &TPlatformSDKFrame::staticMetaObject,
                                 &TCBuilderOutputFrame::staticMetaObject});
  TOrvTestHost host;
  auto action = host.Create<TDelphiCompilerAction>();
  action->setProperty("DelphiVersion", QVariant::fromValue(Delphi10_3));
  action->setProperty("Platform", QVariant::fromValue(Linux64));
  action->setProperty("PlatformSDKType", QVariant::fromValue(CustomSDK));
  TOrvPropertyDialog dialog(service, action.get());
  ASSERT_EQ(dialog.Tabs()->count(), 3);
  // Tabs come in the order in which the pages were registered above, and the indexes into Pages()
  // below rely on that same order.
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Resource Compiler");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Platform SDK");
  EXPECT_EQ(dialog.Tabs()->tabText(2), "CBuilder");
  QWidget* resources = dialog.Pages()[0];
  QWidget* sdk = dialog.Pages()[1];
  QWidget* cbuilder = dialog.Pages()[2];
  // Looked up from the CBuilder page alone, the list still holds three frames, so a notice started
  // on one page can find the others.
  ASSERT_EQ(OrvDelphiEditFrames(cbuilder).size(), 3);

  // What the Project page sends when Delphi 7 is picked.
  OrvNotifyDelphiEditFrames(resources, [](IOrvDelphiEditFrame& frame) {
    frame.DelphiVersionChange(Delphi7, Win32, QString(), true);
  });
  // The notice was started on the resources page; the checks on sdk and cbuilder show that it
  // crossed to the other tabs.
  EXPECT_FALSE(OrvFindControl<QLineEdit>(*resources, "edtVCLStyles")->isEnabled());
  EXPECT_FALSE(OrvFindControl<QCheckBox>(*resources, "chkCompileProjectResources")->isEnabled());
  EXPECT_FALSE(OrvFindControl<QComboBox>(*sdk, "cbSDKSource")->isEnabled());
  EXPECT_FALSE(OrvFindControl<QRadioButton>(*cbuilder, "rbGenerateAll")->isEnabled());

  // The argument is a set of bits, so several groups of settings can be named at once. With just
  // the usLinker bit set, the CBuilder page locks and the resources page stays open.
  OrvNotifyDelphiEditFrames(sdk, [](IOrvDelphiEditFrame& frame) { frame.SettingsSourceChanged(1u << usLinker); });
  // The dialog is never shown, so isVisible() would be false in both states; isHidden() tells
  // whether the label itself was hidden.
  EXPECT_FALSE(OrvFindControl<QLabel>(*cbuilder, "lblDisabled")->isHidden());
  EXPECT_FALSE(OrvFindControl<QRadioButton>(*cbuilder, "rbGenerateDCU")->isEnabled());
  EXPECT_TRUE(OrvFindControl<QLabel>(*resources, "lblDisabled")->isHidden());
  EXPECT_TRUE(OrvFindControl<QComboBox>(*resources, "cbCompiler")->isEnabled());

  // An empty set hands the settings back to the page, which must return to its earlier state and
  // not simply enable everything.
  OrvNotifyDelphiEditFrames(sdk, [](IOrvDelphiEditFrame& frame) { frame.SettingsSourceChanged(0); });
  EXPECT_TRUE(OrvFindControl<QRadioButton>(*cbuilder, "rbGenerateDCU")->isEnabled());
  // Off before the page went read-only, off after.
  EXPECT_FALSE(OrvFindControl<QRadioButton>(*cbuilder, "rbGenerateAll")->isEnabled());
  EXPECT_TRUE(OrvFindControl<QLabel>(*cbuilder, "lblDisabled")->isHidden());
}

}  // namespace
