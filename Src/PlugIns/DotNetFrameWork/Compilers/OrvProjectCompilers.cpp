/*
 * Turns Visual Studio and C# Builder project files into compiler options, and lists the
 * configurations they offer. On each run GetCommandLine expands the project path, loads the file
 * and only then calls the base builder, because the loaded fields are what the base writes out.
 * The Load methods copy XML attributes or option texts into those fields, with small helpers
 * turning strings into enums and flags. Each action supplies the element names, file filter and
 * class name scan of its language. A failed load still goes through the remaining steps but makes
 * the run return false.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilers.h"

#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvXmlDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Used both to add the script and to recognise it when parameters are declared, so the two cannot
// drift apart.
const QString kResolveScript = QStringLiteral("OnResolveProjectReference");

// Accepts "True" and "On" in either case, since Visual Basic options are stored as On or Off.
// Other text, including "1", "Yes" and an empty string, counts as false.
bool IsTrue(const QString& text) {
  const QString upper = text.toUpper();
  return upper == QLatin1String("TRUE") || upper == QLatin1String("ON");
}

QString Attr(const TOrvXmlNode& node, const char* name) { return node.Attribute(QLatin1String(name)); }
bool BoolAttr(const TOrvXmlNode& node, const char* name) { return IsTrue(Attr(node, name)); }

// Only the file name is lowered, so ext must be given in lower case and with its dot.
// "App.CSDPROJ" matches ".csdproj".
bool HasExtension(const QString& file, const char* ext) {
  return file.toLower().endsWith(QLatin1String(ext));
}

// The comparison is case-sensitive. An unknown or empty type keeps the current target, so a
// project without a usable type does not change the action's setting.
TDotNetTarget TargetOf(const QString& type, TDotNetTarget current) {
  if (type == QLatin1String("Library")) return TOrvDotNetEnums::Lib;
  if (type == QLatin1String("Exe")) return TOrvDotNetEnums::Exe;
  if (type == QLatin1String("Module")) return TOrvDotNetEnums::Module;
  if (type == QLatin1String("WinExe")) return TOrvDotNetEnums::WindowsExe;
  return current;
}

TDotNetWarningLevels WarningOf(const QString& level) {
  bool ok = false;
  const int n = level.toInt(&ok);
  // The cast relies on the enum values 1 to 4 being the warning levels themselves. "3" gives level
  // 3, while "0", "5", "" and "high" all give WarnOff.
  return ok && n >= 1 && n <= 4 ? static_cast<TDotNetWarningLevels>(n) : TOrvDotNetEnums::WarnOff;
}

TDotNetDebugOptions DebugOf(bool on) { return on ? TOrvDotNetEnums::DebugFull : TOrvDotNetEnums::DebugOff; }

// SchemaVersion of the element named type below the root.
TDotNetVSVersion VersionOf(const TOrvXmlNode& root, const QString& type) {
  // An empty type yields a null node instead of a query with an empty path, and so ends as
  // vsInvalid. The same happens when the element or its SchemaVersion is absent. Of the versions
  // present, exactly "1.0" means vs2002 and everything else, such as "7.0", means vs2003.
  const TOrvXmlNode element = type.isEmpty() ? TOrvXmlNode() : root.SelectSingleNode(type);
  if (!element || !element.HasAttribute(QStringLiteral("SchemaVersion"))) return TOrvCompilerEnums::vsInvalid;
  return Attr(element, "SchemaVersion") == QLatin1String("1.0") ? TOrvCompilerEnums::vs2002 : TOrvCompilerEnums::vs2003;
}

QStringList ReadLines(const QString& fileName) {
  QFile f(fileName);
  // An unreadable file looks like one without lines, so the class name scans simply find nothing.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(f.readAll());
  // Dropping carriage returns makes Windows and Unix line ends split alike.
  text.remove(u'\r');
  return text.split(u'\n');
}

// The word after marker in the line, up to a blank or ":" (in the line's own case).
QString WordAfter(const QString& line, const QString& lowerLine, const QString& marker) {
  // The marker must occur in lowerLine, and both strings must have matching positions. In "public
  // class Form1 : Form" the marker " class " is found at 6 and is 7 long, so the rest starts at 13
  // and the word ends before the blank: "Form1". "Form1:Form" gives the same word.
  const qsizetype at = lowerLine.indexOf(marker);
  QString rest = line.mid(at + marker.size()).trimmed();
  qsizetype end = 0;
  while (end < rest.size() && rest.at(end) != u' ' && rest.at(end) != u':') ++end;
  return rest.left(end);
}

// C# and C# Builder code files: "namespace N" then the first " class " line.
bool DetectCSharpNameSpace(const QString& fileName, const QString& marker, QString& result) {
  QString ns;
  for (const QString& raw : ReadLines(fileName)) {
    // Tabs become blanks so that the marker and the split on blanks also work in tabbed code.
    const QString line = QString(raw).replace(u'\t', u' ').trimmed();
    if (line.startsWith(QLatin1String("//"))) continue;
    // Only the first named namespace is taken; once ns is set, later lines are searched for the
    // class alone. "namespace Acme.App" followed by "public class Form1 : Form" gives
    // "Acme.App.Form1". A line with no second word leaves ns empty, and the search for a namespace
    // goes on.
    if (ns.isEmpty() && line.contains(QLatin1String("namespace"))) {
      ns = line.split(u' ', Qt::SkipEmptyParts).value(1);
      continue;
    }
    if (ns.isEmpty()) continue;
    const QString lower = line.toLower();
    if (lower.contains(marker)) {
      // The only place that writes result, so the caller's string is untouched when false is
      // returned.
      result = ns + u'.' + WordAfter(line, lower, marker);
      return true;
    }
  }
  return false;
}

// For the project page: the caller expands the file name.
bool LoadVSConfigList(const QString& fileName, const QString& compilerType, QStringList& list) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(f.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  TOrvXmlDocument doc;
  // Escaping comes before parsing because a bare "&" in an attribute makes XML ill-formed, and the
  // whole file would be rejected.
  if (!doc.LoadFromText(OrvEscapeBareAmpersands(text))) return false;
  // The path starts below the document element, for example "CSHARP/Build/Settings/Config". Names
  // are added to the list, which the caller has already cleared.
  for (const TOrvXmlNode& c : doc.DocumentElement().SelectNodes(compilerType + QStringLiteral("/Build/Settings/Config")))
    list << Attr(c, "Name");
  return true;
}

// The project-reference script of the C# and VB.NET project actions.
void DeclareResolveParams(TOrvScript& script) {
  // InitialiseScriptParams passes its script here whatever its name, so other scripts must be left
  // without these parameters. The last parameter is an output: the script hands the resolved path
  // back through it.
  if (script.Name() != kResolveScript) return;
  script.AddParam(QStringLiteral("Action"));
  script.AddParam(QStringLiteral("AssemblyName"), spdIn, sptString);
  script.AddParam(QStringLiteral("ResolvedAssemblyFilePath"), spdOut, sptString);
}

}  // namespace

bool OrvLoadConfigList(const QString& fileName, const QString& compilerType, QStringList& list) {
  // Cleared before the first check, so a missing file cannot leave names from an earlier project.
  list.clear();
  if (!QFileInfo::exists(fileName)) return false;
  // C# Builder files keep their configurations as option sets under a fixed path, so compilerType
  // plays no part here. The return value is true even when the file holds no sets.
  if (QFileInfo(fileName).suffix().toUpper() == QLatin1String("BDSPROJ")) {
    TOrvXmlDocument doc;
    if (!doc.LoadFromFile(fileName)) return false;
    for (const TOrvXmlNode& s : doc.DocumentElement().SelectNodes(QStringLiteral("CSharp.Personality/Options/OptionsSet")))
      list << Attr(s, "Name");
    return true;
  }
  return LoadVSConfigList(fileName, compilerType, list);
}

// The four actions share these; only their bases differ.
#define ORV_PROJECT_COMPILER_IMPL(Class, Base, HasCompactSwitch)                                                   \
  bool Class::GetCommandLine(ICommandLineBuilder& builder) {                                                     \
    QString project;                                                                                             \
    if (!TryExpandExpression(QStringLiteral("ProjectFile"), m_projectFile, true, project)) return false;        \
    const bool loaded = LoadProjectFile(project);                                                                \
    HasCompactSwitch;                                                                                            \
    m_projectDir = ProjectFolder(project);                                                                       \
    return loaded && Base::GetCommandLine(builder);                                                              \
  }                                                                                                              \
  bool Class::Validate() {                                                                                       \
    bool result = true;                                                                                          \
    if (m_projectFile.isEmpty()) {                                                                               \
      AddError(QStringLiteral("Project File"), QStringLiteral("Project file has not been set"));                 \
      result = false;                                                                                            \
    }                                                                                                            \
    if (m_configName.isEmpty()) {                                                                                \
      AddError(QStringLiteral("Configuration"), QStringLiteral("The configuration to use has not been set"));    \
      result = false;                                                                                            \
    }                                                                                                            \
    return result;                                                                                               \
  }                                                                                                              \
  QString Class::GetFormattedDescription() { return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_projectFile); } \
  bool Class::LoadConfigListFromProject(const QString& fileName, QStringList& list) {                           \
    return OrvLoadConfigList(fileName, GetCompilerTypeInProjectFile(fileName), list);                            \
  }

// The direct compiler's Base::GetCommandLine is the response-file one: the project
// actions have no stored sources, so the loaded fields are what it writes.
ORV_PROJECT_COMPILER_IMPL(TOrvCSProjCompilerAction, TOrvManagedCompilerAction,
                          if (IsCompactFramework()) {
                            // This block runs between loading the project and calling the base
                            // builder. The switch is passed as a direct argument because csc
                            // ignores /noconfig inside a response file, where it would come too
                            // late to stop the default csc.rsp from being read.
                            builder.AddArgument(QStringLiteral("/noconfig"), QString(), akArgument);
                            // Stops csc from referencing the desktop mscorlib on its own, so the
                            // core library has to come from the references.
                            builder.AddArgument(QStringLiteral("/nostdlib"), QString(), akArgument);
                          })
ORV_PROJECT_COMPILER_IMPL(TOrvVBProjCompilerAction, TOrvManagedCompilerAction,
                          if (IsCompactFramework()) builder.AddArgument(QStringLiteral("/netcf"), QString(), akArgument))
ORV_PROJECT_COMPILER_IMPL(TOrvJSProjCompilerAction, TOrvManagedCompilerAction, (void)0)
ORV_PROJECT_COMPILER_IMPL(TOrvBorlandCSBuilderProjCompilerAction, TOrvManagedCompilerAction, (void)0)

void TOrvManagedCompilerAction::LoadSharedSettings(const TOrvXmlNode& s) {
  // Values from the project replace those in the action. The target is the exception: it is passed
  // in as the fallback for an OutputType that is not recognised.
  m_icon = Attr(s, "ApplicationIcon");
  m_outputFile = Attr(s, "AssemblyName");
  m_target = TargetOf(Attr(s, "OutputType"), m_target);
  m_rootNameSpace = Attr(s, "RootNamespace");
  m_mainClass = Attr(s, "StartupObject");
}

// VB.NET rewrites the defines afterwards.
void TOrvManagedCompilerAction::LoadSharedConfig(const TOrvXmlNode& c) {
  // Holds just the options that the Visual Studio languages have in common; each caller reads its
  // own attributes after this.
  m_baseAddress = Attr(c, "BaseAddress");
  m_defines = Attr(c, "DefineConstants");
  m_debug = DebugOf(BoolAttr(c, "DebugSymbols"));
  m_supressWarnings = Attr(c, "NoWarn");
  m_optimize = BoolAttr(c, "Optimize");
  m_warnAsError = BoolAttr(c, "TreatWarningsAsErrors");
}

// --- C# project ----------------------------------------------------------------------------

TOrvCSProjCompilerAction::TOrvCSProjCompilerAction(QObject* parent) : TOrvCustomCSharpCompilerAction(parent) {
  // A virtual call made while the base constructor runs cannot reach this class's AddScripts, so
  // the script is added here.
  AddScripts();
  InitialiseSDKVersion();
}

void TOrvCSProjCompilerAction::AddScripts() { InitialiseScriptParams(AddScript(kResolveScript)); }

void TOrvCSProjCompilerAction::InitialiseScriptParams(TOrvScript& script) {
  // The base declares the parameters of its own scripts first; the project reference script is
  // then handled on top.
  TOrvCustomCSharpCompilerAction::InitialiseScriptParams(script);
  DeclareResolveParams(script);
}

// Looks at the property text as stored, not at the expanded path.
bool TOrvCSProjCompilerAction::IsCompactFramework() { return HasExtension(m_projectFile, ".csdproj"); }

QString TOrvCSProjCompilerAction::GetCompilerTypeInProjectFile(const QString& projectFile) {
  // The result names the element below the document root that holds the project, so it must match
  // the file's spelling exactly. "App.csdproj" gives ECSHARP; every other name gives CSHARP.
  return HasExtension(projectFile, ".csdproj") ? QStringLiteral("ECSHARP") : QStringLiteral("CSHARP");
}

TDotNetVSVersion TOrvCSProjCompilerAction::DetectVSVersion(const TOrvXmlNode& root) {
  // Expanded first, so that an extension supplied by a variable still selects the right element.
  return VersionOf(root, GetCompilerTypeInProjectFile(ExpandExpression(m_projectFile, true)));
}

QString TOrvCSProjCompilerAction::GetProjectFilter() {
  return QStringLiteral("C# Project Files (*.csproj)|*.csproj|C# CF Project Files(*.csdproj)|*.csdproj|All Files (*.*)|*.*");
}

void TOrvCSProjCompilerAction::LoadSettingsFromProjFile(const TOrvXmlNode& s) { LoadSharedSettings(s); }

void TOrvCSProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& c) {
  LoadSharedConfig(c);
  m_warningLevel = WarningOf(Attr(c, "WarningLevel"));
  m_compileUnsafe = BoolAttr(c, "AllowUnsafeBlocks");
  m_checked = BoolAttr(c, "CheckForOverflowUnderflow");
  m_docFile = Attr(c, "DocumentationFile");
  static const QStringList aligns = {QStringLiteral("512"), QStringLiteral("1024"), QStringLiteral("2048"),
                                     QStringLiteral("4096"), QStringLiteral("8192")};
  const qsizetype align = aligns.indexOf(Attr(c, "FileAlignment"));
  // Relies on the enum following the order of the list, with 0 for no alignment chosen. "512" is
  // at index 0 and gives 1, "4096" gives 4, and a missing or unlisted value gives -1 + 1 = 0.
  m_fileAlign = static_cast<TCSharpFileAlign>(align + 1);
  m_incremental = BoolAttr(c, "IncrementalBuild");
  m_noSTDLib = BoolAttr(c, "NoStdLib");
  // Needs m_noSTDLib from the line above. It only turns m_noConfig on; otherwise the earlier value
  // stays.
  if (m_noSTDLib && IsCompactFramework()) m_noConfig = true;
}

bool TOrvCSProjCompilerAction::DetectNameSpace(const QString& fileName, QString& nameSpace) {
  return DetectCSharpNameSpace(fileName, QStringLiteral(" class "), nameSpace);
}

// --- VB.NET project ------------------------------------------------------------------------

TOrvVBProjCompilerAction::TOrvVBProjCompilerAction(QObject* parent) : TOrvCustomVBDotNetCompilerAction(parent) {
  AddScripts();
  InitialiseSDKVersion();
}

void TOrvVBProjCompilerAction::AddScripts() { InitialiseScriptParams(AddScript(kResolveScript)); }

void TOrvVBProjCompilerAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvCustomVBDotNetCompilerAction::InitialiseScriptParams(script);
  DeclareResolveParams(script);
}

bool TOrvVBProjCompilerAction::IsCompactFramework() { return HasExtension(m_projectFile, ".vbdproj"); }

QString TOrvVBProjCompilerAction::GetCompilerTypeInProjectFile(const QString& projectFile) {
  // The loader, the version check and the imports query all build on this name, so a change here
  // affects each of them.
  return HasExtension(projectFile, ".vbdproj") ? QStringLiteral("EVisualBasic") : QStringLiteral("VisualBasic");
}

TDotNetVSVersion TOrvVBProjCompilerAction::DetectVSVersion(const TOrvXmlNode& root) {
  return VersionOf(root, GetCompilerTypeInProjectFile(ExpandExpression(m_projectFile, true)));
}

QString TOrvVBProjCompilerAction::GetProjectFilter() {
  return QStringLiteral(
      "VB.Net Project Files (*.vbproj)|*.vbproj|VB.NET CF Project Files(*.vbdproj)|*.vbdproj|All Files (*.*)|*.*");
}

void TOrvVBProjCompilerAction::LoadSettingsFromProjFile(const TOrvXmlNode& s) {
  LoadSharedSettings(s);
  m_keyContainer = Attr(s, "AssemblyKeyContainerName");
  m_delaySign = BoolAttr(s, "DelaySign");
  // Only the exact text "Binary" selects binary comparison; a missing or different value gives
  // text comparison.
  m_optionCompare = Attr(s, "OptionCompare") == QLatin1String("Binary") ? TOrvCompilerEnums::OptCompareBinary
                                                                        : TOrvCompilerEnums::OptCompareText;
  m_optionExplicit = BoolAttr(s, "OptionExplicit");
  m_optionStrict = BoolAttr(s, "OptionStrict");
}

void TOrvVBProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& c) {
  // Also stores the raw defines, which the end of this method replaces with the merged list.
  LoadSharedConfig(c);
  m_removeIntChecks = BoolAttr(c, "RemoveIntegerChecks");
  // NAME=value entries; DEBUG and TRACE follow their own switches.
  QStringList entries = Attr(c, "DefineConstants").split(u',', Qt::SkipEmptyParts);
  // Forces one name to True without creating a duplicate. With "DEBUG=0,LEVEL=3" and both switches
  // on, DEBUG is replaced in place and TRACE is appended: "DEBUG=True,LEVEL=3,TRACE=True". Names
  // are compared case-sensitively, and a switch that is off leaves an existing entry alone.
  auto set = [&entries](const QString& name) {
    for (QString& e : entries)
      if (e.section(u'=', 0, 0).trimmed() == name) {
        e = name + QStringLiteral("=True");
        return;
      }
    entries << name + QStringLiteral("=True");
  };
  if (BoolAttr(c, "DefineDebug")) set(QStringLiteral("DEBUG"));
  if (BoolAttr(c, "DefineTrace")) set(QStringLiteral("TRACE"));
  m_defines = entries.join(u',');
}

bool TOrvVBProjCompilerAction::LoadCompilerOtherSettings(const TOrvXmlNode& root) {
  // Emptied first, or a second run of the same action would add the imports again.
  m_imports.clear();
  const QList<TOrvXmlNode> imports = root.SelectNodes(
      GetCompilerTypeInProjectFile(ExpandExpression(m_projectFile, true)) + QStringLiteral("/Build/Imports/Import"));
  for (const TOrvXmlNode& i : imports) AppendItem(m_imports, Attr(i, "Namespace"), u',');
  // False means that the project lists no imports.
  return !imports.isEmpty();
}

bool TOrvVBProjCompilerAction::DetectNameSpace(const QString& fileName, QString& nameSpace) {
  QString ns;
  bool found = false;
  for (const QString& raw : ReadLines(fileName)) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'\'')) continue;
    const QString lower = line.toLower();
    if (lower.startsWith(QLatin1String("namespace"))) {
      // The latest Namespace line before the class wins. "End Namespace" does not start with the
      // keyword and so does not disturb ns. The 9 is the length of "namespace".
      ns = line.mid(9).trimmed().section(u' ', 0, 0);
    } else if (lower.contains(QLatin1String(" class "))) {
      const QString cls = WordAfter(line, lower, QStringLiteral(" class "));
      // A class outside a namespace is valid here, unlike in the C# scan, and gives its bare name.
      nameSpace = ns.isEmpty() ? cls : ns + u'.' + cls;
      found = true;
      break;
    }
  }
  // Visual Basic places code under the project's root namespace. Root "Acme", "Namespace Data" and
  // "Public Class Orders" give "Acme.Data.Orders". The prefix is added whether or not a class was
  // found, so callers must go by the return value.
  if (!m_rootNameSpace.isEmpty()) nameSpace = m_rootNameSpace + u'.' + nameSpace;
  return found;
}

// --- J# project ----------------------------------------------------------------------------

TOrvJSProjCompilerAction::TOrvJSProjCompilerAction(QObject* parent) : TOrvCustomJSharpCompilerAction(parent) {
  InitialiseSDKVersion();
}

void TOrvJSProjCompilerAction::ResetOptions() {
  TOrvCustomJSharpCompilerAction::ResetOptions();
  // These two fields belong to this class, so the base reset does not clear them and values from a
  // previous project would remain.
  m_additionalOptions.clear();
  m_projectRootNameSpace.clear();
}

// J# has no separate Compact Framework project kind here, so the file name does not matter.
QString TOrvJSProjCompilerAction::GetCompilerTypeInProjectFile(const QString&) { return QStringLiteral("VISUALJSHARP"); }

TDotNetVSVersion TOrvJSProjCompilerAction::DetectVSVersion(const TOrvXmlNode& root) {
  return VersionOf(root, QStringLiteral("VISUALJSHARP"));
}

QString TOrvJSProjCompilerAction::GetProjectFilter() {
  return QStringLiteral("J# Project Files (*.vjsproj)|*.vjsproj|All Files (*.*)|*.*");
}

bool TOrvJSProjCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines) {
  // As the project holds it, not expanded.
  if (!m_additionalOptions.isEmpty()) lines << m_additionalOptions;
  // The base adds its lines after the extra options already placed in the list.
  return TOrvCustomJSharpCompilerAction::GenerateResponseFile(projectDir, lines);
}

void TOrvJSProjCompilerAction::LoadSettingsFromProjFile(const TOrvXmlNode& s) {
  m_outputFile = Attr(s, "AssemblyName");
  m_target = TargetOf(Attr(s, "OutputType"), m_target);
  // Kept in a field of its own and used only to prefix class names in DetectNameSpace.
  m_projectRootNameSpace = Attr(s, "RootNamespace");
}

void TOrvJSProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& c) {
  LoadSharedConfig(c);
  m_warningLevel = WarningOf(Attr(c, "WarningLevel"));
  m_additionalOptions = Attr(c, "AdditionalOptions");
}

bool TOrvJSProjCompilerAction::DetectNameSpace(const QString& fileName, QString& nameSpace) {
  bool found = false;
  for (const QString& raw : ReadLines(fileName)) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1String("//"))) continue;
    if (line.contains(QLatin1String("public class "))) {
      // Takes the third word, so "public class Orders extends Base" gives "Orders". With the root
      // namespace "Acme" the final result is "Acme.Orders"; package lines are not read.
      nameSpace = line.split(u' ', Qt::SkipEmptyParts).value(2);
      found = true;
      break;
    }
  }
  if (!m_projectRootNameSpace.isEmpty()) nameSpace = m_projectRootNameSpace + u'.' + nameSpace;
  return found;
}

// --- C# Builder ----------------------------------------------------------------------------

TOrvBorlandCSBuilderProjCompilerAction::TOrvBorlandCSBuilderProjCompilerAction(QObject* parent)
    : TOrvCustomCSharpCompilerAction(parent) {
  InitialiseSDKVersion();
}

QString TOrvBorlandCSBuilderProjCompilerAction::GetProjectFilter() {
  return QStringLiteral("C# Builder Files (*.bdsproj)|*.bdsproj|All Files (*.*)|*.*");
}

void TOrvBorlandCSBuilderProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& set) {
  // Options are nested elements picked by their Name attribute, with the value as element text.
  // option("Warning") selects Options/Options[@Name="Warning"] below the given set.
  auto option = [&set](const char* name) {
    return set.SelectSingleNode(QStringLiteral("Options/Options[@Name=\"") + QLatin1String(name) + QStringLiteral("\"]"))
        .Text();
  };
  // Unlike IsTrue, this does not accept "On".
  auto flag = [&option](const char* name) { return option(name).toUpper() == QLatin1String("TRUE"); };
  m_warningLevel = WarningOf(option("Warning"));
  m_incremental = flag("Incremental");
  m_docFile = option("DocumentationFile");
  // Namespace, output name and main class come from the option set, so here they can differ
  // between configurations.
  m_rootNameSpace = option("DefaultNamespace");
  m_debug = DebugOf(BoolAttr(set, "DebugInformation"));
  m_optimize = flag("Optimization");
  m_checked = flag("Overflow");
  m_compileUnsafe = flag("ivUnsafe");
  m_warnAsError = flag("WarningAsError");
  m_defines = option("Defines");
  m_outputFile = option("TargetName");
  // C# Builder has its own words for the target: "Assembly" means a library and "Console" an
  // executable. An unknown word keeps the current target.
  const QString type = option("TargetType");
  if (type == QLatin1String("Assembly")) m_target = TOrvDotNetEnums::Lib;
  else if (type == QLatin1String("Console")) m_target = TOrvDotNetEnums::Exe;
  else if (type == QLatin1String("Module")) m_target = TOrvDotNetEnums::Module;
  else if (type == QLatin1String("Windows")) m_target = TOrvDotNetEnums::WindowsExe;
  m_mainClass = option("Main");
  m_baseAddress = Attr(set, "BaseAddress");
}

bool TOrvBorlandCSBuilderProjCompilerAction::DetectNameSpace(const QString& fileName, QString& nameSpace) {
  // Same scan as for C# projects, so a class outside a namespace is not found.
  return DetectCSharpNameSpace(fileName, QStringLiteral(" class "), nameSpace);
}
