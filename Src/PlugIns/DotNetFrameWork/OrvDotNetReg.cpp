// Registration of the managed-code package, in one pass in palette order: an
// options object before its action, each action with its script items, then
// (designer only) its pages, editor and option page. Without the designer the
// package walks the rows itself; with it the design companion makes the whole
// pass, since the pages live there. The unit is compiled into the package and
// into its design companion (ORV_MANAGED_ACTIONS_DESIGN).
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorExcludeFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorPEFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDotfuscatorFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopFrames.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocFrames.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleBuildAssemblerFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformArgumentsFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolLocationFrames.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeOptFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoToPropSetFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterEntriesFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterFrame.h"
#include "PlugIns/DotNetFrameWork/ComReference/OrvComReferenceFix.h"
#include "PlugIns/DotNetFrameWork/ComReference/OrvDotNetComRefFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerAssembliesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerDebuggingFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerMainFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerResourcesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCodePageForm.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetCompilers.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetResourceListEditForm.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerAssembliesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerDebuggingFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerMainFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerResourcesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilers.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDOTNETCompilerMainFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerAssembliesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerResourcesFrame.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetDebuggingFrame.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildFrames.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntAction.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntFrame.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvObfuscatorOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvSandCastleOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetEditors.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvALGenericFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetStrongNameFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetTargetFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPdotNetIISInstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACInstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACListFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACUninstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMSILAssemblerFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMageActionFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMageModeFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20AssemblyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20OptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20UpdateFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegSvcsFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegasmActionFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenInputFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNExtractKeyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenerateKeyPairFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenericFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNInstallKeyPairFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNResignFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNVerifySNFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBExportFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImpLoggingFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportReferencesFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportSNFrame.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitAction.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitFrames.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include "PlugIns/DotNetFrameWork/OrvDotNetReg.h"

#include <QMetaEnum>

#include <stdexcept>

