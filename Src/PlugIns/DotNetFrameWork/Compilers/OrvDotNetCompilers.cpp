/*
 * Turns the options of the C#, VB.NET and J# compiler actions into response-file lines and counts
 * the errors and warnings in what the compiler prints. Each GenerateResponseFile appends its
 * language's own lines, then hands the same list to the base class for the shared ones, and a
 * false result from any step ends the build of the list. AfterGetCommandLine clears the two
 * counters, OnStdOutLine raises them line by line, and InterpretResult sends them out as metrics.
 * Validate checks the source settings through one shared helper.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetCompilers.h"

#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

#include <QMetaClassInfo>
#include <QRegularExpression>

// --- shared language behaviour ---------------------------------------------------------

bool TOrvCompilerLanguageAction::AfterGetCommandLine() {
  // The counters restart before the base class continues, so running the same action again does
  // not add to the totals of the run before.
  m_errors = 0;
  m_warnings = 0;
  return TOrvManagedCompilerAction::AfterGetCommandLine();
}

namespace {

// A message without a position, which the compilers print for options and references:
// "error CS0006: ...", "fatal error CS2008: ...", "CSC : error CS2001: ...",
// "vbc : error BC2001: ..." and "vbc : Command line error BC2006 : ...". Gives the kind, or empty.
QString UnplacedMessageKind(const QString& line) {
  // An optional tool name with a colon, an optional "fatal" or "command line", then the kind and a
  // code such as CS0006. For "vbc : error BC2001: x" the capture is "error". A line such as
  // "a.cs(3,5): error CS1002: x" does not match, because the bracket follows the file name where a
  // colon would have to be. The expression is static, so it is compiled once and not for each
  // output line.
  static const QRegularExpression form(
      QStringLiteral("^\\s*(?:[A-Za-z][\\w.]*\\s*:\\s*)?(?:fatal\\s+|[Cc]ommand line\\s+)?(error|warning)\\s+[A-Z]+\\d+\\s*:"));
  const QRegularExpressionMatch match = form.match(line);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

void TOrvCompilerLanguageAction::OnStdOutLine(const QString& line) {
  const QString prefix = MarkerPrefix();
  const QString unplaced = UnplacedMessageKind(line);
  // Placed messages are found by the prefix: C# looks for "): error " and VB.NET for ") : error ".
  // The two tests are joined by "or", so a line that met both would still count once.
  if (line.contains(prefix + QStringLiteral("error ")) || unplaced == QLatin1String("error")) ++m_errors;
  if (line.contains(prefix + QStringLiteral("warning ")) || unplaced == QLatin1String("warning")) ++m_warnings;
}

bool TOrvCompilerLanguageAction::InterpretResult(quint32 exitCode) {
  // The verdict comes from the base class alone. The counts are sent after it, for failed runs
  // too, and do not change the result.
  const bool result = TOrvManagedCompilerAction::InterpretResult(exitCode);
  SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Warnings"), m_warnings);
  SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Errors"), m_errors);
  return result;
}

QString TOrvCompilerLanguageAction::GetFormattedDescription() {
  // The delimiter is added only to join the two parts: "C:\App" and "*.cs" show as "[ C:\App\*.cs
  // ]". The file list is appended whole, so with several entries only the first directly follows
  // the directory.
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(OrvEnsureTrailingDelimiter(m_projectDir) + m_files);
}

bool TOrvCompilerLanguageAction::ValidateSources(bool recurseCounts) {
  // No check returns early, so a user sees the base class's complaints, a missing directory and
  // missing files in one pass.
  bool result = TOrvManagedCompilerAction::Validate();
  if (m_projectDir.isEmpty()) {
    AddError(QStringLiteral("Project Directory"), QStringLiteral("Project directory has not been set"));
    result = false;
  }
  // With no files but a recurse pattern of "*.cs", C# passes because it calls with true, while
  // VB.NET and J# get the error.
  if (m_files.isEmpty() && !(recurseCounts && !m_recurseFiles.isEmpty())) {
    AddError(QStringLiteral("Files"), QStringLiteral("Files to compile has not been set"));
    result = false;
  }
  return result;
}

// --- C# ------------------------------------------------------------------------------------

TOrvCustomCSharpCompilerAction::TOrvCustomCSharpCompilerAction(QObject* parent) : TOrvCompilerLanguageAction(parent) {
  // During construction a virtual call stops at the class being built, so this runs the C#
  // version, which in turn resets the inherited options.
  ResetOptions();
}

void TOrvCustomCSharpCompilerAction::ResetOptions() {
  TOrvCompilerLanguageAction::ResetOptions();
  m_fileAlign = TOrvCompilerEnums::faDefault;
  m_docFile.clear();
  m_noSTDLib = false;
  m_checked = false;
  m_fullPaths = false;
  m_incremental = false;
  m_noConfig = false;
  m_compileUnsafe = false;
  m_warningLevel = TOrvDotNetEnums::WarnLevel4;
}

bool TOrvCustomCSharpCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines) {
  // The enum value is the index here: value 3 gives "/filealign:2048". The empty first slot stands
  // for the default, which writes no line. Enum and table must be changed together.
  static const char* aligns[] = {"", "512", "1024", "2048", "4096", "8192"};
  if (m_fileAlign != TOrvCompilerEnums::faDefault) lines << QStringLiteral("/filealign:") + QLatin1String(aligns[m_fileAlign]);
  // Incremental builds leave out the documentation file even when one is set. The option helper is
  // reached only when both tests pass, and its failure aborts the whole list.
  if (!m_incremental && !m_docFile.isEmpty() &&
      !AddOptionToResponseFile(QStringLiteral("/doc"), QStringLiteral("Doc to XML File"), m_docFile, {}, lines, false))
    return false;
  // Written in both states, unlike the flags below, which add a line only when they are on.
  lines << (m_checked ? QStringLiteral("/checked+") : QStringLiteral("/checked-"));
  if (m_fullPaths) lines << QStringLiteral("/fullpaths");
  if (m_incremental) lines << QStringLiteral("/incremental+");
  if (m_compileUnsafe) lines << QStringLiteral("/unsafe");
  lines << WarnLine(m_warningLevel);
  // A value of blanks only counts as unset. Otherwise the expressions in it are expanded first,
  // and the option name and its value are then quoted together as one argument.
  if (!m_libLocations.trimmed().isEmpty()) {
    QString libs;
    if (!TryExpandExpression(QStringLiteral("Library Locations"), m_libLocations.trimmed(), true, libs)) return false;
    lines << DoubleQuoteString(QStringLiteral("/lib:") + libs, true);
  }
  // The second call is skipped when the first fails. Lines added before a failure stay in the
  // list, so a caller must not use it after false.
  if (!AddMultiplePathsToResponseFile(QStringLiteral("Icons"), QStringLiteral("win32icon"), lines, m_icon) ||
      !AddMultiplePathsToResponseFile(QStringLiteral("Win32 Resources"), QStringLiteral("win32res"), lines,
                                      m_win32Resources))
    return false;
  return TOrvCompilerLanguageAction::GenerateResponseFile(projectDir, lines);
}

bool TOrvCustomCSharpCompilerAction::Validate() { return ValidateSources(true); }

// --- VB.NET --------------------------------------------------------------------------------

TOrvCustomVBDotNetCompilerAction::TOrvCustomVBDotNetCompilerAction(QObject* parent)
    : TOrvCompilerLanguageAction(parent) {
  ResetOptions();
}

void TOrvCustomVBDotNetCompilerAction::ResetOptions() {
  // The shared options are reset first, then the VB.NET ones.
  TOrvCompilerLanguageAction::ResetOptions();
  m_verbose = false;
  m_targetCF = false;
  m_delaySign = false;
  m_quiet = false;
  m_removeIntChecks = false;
  m_optionExplicit = false;
  m_optionStrict = false;
  m_optionCompare = TOrvCompilerEnums::OptCompareBinary;
  m_imports.clear();
  m_keyContainer.clear();
  m_keyFile.clear();
  // Unlike the fields above, this one is inherited, so the language classes do not declare it.
  m_rootNameSpace.clear();
}

bool TOrvCustomVBDotNetCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines) {
  // Either the user's own choice or the selected framework is enough, and the line is still
  // written just once.
  if (m_targetCF || IsCompactFramework()) lines << QStringLiteral("/netcf");
  if (m_verbose) lines << QStringLiteral("/verbose");
  if (m_delaySign) lines << QStringLiteral("/delaysign");
  if (!AddOptionToResponseFile(QStringLiteral("/imports"), QStringLiteral("Import namespace"), m_imports, {}, lines,
                               false) ||
      !AddOptionToResponseFile(QStringLiteral("/keycontainer"), QStringLiteral("Key Container"), m_keyContainer, {},
                               lines, false) ||
      !AddOptionToResponseFile(QStringLiteral("/keyfile"), QStringLiteral("Key File"), m_keyFile, {}, lines, false))
    return false;
  // These switches have no "off" line: when one is false, nothing is written and the compiler's
  // own default applies. Binary comparison is likewise expressed by leaving the line out.
  if (m_quiet) lines << QStringLiteral("/quiet");
  if (m_removeIntChecks) lines << QStringLiteral("/removeintchecks");
  if (m_optionExplicit) lines << QStringLiteral("/optionexplicit");
  if (m_optionStrict) lines << QStringLiteral("/optionstrict");
  if (m_optionCompare == TOrvCompilerEnums::OptCompareText) lines << QStringLiteral("/optioncompare:text");
  // The names passed here differ from the C# ones: "libpath" where C# writes "/lib", and
  // "win32resource" where it uses "win32res".
  if (!AddOptionToResponseFile(QStringLiteral("/sdkpath"), QStringLiteral("SDK Path"), m_sdkPath, {}, lines, false) ||
      !AddOptionToResponseFile(QStringLiteral("/rootnamespace"), QStringLiteral("Root NameSpace"), m_rootNameSpace, {},
                               lines, false) ||
      !AddMultiplePathsToResponseFile(QStringLiteral("Library Paths"), QStringLiteral("libpath"), lines,
                                      m_libLocations) ||
      !AddMultiplePathsToResponseFile(QStringLiteral("Icons"), QStringLiteral("win32icon"), lines, m_icon) ||
      !AddMultiplePathsToResponseFile(QStringLiteral("Win32 Resources"), QStringLiteral("win32resource"), lines,
                                      m_win32Resources))
    return false;
  return TOrvCompilerLanguageAction::GenerateResponseFile(projectDir, lines);
}

bool TOrvCustomVBDotNetCompilerAction::Validate() { return ValidateSources(false); }

// --- J# ------------------------------------------------------------------------------------

TOrvCustomJSharpCompilerAction::TOrvCustomJSharpCompilerAction(QObject* parent) : TOrvCompilerLanguageAction(parent) {
  ResetOptions();
}

void TOrvCustomJSharpCompilerAction::ResetOptions() {
  TOrvCompilerLanguageAction::ResetOptions();
  m_warningLevel = TOrvDotNetEnums::WarnLevel4;
  m_secureScoping = false;
  m_disableLangExt = false;
}

bool TOrvCustomJSharpCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines) {
  lines << WarnLine(m_warningLevel);
  if (m_secureScoping) lines << QStringLiteral("/securescoping");
  if (m_disableLangExt) lines << QStringLiteral("/x");
  if (!m_jcpa.isEmpty()) {
    QString dir;
    // The directory may hold expressions, so it is expanded before it becomes part of a real file
    // path.
    if (!TryExpandExpression(QStringLiteral("Project Directory"), m_projectDir, true, dir)) return false;
    const QString path = OrvEnsureTrailingDelimiter(dir) + QStringLiteral("jcpa.rsp");
    // The old file is removed first, and nothing is saved if that fails. Either failure is
    // reported and stops the list, so the compiler is not pointed at a file left from an earlier
    // run.
    if (!RemoveOldFile(path) || !SaveResponseLines(path, m_jcpa)) {
      SendMessage(QStringLiteral("Could not create the jcpa file: ") + path, stError);
      return false;
    }
    // The option carries only a reference: '@' followed by the path of the file just saved, not
    // the entries themselves.
    if (!AddOptionToResponseFile(QStringLiteral("/jcpa"), QStringLiteral("JCPA"), u'@' + DoubleQuoteString(path, false),
                                 {}, lines, false))
      return false;
  }
  if (!AddOptionToResponseFile(QStringLiteral("/lib"), QStringLiteral("Library Locations"), m_libLocations, {}, lines,
                               false) ||
      !AddMultiplePathsToResponseFile(QStringLiteral("Win32 Resources"), QStringLiteral("win32res"), lines,
                                      m_win32Resources))
    return false;
  return TOrvCompilerLanguageAction::GenerateResponseFile(projectDir, lines);
}

bool TOrvCustomJSharpCompilerAction::Validate() { return ValidateSources(false); }

// --- registered classes --------------------------------------------------------------------

TOrvCSharpCompilerAction::TOrvCSharpCompilerAction(QObject* parent) : TOrvCustomCSharpCompilerAction(parent) {
  // By now the base constructors have finished, ResetOptions included, so their defaults cannot
  // overwrite what this call sets. The same holds for the two constructors below.
  InitialiseSDKVersion();
}
TOrvVBDotNetCompilerAction::TOrvVBDotNetCompilerAction(QObject* parent) : TOrvCustomVBDotNetCompilerAction(parent) {
  InitialiseSDKVersion();
}
TOrvJSharpCompilerAction::TOrvJSharpCompilerAction(QObject* parent) : TOrvCustomJSharpCompilerAction(parent) {
  InitialiseSDKVersion();
}
