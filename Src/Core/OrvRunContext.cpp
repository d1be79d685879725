/*
 * Resolves variable names for a run and expands text with them: the run's own variables hide
 * system variables, which hide the process environment.
 */
#include "OrvRunContext.h"

#include "OrvExpression.h"
#include "OrvTypes.h"

std::optional<QString> TOrvRunContext::LookupVariable(const QString& name) const {
  if (m_variables.IsDefined(name)) return TOrvVariableStore::ToText(m_variables.Value(name));
  if (m_systemVariables.IsDefined(name)) return TOrvVariableStore::ToText(m_systemVariables.Value(name));
  const QByteArray key = name.toLocal8Bit();
  if (qEnvironmentVariableIsSet(key.constData())) return qEnvironmentVariable(key.constData());
  return std::nullopt;
}

QString TOrvRunContext::Expand(const QString& text, bool strict) const {
  const TOrvExpandResult r = OrvExpandText(text, strict, [this](const QString& name) { return LookupVariable(name); });
  // A failed expansion leaves as an exception, so a returned text is the result of a successful
  // one.
  if (!r.ok) throw EExpandError(r.error);
  return r.text;
}