namespace {

// Wraps an enumeration as a script item. QMetaEnum::fromType compiles only for an enumeration
// known to Qt's meta-object system, so a type without Q_ENUM or a similar declaration stops the
// build here instead of failing while the package loads.
template <class E>
TOrvScriptItem EnumItem() {
  return TOrvScriptItem::Enum(QMetaEnum::fromType<E>());
}

// An options object's row; its option page comes with its action.
TOrvCatalogueRow Options(TOrvClass options, const char* image, QList<TOrvScriptItem> scriptItems = {}) {
  // Only the three named members are set, so the row has no action, no pages and no option page of
  // its own. Designated initialisers must follow the order in which the members are declared, here
  // and in each row below.
  return {.scriptItems = std::move(scriptItems), .optionsClass = options, .optionsImage = QLatin1String(image)};
}

// The NUnit unit registers its options itself; its page lives in the companion.
void RegisterNUnitOptions(IPackageLoadContext& context, bool designTime) {
#ifdef ORV_MANAGED_ACTIONS_DESIGN
  // The page goes in with the options in a single call, so this unit needs no optionPages entry in
  // its catalogue row and the design step finds nothing to do for it.
  TOrvNUnitOptions::RegisterOptions(context.OptionsService(), designTime, {&TNUnitOptionsFrame::staticMetaObject});
#else
  // This build passes no page list, but it still tells the unit whether a designer is present.
  TOrvNUnitOptions::RegisterOptions(context.OptionsService(), designTime);
#endif
}

// An options object's row with its option page.
TOrvCatalogueRow OptionsWithPage(TOrvClass options, const char* image, TOrvClass page,
                                 QList<TOrvScriptItem> scriptItems = {}) {
  // Starts from the plain options row, so the class, image and script items are filled in one
  // place. The list is taken by value and moved on, which spares a copy.
  TOrvCatalogueRow row = Options(options, image, std::move(scriptItems));
  // This list makes the design step call RegisterOptionPages for the row; while it is empty, that
  // call is skipped.
  row.optionPages = {page};
  return row;
}

// The palette in the catalogue's order. Rows land with the issues that build
// their actions; the numbers are the catalogue's.
std::vector<TOrvCatalogueRow> Catalogue() {
  // These names are shared by many rows. The row of TOrvFxCopAction spells out \".Net Tools\"
  // itself, so a changed text here has to be changed there too if both are to stay in the same
  // category.
  const QString buildTools = QStringLiteral("Build Tools");
  const QString compilers = QStringLiteral("Compilers");
  const QString tools = QStringLiteral(".Net Tools");
  // The order of the rows is the order of registration, so an options row has to stand before the
  // action it belongs to. The catalogue numbers are not indexes into this list: number 21, for
  // example, covers two rows, the unit row of the NUnit options and the row of TOrvNUnitAction.
  // Each call builds a new vector, so a pointer to a row lasts only as long as the vector its
  // caller keeps.
  return {
      // 1 and 2, with the script methods of the AssemblyInfo reader after the first.
      {.category = compilers,
       .actionClass = &TOrvAssemblyInfoUpdaterAction::staticMetaObject,
       .pages = {&TAssemblyInfoUpdaterFrame::staticMetaObject, &TAssemblyInfoUpdaterEntriesFrame::staticMetaObject},
       .scriptItems = {TOrvScriptItem::Method(&TPelmarkAssemblyInfo::staticMetaObject, QStringLiteral("AddEntry")),
                       TOrvScriptItem::Method(&TPelmarkAssemblyInfo::staticMetaObject, QStringLiteral("RemoveEntry"))}},
      {.category = QStringLiteral("Property Sets"),
       .actionClass = &TAssemblyInfoToPropSetAction::staticMetaObject,
       .pages = {&TAssemblyInfoToPropSetFrame::staticMetaObject}},
      // 3
      // with the compilers' enumerations and the MSBuild versions after it.
      {.category = compilers,
       .actionClass = &TOrvCSharpCompilerAction::staticMetaObject,
       .pages = {&TCSharpCompilerMainFrame::staticMetaObject, &TCSharpCompilerOptionsFrame::staticMetaObject,
                 &TCSharpCompilerDebuggingFrame::staticMetaObject, &TCSharpCompilerAssembliesFrame::staticMetaObject,
                 &TCSharpCompilerResourcesFrame::staticMetaObject},
       .scriptItems = {EnumItem<TDotNetDebugOptions>(), EnumItem<TDotNetTarget>(), EnumItem<TDotNetWarningLevels>(),
                       EnumItem<TMSBuildVersion>()}},
      // 4
      {.category = compilers,
       .actionClass = &TOrvCSProjCompilerAction::staticMetaObject,
       .pages = {&TProjectCompilerFrame::staticMetaObject}},
      // 5
      {.category = compilers,
       .actionClass = &TOrvVBDotNetCompilerAction::staticMetaObject,
       .pages = {&TVBDOTNETCompilerMainFrame::staticMetaObject, &TVBDotNetCompilerOptionsFrame::staticMetaObject,
                 &TVBDotNetDebuggingFrame::staticMetaObject, &TVBDotNetCompilerAssembliesFrame::staticMetaObject,
                 &TVBDotNetCompilerResourcesFrame::staticMetaObject}},
      // 6
      {.category = compilers,
       .actionClass = &TOrvVBProjCompilerAction::staticMetaObject,
       .pages = {&TVBProjPropertyPage::staticMetaObject}},
      // 7
      {.category = compilers,
       .actionClass = &TOrvJSharpCompilerAction::staticMetaObject,
       .pages = {&TJSharpCompilerMainFrame::staticMetaObject, &TJSharpCompilerOptionsFrame::staticMetaObject,
                 &TJSharpCompilerDebuggingFrame::staticMetaObject, &TJSharpCompilerAssembliesFrame::staticMetaObject,
                 &TJSharpCompilerResourcesFrame::staticMetaObject}},
      // 8
      {.category = compilers,
       .actionClass = &TOrvJSProjCompilerAction::staticMetaObject,
       .pages = {&TJSharpPropertyPage::staticMetaObject}},
      // 9 to 18
      {.category = tools,
       .actionClass = &TOrvMageAction::staticMetaObject,
       .pages = {&TOrvMageActionFrame::staticMetaObject, &TOrvMageModeFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TSNGenerateKeyPair::staticMetaObject,
       .pages = {&TSNGenerateKeyPairFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TSNVerifyAssembly::staticMetaObject,
       .pages = {&TSNVerifySNFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TSNInstallKeyPair::staticMetaObject,
       .pages = {&TSNInstallKeyPairFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TSNExtractPublicKey::staticMetaObject,
       .pages = {&TSNExtractKeyFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TSNResignAssembly::staticMetaObject,
       .pages = {&TSNResignFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TTLBImportAction::staticMetaObject,
       .pages = {&TTLBImportFrame::staticMetaObject, &TTLBImportReferencesFrame::staticMetaObject,
                 &TTLBImportSNFrame::staticMetaObject, &TTLBImpLoggingFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TTLBExportAction::staticMetaObject,
       .pages = {&TTLBExportFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TSNGenericSN::staticMetaObject,
       .pages = {&TSNGenericFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TALGenericAL::staticMetaObject,
       .pages = {&TALGenericFrame::staticMetaObject}},
      // 19
      {.category = buildTools,
       .actionClass = &TMSBuildAction::staticMetaObject,
       .pages = {&TMSBuildProjectFrame::staticMetaObject, &TMSBuildPropertyFrame::staticMetaObject}},
      // 20
      {.category = compilers,
       .actionClass = &TOrvBorlandCSBuilderProjCompilerAction::staticMetaObject,
       .pages = {&TCSharpBuilderPropertyPage::staticMetaObject}},
      // 21: the NUnit options are registered by the NUnit unit itself.
      {.unit = RegisterNUnitOptions},
      {.category = QStringLiteral("Unit Testing"),
       .actionClass = &TOrvNUnitAction::staticMetaObject,
       .pages = {&TNUnitActionFrame::staticMetaObject, &TNUnitActionOptionFrame::staticMetaObject}},
      // 22
      {.optionsClass = &TOrvNAntOptions::staticMetaObject,
       .optionsImage = QStringLiteral("NANTICON"),
       .optionPages = {&TNAntOptionsFrame::staticMetaObject}},
      {.category = buildTools, .actionClass = &TNAntAction::staticMetaObject, .pages = {&TNAntFrame::staticMetaObject}},
      // 23
      OptionsWithPage(&TOrvNDocOptions::staticMetaObject, "NDOCICON", &TNDocOptionsFrame::staticMetaObject,
                      {EnumItem<TNDocVersion>()}),
      {.category = QStringLiteral("Help Compilers"),
       .actionClass = &TOrvNDocAction::staticMetaObject,
       .pages = {&TNDOCFrame::staticMetaObject, &TNDocDocumenterFrame::staticMetaObject}},
      // 24
      {.category = tools,
       .actionClass = &TOrvResGenAction::staticMetaObject,
       .pages = {&TResGenFrame::staticMetaObject, &TResGenInputFrame::staticMetaObject}},
      // 25 to 28, each after its options
      OptionsWithPage(&TOrvFxCopOptions::staticMetaObject, "FXCOPICON", &TFxCopOptionsFrame::staticMetaObject),
      {.category = QStringLiteral(".Net Tools"),
       .actionClass = &TOrvFxCopAction::staticMetaObject,
       .pages = {&TFrameFxCopTargets::staticMetaObject, &TFrameFxCopRules::staticMetaObject,
                 &TFrameFxCopOptions::staticMetaObject, &TFrameFxCopTypesAndMembers::staticMetaObject,
                 &TFrameFxCopAdditional::staticMetaObject}},
      OptionsWithPage(&TOrvDotfuscatorOptions::staticMetaObject, "DotfuscatorICON",
                      &TDotfuscatorOptionsFrame::staticMetaObject),
      {.category = QStringLiteral("Obfuscation"),
       .actionClass = &TOrvDotfuscatorAction::staticMetaObject,
       .pages = {&TDotfuscatorFrame::staticMetaObject}},
      OptionsWithPage(&TOrvDemeanorOptions::staticMetaObject, "DemeanorICON", &TDemeanorOptionsFrame::staticMetaObject),
      {.category = QStringLiteral("Obfuscation"),
       .actionClass = &TOrvDemeanorAction::staticMetaObject,
       .pages = {&TDemeanorPEFrame::staticMetaObject, &TDemeanorExcludeFrame::staticMetaObject}},
      OptionsWithPage(&TOrvXenoCodeOptions::staticMetaObject, "XenoCodeICON", &TXenoCodeOptionsFrame::staticMetaObject,
                      {EnumItem<TXenoCodeVersion>()}),
      {.category = QStringLiteral("Obfuscation"),
       .actionClass = &TOrvXenoCodeAction::staticMetaObject,
       .pages = {&TXenoCodeFrame::staticMetaObject, &TXenoCodeOptFrame::staticMetaObject}},
      // 29
      {.category = tools,
       .actionClass = &TOrvDotNetComReferenceFixAction::staticMetaObject,
       .pages = {&TDotNetComRefFrame::staticMetaObject}},
      // 30 to 32
      {.category = tools,
       .actionClass = &TOrvNGen20InstallAction::staticMetaObject,
       .pages = {&TNGen20AssemblyFrame::staticMetaObject, &TNGen20OptionsFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TOrvNGen20UninstallAction::staticMetaObject,
       .pages = {&TNGen20AssemblyFrame::staticMetaObject, &TNGen20OptionsFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TOrvNGen20UpdateAction::staticMetaObject,
       .pages = {&TNGen20UpdateFrame::staticMetaObject}},
      // 33; its page follows the third SandCastle action.
      OptionsWithPage(&TOrvSandCastleOptions::staticMetaObject, "SANDCASTLE",
                      &TSandCastleOptionsFrame::staticMetaObject),
      {.category = QStringLiteral("Help Compilers"),
       .actionClass = &TOrvSandCastleXslTransformAction::staticMetaObject,
       .pages = {&TSandCastleXslTransformFrame::staticMetaObject,
                 &TSandCastleXslTransformArgumentsFrame::staticMetaObject}},
      // 34, 35
      {.category = QStringLiteral("Help Compilers"),
       .actionClass = &TOrvSandCastleBuildAssemblerAction::staticMetaObject,
       .pages = {&TSandCastleBuildAssemblerFrame::staticMetaObject}},
      {.category = QStringLiteral("Help Compilers"),
       .actionClass = &TOrvSandCastleMRefBuilderAction::staticMetaObject,
       .pages = {&TSandCastleMRefBuilderFrame::staticMetaObject,
                 &TSandCastleMRefBuilderOptionsFrame::staticMetaObject}},
      // 36 to 38
      {.category = tools,
       .actionClass = &TOrvMSILAssemblerAction::staticMetaObject,
       .pages = {&TMSILAssemblerFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TASPIISRegGeneric::staticMetaObject,
       .pages = {&TASPdotNetIISInstallFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TASPNetCompilerAction::staticMetaObject,
       .pages = {&TASPNetCompilerFrame::staticMetaObject, &TASPNetTargetFrame::staticMetaObject,
                 &TASPNetStrongNameFrame::staticMetaObject}},
      // 39 to 42
      {.category = tools,
       .actionClass = &TGACInstallAction::staticMetaObject,
       .pages = {&TGACInstallFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TGACUninstallAction::staticMetaObject,
       .pages = {&TGACUninstallFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TGACListAction::staticMetaObject,
       .pages = {&TGACListFrame::staticMetaObject}},
      {.category = tools,
       .actionClass = &TOrvRegasmAction::staticMetaObject,
       .pages = {&TOrvRegasmActionFrame::staticMetaObject}},
      // 43
      {.category = tools,
       .actionClass = &TRegsvcsAction::staticMetaObject,
       .pages = {&TRegSvcsFrame::staticMetaObject, &TDotNetToolGenericVersionFrame::staticMetaObject}},
  };
}

#ifdef ORV_MANAGED_ACTIONS_DESIGN
// Property editors are kept apart from the catalogue and matched to its rows by action class. An
// editor is therefore registered when the pass reaches its action, not at the start or the end.
std::vector<TOrvEditorRow> Editors() {
  // One row ties the QString property ProjectFile of TOrvCSProjCompilerAction to the project file
  // editor. The property is matched by its name as text, so renaming it in the action means
  // changing it here as well.
  return {{QStringLiteral("QString"),
           {&TOrvCSProjCompilerAction::staticMetaObject},
           {QStringLiteral("ProjectFile")},
           &TOrvCSharpProjectEditor::staticMetaObject}};
}

// The class pointer is dereferenced at once, so it must not be null. The callers below either test
// it first or take it from an editor row.
QString ClassName(TOrvClass cls) { return QLatin1String(cls->className()); }

// The SandCastle actions' pages and options page wait for the third of them.
bool IsSandCastle(TOrvClass cls) {
  // Compares addresses of meta-objects, so only these exact classes match and a class derived from
  // one of them does not. The options class is in the set because its page is held back together
  // with the actions' pages.
  return cls == &TOrvSandCastleXslTransformAction::staticMetaObject ||
         cls == &TOrvSandCastleBuildAssemblerAction::staticMetaObject ||
         cls == &TOrvSandCastleMRefBuilderAction::staticMetaObject || cls == &TOrvSandCastleOptions::staticMetaObject;
}
#endif

}  // namespace

#ifdef ORV_MANAGED_ACTIONS_DESIGN
// Walks the catalogue once. Each row registers its unit, options, action and script items straight
// away, in that order; the pages and editors follow at once for most rows and are held back for
// the SandCastle ones. Everything goes through the services of the given context, and a failure
// part way leaves the earlier registrations in place.
void OrvRegisterManagedInOnePass(IPackageLoadContext& context, const std::function<void(const QString&)>& trace) {
  const auto step = [&trace](const QString& text) {
    // Calling an empty std::function throws std::bad_function_call, and OrvRegisterDesign passes
    // an empty one, so the test is needed for a normal load.
    if (trace) trace(text);
  };
  // Read once for the unit functions, which have to decide for themselves what to register; the
  // rows' own design step asks the context again further down.
  const bool designTime = context.IsDesignTime();
  TOrvActionService& actions = context.ActionService();
  TOrvOptionsService& options = context.OptionsService();
  TOrvScriptingService& scripting = context.CoreScriptingService();
  // The vector has to outlive the loop and stay unchanged, because the held-back rows are
  // remembered as pointers into it. Adding to it during the pass could move the rows and leave
  // those pointers dangling.
  const std::vector<TOrvCatalogueRow> rows = Catalogue();
  const std::vector<TOrvEditorRow> editors = Editors();
  std::vector<const TOrvCatalogueRow*> waiting;  // the SandCastle rows
  // Registers what only the designer needs for one row: first the option page, then the action's
  // pages, then its editors. A row of this catalogue names an options class or an action, not
  // both, so a single call does either the first part or the other two.
  const auto designItems = [&](const TOrvCatalogueRow& row) {
    if (row.optionsClass && !row.optionPages.isEmpty()) {
      // The options class itself has been registered earlier in the pass, since the loop below
      // does that before it calls this lambda.
      options.RegisterOptionPages(row.optionsClass, row.optionPages);
      step(QStringLiteral("option pages ") + ClassName(row.optionsClass));
    }
    // An action without pages makes no call and leaves no step in the trace, so a traced \"pages\"
    // step means that at least one page was handed over.
    if (row.actionClass && !row.pages.isEmpty()) {
      actions.RegisterPropertyPages(row.actionClass, row.pages);
      step(QStringLiteral("pages ") + ClassName(row.actionClass));
    }
    // Editors do not depend on the pages: an action with an empty page list still gets its
    // editors. The test for an action class keeps options rows and unit rows out of the search.
    for (const TOrvEditorRow& editor : editors)
      if (row.actionClass && editor.actionClasses.contains(row.actionClass))
        for (TOrvClass cls : editor.actionClasses)
          for (const QString& property : editor.properties) {
            // A matching editor row is registered for every class it lists, not just for the
            // current one. For TOrvCSProjCompilerAction there is one class and one property, so
            // one call is made and the step reads \"editor TOrvCSProjCompilerAction.ProjectFile\".
            actions.RegisterPropertyEditor(editor.typeName, cls, property, editor.editorClass);
            step(QStringLiteral("editor ") + ClassName(cls) + u'.' + property);
          }
  };
  // The parts of a row are tested one by one, so a row may fill in any of them. The unit row of
  // the NUnit options, for instance, passes through the first test and skips the others.
  for (const TOrvCatalogueRow& row : rows) {
    // A unit registers by its own function, so the pass cannot tell what it did and traces just
    // the word \"unit\".
    if (row.unit) {
      row.unit(context, designTime);
      step(QStringLiteral("unit"));
    }
    // Comes before the action so that a row with both would still register its options first, the
    // same order that the separate rows keep.
    if (row.optionsClass) {
      options.RegisterOptionsClass(row.optionsClass, row.optionsImage);
      step(QStringLiteral("options ") + ClassName(row.optionsClass));
    }
    // The action has to be registered before its script items and pages, which refer to it by
    // class. The icon is looked up from the class and is not stored in the row.
    if (row.actionClass) {
      actions.RegisterAction(row.category, row.actionClass, OrvActionIcon(row.actionClass));
      step(QStringLiteral("action ") + ClassName(row.actionClass));
    }
    // An item is an enumeration, a method or a constant, told apart by which of its members is
    // set. The first catalogue row gives two methods, AddEntry and RemoveEntry; the row of
    // TOrvCSharpCompilerAction gives four enumerations. An item with neither a valid enumeration
    // nor a class ends up as a constant.
    for (const TOrvScriptItem& item : row.scriptItems) {
      if (item.enumType.isValid())
        scripting.RegisterEnumType(item.enumType);
      else if (item.actionClass)
        scripting.RegisterScriptMethod(item.actionClass, item.name, item.scriptName);
      else
        scripting.RegisterConstant(item.name, item.value);
      // Traced after the call, like the other steps, so the last step heard before an exception
      // names the last registration that was completed.
      step(QStringLiteral("script ") + item.name);
    }
    // Without the designer the row ends here: unit, options, action and script items are
    // registered, but no pages or editors, and no row is held back.
    if (!context.IsDesignTime()) continue;
    // The action wins when a row has both. A unit row has neither, which leaves this null; the
    // null test below then keeps it away from IsSandCastle, and designItems does nothing for it.
    const TOrvClass owner = row.actionClass ? row.actionClass : row.optionsClass;
    if (owner && IsSandCastle(owner)) {
      // Only the design part waits. The options, action and script items of this row are already
      // registered at this point, so the palette order is not affected.
      waiting.push_back(&row);
      // The arrival of TOrvSandCastleMRefBuilderAction is the sole signal to release the held
      // rows, so it has to remain the last of the four in the catalogue. The options row, the
      // XslTransform row and the BuildAssembler row leave here; the fourth goes on with all four
      // pointers in the list.
      if (owner != &TOrvSandCastleMRefBuilderAction::staticMetaObject) continue;
      // The options page first, then the three actions' pages in their order.
      for (const TOrvCatalogueRow* held : waiting)
        if (held->optionsClass) designItems(*held);
      // The second walk keeps the order in which the rows arrived. With the first one, the trace
      // reads \"option pages TOrvSandCastleOptions\", then \"pages\" for
      // TOrvSandCastleXslTransformAction, TOrvSandCastleBuildAssemblerAction and
      // TOrvSandCastleMRefBuilderAction.
      for (const TOrvCatalogueRow* held : waiting)
        if (held->actionClass) designItems(*held);
      // Empties the list so that a later release could not register the same pages again.
      waiting.clear();
      // The current row was itself in the list and has just been handled. Falling through to the
      // call below would register its pages a second time.
      continue;
    }
    // The ordinary case: pages and editors follow directly after the row's own action, before the
    // next row is looked at.
    designItems(row);
  }
}

// The entry point of the design companion. It runs the whole pass with an empty trace, and the
// context pointer is dereferenced without a test, so it must not be null.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) { OrvRegisterManagedInOnePass(*context, {}); }
#else
// The entry point of the package. It either registers the catalogue itself or leaves the whole
// work to the companion, with a fallback when the companion fails. The context must not be null.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  // An address inside this library, passed on together with the companion's relative path.
  // Converting a function pointer to void* is only conditionally supported in C++, but POSIX
  // platforms allow it.
  const void* anchor = reinterpret_cast<const void*>(&OrvRegister);
  const QString companion = QStringLiteral("design/libOrvManagedActionsDesign.so");
  // Decides who walks the rows. Exactly one side may do so, because the companion is built from
  // the same catalogue and would register each action again.
  if (!context->IsDesignTime()) {
    // Here the full catalogue goes in and no exception is caught, so a failure goes straight to
    // the caller.
    OrvRegisterWithCompanion(*context, Catalogue(), anchor, companion);
    return;
  }
  // With the designer the companion makes the whole pass; the package hands it no rows of its own.
  try {
    // The empty row list is what keeps the actions from being registered twice: the companion's
    // own pass brings them in.
    OrvRegisterWithCompanion(*context, {}, anchor, companion);
  } catch (const std::runtime_error&) {
    // A companion that cannot be loaded registered nothing: the actions still load, without their pages.
    if (!context->ActionService().Find(&TOrvAssemblyInfoUpdaterAction::staticMetaObject)) {
      // TOrvAssemblyInfoUpdaterAction is the first action in the catalogue, so if it is missing
      // the companion's pass got no action in. If it is present, the failure came later, and
      // walking the rows now would repeat registrations that have already been made.
      TOrvRunTimeContext rowsOnly(*context);
      // This time the rows go in, but through the wrapping context instead of the original one.
      // Should this call throw too, its exception replaces the one being handled and the rethrow
      // below is not reached.
      OrvRegisterWithCompanion(rowsOnly, Catalogue(), anchor, companion);
    }
    // Rethrown even when the fallback worked, so the caller still hears that the companion failed.
    // Exceptions that are not a std::runtime_error skip this handler altogether and get no
    // fallback.
    throw;
  }
}
#endif
