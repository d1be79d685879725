#include "Runner/OrvConsoleLog.h"

#include <QStringList>

#include <sys/ioctl.h>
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
  // One terminal row, or the next redraw could not clear what wrapped: the
  // middle of a long text gives way, the percentage stays.
  const QString indent(m_depth * 2, QLatin1Char(' '));
  const QString tail = QStringLiteral(" %1%").arg(percent);
  QString shown = text;
  struct winsize size {};
  const int columns = ::ioctl(fileno(m_out), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  const qsizetype room = columns - 1 - indent.size() - tail.size();
  if (columns > 0 && shown.size() > room) {
    const qsizetype keep = qMax<qsizetype>(0, room - 3);
    shown = shown.left(keep / 2) + QStringLiteral("...") + shown.right(keep - keep / 2);
  }
  const QByteArray bytes = (QStringLiteral("\r\033[K") + indent + shown + tail).toUtf8();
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
