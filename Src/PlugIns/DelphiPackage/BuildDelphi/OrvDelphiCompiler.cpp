/*
 * Holds the settings of a Delphi compile action, answers its variables and script events, and
 * builds the command lines and tool runs that a build needs. The action keeps a variable namespace
 * for its compiler generation; changing the generation, platform or configuration through their
 * setters rebuilds it, and expressions are then expanded against it. Execute hands the work to a
 * TDelphiBuildRun, which refers back to the action. The resource and type library steps find their
 * input in the settings file, compose parameters and end in RunTool, which runs the process and
 * turns its exit code into true or false. Steps log their own failures, while a script that cannot
 * run throws.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include "Core/Sdk/OrvDynamicProperties.h"
#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvScripting.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiBuildRun.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompilerOutput.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Resources/OrvDelphiResourceCompilers.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvEurekaLogPaths.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>
#include <memory>

#include <stdexcept>

namespace {

// Each entry is a whole Name=Value line, and GetVersionInfoKey finds a key by the text up to and
// including the equals sign. An entry without a value therefore still needs its trailing sign, or
// the lookup would miss it.
const QStringList kDefaultVersionKeys = {
    QStringLiteral("CompanyName="),         QStringLiteral("FileDescription="),
    QStringLiteral("FileVersion=0.0.0.0"),  QStringLiteral("InternalName="),
    QStringLiteral("LegalCopyright="),      QStringLiteral("LegalTrademarks="),
    QStringLiteral("OriginalFilename="),    QStringLiteral("ProductName="),
    QStringLiteral("ProductVersion=0.0.0.0"), QStringLiteral("Comments="),
};

// Only a space triggers the quotes, and quotes already present are not looked for, so the path
// must come in unquoted. C:\App\a.dpr stays as it is, while C:\My App\a.dpr gets a pair around it.
QString QuotedIfBlank(const QString& path) {
  return path.contains(QLatin1Char(' ')) ? QLatin1Char('"') + path + QLatin1Char('"') : path;
}

// A folder of that name does not count, so a compiler path that ends at a directory is treated as
// not found.
bool IsExistingFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The first folder of a search path that holds the file; empty when none does.
QString SearchAlongPath(const QString& fileName, const QString& path) {
  // Splits on the semicolon as well as on the platform's own list separator, which is a colon
  // outside Windows. The expression is static, so it is built once and reused by later calls.
  static const QRegularExpression separators(QStringLiteral("[;%1]").arg(QDir::listSeparator()));
  for (const QString& folder : path.split(separators, Qt::SkipEmptyParts)) {
    const QString candidate = QDir(folder).filePath(fileName);
    if (IsExistingFile(candidate)) return candidate;
  }
  return QString();
}

QString FolderOf(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.left(slash + 1);
}

}  // namespace

// The options object is created as a child of the action, so Qt deletes it along with its parent.
// The compiler version, code page and locale come from the Delphi options when there are any;
// otherwise the members keep their own initial values. The namespace is filled last because it
// depends on the version chosen above.
TCustomDelphiCompilerAction::TCustomDelphiCompilerAction(QObject* parent)
    : TOrvAction(parent), m_options(new TDelphiCompilerOptions(this)) {
  m_options->setObjectName(QStringLiteral("Options"));
  m_versionInfo.VersionInfoKeys = kDefaultVersionKeys;
  if (const TOrvDelphiOptions* options = DelphiOptions()) {
    m_version = options->GetDefaultCompilerVersion();
    m_versionInfo.CodePage = options->GetDefaultCodePage();
    m_versionInfo.Locale = options->GetDefaultLocale();
  }
  // InitialiseScriptParams picks the parameters by comparing these names, so a name changed here
  // has to be changed there and in the matching RunEvent call too.
  for (const char* name : {"OnSetVersionNumbers", "OnGenerateResourceScript", "OnBeforeCompileResource",
                           "OnAfterCompileResource", "OnGenerateCFG", "OnCFGGenerated", "OnBeforeCompile",
                           "OnAfterCompile"})
    InitialiseScriptParams(AddScript(QLatin1String(name)));
  SetCanTerminate(true);
  UpdateVariableNameSpace();
}

// The constructor filled the namespace from default values. Loading may have replaced the version,
// platform or configuration since then, so it is built again.
void TCustomDelphiCompilerAction::Loaded() {
  TOrvAction::Loaded();
  UpdateVariableNameSpace();
}

// Takes ownership of the new options and deletes the old ones, so pointers to the earlier object
// are invalid afterwards. Passing the current object must do nothing, since the delete at the end
// would otherwise destroy the options still in use.
void TCustomDelphiCompilerAction::SetOptions(TDelphiCompilerOptions* options) {
  if (!options || options == m_options) return;
  TDelphiCompilerOptions* old = m_options;
  options->setParent(this);
  options->setObjectName(QStringLiteral("Options"));
  m_options = options;
  delete old;
}

void TCustomDelphiCompilerAction::SetAutoIncBuild(bool value) {
  m_versionInfo.AutoIncBuild = value;
  if (value)
    OrvDynamicPropertyService().RegisterDynamicProperty(this, QStringLiteral("BuildVersion"));
  else
    OrvDynamicPropertyService().UnregisterDynamicProperty(this, QStringLiteral("BuildVersion"));
}

// The Microsoft compiler gets a default parameter template only when the present one is blank.
// Text that is already there survives a change of type, including text entered for another
// compiler.
void TCustomDelphiCompilerAction::SetResourceCompilerType(TOrvDelphiResourceCompiler value) {
  m_resourceCompilerType = value;
  if (value == rcMicrosoft && m_resourceCompilerOptions.trimmed().isEmpty())
    m_resourceCompilerOptions = QStringLiteral("%1%");
}

QString TCustomDelphiCompilerAction::GetFileVersion() const { return m_versionInfo.FileVersionString(); }

QString TCustomDelphiCompilerAction::GetProductVersion() const { return m_versionInfo.ProductVersion; }

void TCustomDelphiCompilerAction::SetProductVersion(const QString& value) { m_versionInfo.ProductVersion = value; }

void TCustomDelphiCompilerAction::SetConfigName(const QString& value) {
  if (value == m_configName) return;
  m_configName = value;
  // The rebuild clears the namespace, so the Config value has to be set after it or it would be
  // lost.
  UpdateVariableNameSpace();
  m_nameSpace.SetValue(QStringLiteral("Config"), value);
}

// The order matters: the namespace is first filled for the new generation, then its values are
// expanded. Without a context the second step does nothing and the values stay unexpanded.
void TCustomDelphiCompilerAction::SetDelphiVersion(TCompilerVersion value) {
  if (value == m_version) return;
  m_version = value;
  UpdateVariableNameSpace();
  ResetLocalVariables();
}

void TCustomDelphiCompilerAction::SetPlatform(TPlatform value) {
  if (value == m_platform) return;
  m_platform = value;
  UpdateVariableNameSpace();
  ResetLocalVariables();
}

// Rebuilds the namespace from nothing: the variables of the current generation first, then CONFIG
// and PLATFORM on top. Values set on the namespace by other means are dropped, so callers that
// need them must set them again afterwards.
void TCustomDelphiCompilerAction::UpdateVariableNameSpace() {
  // A generation changed: the earlier one's variables must not linger.
  m_nameSpace.Clear();
  TDelphiVariables::UpdateVariableNameSpace(m_version, m_nameSpace);
  // The configuration name is copied and stripped of its own reference, so CONFIG does not contain
  // itself: a name of My%config% becomes My here, while m_configName keeps its text.
  m_nameSpace.SetVariable(QStringLiteral("CONFIG"), QString(m_configName).remove(QStringLiteral("%CONFIG%"), Qt::CaseInsensitive),
                          QStringLiteral("Delphi"));
  // Generations before XE2 report Win32 whatever m_platform holds.
  m_nameSpace.SetVariable(QStringLiteral("PLATFORM"),
                          m_version >= DelphiXE2 ? PlatformToString(m_platform) : QStringLiteral("Win32"),
                          QStringLiteral("Delphi"));
}

// Replaces the namespace's values by their expanded form. Expansion needs a context, so without
// one nothing happens. A value whose expansion throws keeps its text, so one bad variable does not
// stop the others.
void TCustomDelphiCompilerAction::ResetLocalVariables() {
  if (!Context()) return;
  m_nameSpace.ResetValues([this](const QString& text) {
    try {
      return ExpandExpression(text, false);
    } catch (...) {
      return text;
    }
  });
}

// Walks up from the parent action and stops at the first ancestor that yields a namespace; an
// owner that returns null is passed over. When there is none, the parent is set to null, which
// also drops a link left from an earlier position in the tree.
void TCustomDelphiCompilerAction::UpdateNamespaceParent() {
  const TOrvVariableNameSpace* parent = nullptr;
  for (TOrvAction* up = ParentAction(); up && !parent; up = up->ParentAction())
    if (const auto* owner = dynamic_cast<const IOwnsVariableNamespace*>(up)) parent = owner->GetVariableNameSpace();
  m_nameSpace.SetParent(parent);
}

// Hands both version strings to the script and takes back what it leaves in them. When no script
// ran, the arguments stay as they were. When the script asks to skip, only skip is set and its
// version changes are ignored; skip is never reset to false here, so the caller must initialise
// it.
void TCustomDelphiCompilerAction::OnGenerateResourceScript(QString& fileVersion, QString& productVersion, bool& skip) {
  QVariantMap values{{QStringLiteral("SkipResource"), false},
                     {QStringLiteral("FileVersion"), fileVersion},
                     {QStringLiteral("ProductVersion"), productVersion}};
  if (!RunEvent(QStringLiteral("OnGenerateResourceScript"), values)) return;
  if (values.value(QStringLiteral("SkipResource")).toBool()) {
    skip = true;
    return;
  }
  fileVersion = values.value(QStringLiteral("FileVersion")).toString();
  productVersion = values.value(QStringLiteral("ProductVersion")).toString();
}

// Declares the parameters that belong to each event by its name. RunEvent sets and reads them by
// the same names, so a key added to an event's value map needs its parameter declared here as
// well.
void TCustomDelphiCompilerAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  const QString name = script.Name();
  script.AddParam(QStringLiteral("Action"));
  if (name == QLatin1String("OnSetVersionNumbers")) {
    for (const char* number : {"MajorVersion", "MinorVersion", "ReleaseVersion", "BuildVersion"})
      script.AddParam(QLatin1String(number), spdOut, sptInteger);
  } else if (name == QLatin1String("OnGenerateResourceScript")) {
    script.AddParam(QStringLiteral("SkipResource"), spdOut, sptBoolean);
    script.AddParam(QStringLiteral("FileVersion"), spdOut, sptInteger);
    script.AddParam(QStringLiteral("ProductVersion"), spdOut, sptInteger);
  } else if (name == QLatin1String("OnBeforeCompileResource")) {
    script.AddParam(QStringLiteral("SkipResource"), spdOut, sptBoolean);
  } else if (name == QLatin1String("OnAfterCompileResource")) {
    script.AddParam(QStringLiteral("UpdateDOF"), spdOut, sptBoolean);
  } else if (name == QLatin1String("OnGenerateCFG")) {
    script.AddParam(QStringLiteral("LibraryPath"), spdOut, sptString);
  } else if (name == QLatin1String("OnCFGGenerated")) {
    script.AddParam(QStringLiteral("CFGStrings"), spdIn, sptStringList);
  } else if (name == QLatin1String("OnBeforeCompile")) {
    script.AddParam(QStringLiteral("SkipCompile"), spdOut, sptBoolean);
  } else if (name == QLatin1String("OnAfterCompile")) {
    script.AddParam(QStringLiteral("CompilerResult"), spdOut, sptInteger);
  }
}

// Runs an event script with the entries of values as its parameters and writes the parameters'
// final state back into the same map. Returns false, with the map untouched, when there is no
// script, it has no parameters or its text is blank. True means that the script ran; a failing
// script throws instead, so callers must be ready for an exception.
bool TCustomDelphiCompilerAction::RunEvent(const QString& name, QVariantMap& values) {
  TOrvScript* script = GetScriptByName(name);
  if (!script || !script->HasParams() || script->Text().trimmed().isEmpty()) return false;
  script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
  for (auto it = values.cbegin(); it != values.cend(); ++it) script->SetParamValue(it.key(), it.value());
  // A script that cannot run fails the step it belongs to; the host has logged why.
  if (!ExecuteScript(name)) throw std::runtime_error(QStringLiteral("%1 script failed").arg(name).toStdString());
  for (auto it = values.begin(); it != values.end(); ++it) it.value() = script->ParamValue(it.key());
  return true;
}

void TCustomDelphiCompilerAction::SetCompilerVersion(int value) {
  // The range is checked before the cast, so a number outside Delphi3 to Delphi13 never becomes a
  // TCompilerVersion, and the member keeps its old value when this throws.
  if (value < Delphi3 || value > Delphi13)
    throw std::out_of_range(QStringLiteral("Invalid compiler version : %1").arg(value).toStdString());
  m_version = TCompilerVersion(value);
}

// Updating the version keys depends on updating the file, so switching the latter off clears both
// flags. Switching it on again does not bring the other flag back.
void TCustomDelphiCompilerAction::SetUpdateDofFile(bool value) {
  m_updateDofFile = value;
  if (!value) m_updateVersionInfoKeys = false;
}

// Zero asks for the default code page from the Delphi options. When those are not available the
// zero itself is stored.
void TCustomDelphiCompilerAction::SetCodePage(int value) {
  const TOrvDelphiOptions* options = DelphiOptions();
  m_versionInfo.CodePage = value == 0 && options ? options->GetDefaultCodePage() : value;
}

// Accepts both line ending styles: the text is split at line feeds, then carriage returns are
// removed, so CompanyName=A, CR, LF, Comments=B gives two clean entries.
void TCustomDelphiCompilerAction::SetVersionInfoKeys(const QString& value) {
  m_versionInfo.VersionInfoKeys = value.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& line : m_versionInfo.VersionInfoKeys) line.remove(QLatin1Char('\r'));
}

void TCustomDelphiCompilerAction::SetVersionInfoKey(const QString& name, const QString& value) {
  m_versionInfo.SetKeyValue(name, value);
}

QString TCustomDelphiCompilerAction::GetVersionInfoKey(const QString& name) const {
  // Including the equals sign keeps a name from matching a longer key that merely begins with it.
  // The first match wins, and the value is everything after that sign, so Comments=a=b answers
  // a=b.
  const QString prefix = name + QLatin1Char('=');
  for (const QString& line : m_versionInfo.VersionInfoKeys)
    if (line.startsWith(prefix, Qt::CaseInsensitive)) return line.mid(prefix.size());
  return {};
}

void TCustomDelphiCompilerAction::SetDelphiVariable(int version, const QString& name, const QString& value) {
  if (version < Delphi3 || version > Delphi13)
    throw std::out_of_range(QStringLiteral("Invalid compiler version : %1").arg(version).toStdString());
  TDelphiVariables::RegisterOrSetVariable(TCompilerVersion(version), name, value);
  // The action's own generation: its namespace shows the value at once.
  if (version == m_version) m_nameSpace.SetVariable(name, value, QStringLiteral("Delphi"));
}

// Names found in the namespace take precedence over the base class's variables. The stored value
// is expanded on each request, and expansion may come back here for the variables it mentions.
// With A set to %B% and B to %A%, asking for A looks up B, which asks for A again and receives A's
// raw text, ending the loop.
bool TCustomDelphiCompilerAction::GetLocalVariableValue(const QString& name, QVariant& value) const {
  const TOrvVariableNameSpace::Variable* variable = m_nameSpace.Lookup(name);
  if (!variable) return TOrvAction::GetLocalVariableValue(name, value);
  // A value that refers to itself, directly or through others, is answered as it stands.
  thread_local QStringList expanding;
  // Case is folded so that a reference spelled differently, such as %Path% inside PATH, is still
  // recognised as the same variable.
  const QString key = name.toCaseFolded();
  if (expanding.contains(key)) {
    value = variable->value;
    return true;
  }
  expanding << key;
  // Any exception is caught here and the raw text is answered instead. That also guarantees that
  // the name is removed from the thread's list below; a name left behind would make later requests
  // on this thread return unexpanded text.
  try {
    value = const_cast<TCustomDelphiCompilerAction*>(this)->ExpandExpression(variable->value, false);
  } catch (...) {
    value = variable->value;
  }
  expanding.removeOne(key);
  return true;
}

bool TCustomDelphiCompilerAction::IsVariableDefined(const QString& name) const {
  return m_nameSpace.IsDefined(name) || TOrvAction::IsVariableDefined(name);
}

// The base class expands first, then the two project-style references are replaced, in any letter
// case. Generations before XE leave them in the text.
void TCustomDelphiCompilerAction::ActionExpandExpression(QString& text) {
  TOrvAction::ActionExpandExpression(text);
  if (m_version < DelphiXE) return;
  text.replace(QStringLiteral("$(CONFIG)"), m_configName, Qt::CaseInsensitive);
  text.replace(QStringLiteral("$(PLATFORM)"), PlatformToString(m_platform), Qt::CaseInsensitive);
}

// There are three cases: XE2 and later answer the chosen platform, XE always answers Win32, and
// older generations answer an empty string. ReloadPackageList passes the result to the settings
// loader.
QString TCustomDelphiCompilerAction::GetPlatformName() const {
  if (m_version >= DelphiXE2) return PlatformToString(m_platform);
  return m_version == DelphiXE ? QStringLiteral("Win32") : QString();
}

QString TCustomDelphiCompilerAction::GetFormattedDescription() {
  if (m_version < DelphiXE2) return GetActionName() + QStringLiteral(" Win32") + QStringLiteral(" [ %1 ]").arg(m_projectFile);
  return GetActionName() + QLatin1Char(' ') + PlatformToString(m_platform) + QStringLiteral(" [ %1 ]").arg(m_projectFile);
}

// Both checks run even when the first one fails, so the user sees all the problems at once.
bool TCustomDelphiCompilerAction::Validate() {
  bool ok = true;
  if (m_projectFile.isEmpty()) {
    AddError(QStringLiteral("Project File"), QStringLiteral("Project file has not been set"));
    ok = false;
  }
  if (m_configName.contains(QStringLiteral("%CONFIG%"), Qt::CaseInsensitive)) {
    AddError(QStringLiteral("Config Name"),
             QStringLiteral("Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a reserved "
                            "variable name in the Delphi Action"));
    ok = false;
  }
  return ok;
}

void TCustomDelphiCompilerAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("CompilerOpt") << QStringLiteral("VersionInfoKeys") << QStringLiteral("CodePage")
       << QStringLiteral("Options") << QStringLiteral("AutoIncBuild") << QStringLiteral("IncludeVerInfo")
       << QStringLiteral("MajorVersion") << QStringLiteral("MinorVersion") << QStringLiteral("ReleaseVersion")
       << QStringLiteral("BuildVersion") << QStringLiteral("IsDebug") << QStringLiteral("IsPreRelease")
       << QStringLiteral("IsSpecial") << QStringLiteral("IsPrivate") << QStringLiteral("IsDLL")
       << QStringLiteral("Locale") << QStringLiteral("VersionInfoPropertySetName") << QStringLiteral("CompilerVersion");
}

void TCustomDelphiCompilerAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("CompilerVersion=Select the Delphi Compiler version you wish to use.")
       << QStringLiteral("BuildAll=Build All")
       << QStringLiteral("ExtraCommandline=Add Extra command line options you wish to pass to the Delphi compiler here.")
       << QStringLiteral("ProjectFile=Delphi Project File")
       << QStringLiteral("IconFile=Select the Icon file to be used as the projects main icon.")
       << QStringLiteral("RegenerateResource=Regenerate Resource before compiling. This is needed if you wish to "
                         "update the version info.")
       << QStringLiteral("StartingDir=Starting Directory for the compiler.")
       << QStringLiteral("WarningsAsError=Treat Warnings as Errors") << QStringLiteral("HintsAsError=Treat Hints as Errors")
       << QStringLiteral("UseEurekaLogCompiler=Use the EurekaLog Compiler (ecc32.exe) instead of the delphi command "
                         "line compiler");
}

void TCustomDelphiCompilerAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  static const char* const entries[] = {
      "[Build Options]", "DelphiVersion", "BuildAll= Build All", "ExtraCommandline",
      "RegenerateResource=Regenerate Resource", "UseEurekaLogCompiler", "[Project]", "ProjectFile=Delphi Project",
      "IconFile=Icon", "StartingDir=Starting Directory", "ExeDescription", "Packages", "UsePackages",
      "AlwaysUseDOFSearchPath", "AlwaysUseDelphiLibraryPath", "AlwaysUseDOFSearchPath",
      "AlwaysUseConditionalsFromDOF", "UseVersionFromDOF=AlwaysUseVersionFromDOF", "[Code Generation]",
      "Optimisation", "AlignFields", "StackFrames", "SafeDivide", "[Syntax Options]", "VarStringChecks", "BoolEval",
      "ExtendedSyntax", "TypedPointers", "OpenStrings", "HugeStrings", "AssignableConst", "[Runtime Errors]",
      "RangeChecking", "IOChecking", "OverflowChecking", "[Debugging]", "DebugInfo", "LocalSymbols",
      "ReferenceInfo", "DefinitionsOnly", "Assertions", "UseDebugDCU", "[Messages]", "ShowHints", "ShowWarnings",
      "[Map File]", "Mapfile", "[Exe/DLL Options]", "ConsoleApp", "IncludeTD32", "IncludeRemoteSymbols",
      "[Linker Output]", "LinkerOutput", "IncludeNamespaces", "ExportAllSymbols", "GenerateHPP", "[Memory Sizes]",
      "MinStackSize", "MaxStackSize", "ImageBase", "[Directories]", "OutputDir", "UnitOutputDir", "BPLOutputDir",
      "DCPOutputDir", "Conditionals", "SearchPath", "LibraryPath", "UnitAliases", "[Messages]", "WarningsAsError",
      "HintsAsError", "AllowImplicitImport", "[Resource Compiler]", "ResourceCompilerType", "ResourceCompilerPath",
      "ResourceCompilerOptions", "[RIDL]", "CompileRIDL", "RIDLOutputSameFolder",
  };
  for (const char* entry : entries) list << QLatin1String(entry);
}

// Replaces only the package list. The settings are read into a temporary options object with just
// the packages group requested, and the list is copied over after a successful load. On each
// earlier return the present list stays unchanged.
void TCustomDelphiCompilerAction::ReloadPackageList() {
  QString project, settings, config;
  if (!TryExpandExpression(QStringLiteral("Projectfile"), m_projectFile, true, project) ||
      !TryExpandExpression(QStringLiteral("Settingsfile"), m_settingsFile, true, settings) ||
      !TryExpandExpression(QStringLiteral("ConfigName"), m_configName, true, config))
    return;
  // Without a settings file of its own, the action reads from the project file.
  if (settings.isEmpty()) settings = project;
  const std::shared_ptr<IOrvDelphiSettingsLoader> loader = CreateSettingsLoader(m_version);
  if (!loader) return;  // C++ Builder keeps no settings file
  TDelphiCompilerOptions fresh;
  QString error;
  // A missing file would otherwise empty the list.
  if (!QFileInfo(settings).isFile()) {
    SendMessage(QStringLiteral("Error loading package list from projectsettings : Settings file does not exist : ") +
                    settings,
                stError);
    return;
  }
  if (!loader->LoadSettings(settings, 1u << usPackages, config, GetPlatformName(), fresh, error)) {
    SendMessage(QStringLiteral("Error loading package list from projectsettings : ") + error, stError);
    return;
  }
  m_options->SetPackages(fresh.GetPackages());
}

// Composes the name of a variable and expands it, so the compiler's path comes from the variables
// rather than from a search of the disk. For C++ Builder the number is counted from BCB3, which
// gives %BCB3DCC%, and the next enumerator gives %BCB4DCC%.
QString TCustomDelphiCompilerAction::GetCompilerExe() {
  // C++ Builder shares Delphi's prefixes but has compiler variables of its own.
  QString reference = m_version >= BCB3 && m_version <= BCB7
                          ? QStringLiteral("%BCB%1DCC").arg(int(m_version) - int(BCB3) + 3)
                          : QLatin1Char('%') + CompilerVersionToVariablePrefix(m_version);
  if (m_version >= DelphiXE2) {
    // Indexed by the TPlatform value, so the entries must stay in the order of that enumeration
    // and a new platform needs a word here. WIN64 appears twice because two platforms share one
    // compiler variable.
    static const char* const words[] = {"WIN32", "WIN64", "WIN64", "OSX32", "LINUX64", "OSX64", "OSXARM64"};
    reference += QLatin1String(words[m_platform]);
  }
  // This test relies on the Windows platforms coming first in the enumeration, up to Win64x. The
  // suffix goes after the platform word, as in WIN64_x64.
  if ((m_version == Delphi12 || m_version == Delphi13) && m_use64bitCompiler && m_platform <= Win64x)
    reference += QStringLiteral("_x64");
  return ExpandExpression(reference + QLatin1Char('%'), false).trimmed();
}

// Fills compiler with the program to start and wrapped, only for EurekaLog, with the Delphi
// compiler it stands in front of. The error text is set before each test so that every false
// return has a fitting message; it is also filled on success, so read it only after false.
// EurekaLog takes precedence when both alternatives are switched on.
bool TCustomDelphiCompilerAction::ChooseCompiler(QString& compiler, QString& wrapped, QString& error) {
  compiler = GetCompilerExe();
  error = QStringLiteral("Delphi compiler not found. Please make sure you have specified the correct Delphi compiler version");
  if (m_useEurekaLogCompiler) {
    wrapped = compiler;
    compiler = FolderOf(compiler) + QStringLiteral("ecc32.exe");
    error = QStringLiteral("EurekaLog command-line compiler not found. Please make sure you have specified the correct "
                           "Delphi compiler version and that EurekaLog is correctly installed for that version.");
  } else if (m_useFastDCCCompiler) {
    if (m_platform != Win32 && m_platform != Win64) {
      error = QStringLiteral("FastDCC only supported on Win32 & Win64 Platforms");
      return false;
    }
    compiler = FolderOf(compiler) + (m_platform == Win32 ? QStringLiteral("fastdcc32.exe") : QStringLiteral("fastdcc64.exe"));
    error = QStringLiteral("FastDCC command-line compiler not found. Please make sure you have specified the correct "
                           "Delphi compiler version and that FastDCC is correctly installed for that version.");
  }
  SendMessage(QStringLiteral("Compiler selected is : ") + compiler, stInformation);
  // A network path is taken on trust: checking an unreachable share would hang the build.
  if (compiler.startsWith(QStringLiteral("\\\\")) || IsExistingFile(compiler)) return true;
  // Only EurekaLog has other places to look: first the path reported for the highest installed
  // version, then the folders of PATH. After a failed search compiler is empty.
  if (!m_useEurekaLogCompiler) return false;
  compiler = ELCompiler(GetHighestInstalledEurekalogVersion(), CompilerToEurekaCompilerVersion(m_version), ipDelphi);
  if (IsExistingFile(compiler)) return true;
  compiler = SearchAlongPath(QStringLiteral("ecc32.exe"), GetVariableValue(QStringLiteral("PATH")).toString());
  return !compiler.isEmpty();
}

// Composes the compiler's arguments without the executable. Building all, without verbose output,
// C:\My App\a.dpr gives /B "C:\My App\a.dpr" /Q. The no-config switch is put in front of
// everything, and FastDCC's options come last.
QString TCustomDelphiCompilerAction::BuildCommandLine(const QString& projectPath, const QString& wrappedCompiler,
                                                      const QString& extra, const QString& fastDCCOptions) const {
  QString line = (m_buildAll ? QStringLiteral(" /B ") : QStringLiteral(" /M ")) + QuotedIfBlank(projectPath);
  if (m_version >= DelphiXE2 && m_options->GetNoConfig()) line.prepend(QStringLiteral(" --no-config"));
  if (!extra.isEmpty()) line += QLatin1Char(' ') + extra;
  if (!m_verboseOutput) line += QStringLiteral(" /Q");
  if (m_useEurekaLogCompiler && m_platform == Win64)
    line += QStringLiteral(" --el_compiler=\"") + wrappedCompiler + QLatin1Char('"');
  if (m_useEurekaLogCompiler && m_eurekalogVerboseLogging) line += QStringLiteral(" --el_verbose");
  if (m_useFastDCCCompiler) line += QLatin1Char(' ') + fastDCCOptions;
  return line;
}

// A make of the same project with /M whatever m_buildAll says, and without the extra options or
// the EurekaLog and FastDCC arguments.
QString TCustomDelphiCompilerAction::SecondMakeCommandLine(const QString& projectPath) const {
  return QStringLiteral(" /M ") + QuotedIfBlank(projectPath) + (m_verboseOutput ? QString() : QStringLiteral(" /Q"));
}


// Sets up a hidden process that is waited for and that stops on the action's cancel flag. The
// caller owns it and still has to attach an output callback and start it.
std::unique_ptr<IProcess> TCustomDelphiCompilerAction::NewToolProcess(const QString& executable,
                                                                      const QString& parameters,
                                                                      const QString& folder, qint64 elapsedMs) {
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(executable);
  process->SetParameters(parameters);
  process->SetHideWindow(true);
  process->SetWaitForCompletion(true);
  process->SetWorkingDirectory(folder);
  process->SetAbortEvent(CancelFlag());
  if (m_enableTimeout) {
    // The timeout covers the whole action, so a tool receives only what is left: with 10 minutes
    // allowed and 540000 ms elapsed, it gets 60000 ms. When the time is used up the limit becomes
    // 1 ms. The cap keeps long timeouts, from 35792 minutes up, within an int.
    const qint64 limit = qint64(m_timeoutLength) * 60000;
    process->SetTimeout(int(std::min<qint64>(elapsedMs < limit ? limit - elapsedMs : 1, INT_MAX)));
    process->SetTimeoutEnabled(true);
  }
  return process;
}

// Chooses the executable, parameters and title for the configured resource compiler, then leaves
// the run to RunTool. Any exception during the setup is logged and answered with false, so callers
// only need to test the result.
bool TCustomDelphiCompilerAction::CompileResource(const QString& startingDir, const QString& rcFile,
                                                  const QString& outFile, qint64 elapsedMs) {
  QString executable, parameters, title;
  try {
    const int codePage = m_versionInfo.CodePage, locale = m_versionInfo.Locale;
    switch (m_resourceCompilerType) {
      case rcBorland:
        executable = ExpandExpression(QLatin1Char('%') + CompilerVersionToVariablePrefix(m_version) +
                                          QStringLiteral("_BRCC32%"), true).trimmed();
        parameters = BorlandResourceParameters(m_version, codePage, locale, rcFile, outFile);
        title = QStringLiteral("Running Borland Resource compiler....");
        break;
      case rcMicrosoft:
        executable = ExpandExpression(m_resourceCompilerPath, false);
        parameters = MicrosoftResourceParameters(m_resourceCompilerOptions, codePage, locale, rcFile, outFile);
        title = QStringLiteral("Running Microsoft Resource compiler....");
        break;
      case rcOther:
        executable = ExpandExpression(m_resourceCompilerPath, false);
        parameters = ResourceTemplateParameters(m_resourceCompilerOptions, rcFile, outFile, false);
        title = QStringLiteral("Running Custom Resource compiler [") + executable + QStringLiteral("]....");
        break;
    }
    // Expanded once the line is complete, so variables in the option template and in the file
    // names are resolved together.
    parameters = ExpandExpression(parameters, true);
  } catch (...) {
    SendMessage(QStringLiteral("Error setting up Resource compiler"), stError);
    SendMessage(DelphiExceptionText(), stError);
    return false;
  }
  if (executable.trimmed().isEmpty()) {
    SendMessage(QStringLiteral("Resource Compiler exe not found!"), stError);
    return false;
  }
  return RunTool(executable, parameters, startingDir, elapsedMs, title, true,
                 {QStringLiteral("Resource Compiled OK."), QStringLiteral("Resource Compile Failed."),
                  QStringLiteral("Error running Resource Compiler : ")});
}

// Runs one external tool inside its own message group and answers whether it ended with exit code
// zero. Nothing is thrown to the caller: exceptions are logged with the tool's own error text and
// become false. The three texts cover success, a nonzero exit code and a tool that could not be
// run.
bool TCustomDelphiCompilerAction::RunTool(const QString& executable, const QString& parameters,
                                          const QString& folder, qint64 elapsedMs, const QString& group,
                                          bool logParameters, const TToolTexts& texts) {
  // The tools' lines count with the compiler's: ErrorCount and the metrics are their sum.
  TDelphiOutputCallback callback(*this, m_output);
  try {
    // Thrown inside the outer try so that a missing path is reported like any other start failure.
    // It comes before the message group is opened, so there is no group to close.
    if (executable.isEmpty()) throw std::runtime_error("no executable");
    std::unique_ptr<IProcess> process = NewToolProcess(executable, parameters, folder, elapsedMs);
    process->SetOutputCallback(&callback);
    StartMessageGroup(group);
    if (logParameters) SendMessage(parameters, stInformation);
    quint32 exitCode = 0;
    try {
      exitCode = process->ExecuteProcess();
    } catch (...) {
      // Closes the group before passing the exception on, so the error logged by the outer handler
      // does not land inside it and the groups stay balanced.
      EndMessageGroup();
      throw;
    }
    EndMessageGroup();
    if (m_enableTimeout && process->ProcessTimedOut())
      SendMessage(QStringLiteral("Action timed out after %1 minutes.").arg(m_timeoutLength), stError);
    if (exitCode != 0) {
      SendMessage(texts.failed, stError);
      return false;
    }
    SendMessage(texts.ok, stSuccess);
    return true;
  } catch (...) {
    SendMessage(texts.error + executable + QStringLiteral("\r\n") + DelphiExceptionText(), stError);
    return false;
  }
}

// Writes the project's resource lines to a script beside the settings file and compiles it. A
// settings file that does not exist and a project without resources both count as success. The
// inner block closes the message group before CompileResource opens another one.
bool TCustomDelphiCompilerAction::DoCompileProjectResources(const QString& startingDir, const QString& settingsFile,
                                                            qint64 elapsedMs) {
  if (!QFileInfo(settingsFile).isFile()) return true;
  const std::shared_ptr<IOrvDelphiProjectResourcesLoader> loader = CreateProjectResourceLoader(m_version);
  QString script, output;
  {
    StartMessageGroup(QStringLiteral("Generating Project Resources"));
    // Ends the message group on every way out of the block, including the early returns and
    // exceptions.
    struct TGroupEnd {
      TOrvAction& action;
      ~TGroupEnd() { action.EndMessageGroup(); }
    } groupEnd{*this};
    SendMessage(QStringLiteral("Loding resources from file : ") + settingsFile, stInformation);
    QStringList lines;
    QString error;
    // The loader's false is a failure only when it comes with an error text. False with an empty
    // text falls through to the test for lines.
    if (!loader->GetProjectResources(settingsFile, lines, error) && !error.isEmpty()) {
      SendMessage(QStringLiteral("Error loading RCItem from settings file : ") + settingsFile + QStringLiteral("\r\n") +
                      error,
                  stError);
      return false;
    }
    if (!lines.isEmpty()) {
      SendMessage(QStringLiteral("Found [%1] Project resources.").arg(lines.size()), stInformation);
      const QFileInfo settings(settingsFile);
      // Only the last extension is removed: for C:/p/My.App.dproj the script is
      // C:/p/My.AppResource.rc and the output C:/p/My.App.dres.
      const QString base = settings.path() + QLatin1Char('/') + settings.completeBaseName();
      script = base + QStringLiteral("Resource.rc");
      output = base + QStringLiteral(".dres");
      SendMessage(QStringLiteral("Generating Project resources file : ") + script, stInformation);
      QFile file(script);
      if (file.exists() && !file.remove()) {
        SendMessage(QStringLiteral("Error replacing project resources file : ") + file.errorString(), stError);
        return false;
      }
      QByteArray bytes;
      // The lines are encoded in the version info's code page, the same one that CompileResource
      // gives to the Borland and Microsoft compilers; the two must agree for non-ASCII text to
      // survive.
      for (const QString& line : lines) bytes += EncodeInCodePage(line, m_versionInfo.CodePage) + "\r\n";
      // A short write counts as a failure too. The file is closed when it goes out of scope at the
      // end of this block, which flushes it, so the compile step has to stay after the block.
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        SendMessage(QStringLiteral("Error replacing project resources file : ") + file.errorString(), stError);
        return false;
      }
    }
  }
  if (script.isEmpty()) return true;
  SendMessage(QStringLiteral("Compiling project resources file : ") + script, stInformation);
  return CompileResource(startingDir, script, output, elapsedMs);
}

// Generates a type library from the RIDL file named in the project settings. A missing settings
// file, or a project that names no RIDL file, is success because there is nothing to do.
bool TCustomDelphiCompilerAction::DoTypeLibGen(const QString& startingDir, const QString& settingsFile,
                                               qint64 elapsedMs) {
  if (!QFileInfo(settingsFile).isFile()) return true;
  QString ridl, error;
  if (!CreateRIDLLocator(m_version)->GetRIDLFileName(settingsFile, ridl, error)) {
    if (error.isEmpty()) return true;  // the project names no RIDL file
    SendMessage(QStringLiteral("Error loading RIDL filename from settings file : ") + settingsFile +
                    QStringLiteral("\r\n") + error,
                stError);
    return false;
  }
  if (ridl.trimmed().isEmpty()) return true;
  QString executable;
  try {
    const QString root = ExpandExpression(QLatin1Char('%') + CompilerVersionToVariablePrefix(m_version) +
                                              QStringLiteral("DIR%"), true).trimmed();
    if (!root.isEmpty()) executable = root + QStringLiteral("/bin/gentlb.exe");
  } catch (...) {
  }
  // The run is not ended here: RunTool gets the empty path, logs its own error and returns false.
  if (executable.isEmpty())
    SendMessage(QStringLiteral("Error detecting path to typlib generator gentlb.exe"), stError);
  // The project file may hold either separator, so the name is split by hand.
  const QString folder = FolderOf(ridl);
  QString name = ridl.mid(folder.size());
  if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0) name.truncate(dot);
  name += QStringLiteral(".tlb");
  QString parameters = m_genTLBOptions.trimmed();
  if (parameters.isEmpty()) parameters = QStringLiteral("-P");
  parameters += QStringLiteral(" -T") + (m_ridlOutputSameFolder ? folder + name : name);
  if (m_platform == Win64) parameters += QStringLiteral(" -E64");
  parameters += QStringLiteral(" -D\"") + startingDir + QStringLiteral("\" ") + ridl;
  return RunTool(executable, parameters, startingDir, elapsedMs, QStringLiteral("Running TypeLib Generator...."), false,
                 {QStringLiteral("Type Library Generated OK."), QStringLiteral("Type Library Generation Failed."),
                  QStringLiteral("Error running TypeLib Generator : ")});
}

// Each execution gets a fresh run object, so no build state carries over to the next one. It is a
// local on purpose: its destruction triggers the folder restore before control returns to the
// host, even when a step throws.
bool TCustomDelphiCompilerAction::Execute() {
  TDelphiBuildRun run(*this);
  return run.Execute();
}
