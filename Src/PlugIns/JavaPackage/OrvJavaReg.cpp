// Registration of the Java package: the Java Compiler and Ant actions, the
// compiler adapters with their settings, the JDK and Ant options with the
// JDK options' script methods, and, with the designer present, the pages.
// The unit is compiled into the package and into its design companion
// (ORV_JVM_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "Core/Sdk/OrvSerialization.h"
#include "PlugIns/JavaPackage/OrvAnt.h"
#include "PlugIns/JavaPackage/OrvAntFrame.h"
#include "PlugIns/JavaPackage/OrvAntLogFrame.h"
#include "PlugIns/JavaPackage/OrvAntOptionsFrame.h"
#include "PlugIns/JavaPackage/OrvBCJSettingsFrame.h"
#include "PlugIns/JavaPackage/OrvBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"
#include "PlugIns/JavaPackage/OrvJDKOptionsFrame.h"
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"
#include "PlugIns/JavaPackage/OrvJavaCompilerFrame.h"
#include "PlugIns/JavaPackage/OrvJavaCustomFrame.h"
#include "PlugIns/JavaPackage/OrvJavac.h"
#include "PlugIns/JavaPackage/OrvJikesCompiler.h"
#include "PlugIns/JavaPackage/OrvJikesSettingsFrame.h"

namespace {

using Adapter = TOrvJavaCompilerAdapterClass;

// Factory order is the order of the compiler types on the JDK option page. In the
// package the page references are null; the companion registers them again with pages.
void RegisterBorland(IPackageLoadContext&, bool) {
  OrvJavaCompilerFactory().RegisterCompiler(Adapter::Of<TOrvBorlandJavaCompilerAdapter>(),
                                            &TOrvBorlandJavaCompilerSettings::staticMetaObject,
                                            &TOrvBCJSettingFrame::staticMetaObject);
  TSerializationRegistry::RegisterClass(&TOrvBorlandJavaCompilerSettings::staticMetaObject);
  for (const Adapter& adapter :
       {Adapter::Of<TOrvJavac12Adapter>(), Adapter::Of<TOrvJavac13Adapter>(), Adapter::Of<TOrvJavac14Adapter>(),
        Adapter::Of<TOrvJavac15Adapter>(), Adapter::Of<TOrvJavac16Adapter>(), Adapter::Of<TOrvJavac17Adapter>(),
        Adapter::Of<TOrvJavac18Adapter>(), Adapter::Of<TOrvSymantecAdapter>()})
    OrvJavaCompilerFactory().RegisterCompiler(adapter, nullptr, nullptr);
}

void RegisterJikes(IPackageLoadContext&, bool) {
  OrvJavaCompilerFactory().RegisterCompiler(Adapter::Of<TOrvJikesAdapter>(),
                                            &TOrvJikesCompilerSettings::staticMetaObject,
                                            &TOrvJikesSettingFrame::staticMetaObject);
  TSerializationRegistry::RegisterClass(&TOrvJikesCompilerSettings::staticMetaObject);
}

// Actions created outside a run (a project being loaded, a new one in the designer) find their options so.
void RememberOptions(IPackageLoadContext& context, bool) { OrvRememberJavaOptions(context.OptionsService()); }

std::vector<TOrvCatalogueRow> Catalogue() {
  const TOrvClass jdkOptions = &TOrvJDKOptions::staticMetaObject;
  return {
      {.category = QStringLiteral("Compilers"),
       .actionClass = &TOrvJavaCompilerAction::staticMetaObject,
       .pages = {&TOrvJavaCompFrame::staticMetaObject, &TOrvJavaCustFrame::staticMetaObject}},
      {.unit = RegisterBorland},
      {.scriptItems = {TOrvScriptItem::Method(jdkOptions, QStringLiteral("GetJDKVar")),
                       TOrvScriptItem::Method(jdkOptions, QStringLiteral("GetJDKByName")),
                       TOrvScriptItem::Method(jdkOptions, QStringLiteral("GetJDKInfo"),
                                              QStringLiteral("GetJDKByIndex")),
                       TOrvScriptItem::Method(jdkOptions, QStringLiteral("GetDefaultJDK"))},
       .optionsClass = jdkOptions,
       .optionsImage = QStringLiteral("JAVAICON"),
       .optionPages = {&TOrvJDKOptFrame::staticMetaObject}},
      {.unit = RegisterJikes},
      {.optionsClass = &TOrvAntOptions::staticMetaObject,
       .optionsImage = QStringLiteral("ANTICON"),
       .optionPages = {&TAntOptionsFrame::staticMetaObject}},
      {.category = QStringLiteral("Build Tools"),
       .actionClass = &TAntAction::staticMetaObject,
       .pages = {&TAntFrame::staticMetaObject, &TAntLogFrame::staticMetaObject}},
      {.unit = RememberOptions},
  };
}

}  // namespace

#ifdef ORV_JVM_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  // The settings pages live here, so the factory learns them now (each keeps its place).
  RegisterBorland(*context, true);
  RegisterJikes(*context, true);
  OrvRegisterDesignRows(*context, Catalogue(), {});
}
#else
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  OrvRegisterWithCompanion(*context, Catalogue(), reinterpret_cast<const void*>(&RegisterJikes),
                           QStringLiteral("design/libOrvJvmActionsDesign.so"));
}
#endif
