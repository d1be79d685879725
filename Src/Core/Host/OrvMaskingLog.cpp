#include "Core/Host/OrvMaskingLog.h"

#include "Core/Sdk/OrvCommandLine.h"

#include <vector>

QString OrvMaskSecrets(const QString& text, const QStringList& secrets) {
  std::vector<bool> hidden;
  for (const QString& secret : secrets) {
    if (secret.isEmpty()) continue;
    for (qsizetype at = text.indexOf(secret, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(secret, at + 1, Qt::CaseInsensitive)) {
      if (hidden.empty()) hidden.assign(static_cast<size_t>(text.size()), false);
      std::fill(hidden.begin() + at, hidden.begin() + at + secret.size(), true);
    }
  }
  if (hidden.empty()) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!hidden[static_cast<size_t>(i)]) {
      out += text[i];
      continue;
    }
    out += OrvSuppressedText();
    while (i + 1 < text.size() && hidden[static_cast<size_t>(i + 1)]) ++i;
  }
  return out;
}

void TOrvMaskingLog::AddSecrets(const QStringList& secrets) {
  std::lock_guard lock(m_mutex);
  for (const QString& secret : secrets) {
    QStringList forms{secret};
    // A program may echo a secret script one line at a time.
    if (secret.contains(QLatin1Char('\n')))
      for (QString line : secret.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        forms << line;
      }
    for (const QString& form : forms)
      if (!form.trimmed().isEmpty() && !m_secrets.contains(form)) m_secrets << form;
  }
}

void TOrvMaskingLog::ClearSecrets() {
  std::lock_guard lock(m_mutex);
  m_secrets.clear();
}

QStringList TOrvMaskingLog::Secrets() const {
  std::lock_guard lock(m_mutex);
  return m_secrets;
}

QString TOrvMaskingLog::Mask(const QString& text) const {
  std::lock_guard lock(m_mutex);
  return OrvMaskSecrets(text, m_secrets);
}

void TOrvMaskingLog::Message(const QString& text, TStatusTag tag) { m_inner.Message(Mask(text), tag); }

void TOrvMaskingLog::LogMessage(const QString& text) { m_inner.LogMessage(Mask(text)); }

void TOrvMaskingLog::StartGroup(const QString& title, int kind, TStatusTag tag) {
  m_inner.StartGroup(Mask(title), kind, tag);
}

void TOrvMaskingLog::EndGroup(TStatusTag tag) { m_inner.EndGroup(tag); }

void TOrvMaskingLog::Progress(const QString& text, int percent) { m_inner.Progress(Mask(text), percent); }

void TOrvMaskingLog::MetricInt(const QString& category, const QString& name, qint64 value) {
  // A number may be a secret too; then it goes on masked, as text.
  const QString text = QString::number(value);
  const QString masked = Mask(text);
  if (masked == text)
    m_inner.MetricInt(Mask(category), Mask(name), value);
  else
    m_inner.MetricString(Mask(category), Mask(name), masked);
}

void TOrvMaskingLog::MetricString(const QString& category, const QString& name, const QString& value) {
  m_inner.MetricString(Mask(category), Mask(name), Mask(value));
}
