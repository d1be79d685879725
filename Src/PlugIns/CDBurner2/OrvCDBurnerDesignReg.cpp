// The disc package's design companion: its property pages and option page, registered
// when a designer loads the package.
#include "Core/Sdk/OrvRegistration.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEjectDiscActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerMainActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptionsFrame.h"
#include "PlugIns/CDBurner2/OrvCDFilesFrame.h"

// Links each action class to its pages by meta-object. The pairs must agree with the class each
// page is written for: a page built on TDiscActionPage skips an action of another class, so a
// wrong pair would show a page that neither loads nor stores anything.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  TOrvActionService& actions = context->ActionService();
  // One file selection page serves both actions that build an image from files, burning a disc and
  // creating an ISO.
  const TOrvClass files = &TCDFileSelectionFrame::staticMetaObject;
  actions.RegisterPropertyPages(&TOrvCDBurnCDAction::staticMetaObject, {&TBurnCDFrame::staticMetaObject, files});
  actions.RegisterPropertyPages(&TOrvCDCreateISOAction::staticMetaObject, {&TCreateISOFrame::staticMetaObject, files});
  // No file page here, as the content is a single finished image named on the page itself.
  actions.RegisterPropertyPages(&TOrvCDBurnISOAction::staticMetaObject, {&TBurnISOFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TOrvCDCheckReadyAction::staticMetaObject, {&TCheckDiscFrame::staticMetaObject});
  actions.RegisterPropertyPages(&TOrvCDEraseCDRWAction::staticMetaObject, {&TEraseCDRWFrame::staticMetaObject});
  // Option pages go to a service of their own and are tied to the options class, not to an action.
  context->OptionsService().RegisterOptionPages(&TOrvCDOptions::staticMetaObject, {&TCDOptionsFrame::staticMetaObject});
}
