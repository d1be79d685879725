/*
 * Runs one Delphi compile from project file to exit code, as a chain of steps that stops at the
 * first one returning false. The early steps expand paths and collect settings and version
 * numbers; later ones build resources, write the compiler's configuration file and start the
 * compiler. Results are kept in members for the steps that follow, so the order in Execute
 * matters. Script events can change values or skip work along the way, and a restore object puts
 * the project folder back when the run object is destroyed.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiBuildRun.h"

#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCFGWriter.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompilerOutput.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiPackageSource.h"
#include "PlugIns/DelphiPackage/Resources/OrvDelphiResourceCompilers.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiVersionInfo.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

// Rethrows the exception being handled to find its type and text. It may be called from inside a
// catch block only: with no current exception, the bare throw ends the program.
QString DelphiExceptionText() {
  try {
    throw;
  } catch (const EFailAction& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

namespace {

// A set's numbers are Major.Minor.Build.Revision; the third and fourth are this
// container's release and build. A set may also carry version keys by name.
// Numbers that do not read as integers leave the container's own.
void LoadFromPropertySet(TVersionInfoContainer& info, const TOrvPropertySet& set) {
  // The names shift by one for the last two numbers: a set holding 3, 1, 4 and 159 gives
  // ReleaseVersion 4 and BuildVersion 159.
  const std::pair<const char*, int*> numbers[] = {{"MajorVersion", &info.MajorVersion},
                                                  {"MinorVersion", &info.MinorVersion},
                                                  {"BuildVersion", &info.ReleaseVersion},
                                                  {"RevisionVersion", &info.BuildVersion}};
  for (const auto& [name, target] : numbers) {
    bool ok = false;
    const int value = set.Property(QLatin1String(name)).trimmed().toInt(&ok);
    if (ok) *target = value;
  }
  for (const QString& name : set.PropertyNames()) {
    const QString prefix = name + QLatin1Char('=');
    // Just keys the container already has are updated; a property without a matching key is
    // ignored. The comparison ignores case, and the key keeps the container's spelling.
    for (const QString& line : info.VersionInfoKeys) {
      if (line.startsWith(prefix, Qt::CaseInsensitive)) {
        info.SetKeyValue(line.left(name.size()), set.Property(name));
        // Leaving at once matters, since SetKeyValue may change the list being walked.
        break;
      }
    }
  }
}

// Swaps the last extension for another in the same folder: "/p/My.App.dpr" with ".cfg" gives
// "/p/My.App.cfg", and an empty extension gives the bare base path.
QString Sibling(const QString& file, const char* extension) {
  const QFileInfo info(file);
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(extension);
}

}  // namespace

// Undoes the changes to the project folder when the run ends, also after a failure or an
// exception. The generated configuration file goes, the user's own comes back, and the package
// source gets its earlier text again.
TDelphiBuildRun::TProjectFolderRestore::~TProjectFolderRestore() {
  if (!armed) return;
  const QString used = Sibling(cfgFile, ".used");
  // An old .used file is removed even when no new one is wanted, and QFile::copy would refuse to
  // overwrite it.
  if (QFile::exists(used)) QFile::remove(used);
  if (keepCFG && QFile::exists(cfgFile)) QFile::copy(cfgFile, used);
  // The generated file must go first, because QFile::rename does not replace an existing file.
  QFile::remove(cfgFile);
  // The saved permissions are put back just when the old file really returned to its name.
  if (hadOldCfg && QFile::rename(Sibling(cfgFile, ".cfb"), cfgFile)) QFile::setPermissions(cfgFile, oldPermissions);
  if (!packageFile.isEmpty() && QFile::exists(packageFile + QStringLiteral(".bak"))) {
    // The source as compiled is kept as .modified. The backup moves back only if that rename
    // worked, since the name would otherwise still be taken.
    const QString modified = packageFile + QStringLiteral(".modified");
    if (QFile::exists(modified)) QFile::remove(modified);
    if (QFile::rename(packageFile, modified)) QFile::rename(packageFile + QStringLiteral(".bak"), packageFile);
  }
}

TDelphiBuildRun::TDelphiBuildRun(TCustomDelphiCompilerAction& action) : m_action(action) {}

std::function<QString(const QString&)> TDelphiBuildRun::Expander() {
  // The function holds this object's address, so it must not be used after the run is gone.
  // Expansion is strict here.
  return [this](const QString& text) { return m_action.ExpandExpression(text, true); };
}

bool TDelphiBuildRun::Execute() {
  TCustomDelphiCompilerAction& a = m_action;
  a.m_output.Reset();
  a.m_output.allowImplicitImport = a.m_allowImplicitImport;
  a.SetActionState(0);
  m_started.start();
  // A working copy, because the OnAfterCompileResource script may change it for this run without
  // touching the action's own setting.
  m_updateDof = a.m_updateDofFile;
  a.SendProgress(QStringLiteral("Preparing project files..."), 5);
  // The order is fixed by what the steps pass on: the project path gives the settings file, and
  // the settings file is what the loaders read.
  if (!PrepareProjectFiles() || !ExpandFolders() || !CheckOutputFolders() || !LoadProjectSettings()) return false;
  // This step returns nothing, so trouble with these settings is reported but does not stop the
  // build.
  LoadTarvelSettings();
  // The version numbers come from the project, then the property set, then the script, each step
  // overwriting the one before; the resource script is made after all three.
  if (!LoadVersionNumbers() || !SelectCompiler() || !LoadPropertySetVersion() || !RunVersionNumbersScript() ||
      !BuildResourceScript() || !BuildProjectResources())
    return false;
  // From here on the project folder is put back whatever happens.
  m_restore.armed = true;
  if (!WriteConfigurationFile() || !UpdatePackageSource()) return false;
  return Compile();
}

bool TDelphiBuildRun::PrepareProjectFiles() {
  TCustomDelphiCompilerAction& a = m_action;
  try {
    m_project = QDir::cleanPath(a.ExpandExpression(a.m_projectFile, true));
  } catch (...) {
    a.SendMessage(QStringLiteral("Error in Project File property : ") + DelphiExceptionText(), stError);
    return false;
  }
  // cleanPath turns a path such as "./" into ".", so both forms of a blank name are caught here.
  if (m_project.isEmpty() || m_project == QStringLiteral(".")) {
    a.SendMessage(QStringLiteral("No Project File Specified"), stError);
    return false;
  }
  // The extension keeps its case for the message; the check uses the lower-case copy, so "App.DPR"
  // is accepted. A name without a suffix yields "." and is refused.
  m_extension = QLatin1Char('.') + QFileInfo(m_project).suffix();
  const QString lower = m_extension.toLower();
  if (lower != QStringLiteral(".dpr") && lower != QStringLiteral(".dpk") && lower != QStringLiteral(".pas")) {
    a.SendMessage(QStringLiteral("Invalid file extension: ") + m_extension, stError);
    a.SendMessage(QStringLiteral("The Delphi compiler requires either .dpr, .dpk or .pas files"), stError);
    return false;
  }
  m_projectBase = Sibling(m_project, "");
  if (a.m_settingsFile.isEmpty()) {
    // With no settings file given, the name follows the compiler generation: "/p/App.dpr" leads to
    // "/p/App.bdsproj" for 2005 and 2006, to "/p/App.dproj" from 2007 on, and to "/p/App.dof"
    // before.
    if (a.m_version == Delphi2005 || a.m_version == Delphi2006) m_settingsFile = m_projectBase + QStringLiteral(".bdsproj");
    else if (a.m_version >= Delphi2007) m_settingsFile = m_projectBase + QStringLiteral(".dproj");
    else m_settingsFile = m_projectBase + QStringLiteral(".dof");
  } else {
    try {
      m_settingsFile = QDir::cleanPath(a.ExpandExpression(a.m_settingsFile, true));
    } catch (...) {
      a.SendMessage(QStringLiteral("Error in Project File property : ") + DelphiExceptionText(), stError);
      return false;
    }
  }
  m_configName = a.m_configName;
  // Older generations keep the configuration name as typed, without expansion.
  if (a.m_version >= Delphi2007) {
    if (!a.TryExpandExpression(QStringLiteral("ConfigName"), a.m_configName, true, m_configName)) return false;
    if (m_configName.isEmpty() && TOrvUseProjectSettings(a.m_useProjectSettings) != AllProjectSettings) {
      a.SendMessage(QStringLiteral("No configuration specified, unable to load settings from project."), stError);
      return false;
    }
  }
  if (!QFileInfo(m_project).isFile()) {
    a.SendMessage(QStringLiteral("Error : Project file not found : ") + m_project, stError);
    return false;
  }
  // The mask drops bits that do not belong to a known settings group; Has and the loader work from
  // this value.
  m_groups = TOrvUseProjectSettings(a.m_useProjectSettings) & AllProjectSettings;
  return true;
}

bool TDelphiBuildRun::ExpandFolders() {
  TCustomDelphiCompilerAction& a = m_action;
  // Each property has its own try block so that the message can name the one that failed.
  try {
    m_extra = a.ExpandExpression(a.m_extraCommandline, true);
  } catch (...) {
    a.SendMessage(QStringLiteral("Error in ExtraCommandline property : ") + DelphiExceptionText(), stError);
    return false;
  }
  try {
    m_startingDir = a.ExpandExpression(a.m_startingDir, true);
  } catch (...) {
    a.SendMessage(QStringLiteral("Error in StartingDir property : ") + DelphiExceptionText(), stError);
    return false;
  }
  // An empty starting folder means the project's own folder, as an absolute path.
  if (m_startingDir.isEmpty()) m_startingDir = QFileInfo(m_project).absolutePath();
  return true;
}

bool TDelphiBuildRun::CheckOutputFolders() {
  TCustomDelphiCompilerAction& a = m_action;
  try {
    const std::pair<QString, const char*> folders[] = {
        {a.m_options->GetOutputDir(), "Error: Output directory variable is blank [%1]."},
        {a.m_options->GetUnitOutputDir(), "Error: Unit output directory variable is blank [%1]."},
        {a.m_options->GetBPLOutputDir(), "Error: Bpl output directory variable is blank [%1]."},
        {a.m_options->GetDCPOutputDir(), "Error: Dcp output directory variable is blank [%1]."},
    };
    for (const auto& [value, message] : folders) {
      // A folder left blank is fine. One that was filled in but expands to nothing is an error, as
      // with a variable that has no value.
      if (!value.isEmpty() && a.ExpandExpression(value, true).isEmpty()) {
        a.SendMessage(QString::fromLatin1(message).arg(value), stError);
        return false;
      }
    }
  } catch (...) {
    a.SendMessage(QStringLiteral("Error in output directories : ") + DelphiExceptionText(), stError);
    return false;
  }
  return true;
}

// C++ Builder generations have neither loader nor filer: their steps are skipped.
bool TDelphiBuildRun::LoadProjectSettings() {
  TCustomDelphiCompilerAction& a = m_action;
  // Without a selected group the options stay as set in the action.
  if (m_groups == 0) return true;
  const std::shared_ptr<IOrvDelphiSettingsLoader> loader = CreateSettingsLoader(a.m_version);
  if (!loader) return true;
  QString error;
  if (!loader->LoadSettings(m_settingsFile, m_groups, m_configName, a.GetPlatformName(), *a.m_options, error)) {
    a.SendMessage(QStringLiteral("Error loading settings from project : ") + error, stError);
    return false;
  }
  // These switches belong to the directories group and are set after the load, so they hold
  // whatever the loader stored.
  if (Has(usDirectories)) {
    a.m_options->SetAlwaysUseDOFSearchPath(true);
    a.m_options->SetAlwaysUseDelphiLibraryPath(true);
    a.m_options->SetAlwaysUseConditionalsFromDOF(true);
  }
  return true;
}

// Turns the project's Tarvel entries into variables for this compiler version. A load that fails
// with a text is reported, while one that fails without a text counts as having no such settings.
void TDelphiBuildRun::LoadTarvelSettings() {
  TCustomDelphiCompilerAction& a = m_action;
  const std::shared_ptr<IOrvDelphiSettingsLoader> loader = CreateSettingsLoader(a.m_version);
  if (!loader) return;
  QStringList entries;
  QString error;
  if (loader->LoadTarvelSettings(m_settingsFile, a.GetPlatformName(), entries, error)) {
    for (const QString& entry : entries) {
      const qsizetype eq = entry.indexOf(QLatin1Char('='));
      // The split is at the first equals sign, so "A=b=c" sets A to "b=c". An entry without a
      // sign, or with nothing before it, is skipped.
      if (eq > 0) TDelphiVariables::RegisterOrSetVariable(a.m_version, entry.left(eq), entry.mid(eq + 1));
    }
  } else if (!error.isEmpty()) {
    a.SendMessage(QStringLiteral("Error loading Tarvel settings from project : ") + error, stError);
  } else {
    // The variable is blanked so that a value from an earlier project does not stay in force.
    TDelphiVariables::RegisterOrSetVariable(a.m_version, QStringLiteral("TarvelSearch"), QString());
  }
  // Runs after success and failure alike, so later expansions see the variables as they are now.
  a.UpdateVariableNameSpace();
}

bool TDelphiBuildRun::LoadVersionNumbers() {
  TCustomDelphiCompilerAction& a = m_action;
  // The project's numbers are read if the action asks for them or if the version group is among
  // the loaded settings.
  if (!a.m_useVersionFromDOF && !Has(usVersionInfo)) return true;
  const auto filer = CreateVersionInfoFiler(a.m_version, a.GetPlatformName(), m_configName, Expander());
  if (!filer) return true;
  QString error;
  TVersionInfoContainer& info = a.m_versionInfo;
  if (!filer->LoadVersionInfo(m_settingsFile, info, !Has(usVersionInfo), error)) {
    a.SendMessage(error, stError);
    return false;
  }
  // Set after the load, so they override what the project file said about them. The CompileDate
  // key is removed to match its switched-off flag.
  info.AutoUpdateProductVersionString = false;
  info.AutoUpdateFileVersionString = true;
  info.LinkFileAndProductVersion = true;
  info.IncludeCompileDate = false;
  info.RemoveKey(QStringLiteral("CompileDate"));
  return true;
}

bool TDelphiBuildRun::SelectCompiler() {
  TCustomDelphiCompilerAction& a = m_action;
  QString notFound;
  if (!a.ChooseCompiler(m_compiler, m_wrappedCompiler, notFound)) {
    a.SendMessage(notFound, stError);
    return false;
  }
  // The FastDCC options are expanded just when that compiler is in use, so a bad expression in an
  // unused setting cannot stop the build.
  return !a.m_useFastDCCCompiler ||
         a.TryExpandExpression(QStringLiteral("FastDCCOptions"), a.m_fastDCCOptions, true, m_fastDCCOptions);
}

bool TDelphiBuildRun::LoadPropertySetVersion() {
  TCustomDelphiCompilerAction& a = m_action;
  // A property set applies when version information is included and its use is switched on, and it
  // gives way to version settings loaded from the project.
  if (!a.m_versionInfo.IncludeVerInfo || !a.m_usePropertySet || Has(usVersionInfo)) return true;
  if (a.m_versionInfoPropertySetName.isEmpty()) {
    a.SendMessage(QStringLiteral("PropertySet name is blank"), stError);
    return false;
  }
  const TOrvPropertySetList* sets = OrvPropertySetsFor(&a);
  // A missing list and a missing set end in the same message.
  const TOrvPropertySet* set = sets ? sets->Find(a.m_versionInfoPropertySetName) : nullptr;
  if (!set) {
    a.SendMessage(QStringLiteral("Unable to find property set: ") + a.m_versionInfoPropertySetName, stError);
    return false;
  }
  LoadFromPropertySet(a.m_versionInfo, *set);
  return true;
}

bool TDelphiBuildRun::RunVersionNumbersScript() {
  TCustomDelphiCompilerAction& a = m_action;
  TVersionInfoContainer& info = a.m_versionInfo;
  try {
    // The script works on this map, and its values are copied back when RunEvent returns true. An
    // entry that is no longer a number reads as 0.
    QVariantMap numbers{{QStringLiteral("MajorVersion"), info.MajorVersion},
                        {QStringLiteral("MinorVersion"), info.MinorVersion},
                        {QStringLiteral("ReleaseVersion"), info.ReleaseVersion},
                        {QStringLiteral("BuildVersion"), info.BuildVersion}};
    if (a.RunEvent(QStringLiteral("OnSetVersionNumbers"), numbers)) {
      info.MajorVersion = numbers.value(QStringLiteral("MajorVersion")).toInt();
      info.MinorVersion = numbers.value(QStringLiteral("MinorVersion")).toInt();
      info.ReleaseVersion = numbers.value(QStringLiteral("ReleaseVersion")).toInt();
      info.BuildVersion = numbers.value(QStringLiteral("BuildVersion")).toInt();
    }
  } catch (...) {
    a.SendMessage(QStringLiteral("Error during OnSetVersionNumbers event : ") + DelphiExceptionText(), stError);
    return false;
  }
  return true;
}

bool TDelphiBuildRun::BuildResourceScript() {
  TCustomDelphiCompilerAction& a = m_action;
  // A plain unit has no project resource, so this step is passed over as a success.
  if (!a.m_regenerateResource || m_extension == QStringLiteral(".pas")) return true;
  a.SendProgress(QStringLiteral("Generating Resource File..."), 10);
  TDelphiResourceScript script;
  script.iconFile = a.m_iconFile;
  script.includeManifest = a.m_includeManifest;
  script.manifestFile = a.m_manifestFile;
  script.compilerType = a.m_resourceCompilerType;
  script.customVCLStyles = a.m_options->GetCustomVCLStyles();
  // A null pointer tells the generator to leave version information out; otherwise it reads the
  // action's container, which must already hold the final numbers.
  script.versionInfo = a.m_versionInfo.IncludeVerInfo ? &a.m_versionInfo : nullptr;
  script.codePage = a.m_versionInfo.CodePage;
  script.onGenerateResourceScript = [&a](QString& fileVersion, QString& productVersion, bool& skip) {
    a.OnGenerateResourceScript(fileVersion, productVersion, skip);
  };
  QString scriptPath;
  try {
    if (!GenerateResource(a, m_project, m_startingDir, a.m_version, script, scriptPath)) return false;
    a.SendProgress(QStringLiteral("Running Resource Compiler..."), 15);
    QVariantMap skip{{QStringLiteral("SkipResource"), false}};
    // The step is skipped if the script ran and set the flag. The build then goes on as after a
    // success, but OnAfterCompileResource is not raised.
    if (a.RunEvent(QStringLiteral("OnBeforeCompileResource"), skip) && skip.value(QStringLiteral("SkipResource")).toBool()) {
      a.SendMessage(QStringLiteral("Skipped Running Resource compiler due to OnBeforeCompileResource script"),
                    stInformation);
      return true;
    }
    if (!a.CompileResource(m_startingDir, scriptPath, {}, m_started.elapsed())) return false;
    // The script sees the present choice and may change it; WriteBackVersion reads the result at
    // the end.
    QVariantMap update{{QStringLiteral("UpdateDOF"), m_updateDof}};
    if (a.RunEvent(QStringLiteral("OnAfterCompileResource"), update))
      m_updateDof = update.value(QStringLiteral("UpdateDOF")).toBool();
  } catch (...) {
    a.SendMessage(QStringLiteral("Unable to Execute Program  : ") + m_compiler, stError);
    a.SendMessage(QStringLiteral("--> ") + DelphiExceptionText(), stError);
    return false;
  }
  return true;
}

bool TDelphiBuildRun::BuildProjectResources() {
  TCustomDelphiCompilerAction& a = m_action;
  // Outside this range of versions, or without a settings file on disk, there is nothing to do and
  // the step succeeds.
  if (a.m_version < Delphi2009 || a.m_version > Delphi13 || !QFileInfo(m_settingsFile).isFile()) return true;
  if (a.m_compileProjectResources && !a.DoCompileProjectResources(m_startingDir, m_settingsFile, m_started.elapsed()))
    return false;
  // When no RIDL work is asked for the result is true; otherwise the generator's own result
  // counts.
  return !a.m_compileRIDL || a.DoTypeLibGen(m_startingDir, m_settingsFile, m_started.elapsed());
}

// Sets an existing configuration file aside, has the options generate the lines, lets a script
// edit them and saves them under the name the compiler looks for.
bool TDelphiBuildRun::WriteConfigurationFile() {
  TCustomDelphiCompilerAction& a = m_action;
  m_restore.keepCFG = a.m_keepCFG;
  // Version 3 of both products uses a fixed name in the project folder; the others use the
  // project's name, so "/p/App.dpr" gets "/p/App.cfg".
  m_restore.cfgFile = (a.m_version == Delphi3 || a.m_version == BCB3)
                          ? QFileInfo(m_project).absolutePath() + QStringLiteral("/dcc32.cfg")
                          : m_projectBase + QStringLiteral(".cfg");
  const QString& cfgFile = m_restore.cfgFile;
  try {
    if (QFileInfo::exists(cfgFile)) {
      // The "User" flags tell what this process may do, not the file's mode.
      m_restore.oldPermissions = QFile::permissions(cfgFile) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
      const QString backup = Sibling(cfgFile, ".cfb");
      // A leftover backup would block the rename, which does not overwrite.
      QFile::remove(backup);
      // Write permission is added first so that a read-only file can be moved; the mode saved
      // above is what the restore puts back.
      if (!QFile::setPermissions(cfgFile, m_restore.oldPermissions | QFile::WriteOwner) || !QFile::rename(cfgFile, backup))
        throw std::runtime_error("the existing configuration file cannot be set aside");
      // Set after the rename, so the restore brings back just a file that this run set aside.
      m_restore.hadOldCfg = true;
    }
    QStringList lines;
    a.StartMessageGroup(QStringLiteral("Generating compiler configuration file..."));
    // Closes the message group on each way out of the block. When something throws, it runs before
    // the catch body, so the error messages stand outside the group.
    struct TGroupEnd {
      TOrvAction& action;
      ~TGroupEnd() { action.EndMessageGroup(); }
    } groupEnd{a};
    TCustomDelphiCompilerOptions::TCFGInputs inputs;
    inputs.sdkType = a.m_platformSDKType;
    inputs.sdkFile = a.m_platformSDKFile;
    inputs.sdkSysRoot = a.m_platformSDKSysRoot;
    inputs.sdkLibPath = a.m_platformSDKLibPath;
    inputs.sdkFrameworkPath = a.m_platformSDKFrameworkPath;
    // An empty result says that no script supplied a path; otherwise the path comes back as the
    // script left it.
    inputs.onGenerateCFG = [&a](const QString& libraryPath) -> std::optional<QString> {
      QVariantMap values{{QStringLiteral("LibraryPath"), libraryPath}};
      if (!a.RunEvent(QStringLiteral("OnGenerateCFG"), values)) return std::nullopt;
      return values.value(QStringLiteral("LibraryPath")).toString();
    };
    a.m_options->GenerateCFG(a, m_project, m_settingsFile, lines, a.m_version, a.m_platform, m_configName, inputs);
    // The script gets the list itself, not a copy, so its edits need no reading back. That is why
    // the event must come before the save.
    QVariantMap cfg{{QStringLiteral("CFGStrings"), TOrvAction::WrapObject(&lines)}};
    a.RunEvent(QStringLiteral("OnCFGGenerated"), cfg);
    a.SendLogMessage(QStringLiteral("Saving compiler configuration file : ") + cfgFile, stInformation);
    QString error;
    // A failed save is thrown so that it reaches the same handler and gets the same messages as
    // the other failures here.
    if (!SaveCFGLines(lines, cfgFile, &error)) throw std::runtime_error(error.toStdString());
  } catch (...) {
    a.SendMessage(QStringLiteral("Error creating cfg file : ") + cfgFile, stError);
    a.SendMessage(QStringLiteral("--> ") + DelphiExceptionText(), stError);
    return false;
  }
  return true;
}

bool TDelphiBuildRun::UpdatePackageSource() {
  TCustomDelphiCompilerAction& a = m_action;
  // Just package sources are rewritten, and only on request; other projects pass straight through.
  if (m_extension.toLower() != QStringLiteral(".dpk") || !a.m_updatePackageSource) return true;
  TDelphiPackageSourceUpdate log;
  log.logInformation = [&a](const QString& text) { a.SendMessage(text, stInformation); };
  log.logError = [&a](const QString& text) { a.SendMessage(text, stError); };
  if (!DoUpdatePackageSource(m_project, *a.m_options, a.m_version, log)) return false;
  // Naming the package is what makes the restore look for its .bak file, so it is done once the
  // update has succeeded.
  m_restore.packageFile = m_project;
  return true;
}

// Starts the compiler, settles the final exit code, sends the counts and writes the version back.
// The code can change three times before it is judged: by the warning and hint rules, by a second
// make and by a script.
bool TDelphiBuildRun::Compile() {
  TCustomDelphiCompilerAction& a = m_action;
  TDelphiCompilerOutput& output = a.m_output;
  try {
    const QString commandLine = a.BuildCommandLine(m_project, m_wrappedCompiler, m_extra, m_fastDCCOptions);
    QVariantMap skip{{QStringLiteral("SkipCompile"), false}};
    // A skipped compile counts as success and returns at once, so no metrics are sent and the
    // version is not written back.
    if (a.RunEvent(QStringLiteral("OnBeforeCompile"), skip) && skip.value(QStringLiteral("SkipCompile")).toBool()) {
      a.SendMessage(QStringLiteral("Compile Skipped due to OnBeforeCompile script"), stInformation);
      a.SetActionState(4);
      return true;
    }
    a.SendProgress(QStringLiteral("Running Delphi Compiler..."), 20);
    a.SendMessage(QStringLiteral("Running Delphi compiler...."), stInformation);
    a.SendMessage(QStringLiteral("Using Command Line : ") + commandLine, stInformation);
    // Both compiler runs report to this one object, so it is declared before the processes and
    // outlives them.
    TDelphiOutputCallback callback(a, output);
    std::unique_ptr<IProcess> process = a.NewToolProcess(m_compiler, commandLine, m_startingDir, m_started.elapsed());
    process->SetOutputCallback(&callback);
    int result = int(process->ExecuteProcess());
    if (a.m_enableTimeout && process->ProcessTimedOut())
      a.SendMessage(QStringLiteral("Action timed out after %1 minutes.").arg(a.m_timeoutLength), stError);
    // A changed code means that the options turned a finished compile into a failure. The text
    // after it names the cause, with implicit imports checked first, 998 standing for warnings and
    // the remaining case for hints.
    const int adjusted = output.AdjustExitCode(result, a.m_warningsAsError, a.m_hintsAsError);
    if (adjusted != result) {
      a.SendMessage(QStringLiteral("-----------------------"), stError);
      if (output.implicitImports > 0 && !a.m_allowImplicitImport)
        a.SendMessage(QStringLiteral("Units implicitly imported into package and AllowImplicitImport not checked"), stError);
      else if (adjusted == 998)
        a.SendMessage(QStringLiteral("WarningsAsError set and Warnings found."), stError);
      else
        a.SendMessage(QStringLiteral("HintsAsError set and Hints found."), stError);
      result = adjusted;
    }
    // Sent for failed compiles too, and before the second make, so its output is not in these
    // numbers.
    a.SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Warnings"), output.warnings);
    a.SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Hints"), output.hints);
    a.SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Errors"), output.errors);
    a.SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Lines"), output.lines);
    // The second make runs just after a clean first one, and its exit code replaces the first.
    if (a.m_version == Delphi5 && a.m_workAroundD5Bug && result == 0) {
      // Delphi 5 needs a second make to finish some projects.
      const QString secondLine = a.SecondMakeCommandLine(m_project);
      const QString stars = QStringLiteral("******************************************************");
      a.SendMessage(stars, stInformation);
      a.SendMessage(QStringLiteral("Working around D5 Compiler Bug"), stInformation);
      a.SendMessage(QStringLiteral("=============================="), stInformation);
      a.SendMessage(QStringLiteral("Using Command Line : ") + secondLine, stInformation);
      std::unique_ptr<IProcess> second = a.NewToolProcess(m_compiler, secondLine, m_startingDir, 0);
      second->SetOutputCallback(&callback);
      result = int(second->ExecuteProcess());
      if (a.m_enableTimeout && second->ProcessTimedOut())
        a.SendMessage(QStringLiteral("Action timed out after %1 minutes.").arg(a.m_timeoutLength), stError);
      a.SendMessage(stars, stInformation);
    }
    QVariantMap after{{QStringLiteral("CompilerResult"), result}};
    // The script has the last word: it can turn a failure into 0 or a success into another value.
    if (a.RunEvent(QStringLiteral("OnAfterCompile"), after)) result = after.value(QStringLiteral("CompilerResult")).toInt();
    // The version is written back just after a successful compile, and a failed write makes the
    // whole build fail.
    if (result != 0 || !WriteBackVersion()) return false;
    a.SendProgress(QStringLiteral("Project compiled OK!"), 100);
    return true;
  } catch (...) {
    a.SendMessage(QStringLiteral("Unable to Execute Program  : ") + m_compiler, stError);
    a.SendMessage(QStringLiteral("--> ") + DelphiExceptionText(), stError);
    return false;
  }
}

bool TDelphiBuildRun::WriteBackVersion() {
  TCustomDelphiCompilerAction& a = m_action;
  TVersionInfoContainer& info = a.m_versionInfo;
  if (!info.IncludeVerInfo) return true;
  // The build number goes up in memory even when nothing is saved, so after compiling build 41 the
  // action holds 42.
  if (info.AutoIncBuild) ++info.BuildVersion;
  // Saving needs a settings file on disk and a reason: the update option, or numbers that came
  // from the project and were just raised. Without them the next run would read the old build
  // number again.
  if (!QFileInfo(m_settingsFile).isFile() || !(m_updateDof || (a.m_useVersionFromDOF && info.AutoIncBuild))) return true;
  const auto filer = CreateVersionInfoFiler(a.m_version, a.GetPlatformName(), m_configName, Expander());
  if (!filer) return true;
  QString error;
  if (!filer->SaveVersionInfo(m_settingsFile, info, !(m_updateDof && a.m_updateVersionInfoKeys), error)) {
    // A filer that fails without a text still leaves a visible error.
    a.SendMessage(error.isEmpty() ? QStringLiteral("(Unknown Error)") : error, stError);
    return false;
  }
  return true;
}
