// Registration of the disc package: the five actions and the disc options.
#include "Core/Sdk/OrvRegistration.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"
#include "PlugIns/CDBurner2/OrvDiscEngine.h"

#include <stdexcept>

namespace {

std::vector<TOrvCatalogueRow> Catalogue() {
  const QString category = QStringLiteral("CD/DVD Burning");
  return {
      {.category = category, .actionClass = &TOrvCDBurnCDAction::staticMetaObject},
      {.category = category, .actionClass = &TOrvCDCreateISOAction::staticMetaObject},
      {.category = category, .actionClass = &TOrvCDBurnISOAction::staticMetaObject},
      {.category = category, .actionClass = &TOrvCDCheckReadyAction::staticMetaObject},
      {.category = category, .actionClass = &TOrvCDEraseCDRWAction::staticMetaObject},
      {.optionsClass = &TOrvCDOptions::staticMetaObject, .optionsImage = QStringLiteral("CDOPTIONS")},
  };
}

}  // namespace

using TDesignRegisterProc = void (*)(IPackageLoadContext* context);

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  // New actions take their default image size from the options registered here.
  OrvSetDiscHostServices(&context->Services());
  OrvRegisterCatalogue(*context, Catalogue(), {});
  if (!context->IsDesignTime()) return;
  // The pages live in the design companion, so a command-line run loads no widget library.
  QString error;
  auto entry = reinterpret_cast<TDesignRegisterProc>(
      OrvResolveBesideDiscPackage(QStringLiteral("design/libOrvDiscActionsDesign.so"), "OrvRegisterDesign", &error));
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(context);
}
