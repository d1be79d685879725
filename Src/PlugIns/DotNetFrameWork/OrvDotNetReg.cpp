// Registration of the managed-code package, in one pass in palette order:
// each action with the script items, editor and options that follow it, then
// (designer only, from the design companion) its pages. The unit is compiled
// into the package and into its design companion (ORV_MANAGED_ACTIONS_DESIGN).
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetEditors.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

#include <QMetaEnum>

namespace {

template <class E>
TOrvScriptItem EnumItem() {
  return TOrvScriptItem::Enum(QMetaEnum::fromType<E>());
}

// The palette in the catalogue's order. Rows land with the issues that build
// their actions; the numbers are the catalogue's.
std::vector<TOrvCatalogueRow> Catalogue() {
  const QString buildTools = QStringLiteral("Build Tools");
  return {
      // 3: after the C# compiler, the compilers' enumerations and the MSBuild versions.
      {.scriptItems = {EnumItem<TDotNetDebugOptions>(), EnumItem<TDotNetTarget>(), EnumItem<TDotNetWarningLevels>(),
                       EnumItem<TMSBuildVersion>()}},
      // 19
      {.category = buildTools,
       .actionClass = &TMSBuildAction::staticMetaObject},
      // 23: after the NDoc options.
      {.scriptItems = {EnumItem<TNDocVersion>()}},
      // 28: after the XenoCode options.
      {.scriptItems = {EnumItem<TXenoCodeVersion>()}},
  };
}

#ifdef ORV_MANAGED_ACTIONS_DESIGN
std::vector<TOrvEditorRow> Editors() {
  // The C# project compiler's ProjectFile gets TOrvCSharpProjectEditor with row 4.
  return {};
}
#endif

}  // namespace

#ifdef ORV_MANAGED_ACTIONS_DESIGN
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  OrvRegisterDesignRows(*context, Catalogue(), Editors());
}
#else
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  TOrvRunTimeContext runTime(*context);
  OrvRegisterCatalogue(runTime, Catalogue(), {});
  if (context->IsDesignTime())
    OrvRegisterDesignCompanion(*context, reinterpret_cast<const void*>(&OrvRegister),
                               QStringLiteral("libOrvManagedActionsDesign.so"));
}
#endif
