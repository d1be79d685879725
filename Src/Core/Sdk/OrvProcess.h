#pragma once

#include "Core/Base/OrvTextCodec.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class IProcess;

// Exit code of a program started and not waited for.
constexpr quint32 kOrvExitNotWaited = 259;
// Exit code of a run stopped by the user or by its time-out.
constexpr quint32 kOrvExitStopped = 999;

// Receives a running program's output, once per line without its line break.
class ORVCORE_EXPORT IStdIOCallback {
public:
  virtual ~IStdIOCallback() = default;
  // Lines are delivered on the thread that runs the process; nothing here
  // needs the user-interface thread.
  virtual bool RequiresSync() = 0;
  virtual void OnStdOutData(IProcess& process, const QString& line) = 0;
  virtual void OnStdErrData(IProcess& process, const QString& line) = 0;
};

// Why a program could not be started (missing file, no permission, bad folder).
class ORVCORE_EXPORT EProcessError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// One run of an outside program. The parameter text is one command line; it
// is split into arguments by the rules a Windows program applies to its own
// command line, and no shell ever sees it.
class ORVCORE_EXPORT IProcess {
public:
  virtual ~IProcess() = default;

  // A name without a folder is searched on PATH; a relative path is taken
  // from the working folder when one is set.
  virtual void SetExecutable(const QString& executable) = 0;
  virtual QString GetExecutable() const = 0;
  // Empty: the caller's current folder.
  virtual void SetWorkingDirectory(const QString& directory) = 0;
  virtual QString GetWorkingDirectory() const = 0;
  virtual void SetParameters(const QString& parameters) = 0;
  virtual QString GetParameters() const = 0;
  // Milliseconds; used only while the time-out is enabled.
  virtual int GetTimeout() const = 0;
  virtual void SetTimeout(int milliseconds) = 0;
  virtual void SetTimeoutEnabled(bool enabled) = 0;
  virtual bool ProcessTimedOut() const = 0;
  // Stopped through the abort event (not by the time-out).
  virtual bool ProcessStopped() const = 0;
  virtual void SetWaitForCompletion(bool wait) = 0;
  virtual void SetOutputCallback(IStdIOCallback* callback) = 0;
  // Set by the host when the user stops the run; polled while the program runs.
  virtual void SetAbortEvent(const std::atomic<bool>* abort) = 0;

  // No window exists on this platform; kept for callers that set it.
  virtual void SetHideWindow(bool hide) = 0;
  // Standard error joins standard output and arrives through OnStdOutData.
  virtual void SetRedirectStdErr(bool redirect) = 0;
  // The program reads its standard input from this file; empty: nothing to read.
  virtual void SetInputFile(const QString& fileName) = 0;
  // The whole parameter text becomes the program's single argument (for our
  // command interpreter, which reads the command as text).
  virtual void SetPassParametersWhole(bool whole) = 0;
  // Code page of the output (kOrvCodePageOem until set); see OrvCodePageEncoding.
  virtual void SetOutputCodePage(int codePage) = 0;
  virtual int GetOutputCodePage() const = 0;
  // Time between asking a stopped program's process group to end (SIGTERM)
  // and killing it (SIGKILL); 2000 ms until set.
  virtual void SetStopGracePeriod(int milliseconds) = 0;

  // Runs the program; the exit code, kOrvExitNotWaited when not waiting and
  // kOrvExitStopped when stopped. Raises EProcessError when it cannot start.
  virtual quint32 ExecuteProcess() = 0;
  // Like ExecuteProcess, also collecting every output line (both streams).
  virtual quint32 ExecuteAndCapture(QStringList& lines) = 0;

  // Process id of the last start; 0 before.
  virtual qint64 ProcessId() const = 0;
  // How a stopped run ended ("... ended after SIGTERM" or "... killed"); empty otherwise.
  virtual QString StopReport() const = 0;
};

class ORVCORE_EXPORT TProcess {
public:
  static std::unique_ptr<IProcess> NewProcess();
};

// Finds a program as the runner will: a name without a folder on PATH, a
// relative path below baseDir (or the current folder). Empty when missing.
ORVCORE_EXPORT QString OrvFindExecutable(const QString& executable, const QString& baseDir = QString());
