#include "Core/Host/OrvProjectRunner.h"

#include "Core/Platform/OrvNamedLock.h"

#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvRunnerMessages.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <exception>

namespace {

// The message of whatever a hook raised; empty when it returned normally.
template <typename Hook>
QString Guarded(TOrvAction& action, Hook&& hook) {
  try {
    hook();
    return QString();
  } catch (const EFailAction& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("%1 raised an unknown exception").arg(action.GetActionName());
  }
}

QString TooDeepMessage() {
  return QStringLiteral("Actions are nested deeper than %1 levels").arg(TOrvProject::MaxActionDepth);
}

}  // namespace

bool TOrvProjectRunner::TooDeep(const QList<TOrvAction*>& actions, int depth) {
  if (actions.isEmpty()) return false;
  if (depth > TOrvProject::MaxActionDepth) return true;
  for (TOrvAction* action : actions)
    if (TooDeep(action->ChildActions(), depth + 1)) return true;
  return false;
}

void TOrvProjectRunner::ValidateTree(const QList<TOrvAction*>& actions, QStringList& problems) {
  for (TOrvAction* action : actions) {
    if (!action->Enabled()) continue;
    action->SetContext(&m_context);
    // A check that raises (an expansion, say) is one more problem, not the end of the host.
    const QString raised = Guarded(*action, [action] { action->Validate(); });
    for (const TOrvValidationError& e : action->TakeValidationErrors())
      problems << QStringLiteral("%1: %2: %3").arg(action->GetActionName(), e.displayName, e.message);
    if (!raised.isEmpty()) problems << QStringLiteral("%1: %2").arg(action->GetActionName(), raised);
    ValidateTree(action->ChildActions(), problems);
  }
}

QStringList TOrvProjectRunner::Validate(const QList<TOrvAction*>& actions) {
  QStringList problems;
  if (TooDeep(actions)) return {TooDeepMessage()};
  ValidateTree(actions, problems);
  return problems;
}

void TOrvProjectRunner::ResetTree(const QList<TOrvAction*>& actions) {
  for (TOrvAction* action : actions) {
    action->ResetBuildStatus();
    ResetTree(action->ChildActions());
  }
}

bool TOrvProjectRunner::Run(const QList<TOrvAction*>& actions) {
  if (TooDeep(actions)) {
    m_context.Log().Message(TooDeepMessage(), stError);
    return false;
  }
  // Actions holding something across their block (a lock) let go at the end of the run, however it ends.
  TOrvProjectRunnerMessageService messages;
  TOrvServiceRegistry& services = m_context.Services();
  TOrvProjectRunnerMessageService* outer = services.Find<TOrvProjectRunnerMessageService>();
  services.Register(&messages);
  ResetTree(actions);
  const bool ok = RunList(actions);
  messages.Send(TOrvProjectRunnerMessageService::kProjectRunEnded, &m_context);
  services.Unregister(&messages);
  if (outer) services.Register(outer);
  return ok;
}

bool TOrvProjectRunner::RunList(const QList<TOrvAction*>& actions) {
  for (TOrvAction* action : actions) {
    if (!action->Enabled()) continue;
    if (m_context.Stop().IsSignalled()) {
      m_context.Log().Message(QStringLiteral("Build stopped by the user"), stError);
      return false;
    }
    if (!RunOne(*action)) return false;
  }
  return true;
}

namespace {

bool AcquireObjectLock(TOrvNamedLock& lock, const QString& id, TOrvRunContext& context) {
  QString error;
  if (lock.OpenMutex(id, true, &error) != TOrvNamedLock::lrAcquired) {
    context.Log().Message(QStringLiteral("The lock %1 could not be opened: %2").arg(id, error), stError);
    return false;
  }
  for (;;) {
    const TOrvNamedLock::TResult r = lock.TryAcquire(&error);
    if (r == TOrvNamedLock::lrAcquired || r == TOrvNamedLock::lrAbandoned) return true;
    if (r != TOrvNamedLock::lrBusy) {
      context.Log().Message(QStringLiteral("The lock %1 could not be taken: %2").arg(id, error), stError);
      return false;
    }
    if (!context.Stop().Sleep(50)) {
      context.Log().Message(QStringLiteral("Build stopped by the user"), stError);
      return false;
    }
  }
}

}  // namespace

bool TOrvProjectRunner::ExecuteAction(TOrvAction& action, TOrvRunContext& context) {
  action.SetContext(&context);
  // Clears the running action however Execute ends.
  struct TRunning {
    TOrvRunContext& context;
    ~TRunning() { context.SetRunningAction(nullptr); }
  } running{context};
  context.SetRunningAction(&action);
  // Text files the action reads stop with the run, wherever it reads them.
  const TOrvReadStopScope readStop(&context.Stop().Flag());
  bool ok = false;
  try {
    // The action's object lock, held around Execute and waited for stop-aware.
    TOrvNamedLock objectLock;
    const QString lockId = action.GetObjectLockID();
    if (!lockId.isEmpty() && !AcquireObjectLock(objectLock, lockId, context)) return false;
    ok = action.Execute();
  } catch (const EFailAction& e) {
    context.Log().Message(e.Message(), stError);
  } catch (const std::exception& e) {
    context.Log().Message(QString::fromLocal8Bit(e.what()), stError);
  } catch (...) {
    context.Log().Message(QStringLiteral("%1 raised an unknown exception").arg(action.GetActionName()), stError);
  }
  while (action.OpenGroupCount() > 0) action.EndMessageGroup(ok ? stInformation : stError);
  if (ok && context.Stop().IsSignalled() && action.CanTerminate()) ok = false;
  return ok;
}

// The decision may raise like Execute; that fails the action with its message.
bool TOrvProjectRunner::AskNextAction(TOrvAction& action, TOrvNextActionSourceState state, TOrvNextAction& next) {
  QString failure;
  try {
    action.GetNextActionSource(state, next);
    return true;
  } catch (const EFailAction& e) {
    failure = e.Message();
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  } catch (...) {
    failure = QStringLiteral("%1 raised an unknown exception").arg(action.GetActionName());
  }
  m_context.Log().Message(failure, stError);
  m_context.Log().Message(QStringLiteral("Action failed: %1").arg(action.GetActionName()), stError);
  return false;
}

bool TOrvProjectRunner::RunOne(TOrvAction& action) {
  IOrvBuildLog& log = m_context.Log();
  for (;;) {
    QString title;
    if (!Guarded(action, [&] { title = action.GetFormattedDescription(); }).isEmpty()) title = action.GetActionName();
    log.StartGroup(title, 0, stInformation);
    const bool ok = ExecuteAction(action, m_context);
    log.EndGroup(ok ? stSuccess : stError);
    if (!ok) {
      log.Message(QStringLiteral("Action failed: %1").arg(action.GetActionName()), stError);
      return false;
    }
    TOrvNextAction next = action.ChildActions().isEmpty() ? naSkipChildren : naRunChildren;
    if (!AskNextAction(action, nssAfterExecute, next)) return false;
    if (next == naRunChildren) {
      if (!RunList(action.ChildActions())) return false;
      next = naLeaveBlock;
      if (!AskNextAction(action, nssAfterChildren, next)) return false;
    }
    if (next != naRepeat || m_context.Stop().IsSignalled()) return true;
  }
}
