/*
 * Finds a process by its id, asks it to end and, when a timeout is set, waits and then terminates
 * it. Execute takes one m_process object through the steps in a fixed order: drop what an earlier
 * run held, open, send the request, poll, release. StrToIntDef turns the expanded text into the id
 * and signals bad text through the fallback value.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"

#include <QRegularExpression>

#include <limits>

namespace {

// An id no process has here; the text was no number when parsing gives it.
constexpr qint32 kInvalidId = 99999999;
// Should divide 1000 evenly, because Execute works out whole polls per second from it: 100 gives
// 10.
constexpr int kPollMs = 100;

}  // namespace

TOrvCloseProcessAction::TOrvCloseProcessAction(QObject* parent) : TOrvAction(parent) {}

qint32 TOrvCloseProcessAction::StrToIntDef(const QString& text, qint32 fallback) {
  // Leading blanks, a sign, then decimal digits or "$" / "0x" and hex digits: nothing may follow.
  static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\$|0[xX])?([0-9A-Fa-f]+)$"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return fallback;
  const bool hex = m.capturedLength(2) > 0;
  bool ok = false;
  // The pattern lets hex letters through without a prefix, so "1F" is turned down here, as is a
  // number too long for 64 bits.
  const qulonglong magnitude = m.captured(3).toULongLong(&ok, hex ? 16 : 10);
  if (!ok) return fallback;
  const bool negative = m.captured(1) == QLatin1String("-");
  // Hex covers all 32 bits; decimal stays inside the signed range.
  if (hex) {
    if (magnitude > std::numeric_limits<quint32>::max()) return fallback;
    // The upper half of the hex range wraps to negative numbers: "$FFFFFFFF" gives -1. The
    // negation below is done unsigned, so "-$80000000" does not overflow.
    const auto value = qint32(quint32(magnitude));
    return negative ? qint32(0u - quint32(value)) : value;
  }
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min()) : std::numeric_limits<qint32>::max();
  if (magnitude > qulonglong(limit)) return fallback;
  return qint32(negative ? -qint64(magnitude) : qint64(magnitude));
}

bool TOrvCloseProcessAction::Execute() {
  m_process.Close();
  QString text;
  if (!TryExpandExpression(QStringLiteral("ProcessID"), m_processID, true, text)) return false;
  const qint32 parsed = StrToIntDef(text, kInvalidId);
  // Stored before the test, so the error message can show it. The cast turns "-1" into 4294967295.
  m_processIDInt = uint(parsed);
  if (parsed == kInvalidId) {
    SendMessage(QStringLiteral("Invalid Process ID : ") + QString::number(m_processIDInt), stError);
    return false;
  }
  SendMessage(QStringLiteral("Closing Process with ID ") + QString::number(m_processIDInt));
  if (!m_process.Open(m_processIDInt)) {
    SendMessage(QStringLiteral("A window handle for the desired process ID could not be found."), stError);
    return false;
  }
  // Once the process is found the action does not fail: signals that cannot be sent change nothing.
  if (m_sendWMClose) {
    SendMessage(QStringLiteral("Sending main window a WM_CLOSE message"));
    m_process.Request(TOrvProcessCloser::crClose);
  } else {
    SendMessage(QStringLiteral("Sending main window a WM_QUIT message"));
    m_process.Request(TOrvProcessCloser::crQuit);
  }
  if (m_timeout) {
    // A limit of 3 gives 30 polls, and the loop ends when i reaches 31, after about 3.1 seconds.
    // Even a limit of 0 waits once. The 64-bit product keeps large limits from overflowing.
    const qint64 polls = qint64(m_timeoutLimit) * (1000 / kPollMs);
    qint64 i = 0;
    do {
      Sleep(kPollMs);
      ++i;
      if (!m_process.IsRunning()) break;
    } while (i <= polls);
    if (i > polls) {
      SendMessage(QStringLiteral("Timed out waiting for process to close. Terminating process."));
      m_process.Terminate();
    }
  }
  // Without a timeout this point is reached right after the request, so "Success" does not mean
  // that the process has ended.
  m_process.Close();
  SendMessage(QStringLiteral("Success"), stSuccess);
  return true;
}

QString TOrvCloseProcessAction::GetFormattedDescription() {
  // Shows the number of the last run, not the ProcessID text, which may be an expression; it is 0
  // until a run or a loaded project sets it.
  return (m_sendWMClose ? QStringLiteral("Close Process [ PID:") : QStringLiteral("Quit Process [ PID:")) +
         QString::number(m_processIDInt) + QStringLiteral(" ]");
}

void TOrvCloseProcessAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  // Hidden because Execute fills it in; it is a result and not a setting.
  list << QStringLiteral("ProcessIDInt");
}

const TOrvPropertyTable& TOrvCloseProcessAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Close Process]"},
      {"ProcessID", "Process ID", "The Windows Process ID of the process to send the close process message to"},
      {"Timeout", "Timeout", "Set to true to close the process if it doesn't quit in a resonable time"},
      {"TimeoutLimit", "Timeout Limit", "The time to wait before closing the process"},
      {"SendWMClose", "Send Close", "Set this to send a WM_Close message, otherwise a WM_Quit will be sent"},
  };
  return table;
}

void TOrvCloseProcessAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvCloseProcessAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}
