/*
 * Builds the command line for a 2.6 or 3.0 NUnit console runner and turns the result file it
 * leaves behind into metrics and a pass or fail. The input files, the framework switch and the
 * choice of result file are common to both versions; the remaining switches are written separately
 * for each. The path of the result file and the flag saying whether it is temporary are set while
 * the command line is built and used again when the result is interpreted, so the command line
 * must come first. A temporary file is deleted once its results are loaded, and again as a
 * safeguard when the run ends.
 */
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitAction.h"

#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvQuenwickContext.h"
#include "Core/Sdk/OrvUnitTestResults.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Debian's nunit-console takes no "/" switch ("File type not known"); the
// Windows runner takes "-" as well, so only Windows keeps the slash.
#ifdef Q_OS_WIN
const QString k26 = QStringLiteral("/");
#else
const QString k26 = QStringLiteral("-");
#endif

// Prefixes a 2.6 switch for the platform: "xml=" becomes "/xml=" on Windows and "-xml=" elsewhere.
// The 3.0 switches are written out with "--" and do not come through here.
QString S26(const char* name) { return k26 + QLatin1String(name); }

// Leaves a value without blanks or quotes as it is, so 4.0 stays 4.0, and quotes the others. An
// empty value comes back empty, without quotes, so the caller has to leave out the switch itself.
QString QuoteWithinSwitch(const QString& value) {
  for (const QChar c : value)
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'"')
      return DoubleQuoteString(value, false);
  return value;
}

// A new empty file in the temporary folder, as the host's temporary names are.
QString NewTemporaryFileName(const QString& prefix) {
  QTemporaryFile file(QDir::tempPath() + u'/' + prefix + QStringLiteral("XXXXXX.tmp"));
  // The file must outlive this object, because only its name is returned. It stays on disk to
  // reserve that name until the runner writes to it, and deleting it becomes the action's job.
  file.setAutoRemove(false);
  // An empty name tells ChooseResultFile that the file could not be created; the error is reported
  // there.
  if (!file.open()) return {};
  return file.fileName();
}

}  // namespace

TOrvNUnitAction::TOrvNUnitAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetLiveCapture(true);
  SetRedirectStdErr(true);
}

bool TOrvNUnitAction::Execute() {
  // Cleared before the base class runs, so that a run that stops before its command line is built
  // does not act on the file of the run before.
  m_resultFile.clear();
  m_resultIsTemporary = false;
  // Our temporary result file goes however the run ends: a failed read, a runner that never started.
  struct TCleanup {
    TOrvNUnitAction* action;
    ~TCleanup() { action->RemoveTemporaryResultFile(); }
  } cleanup{this};
  return TOrvExecuteAbstractAction::Execute();
}

// May run twice in one run, from InterpretResult and from the cleanup in Execute. The second call
// finds no file and does nothing. The name and the flag are kept, so ResultFile still tells which
// path was used. A file named by the user is never deleted here.
void TOrvNUnitAction::RemoveTemporaryResultFile() {
  if (m_resultIsTemporary && !m_resultFile.isEmpty()) QFile::remove(m_resultFile);  // a failing delete is ignored
}

QString TOrvNUnitAction::GetFormattedDescription() {
  if (m_useProjectFile) return GetActionName() + QStringLiteral(" [ ") + m_projectFile + QStringLiteral(" ]");
  QStringList names;
  // Backslashes are turned round first because QFileInfo takes them as separators only on Windows.
  // "C:\build\A.dll" and "lib/B.dll" are shown as "[ A.dll, B.dll ]" on every platform.
  for (const QString& line : m_assemblies) names << QFileInfo(QString(line).replace(u'\\', u'/')).fileName();
  return GetActionName() + QStringLiteral(" [ ") + names.join(QStringLiteral(", ")) + QStringLiteral(" ]");
}

// Carries on after a failed check, so that one pass reports all the problems. The project file and
// the assemblies are checked only in the mode that uses them.
bool TOrvNUnitAction::Validate() {
  bool result = TOrvExecuteAbstractAction::Validate();
  // Also true when the options service is missing, as GetExecutable then returns an empty path. An
  // unknown version does not get this far: GetExecutable throws.
  if (GetExecutable().isEmpty()) {
    IOrvNUnitOptions* options = NUnitOptions(Services());
    AddError(QStringLiteral("NUnit Options"),
             QStringLiteral("Path to nunit-console.exe not defined for [") + TNUnitVersionDesc(m_nunitVersion) + u']',
             dynamic_cast<QObject*>(options));
    result = false;
  }
  if (m_useProjectFile && m_projectFile.isEmpty()) {
    AddError(QStringLiteral("Project File"), QStringLiteral("Project file has not been set"));
    result = false;
  }
  if (!m_useProjectFile && m_assemblies.isEmpty()) {
    AddError(QStringLiteral("Assemblies"), QStringLiteral("No assemblies have been specified"));
    result = false;
  }
  return result;
}

