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
  // One pass over the text, no list of its lines: a metric can hold a whole test run.
  const QString indent(m_depth * 2, QLatin1Char(' '));
  const QString hanging = indent + QString(hang, QLatin1Char(' '));
  QString out;
  out.reserve(line.size() + hanging.size() + 1);
  for (qsizetype from = 0;;) {
    const qsizetype end = line.indexOf(QLatin1Char('\n'), from);
    QStringView part = QStringView(line).mid(from, (end < 0 ? line.size() : end) - from);
    if (part.endsWith(QLatin1Char('\r'))) part.chop(1);
    out += from == 0 ? indent : hanging;
    out += part;
    out += QLatin1Char('\n');
    if (end < 0) break;
    from = end + 1;
  }
  Write(out);
}

void TOrvConsoleLog::Write(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, bytes.size(), m_out);
  std::fflush(m_out);
}

void TOrvConsoleLog::Message(const QString& text, TStatusTag tag) {
  std::lock_guard lock(m_mutex);
  const QString prefix = QString::fromLatin1(TagText(tag)) + QLatin1String(": ");
  WriteLine(prefix + text, static_cast<int>(prefix.size()));
}

void TOrvConsoleLog::LogMessage(const QString& text, TStatusTag tag) {
  // A raw line has no room for a tag: a warning or an error sent this way is
  // shown as a message, so that its severity is not lost.
  if (tag != stInformation) {
    Message(text, tag);
    return;
  }
  std::lock_guard lock(m_mutex);
  ClearProgress();
  Write(text + QLatin1Char('\n'));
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
  WriteLine(QLatin1String("metric: ") + category + QLatin1Char('.') + name + QLatin1String(" = ") + value, 8);
}
