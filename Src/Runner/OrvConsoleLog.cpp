#include "OrvConsoleLog.h"

#include <unistd.h>

TOrvConsoleLog::TOrvConsoleLog(std::FILE* out) : m_out(out), m_terminal(::isatty(fileno(out)) == 1) {}

const char* TOrvConsoleLog::TagText(TStatusTag tag) {
  switch (tag) {
    case stSuccess: return "ok";
    case stWarning: return "warning";
    case stError: return "error";
    case stInformation: break;
  }
  return "info";
}

void TOrvConsoleLog::ClearProgress() {
  if (!m_progressShown) return;
  std::fputs("\r\033[K", m_out);
  m_progressShown = false;
}

void TOrvConsoleLog::WriteLine(const QString& line) {
  ClearProgress();
  const QByteArray bytes = QString(m_depth * 2, QLatin1Char(' ')).toUtf8() + line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, bytes.size(), m_out);
  if (m_terminal) std::fflush(m_out);
}

void TOrvConsoleLog::Message(const QString& text, TStatusTag tag) {
  std::lock_guard lock(m_mutex);
  WriteLine(QString::fromLatin1(TagText(tag)) + QLatin1String(": ") + text);
}

void TOrvConsoleLog::StartGroup(const QString& title, int, TStatusTag) {
  std::lock_guard lock(m_mutex);
  WriteLine(QLatin1String("+ ") + title);
  ++m_depth;
}

void TOrvConsoleLog::EndGroup(TStatusTag) {
  std::lock_guard lock(m_mutex);
  if (m_depth > 0) --m_depth;
}

void TOrvConsoleLog::Progress(const QString& text, int percent) {
  if (!m_terminal) return;
  std::lock_guard lock(m_mutex);
  const QByteArray bytes =
      QStringLiteral("\r\033[K%1%2 %3%").arg(QString(m_depth * 2, QLatin1Char(' ')), text).arg(percent).toUtf8();
  std::fwrite(bytes.constData(), 1, bytes.size(), m_out);
  std::fflush(m_out);
  m_progressShown = true;
}

void TOrvConsoleLog::MetricInt(const QString& category, const QString& name, qint64 value) {
  MetricString(category, name, QString::number(value));
}

void TOrvConsoleLog::MetricString(const QString& category, const QString& name, const QString& value) {
  std::lock_guard lock(m_mutex);
  WriteLine(QStringLiteral("metric: %1.%2 = %3").arg(category, name, value));
}
