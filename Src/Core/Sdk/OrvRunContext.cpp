#include "Core/Sdk/OrvRunContext.h"

#include "Core/Base/OrvExpression.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/TOrvAction.h"

std::optional<QString> TOrvRunContext::LookupVariable(const QString& name) const {
  if (m_variables.IsDefined(name)) return TOrvVariableStore::ToText(m_variables.Value(name));
  if (m_systemVariables.IsDefined(name)) return TOrvVariableStore::ToText(m_systemVariables.Value(name));
  const QByteArray key = name.toLocal8Bit();
  if (qEnvironmentVariableIsSet(key.constData())) return qEnvironmentVariable(key.constData());
  return std::nullopt;
}

QString TOrvRunContext::Expand(const QString& text, bool strict) const {
  const TOrvExpandResult r = OrvExpandText(text, strict, [this](const QString& name) { return LookupVariable(name); });
  if (!r.ok) throw EExpandError(r.error);
  return r.text;
}

void TOrvRunContext::SignalStop() {
  m_stop.Signal();
  std::lock_guard lock(m_runningMutex);
  if (m_running) m_running->StopSignalled();
}

void TOrvRunContext::SetRunningAction(TOrvAction* action) {
  std::lock_guard lock(m_runningMutex);
  m_running = action;
}
