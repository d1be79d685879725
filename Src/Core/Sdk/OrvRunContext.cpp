#include "Core/Sdk/OrvRunContext.h"

#include "Core/Base/OrvExpression.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/TOrvAction.h"

std::optional<QVariant> OrvEnvironmentVariable(const QString& name) {
  const QByteArray key = name.toLocal8Bit();
  if (key.isEmpty() || !qEnvironmentVariableIsSet(key.constData())) return std::nullopt;
  return QVariant(qEnvironmentVariable(key.constData()));
}

std::optional<QVariant> TOrvRunContext::FindVariable(const QString& name) const {
  if (m_variables.IsDefined(name)) return m_variables.Value(name);
  if (m_systemVariables->IsDefined(name)) return m_systemVariables->Value(name);
  return OrvEnvironmentVariable(name);
}

std::optional<QString> TOrvRunContext::LookupVariable(const QString& name) const {
  const std::optional<QVariant> value = FindVariable(name);
  if (!value) return std::nullopt;
  return TOrvVariableStore::ToText(*value);
}

QString TOrvRunContext::Expand(const QString& text, bool strict) const {
  const TOrvExpandResult r = OrvExpandText(text, strict, [this](const QString& name) { return LookupVariable(name); });
  if (!r.ok) throw EExpandError(r.error);
  return r.text;
}

void TOrvRunContext::NoteExpansion(const QString& text, const QString& expanded) {
  if (expanded != text && m_secrets->Contains(text)) m_secrets->Add(expanded);
}

void TOrvRunContext::SignalStop() {
  // The action is told before the signal wakes it: once awake it may end and
  // leave the run loop, and a stop it never heard of would be lost to it.
  std::lock_guard lock(m_runningMutex);
  if (m_running) m_running->StopSignalled();
  m_stop.Signal();
}

void TOrvRunContext::SetRunningAction(TOrvAction* action) {
  std::lock_guard lock(m_runningMutex);
  m_running = action;
}
