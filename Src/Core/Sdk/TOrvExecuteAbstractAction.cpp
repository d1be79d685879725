/*
 * Runs an external program as an action, with hooks for derived classes around the start and the
 * result. Execute collects the command line, checks the starting directory and the program, sets
 * up the process and waits in ExecuteProcess. Output lines come back through OnStdOutData and
 * OnStdErrData, which log them at once or store them for OnProcessOutput. InterpretResult then
 * turns the exit code into success or failure, and OnSuccess or OnFailure follows. Output is
 * grouped in the log from its first line until EndOutputGroup.
 */
#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvScripting.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <climits>
#include <utility>

TOrvMultiExecAction::TOrvMultiExecAction(QObject* parent) : TOrvAction(parent) {}

TOrvPropertyTable TOrvMultiExecAction::PropertyTable() {
  return {
      {"[Timeout]"},
      {"EnableTimeout", "Enable Timeout", "Stop the program when it runs longer than the timeout"},
      {"TimeoutLength", "Timeout (seconds)", "Seconds the program may run before it is stopped"},
  };
}

void TOrvMultiExecAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TOrvMultiExecAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

namespace {

Q_LOGGING_CATEGORY(lcOrvProcess, "orv.process", QtInfoMsg)

// Restores a run switch that a hook may change for one run only.
class TRestore {
public:
  // Holds a reference, so the value must outlive this object. The destructor restores it on every
  // way out, exceptions included.
  explicit TRestore(int& value) : m_value(value), m_saved(value) {}
  ~TRestore() { m_value = m_saved; }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

private:
  int& m_value;
  int m_saved;
};

// The result script: the action, its "ExitCode" and "ActionResult", the success so far, which the script may change.
TOrvScript& ResultScript(TOrvAction& action) {
  TOrvScript& script = action.AddScript(QStringLiteral("OnInterpretResult"));
  // This runs in the constructor and again for each script result; the check keeps the parameters
  // from being declared twice.
  if (!script.HasParams())
    script.AddParam(QStringLiteral("Action"))
        .AddParam(QStringLiteral("ExitCode"), spdIn, sptInteger)
        .AddParam(QStringLiteral("ActionResult"), spdInOut, sptBoolean);
  // Looked up through the action, so that its own parameters are declared before values are set.
  return *action.GetScriptByName(script.Name());
}

}  // namespace

TOrvExecuteAbstractAction::TOrvExecuteAbstractAction(QObject* parent) : TOrvMultiExecAction(parent) {
  SetCanTerminate(true);
  ResultScript(*this);
}