QString TOrvNUnitAction::GetExecutable() {
  IOrvNUnitOptions* options = NUnitOptions(Services());
  switch (m_nunitVersion) {
    case TOrvNUnitEnums::Version26: return options ? options->GetNUnitLocation() : QString();
    case TOrvNUnitEnums::Version30: return options ? options->GetNUnit30Location() : QString();
    default:
      throw EFailAction(
          QStringLiteral("Unknown NUnit version selected in action. Unable to get NUnit console runners location."));
  }
}

// Uses the folder of the project file or of the first assembly, and otherwise that of the runner.
// The proposed default folder is not used.
QString TOrvNUnitAction::GetStartingDir(const QString&) {
  QString file;
  if (m_useProjectFile)
    TryExpandExpression(QStringLiteral("ProjectFile"), m_projectFile, false, file);
  else if (!m_assemblies.isEmpty())
    TryExpandExpression(QStringLiteral("Assembly"), m_assemblies.first(), false, file);
  QString folder;
  if (!file.trimmed().isEmpty()) {
    const QFileInfo info(file.trimmed());
    // QFileInfo gives "." as the path of a bare name, so "Tests.nunit" falls through to the
    // runner's folder, while "sub/Tests.nunit" gives the absolute path of "sub".
    if (info.path() != QLatin1String(".")) folder = info.absolutePath();
  }
  if (folder.isEmpty()) folder = QFileInfo(GetExecutable()).absolutePath();
  return folder;
}

bool TOrvNUnitAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Reset here as well as in Execute, since this method is public and can be called without a run
  // around it.
  m_resultFile.clear();
  m_resultIsTemporary = false;
  bool ok = false;
  switch (m_nunitVersion) {
    case TOrvNUnitEnums::Version26: ok = GetCommandLine26(builder); break;
    case TOrvNUnitEnums::Version30: ok = GetCommandLine30(builder); break;
    default:
      throw EFailAction(QStringLiteral("Unknown NUnit version selected in action. Unable to generate command line."));
  }
  if (ok) SendMessage(QStringLiteral("Command Line: ") + builder.DisplayText(), stInformation);
  return ok;
}

// Writes what both versions share, input files first, and ends by settling m_resultFile, which the
// callers then put into their own result switch. False means an expansion failed or no temporary
// file could be made, and the command line must be given up.
bool TOrvNUnitAction::AddCommonStart(ICommandLineBuilder& builder, const QString& frameworkSwitch) {
  // The switch names bring their own "=" or ":", so nothing may be put between name and value:
  // "xml=" and "r.xml" must become "xml=r.xml".
  builder.SetSeparator(QString());
  QString value;
  if (m_useProjectFile) {
    if (!TryExpandExpression(QStringLiteral("Project File"), m_projectFile, true, value)) return false;
    builder.AddArgument(QString(), value, akArgument);
  } else {
    for (const QString& line : m_assemblies) {
      if (!TryExpandExpression(QStringLiteral("Assembly"), line, false, value)) return false;
      builder.AddArgument(QString(), value, akArgument);
    }
  }
  if (m_setFrameworkVer) {
    // The switch already ends in "net-", so the version goes in without its "v": "v4.0" gives
    // "framework:net-4.0".
    if (!TryExpandExpression(QStringLiteral("FrameworkVer"), QString(m_frameworkVer).remove(u'v'), false, value))
      return false;
    // Written into the switch itself; a blank or quote in it would split or end the argument,
    // and a value that only looks quoted already ("4.0" "-x") must not be let through as it is.
    if (!value.isEmpty()) builder.AddArgument(frameworkSwitch, QuoteWithinSwitch(value), akAsIs);
  }
  return ChooseResultFile();
}

// The test for an empty name comes after the expansion, so a setting that expands to nothing also
// gets a temporary file. The runner is thus always told where to write, and InterpretResult has a
// path to read.
bool TOrvNUnitAction::ChooseResultFile() {
  if (!TryExpandExpression(QStringLiteral("XMLOutputFile"), m_xmlOutputFile, false, m_resultFile)) return false;
  if (m_resultFile.isEmpty()) {
    m_resultFile = NewTemporaryFileName(QStringLiteral("OrvN"));
    if (m_resultFile.isEmpty()) {
      SendMessage(QStringLiteral("Unable to create a temporary file for the NUnit results in ") + QDir::tempPath(),
                  stError);
      return false;
    }
    // Set only once the file exists, because this flag is what allows the file to be deleted.
    m_resultIsTemporary = true;
  }
  return true;
}

