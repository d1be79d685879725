// Registration of the Delphi package, in the host's order of steps. Rows for
// the actions, options, editors and pages of later features go at their
// places below. The unit is compiled into the package and into its design
// companion (ORV_RAD_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Designer/OrvWizardService.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "Core/Sdk/OrvSerialization.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvBPGFileIterator.h"
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCBuilderOutputFrame.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCompilerFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiDirFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLinkerFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiResCompilerFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiVersionInfoFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvPlatformSDKFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvProjectFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvBPGFileIteratorFrame.h"
#include "PlugIns/DelphiPackage/TestTools/OrvDUnitAction.h"
#include "PlugIns/DelphiPackage/Pages/OrvDUnitFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvResourceCompilerFrame.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiGlobalWrapper.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLibPathOptionsFrames.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiOptionsFrame.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiPropertyEditors.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvEurekaLogPaths.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiVersionWizardForm.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALAction.h"
#include "PlugIns/DelphiPackage/Pages/OrvPALActionFrame.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALOptions.h"
#include "PlugIns/DelphiPackage/Pages/OrvPALOptionsFrame.h"

#include <QMetaEnum>

namespace {

const QString kCompilers = QStringLiteral("Compilers");
const QString kUnitTesting = QStringLiteral("Unit Testing");

// Step 1: the Delphi options (class registered by its row); their start-up
// flags are read before detection.
void RegisterOptions(IPackageLoadContext& context, bool) {
  SetDelphiOptionsService(&context.OptionsService());
  GetSomeOptions(context.Services().Find<IOrvOptionsStore>());
}

// Step 4: new Pascal Analyzer actions take their defaults from the options.
void RegisterPALOptions(IPackageLoadContext& context, bool) { SetPALOptionsService(&context.OptionsService()); }

// Step 2.1 of the Build Delphi action's registration: installed generations.
void RegisterInstalledVersions(IPackageLoadContext& context, bool) {
  // Each load probes from scratch.
  TDelphiVariables::Clear();
  InitSystemVariables(context);
  // Found when a build first asks, so start-up reads no more of the registry than detection needs.
  ForgetEurekaLogPaths();
}

// With the Build Delphi action: the host makes its option model again from a project file.
void RegisterCompilerOptions(IPackageLoadContext&, bool) {
  TSerializationRegistry::RegisterClass(&TDelphiCompilerOptions::staticMetaObject);
}

// Step 2.4: the option model's constants, in their order.
QList<TOrvScriptItem> OptionConstants() {
  QList<TOrvScriptItem> items;
  const std::pair<const char*, int> constants[] = {
      {"mfNone", 0},        {"mfSegments", 1},     {"mfPublics", 2},          {"mfDetailed", 3},
      {"fa1", fa1},         {"fa2", fa2},          {"fa4", fa4},              {"fa8", fa8},
      {"loGenerateDCU", 0}, {"loGenerateCOBJ", 1}, {"loGenerateCPlusObj", 2},
  };
  for (const auto& [name, value] : constants) items << TOrvScriptItem::Constant(QLatin1String(name), value);
  return items;
}

// Step 9: one constant per generation, in ordinal order. Scripts know the
// 10.x generations by their numbers, not by the members' city names.
QList<TOrvScriptItem> VersionConstants() {
  static const std::pair<const char*, TCompilerVersion> constants[] = {
      {"cvDelphi3", Delphi3},          {"cvDelphi4", Delphi4},         {"cvDelphi5", Delphi5},
      {"cvDelphi6", Delphi6},          {"cvDelphi7", Delphi7},         {"cvBCB3", BCB3},
      {"cvBCB4", BCB4},                {"cvBCB5", BCB5},               {"cvBCB6", BCB6},
      {"cvBCB7", BCB7},                {"cvDelphi2005", Delphi2005},   {"cvDelphi2006", Delphi2006},
      {"cvDelphi2007", Delphi2007},    {"cvDelphi2009", Delphi2009},   {"cvDelphi2010", Delphi2010},
      {"cvDelphiXE", DelphiXE},        {"cvDelphiXE2", DelphiXE2},     {"cvDelphiXE3", DelphiXE3},
      {"cvDelphiXE4", DelphiXE4},      {"cvDelphiXE5", DelphiXE5},     {"cvDelphiXE6", DelphiXE6},
      {"cvDelphiXE7", DelphiXE7},      {"cvDelphiXE8", DelphiXE8},     {"cvDelphi10", Delphi10Seattle},
      {"cvDelphi10_1", Delphi10Berlin}, {"cvDelphi10_2", Delphi10Tokyo}, {"cvDelphi10_3", Delphi10_3},
      {"cvDelphi10_4", Delphi10_4},    {"cvDelphi11", Delphi11},       {"cvDelphi12", Delphi12},
      {"cvDelphi13", Delphi13},
  };
  static_assert(std::size(constants) == kCompilerVersionCount, "one constant per generation");
  QList<TOrvScriptItem> items;
  for (const auto& [name, value] : constants) items << TOrvScriptItem::Constant(QLatin1String(name), int(value));
  return items;
}

// Step 10; the further type registration has no counterpart here, so the
// setting type is registered like the others.
void RegisterEnumTypes(IPackageLoadContext& context, bool) {
  TOrvScriptingService& scripting = context.CoreScriptingService();
  scripting.RegisterEnumType(QMetaEnum::fromType<TCompilerVersion>());
  scripting.RegisterEnumType(QMetaEnum::fromType<TPlatform>());
  scripting.RegisterEnumType(QMetaEnum::fromType<TOrvUseProjectSetting>());
}

// Step 12.
void RegisterGlobalObject(IPackageLoadContext& context, bool) {
  context.CoreScriptingService().RegisterGlobalWrapper(&TDelphiGlobalWrapper::staticMetaObject);
}

// Step 13.1, designer only: a host without a wizard service shows no wizards.
void RegisterWizards(IPackageLoadContext& context, bool) {
  if (auto* wizards = context.Services().Find<TCoreWizardService>())
    wizards->RegisterWizardClass(&TDelphiChangeCompilerVersionWizard::staticMetaObject,
                                 QStringLiteral("Change Delphi Compiler Version"),
                                 QStringLiteral("Change Delphi Compiler Version"), QStringLiteral("DELPHI"), true);
}

TOrvCatalogueRow DesignUnitRow(TOrvUnitRegisterProc unit) {
  TOrvCatalogueRow row;
  row.designUnit = unit;
  return row;
}

TOrvCatalogueRow UnitRow(TOrvUnitRegisterProc unit) {
  TOrvCatalogueRow row;
  row.unit = unit;
  return row;
}

TOrvCatalogueRow OptionsRow(TOrvClass optionsClass, const QString& image, QList<TOrvClass> optionPages) {
  TOrvCatalogueRow row;
  row.optionsClass = optionsClass;
  row.optionsImage = image;
  row.optionPages = std::move(optionPages);
  return row;
}

TOrvCatalogueRow ItemsRow(QList<TOrvScriptItem> items) {
  TOrvCatalogueRow row;
  row.scriptItems = std::move(items);
  return row;
}

TOrvCatalogueRow ActionRow(const QString& category, TOrvClass actionClass, QList<TOrvClass> pages) {
  TOrvCatalogueRow row;
  row.category = category;
  row.actionClass = actionClass;
  row.pages = std::move(pages);
  return row;
}

std::vector<TOrvCatalogueRow> Catalogue() {
  return {
      // 1. Delphi options (their pages come with the option pages).
      OptionsRow(&TOrvDelphiOptions::staticMetaObject, QStringLiteral("DELPHI"),
                 {&TOrvDelphiOptFrame::staticMetaObject, &TOrvDelphiLibPathOptFrame1::staticMetaObject,
                  &TOrvDelphiLibPathOptFrame2::staticMetaObject, &TOrvDelphiLibPathOptFrame3::staticMetaObject,
                  &TOrvDelphiLibPathOptFrame4::staticMetaObject, &TOrvDelphiLibPathOptFrame5::staticMetaObject,
                  &TOrvDelphiLibPathOptFrame6::staticMetaObject}),
      UnitRow(&RegisterOptions),
      // 2. The Build Delphi action: detection first, then (with the action) its editors,
      //    these constants and its script methods.
      UnitRow(&RegisterInstalledVersions),
      ActionRow(kCompilers, &TDelphiCompilerAction::staticMetaObject,
                {&TDelphiProjectPage::staticMetaObject, &TDelphiCompilerFrame::staticMetaObject,
                 &TDelphiLinkerFrame::staticMetaObject, &TDelphiDirFrame::staticMetaObject,
                 &TDelphiVersionInfoFrame::staticMetaObject, &TDelphiResourceCompilerFrame::staticMetaObject,
                 &TPlatformSDKFrame::staticMetaObject, &TCBuilderOutputFrame::staticMetaObject}),
      UnitRow(&RegisterCompilerOptions),
      ItemsRow(OptionConstants()),
      // 3. The resource compiler action.
      ActionRow(kCompilers, &TBorlandResourceCompilerAction::staticMetaObject,
                {&TResourceCompilerFrame::staticMetaObject}),
      // 4-5. The Pascal Analyzer options and action (their pages come with the pages, 13.2-13.3).
      OptionsRow(&TPALOptions::staticMetaObject, QStringLiteral("PAL"), {&TPALOptionsFrame::staticMetaObject}),
      UnitRow(&RegisterPALOptions),
      ActionRow(QStringLiteral("Source Code Tools"), &TOrvPALAction::staticMetaObject,
                {&TPALActionFrame::staticMetaObject}),
      // 6.
      ActionRow(kCompilers, &TBPGFileIterator::staticMetaObject, {&TBPGFileIteratorFrame::staticMetaObject}),
      // 7-8. DUnit and Ostrak.
      ActionRow(kUnitTesting, &TDUnitAction::staticMetaObject, {&TDUnitFrame::staticMetaObject}),
      ActionRow(kUnitTesting, &TOstrakAction::staticMetaObject, {&TOstrakFrame::staticMetaObject}),
      // 9.
      ItemsRow(VersionConstants()),
      // 10.
      UnitRow(&RegisterEnumTypes),
      // 11. The script methods of the Delphi options.
      ItemsRow({TOrvScriptItem::Method(&TOrvDelphiOptions::staticMetaObject, QStringLiteral("GetReadEnvironmentVars")),
                TOrvScriptItem::Method(&TOrvDelphiOptions::staticMetaObject, QStringLiteral("SetReadEnvironmentVars"))}),
      // 12.
      UnitRow(&RegisterGlobalObject),
      // 13. The wizard, then the pages of each action in the catalogue's order.
      DesignUnitRow(&RegisterWizards),
  };
}

#ifdef ORV_RAD_ACTIONS_DESIGN
// Build Delphi's editors in the order of its table, then the resource compiler's.
std::vector<TOrvEditorRow> Editors() {
  const QString str = QStringLiteral("QString");
  const QString integer = QStringLiteral("int");
  const TOrvClass delphi = &TDelphiCompilerAction::staticMetaObject;
  const TOrvClass brcc = &TBorlandResourceCompilerAction::staticMetaObject;
  const TOrvClass folder = &TSelectDirectoryEditor::staticMetaObject;
  const TOrvClass searchPath = &TDelphiSearchPathEditor::staticMetaObject;
  const auto row = [](const QString& type, TOrvClass cls, const char* property, TOrvClass editor) {
    return TOrvEditorRow{type, {cls}, {QString::fromLatin1(property)}, editor};
  };
  return {
      row(str, delphi, "StartingDir", folder),
      row(str, delphi, "ProjectFile", &TDelphiFileNameEdit::staticMetaObject),
      row(str, delphi, "IconFile", &TDelphiProjectIconEdit::staticMetaObject),
      row(QString::fromLatin1(QMetaType::fromType<TCompilerVersion>().name()), delphi, "DelphiVersion",
          &TDelphiCompilerVersionEditor::staticMetaObject),
      row(integer, delphi, "Locale", &TDelphiCompilerLocaleEditor::staticMetaObject),
      row(str, delphi, "LibraryPath", searchPath),
      row(str, delphi, "SearchPath", searchPath),
      row(str, delphi, "DCPOutputDir", folder),
      row(str, delphi, "OutputDir", folder),
      row(str, delphi, "UnitOutputDir", folder),
      row(str, delphi, "BPLOutputDir", folder),
      row(integer, delphi, "MapFile", &TDelphiMapFileEditor::staticMetaObject),
      row(integer, delphi, "LinkerOutput", &TDelphiLinkerOutputEditor::staticMetaObject),
      row(integer, brcc, "CompilerVersion", &TResourceCompilerVersionEditor::staticMetaObject),
      row(str, brcc, "ScriptFile", &TScriptFileEditor::staticMetaObject),
  };
}
#endif

}  // namespace

#ifdef ORV_RAD_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  OrvRegisterDesignRows(*context, Catalogue(), Editors());
}
#else
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  OrvRegisterWithCompanion(*context, Catalogue(), reinterpret_cast<const void*>(&OrvRegister),
                           QStringLiteral("design/libOrvRadActionsDesign.so"));
}
#endif
