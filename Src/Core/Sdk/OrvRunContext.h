#pragma once

#include "Core/Base/OrvStopSignal.h"
#include "Core/Base/OrvVariables.h"
#include "Core/Sdk/OrvBuildLog.h"
#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvSecretTexts.h"
#include "Core/Sdk/OrvServiceRegistry.h"

#include <mutex>
#include <optional>

class TOrvAction;

// The process environment's value of a name, when set; the last link of every lookup.
ORVCORE_EXPORT std::optional<QVariant> OrvEnvironmentVariable(const QString& name);

class IOrvProjectObjectService;

// What a run gives its actions: the log, the variables, the stop signal and
// the project's objects. One context per run; the runner and the test host own it.
class ORVCORE_EXPORT TOrvRunContext {
public:
  // The secrets are those of the log when it masks (so what the run adds is
  // masked in every later line), else a set of the context's own.
  explicit TOrvRunContext(IOrvBuildLog& log) : m_log(&log) {
    if (TOrvSecretTexts* secrets = log.SecretTexts()) m_secrets = secrets;
  }

  IOrvBuildLog& Log() { return *m_log; }
  // The plain texts that never show in the log: project secrets, values the
  // run decrypted and the expansions of either.
  TOrvSecretTexts& Secrets() { return *m_secrets; }
  // A text expanded from a secret is a secret too.
  void NoteExpansion(const QString& text, const QString& expanded);
  TOrvVariableStore& Variables() { return m_variables; }
  // Host values such as DOSCMD; looked up after the project's variables. The
  // context's own store until the host attaches its system variables.
  TOrvVariableStore& SystemVariables() { return *m_systemVariables; }
  const TOrvVariableStore& SystemVariables() const { return *m_systemVariables; }
  // The host's services (an empty registry of the context's own until attached).
  TOrvServiceRegistry& Services() { return *m_services; }
  // Shares the host's services and system variables with this run; the host outlives it.
  void AttachHost(TOrvServiceRegistry& services, TOrvVariableStore& systemVariables) {
    m_services = &services;
    m_systemVariables = &systemVariables;
  }
  TOrvStopSignal& Stop() { return m_stop; }
  // The user's stop, from whatever thread: raises the signal, then tells the
  // running action through its StopSignalled (which must be thread-safe).
  void SignalStop();
  // Set by the run loop around each Execute.
  void SetRunningAction(TOrvAction* action);

  // A variable as the host sees it: the project's variables, then the system
  // variables, then the process environment (as text). An action's own
  // namespace comes before all of these (TOrvAction::GetLocalVariableValue).
  std::optional<QVariant> FindVariable(const QString& name) const;
  // The same as expressions see it: as text.
  std::optional<QString> LookupVariable(const QString& name) const;
  // Whether FindVariable would answer.
  bool IsVariableDefined(const QString& name) const { return FindVariable(name).has_value(); }
  // Expands with that lookup; throws EExpandError when strict and a variable is undefined.
  QString Expand(const QString& text, bool strict) const;

  IOrvProjectObjectService* ProjectObjects() const { return m_projectObjects; }
  void SetProjectObjects(IOrvProjectObjectService* service) { m_projectObjects = service; }

  // Folder of the project file; temporary files go there or to the temp folder.
  const QString& ProjectDir() const { return m_projectDir; }
  void SetProjectDir(const QString& dir) { m_projectDir = dir; }

private:
  IOrvBuildLog* m_log;
  TOrvSecretTexts m_ownSecrets;
  TOrvSecretTexts* m_secrets = &m_ownSecrets;
  TOrvVariableStore m_variables;
  TOrvVariableStore m_ownSystemVariables;
  TOrvVariableStore* m_systemVariables = &m_ownSystemVariables;
  TOrvServiceRegistry m_ownServices;
  TOrvServiceRegistry* m_services = &m_ownServices;
  TOrvStopSignal m_stop;
  std::mutex m_runningMutex;
  TOrvAction* m_running = nullptr;
  IOrvProjectObjectService* m_projectObjects = nullptr;
  QString m_projectDir;
};
