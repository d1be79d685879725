#pragma once

#include "Core/Sdk/OrvProcess.h"

#include <QString>

#include <functional>

class TOrvAction;

// What the Delphi compiler (and the resource tools run with it) told about a
// build, counted from its output alone, in English, French and German.
class TDelphiCompilerOutput {
public:
  using TLogLine = std::function<void(const QString& line)>;

  // Lines about implicitly imported units are counted only when they are not allowed.
  bool allowImplicitImport = false;
  int warnings = 0;
  int hints = 0;
  int errors = 0;
  int lines = 0;  // the last line count the compiler reported
  int implicitImports = 0;

  void Reset();
  // Standard output may bring several lines at once; each is counted, then logged.
  void OnStdOutData(const QString& text, const TLogLine& logInformation);
  // Every line on standard error is an error.
  void OnStdErrData(const QString& line, const TLogLine& logError);
  // A clean exit that the counters make a failure: 997 for implicit imports or
  // hints treated as errors, 998 for warnings treated as errors.
  int AdjustExitCode(int exitCode, bool warningsAsError, bool hintsAsError) const;
};

// Hands a tool's output lines to the counters and the action's log while it runs:
// standard output as information, standard error as errors.
class TDelphiOutputCallback : public IStdIOCallback {
public:
  TDelphiOutputCallback(TOrvAction& action, TDelphiCompilerOutput& output) : m_action(action), m_output(output) {}
  bool RequiresSync() override { return false; }
  void OnStdOutData(IProcess&, const QString& line) override;
  void OnStdErrData(IProcess&, const QString& line) override;

private:
  TOrvAction& m_action;
  TDelphiCompilerOutput& m_output;
};
