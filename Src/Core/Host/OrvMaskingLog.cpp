/*
 * Replaces secrets in every text before handing it to the inner log. Group kinds, status tags and
 * percentages pass unchanged. The methods keep no text themselves; what counts as a secret is
 * looked up at each call.
 */
#include "Core/Host/OrvMaskingLog.h"

void TOrvMaskingLog::Message(const QString& text, TStatusTag tag) { m_inner.Message(Mask(text), tag); }

void TOrvMaskingLog::LogMessage(const QString& text, TStatusTag tag) { m_inner.LogMessage(Mask(text), tag); }

void TOrvMaskingLog::StartGroup(const QString& title, int kind, TStatusTag tag) {
  m_inner.StartGroup(Mask(title), kind, tag);
}

void TOrvMaskingLog::EndGroup(TStatusTag tag) { m_inner.EndGroup(tag); }

void TOrvMaskingLog::Progress(const QString& text, int percent) { m_inner.Progress(Mask(text), percent); }

void TOrvMaskingLog::MetricInt(const QString& category, const QString& name, qint64 value) {
  // A number may be a secret too; then it goes on masked, as text.
  const QString text = QString::number(value);
  const QString masked = Mask(text);
  // If 1234 is a secret, the metric 1234 would show it, so it changes type and goes on as a
  // string.
  if (masked == text)
    m_inner.MetricInt(Mask(category), Mask(name), value);
  else
    m_inner.MetricString(Mask(category), Mask(name), masked);
}

void TOrvMaskingLog::MetricString(const QString& category, const QString& name, const QString& value) {
  m_inner.MetricString(Mask(category), Mask(name), Mask(value));
}

// Results are gathered first and added together, so an expansion is not itself expanded again.
// Each secret has its own try, so one that throws does not cost the others theirs.
void TOrvMaskingLog::AddExpansionsOfSecrets(const std::function<QString(const QString&)>& expand) {
  QStringList expanded;
  for (const QString& secret : Secrets()) {
    try {
      expanded << expand(secret);
    } catch (...) {
    }
  }
  AddSecrets(expanded);
}
