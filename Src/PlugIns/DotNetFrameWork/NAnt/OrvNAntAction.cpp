/*
 * Builds the command line for a NAnt run and decides how the program is started. Validate checks
 * the settings as they are written; GetCommandLine expands them, checks that the files exist and
 * stops with false at the first failure. It also stores the program's path and whether mono has to
 * run it, and GetExecutable only reports these two fields, so GetCommandLine must have run before
 * it. The location of nant.exe comes from the shared NAnt options, not from the action.
 */
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntAction.h"

#include "Core/Platform/OrvVersionResource.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"

#include <QFileInfo>

namespace {

QString Location(const TOrvAction& action) {
  const IOrvNAntOptions* options = NAntOptions(action.Services());
  return options ? options->GetNAntLocation() : QString();
}

}  // namespace

TNAntAction::TNAntAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetLiveCapture(true);
  SetRedirectStdErr(true);
}

QString TNAntAction::GetFormattedDescription() { return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_buildFile); }

bool TNAntAction::Validate() {
  bool result = TOrvExecuteAbstractAction::Validate();
  // Only an empty location is caught here, which includes missing options; whether the file exists
  // is checked in GetCommandLine, after expansion. Errors are collected, so one call can report
  // several.
  if (Location(*this).isEmpty()) {
    AddError(QStringLiteral("NAnt Options"), QStringLiteral("Path to nant.exe not defined"),
             OrvToolOptions::Find<TOrvNAntOptions, TOrvNAntOptions>(Services(), "Build Tools", "NAnt"));
    result = false;
  }
  if (m_buildFile.isEmpty()) {
    AddError(QStringLiteral("Build File"), QStringLiteral("Build file has not been set"));
    result = false;
  }
  return result;
}

double TNAntAction::NAntVersion(const QString& fileName) {
  const TOrvVersionInfo info = TOrvVersionInfo::ReadFile(fileName);
  if (!info.HasVersionResource() || !info.HasFixedInfo()) return 0;
  const quint32 ms = info.Fixed().fileVersionMS;
  bool ok = false;
  // The high 16 bits are the major number and the low 16 the minor one: 0x00000055 gives "0.85"
  // and so 0.85.
  const double version = QStringLiteral("%1.%2").arg(ms >> 16).arg(ms & 0xFFFF).toDouble(&ok);
  return ok ? version : 0;
}

bool TNAntAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(QString());
  // The file checked here is the one whose version is read and which runs.
  QString location;
  if (!TryExpandExpression(QStringLiteral("NAnt Location"), Location(*this), true, location)) return false;
  if (!QFileInfo(location).isFile()) {
    SendMessage(QStringLiteral("[%1] not found, check location in Options").arg(location), stError);
    return false;
  }
  m_program = location;
  const TOrvVersionInfo info = TOrvVersionInfo::ReadFile(location);
  // Whatever opens as a PE file counts as managed; anything else, such as a shell script, is
  // started directly.
  m_managed = info.Status() != TOrvVersionInfo::vsCannotOpen && info.Status() != TOrvVersionInfo::vsNotPE;
  // Has to be the first argument, because mono takes the program first and hands what follows to
  // it.
  if (m_managed) builder.AddArgument(QString(), location, akArgument);
  // Without a readable version this is 0, which selects -defaultframework. Exactly 0.85 already
  // gets -targetframework.
  const double version = NAntVersion(location);
  const QString frameworkSwitch =
      version >= 0.85 ? QStringLiteral("-targetframework:") : QStringLiteral("-defaultframework:");

  // Indexed by TNAntLogLevel; the null entry is llNormal, which adds no switch. The bound below
  // keeps a stored value outside the enum within the table, so 7 is treated as 3, "-debug".
  static const char* const kLevels[] = {"-quiet", nullptr, "-verbose", "-debug"};
  if (const char* level = kLevels[qBound(0, int(m_logLevel), 3)])
    builder.AddArgument(QLatin1String(level), QString(), akArgument);

  QString value;
  if (!TryExpandExpression(QStringLiteral("Build File"), m_buildFile, true, value)) return false;
  if (!QFileInfo::exists(value)) {
    SendMessage(QStringLiteral("Build file does not exist : ") + value, stError);
    return false;
  }
  builder.AddArgument(QStringLiteral("-buildfile:"), value, akArgument);

  if (!TryExpandExpression(QStringLiteral("Target Framework"), m_framework, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(frameworkSwitch, value, akArgument);

  for (const QString& line : m_properties) {
    const QString rawName = OrvLineName(line);
    // A line with a blank name is passed over and does not fail the run.
    if (rawName.trimmed().isEmpty()) continue;
    QString name;
    if (!TryExpandExpression(QStringLiteral("Property"), rawName, true, name) ||
        !TryExpandExpression(QStringLiteral("Value"), OrvFirstValue(m_properties, rawName), true, value))
      return false;
    // One argument, whatever the name or value holds.
    builder.AddArgument(QString(), QStringLiteral("-D:") + name + u'=' + value, akArgument);
  }

  if (m_outputToLog) {
    if (!TryExpandExpression(QStringLiteral("Logfile"), m_logFile, true, value)) return false;
    builder.AddArgument(QStringLiteral("-logfile:"), value, akArgument);
  }
  if (m_noLogo) builder.AddArgument(QStringLiteral("-nologo"), QString(), akArgument);
  // The enum is one ahead of the level because iDefault takes 0: i3 has the value 4 and gives
  // "-indent:3".
  if (m_indentLevel != iDefault)
    builder.AddArgument(QStringLiteral("-indent:"), QString::number(int(m_indentLevel) - 1), akArgument);

  if (!TryExpandExpression(QStringLiteral("Targets"), m_targets, false, value)) return false;
  // Written unchanged, so blanks separate the targets.
  if (!value.isEmpty()) builder.AddArgument(QString(), value, akAsIs);
  return true;
}

QString TNAntAction::GetExecutable() { return m_managed ? QStringLiteral("mono") : m_program; }

QString TNAntAction::GetStartingDir(const QString&) {
  QString file;
  if (!TryExpandExpression(QStringLiteral("Starting Dir"), m_buildFile, false, file)) return {};
  return QFileInfo(file).absolutePath();
}