bool TOrvExecuteAbstractAction::Execute() {
  // Cleared before any check can fail, so a run that ends early does not show the process id,
  // command line or output of the one before.
  m_timedOut = false;
  m_lastCommandLine.clear();
  m_lastProcessId = 0;
  m_capturedLines.clear();
  const TRestore restoreCodePage(m_outputCodePage);

  // A False from any of these three hooks ends the action before a process exists, with no message
  // from here; the hook has to log its own reason. BeforeExecute cannot refuse, but is the last to
  // change the builder. The executable and directory are asked for afterwards, so the hooks may
  // still influence them.
  if (!BeforeGetCommandLine()) return false;
  TCommandLine builder;
  if (!GetCommandLine(builder)) return false;
  if (!AfterGetCommandLine()) return false;
  BeforeExecute(builder);
  const QString executable = GetExecutable();
  const QString startDir = GetStartingDir(Context() ? Context()->ProjectDir() : QString());

  // Checked before the program search, which also uses this directory. An empty one is accepted
  // and passed on as it is.
  if (!startDir.isEmpty() && !QFileInfo(startDir).isDir()) {
    SendMessage(QStringLiteral("Error: The specified starting directory does not exist: ") + startDir, stError);
    return false;
  }
  const QString program = OrvFindExecutable(executable, startDir);
  if (program.isEmpty()) {
    OnExeNotFound(executable);
    return false;
  }
  QString inputFile;
  if (!m_inputFile.isEmpty() && !TryExpandExpression(QStringLiteral("Input File"), m_inputFile, false, inputFile))
    return false;
  // Only a warning: a wrong code page affects how the output is read, not whether the program can
  // run.
  if (OrvCodePageEncoding(m_outputCodePage).isEmpty())
    SendMessage(QStringLiteral("Unknown output code page %1; the output is read as UTF-8").arg(m_outputCodePage),
                stWarning);

  // Set only once the checks have passed, so it stays empty when no start was attempted. The
  // display text is what gets stored and logged; the process receives ParametersText instead.
  m_lastCommandLine = builder.DisplayText();
  if (GetLogProcessParameters()) {
    if (!startDir.isEmpty()) SendMessage(QStringLiteral("Starting Directory: ") + startDir);
    const QString parameters = GetParametersStrToLog(builder);
    if (!parameters.isEmpty()) SendMessage(QStringLiteral("Parameters: ") + parameters);
  }

  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(program);
  process->SetWorkingDirectory(startDir);
  process->SetParameters(builder.ParametersText());
  process->SetWaitForCompletion(m_waitForCompletion);
  process->SetTimeoutEnabled(m_enableTimeout);
  // Seconds become milliseconds without overflowing int: 30 gives 30000, and 2147482 gives
  // 2147482000, but from 2147483 (INT_MAX / 1000) upwards the value is capped at INT_MAX.
  process->SetTimeout(m_timeoutLength >= INT_MAX / 1000 ? INT_MAX : m_timeoutLength * 1000);
  // Null outside a run, where no stop can be signalled.
  process->SetAbortEvent(CancelFlag());
  process->SetOutputCallback(this);
  process->SetHideWindow(m_hideWindow);
  process->SetRedirectStdErr(m_redirectStdErr);
  process->SetInputFile(inputFile);
  process->SetPassParametersWhole(m_passParametersWhole);
  process->SetOutputCodePage(m_outputCodePage);

  quint32 exitCode = 0;
  // A process error becomes a log line and a failed action, while other exceptions travel on. Both
  // paths close the output group first, since lines may already have opened it, and neither
  // reaches InterpretResult.
  try {
    exitCode = process->ExecuteProcess();
  } catch (const EProcessError& e) {
    EndOutputGroup();
    SendMessage(e.Message(), stError);
    return false;
  } catch (...) {
    EndOutputGroup();
    throw;
  }
  m_lastProcessId = process->ProcessId();
  m_timedOut = process->ProcessTimedOut();
  // Stored lines are logged before the group closes, so they appear inside it. The exchange
  // empties the store as it hands the lines over.
  if (m_captureOutput && !m_liveCapture && m_waitForCompletion) OnProcessOutput(std::exchange(m_capturedLines, {}));
  EndOutputGroup();
  // After a time-out the action's own result line says enough; how the group ended is for debugging
  // (QT_LOGGING_RULES="orv.process.debug=true").
  if (m_timedOut)
    qCDebug(lcOrvProcess).noquote() << process->StopReport();
  else if (!process->StopReport().isEmpty())
    SendMessage(process->StopReport(), stWarning);

  // The hooks that follow only react to this verdict; they cannot change what Execute returns.
  const bool ok = InterpretResult(exitCode);
  if (ok)
    OnSuccess(exitCode);
  else
    OnFailure(exitCode);
  return ok;
}

QString TOrvExecuteAbstractAction::GetParametersStrToLog(const ICommandLineBuilder& builder) {
  return builder.DisplayText();
}

bool TOrvExecuteAbstractAction::GetCommandLine(ICommandLineBuilder&) { return true; }

QString TOrvExecuteAbstractAction::GetExecutable() { return QString(); }

QString TOrvExecuteAbstractAction::GetStartingDir(const QString& defaultDir) { return defaultDir; }

