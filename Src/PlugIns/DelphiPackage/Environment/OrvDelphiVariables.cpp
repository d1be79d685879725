/*
 * Finds the installed Delphi generations and publishes their paths twice: as system variables of
 * the host and as per-generation "$(Name)" lines. InitSystemVariables runs ProbeGeneration for
 * each candidate, which reads the install folder from the machine root and then lets each step add
 * variables, later steps overwriting earlier values of the same name. The lines live in one global
 * map behind a mutex that the TDelphiVariables methods share. Nothing here clears the map before a
 * probe, so lines from an earlier load stay until Clear is called.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"

#include "Core/Base/OrvVariables.h"
#include "Core/Platform/OrvDocumentFolders.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/OrvVariableNameSpace.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiUtils.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <stdexcept>

namespace {

struct TLine {
  QString name;
  QString value;
};

// Not recursive: code that holds it must not call another TDelphiVariables method, or the thread
// blocks on itself.
QMutex g_mutex;
// Keyed by the compiler version. The lines are a list and not a map because ExpandVariables
// depends on the order in which they were set.
std::map<int, QList<TLine>> g_variables;  // guarded by g_mutex

// Takes no lock itself; callers passing a list from g_variables must already hold g_mutex. Returns
// -1 when the name is absent.
qsizetype IndexOf(const QList<TLine>& lines, const QString& name) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// One generation being probed: what it is and where it is installed.
struct TProbe {
  TCompilerVersion version;
  // Starts the names of the generation's system variables, as in prefix + "DIR".
  QString prefix;   // P
  QString display;  // D
  // Used as the folder name below the documents folders and as the key name below BDS.
  QString bds;      // B
  QString root;     // R, without a trailing separator
};

void AddSystem(IPackageLoadContext& context, const QString& name, const QString& value, const QString& description) {
  context.AddSystemVariable(name, value, description);
}

// The version tests compare enum values, so they rely on TCompilerVersion being declared in
// release order. A new compiler needs its own threshold here. The files are not checked for
// existence, so a variable may name a compiler that was left out of the installation.
void DefineSystemVariables(IPackageLoadContext& context, const TProbe& p) {
  const QString bin = p.root + QStringLiteral("/bin/");
  const auto compiler = [&](const char* what) {
    return QStringLiteral("The path to the ") + p.display + QLatin1String(what);
  };
  const TCompilerVersion v = p.version;
  // RegisterInstallationVariables stores references to this variable, so its name must stay the
  // prefix followed by "DIR".
  AddSystem(context, p.prefix + QStringLiteral("DIR"), p.root,
            QStringLiteral("The directory where ") + p.display + QStringLiteral(" is installed"));
  AddSystem(context, p.prefix, bin + QStringLiteral("dcc32.exe"), compiler(" command line compiler"));
  AddSystem(context, p.prefix + QStringLiteral("WIN32"), bin + QStringLiteral("dcc32.exe"),
            compiler(" Win32 command line compiler"));
  // The resource compiler changes twice: Delphi2009 still gets brcc32.exe, DelphiXE gets rc.exe,
  // and DelphiXE2 and later get cgrc.exe.
  const QString resourceCompiler = v <= Delphi2009 ? QStringLiteral("brcc32.exe")
                                   : v <= DelphiXE ? QStringLiteral("rc.exe")
                                                   : QStringLiteral("cgrc.exe");
  AddSystem(context, p.prefix + QStringLiteral("_BRCC32"), bin + resourceCompiler, compiler(" Resource compiler"));
  if (v >= DelphiXE2) {
    AddSystem(context, p.prefix + QStringLiteral("WIN64"), bin + QStringLiteral("dcc64.exe"),
              compiler(" Win64 command line compiler"));
    AddSystem(context, p.prefix + QStringLiteral("OSX32"), bin + QStringLiteral("dccosx.exe"),
              compiler(" OSX32 command line compiler"));
  }
  if (v >= Delphi10Tokyo)
    AddSystem(context, p.prefix + QStringLiteral("LINUX64"), bin + QStringLiteral("dcclinux64.exe"),
              compiler(" LINUX64 command line compiler"));
  if (v >= Delphi10_3) {
    AddSystem(context, p.prefix + QStringLiteral("OSX64"), bin + QStringLiteral("dccosx64.exe"),
              compiler(" OSX64 command line compiler"));
    AddSystem(context, p.prefix + QStringLiteral("OSXARM64"), bin + QStringLiteral("dccosxarm64.exe"),
              compiler(" OSX ARM 64 command line compiler"));
  }
  // These stand beside the variables for the bin folder: the "_x64" suffix keeps the names apart,
  // so actions can pick either binary for the same target.
  if (v >= Delphi12) {
    const QString bin64 = p.root + QStringLiteral("/bin64/");
    AddSystem(context, p.prefix + QStringLiteral("WIN32_x64"), bin64 + QStringLiteral("dcc32.exe"),
              compiler(" Win32 command line compiler (x64 binary)"));
    AddSystem(context, p.prefix + QStringLiteral("WIN64_x64"), bin64 + QStringLiteral("dcc64.exe"),
              compiler(" Win64 command line compiler(x64 binary)"));
  }
}

// The variables that follow from the installation, in their fixed order.
void RegisterInstallationVariables(const TProbe& p, TDelphiRegistry& registry) {
  const TCompilerVersion v = p.version;
  const auto set = [v](const char* name, const QString& value) {
    TDelphiVariables::RegisterOrSetVariable(v, QLatin1String(name), value);
  };
  // Stored unexpanded: the host expands the reference when an action reads it.
  const QString dir = QLatin1Char('%') + p.prefix + QStringLiteral("DIR%");
  const QString documents = TOrvDocumentFolders::UserPath();
  const QString common = TOrvDocumentFolders::CommonPath();
  // The folder below the documents changes its name with DelphiXE6. The defaults in OrvDelphiUtils
  // use the newer name alone, which fits the thresholds under which they are called below.
  const QString studio = v >= DelphiXE6 ? QStringLiteral("Embarcadero/Studio/") : QStringLiteral("Rad Studio/");
  set("DELPHI", dir);
  // Holds the real folder, unlike DELPHI, which holds the %...DIR% reference.
  if (v >= Delphi2005) set("BDS", p.root);
  if (v >= DelphiXE) {
    set("BCB", dir);
    set("BDSLIB", dir + QStringLiteral("/lib"));
    set("BDSBIN", dir + QStringLiteral("/bin"));
    set("BDSINCLUDE", dir + QStringLiteral("/include"));
  }
  // Within this range DelphiXE7 alone gets boost_1_55; DelphiXE to DelphiXE6 get boost_1_39.
  if (v >= DelphiXE && v <= DelphiXE7)
    set("CG_BOOST_ROOOT", dir + (v == DelphiXE7 ? QStringLiteral("/include/boost_1_55")
                                                : QStringLiteral("/include/boost_1_39")));
  if (v >= DelphiXE2) {
    set("TarvelCompiler", CompilerVersionToTarvelString(v));
    set("TarvelCache", QStringLiteral("$(APPDATA)/.tarvel/packages"));
    set("Tarvel", QStringLiteral("$(TarvelCache)/$(TarvelCompiler)/$(Platform)"));
    set("TarvelSearch", QString());
  }
  if (v >= DelphiXE6) set("BDSPLATFORMSDKSDIR", GetPlatformSDKsDIR(v, registry));
  // The user and common folders end in the BDS version, while the projects folder is shared by the
  // generations that use the same studio folder.
  if (v >= Delphi2005) {
    set("BDSUSERDIR", documents + studio + p.bds);
    set("BDSPROJECTSDIR", documents + studio + QStringLiteral("Projects"));
    set("BDSCOMMONDIR", common + studio + p.bds);
  }
  if (v >= DelphiXE8) set("BDSCatalogRepository", GetCatalogRepositoryPath(v, registry));
  if (v >= Delphi10Tokyo) set("BDSCatalogRepositoryAllUsers", GetCatalogRepositoryAllUsersPath(v, registry));
  // Registered empty so that the name is defined even without a translated library;
  // ReadTranslatedLibrary later replaces the value in place.
  if (v >= Delphi2005) set("LANGDIR", QString());
  if (v >= Delphi12) set("CC_SUFFIX", QString());
}

// Runs after RegisterInstallationVariables, so a variable the user set in the IDE wins over the
// installation's value of the same name, but keeps that line's place in the list.
void ImportEnvironmentVariables(IPackageLoadContext& context, const TProbe& p, TDelphiRegistry& registry) {
  const QString key = CompilerVersionRegistryKey(p.version) + QStringLiteral("\\Environment Variables");
  for (const QString& name : registry.UserValueNames(key)) {
    // An empty name is the key's default value. Path is skipped in any letter case, so the IDE's
    // entry does not become a variable of the host.
    if (name.isEmpty() || name.compare(QLatin1String("Path"), Qt::CaseInsensitive) == 0) continue;
    // A value that is neither rdString nor rdExpandString throws here and ends the whole probe,
    // not just this entry.
    const QString text = registry.UserString(key, name).value_or(QString());
    AddSystem(context, name, text, p.display + QStringLiteral(" Environment variable: ") + name);
    TDelphiVariables::RegisterOrSetVariable(p.version, name, text);
  }
}

void ReadTranslatedLibrary(IPackageLoadContext& context, const TProbe& p, TDelphiRegistry& registry) {
  // Guards a precondition: ProbeGeneration checks the same bound before calling, so this throws
  // only for a new caller that does not.
  if (p.version < Delphi2010) throw std::out_of_range("Invalid compiler version for GetRTLLanguage");
  const QString key = CompilerVersionRegistryKey(p.version) + QStringLiteral("\\MUI");
  const QString folder = registry.UserString(key, QStringLiteral("Translated Library Directory")).value_or(QString());
  if (folder.isEmpty()) return;
  AddSystem(context, QStringLiteral("LANGDIR"), folder, p.display + QStringLiteral(" RTL Language"));
  TDelphiVariables::RegisterOrSetVariable(p.version, QStringLiteral("LANGDIR"), folder);
}

// Each non-empty value becomes "SDK_" plus its name. GeneratePlatformSDKOptions relies on this
// when it looks up "SDK_Default_" plus the platform name for a project that names no SDK.
void AddPlatformSDKDefaults(const TProbe& p, TDelphiRegistry& registry) {
  if (p.version < DelphiXE5) throw std::out_of_range("Invalid compiler version for AddPlatformSDKDefaults");
  const QString key = QStringLiteral("Software\\Embarcadero\\BDS\\") + p.bds + QStringLiteral("\\PlatformSDKs");
  for (const QString& name : registry.UserValueNames(key)) {
    const QString text = registry.UserString(key, name).value_or(QString());
    if (!text.isEmpty()) TDelphiVariables::RegisterOrSetVariable(p.version, QStringLiteral("SDK_") + name, text);
  }
}

// A generation counts as installed only when its machine key exists and holds a non-empty RootDir;
// otherwise it gets no variables at all. The order of the steps matters, because the later ones
// override what RegisterInstallationVariables set.
void ProbeGeneration(IPackageLoadContext& context, TCompilerVersion version, TDelphiRegistry& registry) {
  const QString key = CompilerVersionRegistryKey(version);
  if (key.isEmpty() || !registry.MachineKeyExists(key)) return;
  QString root = registry.MachineString(key, QStringLiteral("RootDir")).value_or(QString());
  if (root.isEmpty()) return;
  // Removes one trailing separator, since paths are built by appending "/bin/" and the like:
  // "C:\Studio\" becomes "C:\Studio".
  if (root.endsWith(QLatin1Char('\\')) || root.endsWith(QLatin1Char('/'))) root.chop(1);
  const TProbe p{version, CompilerVersionToVariablePrefix(version), CompilerVersionDisplayName(version),
                 CompilerVersionToBDSVersionString(version), root};
  DefineSystemVariables(context, p);
  RegisterInstallationVariables(p, registry);
  // Indexed by the version's enum value, so the table needs an entry for every generation probed.
  if (StartupEnvVarFlags[size_t(version)]) ImportEnvironmentVariables(context, p, registry);
  if (version >= Delphi2010) ReadTranslatedLibrary(context, p, registry);
  if (version >= DelphiXE5) AddPlatformSDKDefaults(p, registry);
}

}  // namespace

// Creates the generation's list on first use. Replacing a line also takes over the new spelling of
// its name.
void TDelphiVariables::RegisterOrSetVariable(TCompilerVersion version, const QString& name, const QString& value) {
  QMutexLocker lock(&g_mutex);
  QList<TLine>& lines = g_variables[version];
  const qsizetype at = IndexOf(lines, name);
  if (at >= 0)
    lines[at] = {name, value};
  else
    lines.append({name, value});
}

bool TDelphiVariables::IsVariableDefined(TCompilerVersion version, const QString& name) {
  QMutexLocker lock(&g_mutex);
  // Uses find and not operator[], so that a query does not create an empty list for an unknown
  // generation.
  const auto it = g_variables.find(version);
  return it != g_variables.end() && IndexOf(it->second, name) >= 0;
}

// An unknown name and a variable set to an empty text both come back empty; IsVariableDefined
// tells them apart.
QString TDelphiVariables::GetVariable(TCompilerVersion version, const QString& name) {
  QMutexLocker lock(&g_mutex);
  const auto it = g_variables.find(version);
  if (it == g_variables.end()) return QString();
  const qsizetype at = IndexOf(it->second, name);
  return at < 0 ? QString() : it->second[at].value;
}

QString TDelphiVariables::ExpandVariables(TCompilerVersion version, const QString& value) {
  QMutexLocker lock(&g_mutex);
  const auto it = g_variables.find(version);
  if (it == g_variables.end()) return value;
  QString text = value;
  // With the lines as RegisterInstallationVariables sets them, "$(Tarvel)" becomes
  // "$(TarvelCache)/$(TarvelCompiler)/$(Platform)" and stays so, because the lines for TarvelCache
  // and TarvelCompiler come earlier and have been passed.
  for (const TLine& line : it->second)
    text.replace(QStringLiteral("$(") + line.name + QLatin1Char(')'), line.value, Qt::CaseInsensitive);
  return text;
}

// Returns a copy, so the caller can walk it without the lock.
QStringList TDelphiVariables::Lines(TCompilerVersion version) {
  QMutexLocker lock(&g_mutex);
  QStringList out;
  const auto it = g_variables.find(version);
  if (it != g_variables.end())
    for (const TLine& line : it->second) out << line.name + QLatin1Char('=') + line.value;
  return out;
}

// Appends to the list without clearing it. When both flags are set, asTyped wins.
void TDelphiVariables::CollectVariableNames(TCompilerVersion version, QStringList& list, bool asTyped,
                                            bool described) {
  QMutexLocker lock(&g_mutex);
  const auto it = g_variables.find(version);
  if (it == g_variables.end()) return;
  for (const TLine& line : it->second)
    list << (asTyped     ? line.name + QStringLiteral("=btString")
             : described ? line.name + QStringLiteral("=Rad Studio Environment Variable")
                         : line.name);
}

// SetVariable runs with g_mutex held, so it must not lead back into TDelphiVariables.
void TDelphiVariables::UpdateVariableNameSpace(TCompilerVersion version, TOrvVariableNameSpace& nameSpace) {
  QMutexLocker lock(&g_mutex);
  const auto it = g_variables.find(version);
  if (it == g_variables.end()) return;
  for (const TLine& line : it->second) nameSpace.SetVariable(line.name, line.value, QStringLiteral("Delphi"));
}

void TDelphiVariables::Clear() {
  QMutexLocker lock(&g_mutex);
  g_variables.clear();
}

void InitSystemVariables(IPackageLoadContext& context, TDelphiRegistry& registry, IOrvOptionsStore* options) {
  // These are probed before GetSomeOptions runs, so they see the import flags as they stood before
  // this call.
  for (TCompilerVersion v : {Delphi3, Delphi4, Delphi5}) ProbeGeneration(context, v, registry);
  // Read again here, so a change made since the options were first read counts from Delphi 6 on.
  GetSomeOptions(options);
  // The test passes over enum values that lie between Delphi7 and Delphi2005.
  for (int v = Delphi6; v <= Delphi13; ++v)
    if (v == Delphi6 || v == Delphi7 || v >= Delphi2005) ProbeGeneration(context, TCompilerVersion(v), registry);
}

void InitSystemVariables(IPackageLoadContext& context) {
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  InitSystemVariables(context, registry, context.Services().Find<IOrvOptionsStore>());
}