bool TOrvNUnitAction::GetCommandLine26(ICommandLineBuilder& builder) {
  // Has to come first: it puts the input files ahead of the switches and fills m_resultFile for
  // the xml switch below.
  if (!AddCommonStart(builder, S26("framework:net-"))) return false;
  QString value;
  if (!TryExpandExpression(QStringLiteral("Fixture"), m_fixture, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(S26("fixture="), value, akArgument);
  builder.AddArgument(S26("xml="), m_resultFile, akArgument);
  if (!TryExpandExpression(QStringLiteral("TransformFile"), m_transformFile, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(S26("transform="), value, akArgument);
  if (!TryExpandExpression(QStringLiteral("ProjectConfig"), m_projectConfig, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(S26("config="), value, akArgument);
  if (m_noLogo) builder.AddArgument(S26("nologo"), QString(), akArgument);
  if (m_xmlToConsole) builder.AddArgument(S26("xmlConsole"), QString(), akArgument);
  if (m_noThread) builder.AddArgument(S26("nothread"), QString(), akArgument);
  if (m_noShadow) builder.AddArgument(S26("noshadow"), QString(), akArgument);
  if (m_categoryMaskType != None) {
    if (!TryExpandExpression(QStringLiteral("CategoryMask"), m_categoryMask, false, value)) return false;
    builder.AddArgument(S26(m_categoryMaskType == Include ? "Include:" : "Exclude:"), value, akArgument);
  }
  return true;
}

// The 3.0 counterpart of GetCommandLine26. The settings for XML on the console and for threads
// have no switch here, while the where expression is used only here.
bool TOrvNUnitAction::GetCommandLine30(ICommandLineBuilder& builder) {
  if (!AddCommonStart(builder, QStringLiteral("--framework:net-"))) return false;
  QString value;
  if (!TryExpandExpression(QStringLiteral("Fixture"), m_fixture, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("--test="), value, akArgument);
  if (!TryExpandExpression(QStringLiteral("TransformFile"), m_transformFile, false, value)) return false;
  // The transform travels inside the result switch instead of having one of its own: r.xml with
  // t.xslt gives "--result=r.xml;transform=t.xslt".
  builder.AddArgument(QStringLiteral("--result="),
                      value.isEmpty() ? m_resultFile : m_resultFile + QStringLiteral(";transform=") + value, akArgument);
  if (!TryExpandExpression(QStringLiteral("ProjectConfig"), m_projectConfig, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("--config="), value, akArgument);
  if (m_noLogo) builder.AddArgument(QStringLiteral("--noheader"), QString(), akArgument);
  // The setting is turned round compared with 2.6: there a switch turns shadow copying off, here
  // one asks for it, so it is added when NoShadow is not set.
  if (!m_noShadow) builder.AddArgument(QStringLiteral("--shadowcopy"), QString(), akArgument);
  // The 3.0 line has no category switch, but the mask must still expand.
  if (m_categoryMaskType != None && !TryExpandExpression(QStringLiteral("CategoryMask"), m_categoryMask, false, value))
    return false;
  if (!TryExpandExpression(QStringLiteral("WhereExpression"), m_whereExpression, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("--where="), value, akArgument);
  builder.AddArgument(QStringLiteral("--trace=Verbose"), QString(), akArgument);
  return true;
}

// Reads the results whatever the exit code, because the runner also exits with a nonzero code when
// tests fail, and those results still belong in the metrics. A nonzero code is never turned into
// success; later checks can only turn success into failure.
bool TOrvNUnitAction::InterpretResult(quint32 exitCode) {
  bool success = exitCode == 0;
  TOrvArrayOfNUnitTestResult results;
  try {
    TNUnitUtils::LoadNUnitResultsFile(m_nunitVersion, m_resultFile, QDateTime::currentDateTime(), results);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Could not interpret NUnit results: ") + e.Message(), stError);
    SendMessage(QStringLiteral("NUnit test results file: ") + m_resultFile, stError);
    // Without readable results the action fails, even after exit code 0.
    return false;
  }
  const bool register_ = m_quenwickRegisterResults && QuenwickContext().IsRunningUnderAgent();
  if (m_resultIsTemporary) {
    if (register_)
      SendLogMessage(QStringLiteral("Action using temporary file for results, cannot register with Quenwick CI"),
                     stWarning);
    // The results are already in memory, so the file can go before the metrics are sent.
    RemoveTemporaryResultFile();
  } else if (register_) {
    // A path that cannot be carried in the import line costs only the registration: a warning is
    // logged and the outcome of the action stays as it was.
    if (OrvQuenwickCanCarryPath(m_resultFile))
      SendLogMessage(OrvQuenwickImportLine(QStringLiteral("nunit"), m_resultFile,
                                           {m_quenwickFailIfTestsFail, m_quenwickFailIfTestsError, m_quenwickQuiet,
                                            m_quenwickVerbose}),
                     stInformation);
    else
      SendLogMessage(QStringLiteral("Result file path holds a quote or a line break, cannot register with Quenwick "
                                    "CI: ") + m_resultFile,
                     stWarning);
  }
  TOrvUnitTestCounts counts;
  if (!OrvSendUnitTestMetrics(*this, results, &counts)) return false;
  // Only passed and failed tests count as run. With exit code 0 and both counts at 0, the action
  // fails if the setting asks for it.
  if (m_failIfNoTests && counts.passed + counts.failed == 0) success = false;
  return success;
}
