// Registration of the Subversion package: the sixteen actions under
// "Subversion" in palette order, then the global options.
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionInfo.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"
#include "PlugIns/Subversion/OrvSubversionStatus.h"

namespace {

void RegisterSubversionOptions(IPackageLoadContext& context, bool) {
  TSubversionOptions::RegisterOptions(context.OptionsService());
}

std::vector<TOrvCatalogueRow> Catalogue() {
  const QString category = QStringLiteral("Subversion");
  std::vector<TOrvCatalogueRow> rows;
  for (TOrvClass cls : {&TOrvSubversionAdd::staticMetaObject, &TOrvSubversionDelete::staticMetaObject,
                        &TOrvSubversionCheckout::staticMetaObject, &TOrvSubversionCleanup::staticMetaObject,
                        &TOrvSubversionCommit::staticMetaObject, &TOrvSubversionCopy::staticMetaObject,
                        &TOrvSubversionExport::staticMetaObject, &TOrvSubversionImport::staticMetaObject,
                        &TOrvSubversionInfo::staticMetaObject, &TOrvSubversionMkDir::staticMetaObject,
                        &TOrvSubversionRevert::staticMetaObject, &TOrvSubversionStatus::staticMetaObject,
                        &TOrvSubversionSwitch::staticMetaObject, &TOrvSubversionUpdate::staticMetaObject,
                        &TOrvSubversionGeneric::staticMetaObject, &TOrvSubversionPinExternal::staticMetaObject}) {
    TOrvCatalogueRow row;
    row.category = category;
    row.actionClass = cls;
    rows.push_back(row);
  }
  TOrvCatalogueRow options;
  options.unit = &RegisterSubversionOptions;
  rows.push_back(options);
  return rows;
}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) { OrvRegisterCatalogue(*context, Catalogue(), {}); }