bool TOrvExecuteAbstractAction::BeforeGetCommandLine() { return true; }

bool TOrvExecuteAbstractAction::AfterGetCommandLine() { return true; }

void TOrvExecuteAbstractAction::BeforeExecute(ICommandLineBuilder&) {}

// A program that is not waited for has no exit code of its own yet, so kOrvExitNotWaited is the
// value that counts as a successful start.
bool TOrvExecuteAbstractAction::InterpretResult(quint32 exitCode) {
  return m_waitForCompletion ? exitCode == 0 : exitCode == kOrvExitNotWaited;
}

void TOrvExecuteAbstractAction::OnSuccess(quint32) {}

void TOrvExecuteAbstractAction::OnFailure(quint32 exitCode) {
  SendMessage(QStringLiteral("Program failed with exit code %1").arg(exitCode), stError);
}

void TOrvExecuteAbstractAction::OnExeNotFound(const QString& executable) {
  // The slash tells a path from a bare name: "/opt/tool" is reported as a missing file, "tool" as
  // not found on the PATH.
  if (executable.isEmpty())
    SendMessage(QStringLiteral("Unable to execute: no program was given"), stError);
  else if (executable.contains(u'/'))
    SendMessage(QStringLiteral("Unable to execute \"%1\": the file does not exist").arg(executable), stError);
  else
    SendMessage(QStringLiteral("Unable to execute \"%1\": the program was not found on the PATH").arg(executable),
                stError);
}

void TOrvExecuteAbstractAction::OnProcessOutput(const QStringList& lines) {
  for (const QString& line : lines) LogOutputLine(line, stInformation);
}

// Only live capture keeps the error tag. Stored lines share one list with standard output, and the
// default OnProcessOutput logs them all as information.
void TOrvExecuteAbstractAction::OnStdErrData(IProcess&, const QString& line) {
  if (!m_captureOutput) return;
  if (m_liveCapture)
    LogOutputLine(line, stError);
  else
    m_capturedLines << line;
}

void TOrvExecuteAbstractAction::OnStdOutData(IProcess&, const QString& line) {
  if (!m_captureOutput) return;
  if (m_liveCapture)
    LogOutputLine(line, stInformation);
  else
    m_capturedLines << line;
}

void TOrvExecuteAbstractAction::SetLogProcessParameters(bool log) { m_logProcessParameters = log; }

bool TOrvExecuteAbstractAction::GetLogProcessParameters() const { return m_logProcessParameters; }

bool TOrvExecuteAbstractAction::LogWithGroups() { return true; }

bool TOrvExecuteAbstractAction::OnInterpretResultScript(bool success, quint32 exitCode) {
  TOrvScript& script = ResultScript(*this);
  // An empty script leaves the verdict as it was. Otherwise the script has the last word: with
  // exit code 1 and success False, setting ActionResult to True makes the result True.
  if (!script.HasText()) return success;
  script.SetParamValue(QStringLiteral("Action"), WrapObject(this));
  script.SetParamValue(QStringLiteral("ExitCode"), exitCode);
  script.SetParamValue(QStringLiteral("ActionResult"), success);
  // A script that fails fails the action.
  if (!ExecuteScript(script.Name())) return false;
  return script.ParamValue(QStringLiteral("ActionResult")).toBool();
}

void TOrvExecuteAbstractAction::LogOutputLine(const QString& line, TStatusTag tag) {
  // Opened by the first line rather than at the start, so a program that prints nothing leaves no
  // empty group in the log.
  if (!m_outputGroupOpen && LogWithGroups()) {
    StartMessageGroup(QStringLiteral("Program output"));
    m_outputGroupOpen = true;
  }
  SendMessage(line, tag);
}

void TOrvExecuteAbstractAction::EndOutputGroup() {
  // Does nothing when no line opened a group, so each exit path can call it without closing a
  // group it does not own.
  if (!m_outputGroupOpen) return;
  m_outputGroupOpen = false;
  EndMessageGroup();
}
