#include "Core/Host/OrvProjectRunner.h"

#include "Core/Platform/OrvNamedLock.h"

#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvRunnerMessages.h"
#include "Core/Sdk/OrvTextFiles.h"

#include "Core/Base/OrvExpression.h"

#include <QMetaProperty>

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

namespace {

// The variables the action's stored texts name that neither the action nor
// the run defines, in the order met, each once.
QStringList UndefinedVariables(TOrvAction& action) {
  QStringList names;
  const auto lookup = [&](const QString& name) -> std::optional<QString> {
    if (action.IsVariableDefined(name)) return TOrvVariableStore::ToText(action.GetVariableValue(name));
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    return std::nullopt;
  };
  const QMetaObject& meta = *action.metaObject();
  for (int i = TOrvAction::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (!p.isStored() || !p.isWritable()) continue;
    QStringList texts;
    if (p.metaType().id() == QMetaType::QString)
      texts << p.read(&action).toString();
    else if (p.metaType().id() == QMetaType::QStringList)
      texts = p.read(&action).toStringList();
    for (QString& text : texts) {
      if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1String("$("))) continue;
      action.ActionExpandExpression(text);
      OrvExpandText(text, false, lookup);
    }
  }
  return names;
}

}  // namespace

QString TOrvProjectRunner::Blame(TOrvAction& action) const {
  QString title;
  if (!Guarded(action, [&] { title = action.GetFormattedDescription(); }).isEmpty() || title.isEmpty())
    title = action.GetActionName();
  const QString where = m_locator ? m_locator(action) : QString();
  return where.isEmpty() ? title : where + QLatin1String(": ") + title;
}

void TOrvProjectRunner::ValidateTree(const QList<TOrvAction*>& actions, QStringList& problems,
                                     QStringList* warnings) {
  for (TOrvAction* action : actions) {
    if (!action->Enabled()) continue;
    action->SetContext(&m_context);
    // A check that raises (an expansion, say) is one more problem, not the end of the host.
    const QString raised = Guarded(*action, [action] { action->Validate(); });
    const QList<TOrvValidationError> errors = action->TakeValidationErrors();
    if (!errors.isEmpty() || !raised.isEmpty() || warnings) {
      const QString blame = Blame(*action);
      for (const TOrvValidationError& e : errors)
        problems << QStringLiteral("%1: %2: %3").arg(blame, e.displayName, e.message);
      if (!raised.isEmpty()) problems << QStringLiteral("%1: %2").arg(blame, raised);
      if (warnings) {
        QStringList names;
        Guarded(*action, [&] { names = UndefinedVariables(*action); });
        for (const QString& name : names)
          *warnings << QStringLiteral("%1: the variable \"%2\" is not defined").arg(blame, name);
      }
    }
    ValidateTree(action->ChildActions(), problems, warnings);
  }
}

QStringList TOrvProjectRunner::Validate(const QList<TOrvAction*>& actions, QStringList* warnings) {
  QStringList problems;
  if (TooDeep(actions)) return {TooDeepMessage()};
  ValidateTree(actions, problems, warnings);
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
  return false;
}

// The action's group holds what it logs and the children it runs, so the log
// reads as the tree does; a repeating action opens one group per round.
bool TOrvProjectRunner::RunOne(TOrvAction& action) {
  IOrvBuildLog& log = m_context.Log();
  const auto failed = [&](bool groupOpen) {
    if (groupOpen) log.EndGroup(stError);
    log.Message(QStringLiteral("Action failed: %1").arg(action.GetActionName()), stError);
    return false;
  };
  for (;;) {
    QString title;
    if (!Guarded(action, [&] { title = action.GetFormattedDescription(); }).isEmpty()) title = action.GetActionName();
    log.StartGroup(title, 0, stInformation);
    if (!ExecuteAction(action, m_context)) return failed(true);
    TOrvNextAction next = action.ChildActions().isEmpty() ? naSkipChildren : naRunChildren;
    if (!AskNextAction(action, nssAfterExecute, next)) return failed(true);
    if (next == naRunChildren) {
      // A failed child has said so inside this group.
      if (!RunList(action.ChildActions())) {
        log.EndGroup(stError);
        return false;
      }
      next = naLeaveBlock;
      if (!AskNextAction(action, nssAfterChildren, next)) return failed(true);
    }
    log.EndGroup(stSuccess);
    if (next != naRepeat || m_context.Stop().IsSignalled()) return true;
  }
}
