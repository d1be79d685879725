#include "OrvConsoleLog.h"

#include <QStringList>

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

// A text of several lines keeps its nesting: the lines after the first are
// indented to where the first one's text starts.
void TOrvConsoleLog::WriteLine(const QString& line, int hang) {
  ClearProgress();
  const QString indent(m_depth * 2, QLatin1Char(' '));
  QString out;
  const QStringList parts = line.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    QString part = parts[i];
    if (part.endsWith(QLatin1Char('\r'))) part.chop(1);
    out += indent + (i == 0 ? QString() : QString(hang, QLatin1Char(' '))) + part + QLatin1Char('\n');
  }
  const QByteArray bytes = out.toUtf8();
  std::fwrite(bytes.constData(), 1, bytes.size(), m_out);
  if (m_terminal) std::fflush(m_out);
}

void TOrvConsoleLog::Message(const QString& text, TStatusTag tag) {
  std::lock_guard lock(m_mutex);
  const QString prefix = QString::fromLatin1(TagText(tag)) + QLatin1String(": ");
  WriteLine(prefix + text, static_cast<int>(prefix.size()));
}

void TOrvConsoleLog::StartGroup(const QString& title, int, TStatusTag) {
  std::lock_guard lock(m_mutex);
  WriteLine(QLatin1String("+ ") + title, 2);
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
  WriteLine(QStringLiteral("metric: %1.%2 = %3").arg(category, name, value), 8);
}
