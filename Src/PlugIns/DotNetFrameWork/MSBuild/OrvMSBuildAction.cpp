/*
 * Turns the stored settings into an MSBuild command line and follows the run's output.
 * GetCommandLine expands and checks the settings, giving up with false at the first one that
 * fails. RunVersion feeds both the version-dependent switches and GetExecutable, so the switches
 * fit the program that is started. AfterGetCommandLine starts m_output, OnStdOutData feeds it
 * lines, and InterpretResult reads its counts. With structured logging, m_output takes over the
 * lines that otherwise go to the base class.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"

#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

namespace {

// Serves as the field name in Validate and as the expression label when the path is expanded, so
// both name the setting alike.
const QString kProjectFile = QStringLiteral("Project File");

bool HasArgumentBreak(const QString& text) {
  return text.contains(u' ') || text.contains(u'\t') || text.contains(u'"') || text.contains(u'\n') ||
         text.contains(u'\r');
}

}  // namespace

TMSBuildAction::TMSBuildAction(QObject* parent) : TOrvDotNetAction(parent) {
  InitialiseSDKVersion();
  SetOverrideSDKDefault(false);
}

// Unlike RunVersion, this puts the resolved version into the setting itself. The base class loads
// first, before GetSDKVersion is asked.
void TMSBuildAction::Loaded() {
  TOrvDotNetAction::Loaded();
  // A new action is saved with vUnknown (every property is stored), so a stored vUnknown
  // means "no version picked" as much as a missing one does.
  if (m_msBuildVersion == TMSBuildLocator::vUnknown)
    m_msBuildVersion = TMSBuildLocator::GetMSBuildVersionFromName(GetSDKVersion());
}

TMSBuildVersion TMSBuildAction::RunVersion() {
  return m_msBuildVersion == TMSBuildLocator::vUnknown ? TMSBuildLocator::GetMSBuildVersionFromName(GetSDKVersion())
                                                       : m_msBuildVersion;
}

QString TMSBuildAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_buildFile + QStringLiteral(" ]");
}

// The base checks run first and their errors are kept, so one pass can report several problems.
// Only an empty path is caught here; a path of blanks or a missing file is found by GetCommandLine
// after expansion.
bool TMSBuildAction::Validate() {
  bool result = TOrvDotNetAction::Validate();
  if (m_buildFile.isEmpty()) {
    AddError(kProjectFile, QStringLiteral("Project file has not been set"));
    result = false;
  }
  return result;
}

void TMSBuildAction::GetPropertyAlias(QStringList& list) {
  TOrvDotNetAction::GetPropertyAlias(list);
  list << QStringLiteral("[Extra Command Line Parameters]")
       << QStringLiteral("ExtraCmdLineParamsAtStart=Extra Params At Start")
       << QStringLiteral("ExtraCmdLineParamsAtEnd=Extra Params At End") << QStringLiteral("[Logging]")
       << QStringLiteral("LogProcessParameters=Log Process Parameters");
}

QString TMSBuildAction::QuoteMSBuildArg(const QString& value) {
  QString text = StripQuotes(value);
  // An odd run of backslashes before the closing quote would escape it and swallow the rest
  // of the line; an even run (a value written with its backslash already doubled) stays.
  qsizetype trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == u'\\') ++trailing;
  if (trailing % 2 == 1) text += u'\\';
  // A quote inside would end the argument early and let the rest pass as switches of its own.
  QString escaped;
  // Length of the backslash run directly before the current character; any other character resets
  // it to zero.
  int backslashes = 0;
  for (const QChar c : text) {
    if (c == u'\\') {
      ++backslashes;
    } else {
      // The run has already been copied, so adding its length plus one doubles it and escapes the
      // quote. In a\"b the run is 1: two more backslashes are added, making three before the
      // quote.
      if (c == u'"') escaped += QString(backslashes + 1, u'\\');
      backslashes = 0;
    }
    escaped += c;
  }
  return u'"' + escaped + u'"';
}

QString TMSBuildAction::LoggerFolder() {
  const QString chosen = qEnvironmentVariable("ORV_MSBUILD_LOGGERS");
  if (!chosen.isEmpty()) return chosen;
  Dl_info info{};
  // The address of this function lets dladdr name the loaded library that contains it. A library
  // at /opt/app/packages/x.so gives /opt/app. Without a file name or a parent folder, the current
  // directory is used.
  if (dladdr(reinterpret_cast<void*>(&TMSBuildAction::LoggerFolder), &info) && info.dli_fname) {
    QDir dir = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir();
    if (dir.cdUp()) return dir.absolutePath();
  }
  return QDir::currentPath();
}

bool TMSBuildAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(QString());
  static const char* const kVerbosity[] = {"/v:quiet", "/v:minimal", "/v:normal", "/v:detailed", "/v:diagnostic"};
  // The table follows the order of TMSLogLevel. Clamping to 0..4 keeps an out-of-range stored
  // number from reading past it: 7 gives /v:diagnostic.
  builder.AddArgument(QString::fromLatin1(kVerbosity[qBound(0, int(m_logLevel), 4)]), QString(), akArgument);
  const TMSBuildVersion version = RunVersion();
  // Node reuse and CPU count switches are added from v3.5 on; for older versions both settings are
  // ignored.
  const bool parallel = version >= TMSBuildLocator::v35;
  if (m_disableNodeReuse && parallel) builder.AddArgument(QStringLiteral("/nr:false"), QString(), akArgument);

  QStringList logged;
  for (const QString& line : m_properties) {
    const QString rawName = OrvLineName(line);
    if (rawName.trimmed().isEmpty()) continue;
    QString name, value;
    if (!TryExpandExpression(QStringLiteral("Property name ") + rawName, rawName, true, name)) return false;
    // The value is looked up in the whole list by the unexpanded name, since the expanded one need
    // not match any line.
    if (!TryExpandExpression(QStringLiteral("Value of ") + name, OrvFirstValue(m_properties, rawName), false, value))
      return false;
    // A blank or quote in the name would split the switch into arguments of its own.
    if (HasArgumentBreak(name)) {
      SendMessage(QStringLiteral("Property name may not hold blanks or quotes : ") + name, stError);
      return false;
    }
    // As written: the value carries its own quotes, which a second quoting would pass on.
    builder.AddArgument(QStringLiteral("/p:") + name + u'=' + QuoteMSBuildArg(value), QString(), akAsIs);
    logged << name + QStringLiteral(" : ") + value;
  }
  // Logged after the loop, so a property that fails leaves no half-filled group behind.
  if (m_structuredLogging && !logged.isEmpty()) {
    StartMessageGroup(QStringLiteral("Setting Project Properties"), 2, stInformation);
    for (const QString& line : logged) SendMessage(line, stInformation);
    EndMessageGroup();
  }

  if (m_noLogo) builder.AddArgument(QStringLiteral("/nologo"), QString(), akArgument);

  QString targets;
  if (!TryExpandExpression(QStringLiteral("Targets"), m_targets, false, targets)) return false;
  if (!targets.isEmpty()) {
    // A list without blanks or quotes gets each semicolon quoted separately: Clean;Build becomes
    // /target:Clean";"Build. Otherwise the whole text is quoted as one argument.
    if (HasArgumentBreak(targets))
      builder.AddArgument(QStringLiteral("/target:"), targets, akQuoted);  // one argument, whatever it holds
    else
      builder.AddArgument(QStringLiteral("/target:") + QString(targets).replace(u';', QStringLiteral("\";\"")),
                          QString(), akAsIs);
  }

  if (m_structuredLogging) {
    const QString assembly = TOrvMSBuildStructuredOutputHelper::GetLoggerAssembly(version);
    const QString path = QDir(LoggerFolder()).filePath(assembly);
    // MSBuild says nothing at all when the logger is missing: name it here, before the run.
    if (!assembly.isEmpty() && !QFileInfo(path).isFile()) {
      SendMessage(QStringLiteral("MSBuild logger assembly does not exist : ") + path, stError);
      return false;
    }
    builder.AddArgument(QStringLiteral("/logger:"), QStringLiteral("OrvantoLogger,\"") + path + u'"', akAsIs);
    if (m_logLevel == llQuiet)
      builder.AddArgument(QStringLiteral("/logger:"), QStringLiteral("NullLogger,\"") + path + u'"', akAsIs);
    // Turns off MSBuild's own console logger, whose plain text would otherwise mix with the lines
    // of our logger.
    builder.AddArgument(QStringLiteral("/noconlog"), QString(), akArgument);
  }

  QString project;
  if (!TryExpandExpression(kProjectFile, m_buildFile, true, project)) return false;
  // Trimmed before the file test, as an expanded value may carry blanks; GetStartingDir trims the
  // same way.
  project = project.trimmed();
  if (!QFileInfo::exists(project)) {
    SendMessage(QStringLiteral("Project file does not exist : ") + project, stError);
    return false;
  }
  if (parallel) {
    // Zero means no limit was picked: a bare /m lets MSBuild use as many processes as there are
    // processors, while 3 gives /m:3.
    if (m_maxCPUCount == 0)
      builder.AddArgument(QStringLiteral("/m"), QString(), akArgument);
    else
      builder.AddArgument(QStringLiteral("/m:") + QString::number(m_maxCPUCount), QString(), akArgument);
  }
  builder.AddArgument(QString(), DoubleQuoteString(project, true), akArgument);
  return true;
}

// An empty path means no MSBuild was located; it is returned as it is, without a log line.
QString TMSBuildAction::GetExecutable() {
  const QString path = TMSBuildLocator::Locate(Architecture(), RunVersion());
  if (!path.isEmpty()) SendLogMessage(QStringLiteral("Using : ") + path);
  return path;
}

// A working directory that isn't blank wins, then the project's own folder. The caller's default
// is ignored, and a project path that can't be expanded gives an empty result.
QString TMSBuildAction::GetStartingDir(const QString&) {
  if (!m_workingDirectory.trimmed().isEmpty()) return ExpandExpression(m_workingDirectory, true);
  QString project;
  if (!TryExpandExpression(kProjectFile, m_buildFile, true, project)) return {};
  const QString folder = QFileInfo(project.trimmed()).absolutePath();
  SendLogMessage(QStringLiteral("Working Folder : ") + folder);
  return folder;
}

bool TMSBuildAction::AfterGetCommandLine() {
  m_output.Start();
  return TOrvDotNetAction::AfterGetCommandLine();
}

void TMSBuildAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvDotNetAction::BeforeExecute(builder);
  // Our logger writes UTF-8 whatever the console's code page.
  if (m_structuredLogging) SetOutputEncoding(65001);
}

// The counts are sent for failed runs too. They don't affect the result, which is the base class's
// verdict alone.
bool TMSBuildAction::InterpretResult(quint32 exitCode) {
  const bool result = TOrvDotNetAction::InterpretResult(exitCode);
  SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Warnings"), m_output.WarningCount());
  SendMetricInt(QStringLiteral("Compiler"), QStringLiteral("Errors"), m_output.ErrorCount());
  return result;
}

void TMSBuildAction::OnFailure(quint32 exitCode) {
  if (!m_structuredLogging) TOrvDotNetAction::OnFailure(exitCode);
}

// The base class can still say no. With structured logging its yes counts only at the diagnostic
// level, so llNormal gives false.
bool TMSBuildAction::GetLogProcessParameters() const {
  if (!TOrvDotNetAction::GetLogProcessParameters()) return false;
  return !(m_structuredLogging && m_logLevel != llDiagnostic);
}

void TMSBuildAction::OnStdOutData(IProcess& process, const QString& data) {
  if (!m_structuredLogging) TOrvDotNetAction::OnStdOutData(process, data);
  // The two-character break must come first in the pattern, or a Windows line end would count as
  // two breaks and yield an extra empty line.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  const QStringList lines = data.contains(u'\n') || data.contains(u'\r') ? data.split(breaks) : QStringList{data};
  for (const QString& line : lines) {
    if (m_structuredLogging) {
      m_output.ProcessLine(line);
      continue;
    }
    m_output.CountSummary(line);
  }
}
