#pragma once

#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>

// An action that may be stopped by a time-out.
class ORVCORE_EXPORT TOrvMultiExecAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(bool EnableTimeout MEMBER m_enableTimeout)
  // Seconds; 0 or less sets no limit even while enabled.
  Q_PROPERTY(int TimeoutLength MEMBER m_timeoutLength)
public:
  Q_INVOKABLE explicit TOrvMultiExecAction(QObject* parent = nullptr);

  bool GetCanTimeout() override { return true; }
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

protected:
  bool m_enableTimeout = false;
  int m_timeoutLength = 0;

private:
  TOrvPropertyTable PropertyTable();
};

// Runs one outside program. Derived actions supply the command line, the
// program, the starting folder and the meaning of the exit code; Execute
// calls the hooks in this order: BeforeGetCommandLine, GetCommandLine,
// AfterGetCommandLine, BeforeExecute, GetExecutable, GetStartingDir, then
// OnExeNotFound in place of the run when the program is missing, the run
// with its per-line callbacks (OnProcessOutput after it when the output is
// captured but not live), InterpretResult, and OnSuccess or OnFailure.
class ORVCORE_EXPORT TOrvExecuteAbstractAction : public TOrvMultiExecAction, public IStdIOCallback {
  Q_OBJECT
public:
  explicit TOrvExecuteAbstractAction(QObject* parent = nullptr);

  bool Execute() override;
  bool GetTimedOut() override { return m_timedOut; }

  // Hooks, in slot order.
  // The parameters as LogProcessParameters shows them; secrets masked.
  virtual QString GetParametersStrToLog(const ICommandLineBuilder& builder);
  // False ends the action without a run.
  virtual bool GetCommandLine(ICommandLineBuilder& builder);
  virtual QString GetExecutable();
  // defaultDir is the project's folder; empty runs in the runner's folder.
  virtual QString GetStartingDir(const QString& defaultDir);
  virtual bool BeforeGetCommandLine();
  virtual bool AfterGetCommandLine();
  virtual void BeforeExecute(ICommandLineBuilder& builder);
  // Exit code 0 succeeds (259 when not waiting).
  virtual bool InterpretResult(quint32 exitCode);
  virtual void OnSuccess(quint32 exitCode);
  virtual void OnFailure(quint32 exitCode);
  virtual void OnExeNotFound(const QString& executable);
  // Every captured line at once, when the output is captured but not live.
  virtual void OnProcessOutput(const QStringList& lines);
  bool RequiresSync() override { return false; }
  void OnStdErrData(IProcess& process, const QString& line) override;
  void OnStdOutData(IProcess& process, const QString& line) override;
  virtual void SetLogProcessParameters(bool log);
  virtual bool GetLogProcessParameters() const;
  // Output lines go into a message group of their own.
  virtual bool LogWithGroups();

  // Run switches, set in the constructor or in BeforeExecute.
  bool WaitForCompletion() const { return m_waitForCompletion; }
  void SetWaitForCompletion(bool wait) { m_waitForCompletion = wait; }
  bool HideWindow() const { return m_hideWindow; }
  void SetHideWindow(bool hide) { m_hideWindow = hide; }
  bool CaptureOutput() const { return m_captureOutput; }
  void SetCaptureOutput(bool capture) { m_captureOutput = capture; }
  // Captured lines are logged as they come, not after the run.
  bool LiveCapture() const { return m_liveCapture; }
  void SetLiveCapture(bool live) { m_liveCapture = live; }
  bool RedirectStdErr() const { return m_redirectStdErr; }
  void SetRedirectStdErr(bool redirect) { m_redirectStdErr = redirect; }
  // Standard input of the program (expanded at run time); empty: none.
  QString InputFile() const { return m_inputFile; }
  void SetInputFile(const QString& fileName) { m_inputFile = fileName; }
  // The parameter text reaches the program as one argument, unsplit.
  bool PassParametersWhole() const { return m_passParametersWhole; }
  void SetPassParametersWhole(bool whole) { m_passParametersWhole = whole; }

  // Code page of the output for this run (the OEM code page until set).
  void SetOutputEncoding(int codePage) { m_outputCodePage = codePage; }
  int OutputEncoding() const { return m_outputCodePage; }
  // The final success after the action's result script.
  bool OnInterpretResultScript(bool success, quint32 exitCode);
  // The command line of the last run as logged (secrets masked).
  QString LastCommandLine() const { return m_lastCommandLine; }
  bool ProcessTimedOut() const { return m_timedOut; }
  qint64 LastProcessId() const { return m_lastProcessId; }

protected:
  // Logs one line of output, inside the output group when LogWithGroups.
  void LogOutputLine(const QString& line, TStatusTag tag);
  void EndOutputGroup();

private:
  bool m_waitForCompletion = true;
  bool m_hideWindow = true;
  bool m_captureOutput = true;
  bool m_liveCapture = false;
  bool m_redirectStdErr = false;
  bool m_passParametersWhole = false;
  bool m_logProcessParameters = false;
  QString m_inputFile;
  int m_outputCodePage = kOrvCodePageOem;

  QString m_lastCommandLine;
  bool m_timedOut = false;
  qint64 m_lastProcessId = 0;
  QStringList m_capturedLines;
  bool m_outputGroupOpen = false;
};
