/*
 * Decides whether child actions run, by checking if a listed file is newer than a comparison time.
 * Execute settles the optional override variable, then FilesHaveChanged expands the list and
 * compares write times with MatchDateTime: a fixed date, the kept last run or the time of a chosen
 * file. The outcome stays in m_changed, which GetNextActionSource reads afterwards to enter or
 * leave the block. In last-run mode the new time is stored at once or waits in m_pendingLastRun
 * for the children.
 */
#include "PlugIns/ExtraActions/OrvFileDependencyAction.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Base/OrvValueText.h"
#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvFileSearch.h"
#include "Core/Platform/OrvFileTimes.h"
#include "Core/Sdk/OrvObjectValues.h"
#include "Core/Sdk/OrvServiceRegistry.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <exception>

namespace {

const QString kLastRun = QStringLiteral("LastRun");
// Day 0 of the stored day numbers, the same zero OLE dates use. It also stands in where no valid
// date is at hand.
const QDate kDayZero(1899, 12, 30);

QString Formatted(const QDateTime& value) { return OrvFormatDateTime(QStringLiteral("c"), value); }

// The user's number format without group separators, so the text reads back.
QLocale NumberLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

// Nanoseconds since the epoch, to compare a file time with a date-time.
qint64 Nanoseconds(const QDateTime& value) { return value.toMSecsSinceEpoch() * 1000000; }
qint64 Nanoseconds(const TOrvFileTime& time) { return time.seconds * 1000000000 + time.nanoseconds; }

// False when the file is gone or its time cannot be read; ns is then left alone and the callers
// skip the file.
bool FileTime(const QString& path, qint64& ns) {
  TOrvFileTime time;
  if (!TOrvPathInfo(path).Exists() || !TOrvFileTimes::LastWrite(path, time)) return false;
  ns = Nanoseconds(time);
  return true;
}

QString WithDelimiter(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

}  // namespace

TFileDependencyAction::TFileDependencyAction(QObject* parent)
    : TOrvAction(parent), m_staticDate(QDateTime::currentDateTime()) {}

void TFileDependencyAction::SetStaticDate(const QDateTime& value) {
  m_staticDate = value.isValid() ? value : QDateTime(kDayZero, QTime(0, 0));
}

QDateTime TFileDependencyAction::DateEpoch() { return QDateTime(QDate(2005, 1, 1), QTime(0, 0)); }

// Whole days since day zero plus the elapsed part of the day, in local time: noon on 1 January
// 2005 gives 38353.5.
double TFileDependencyAction::ToDayNumber(const QDateTime& value) {
  const QDateTime local = value.toLocalTime();
  return double(kDayZero.daysTo(local.date())) + double(local.time().msecsSinceStartOfDay()) / 86400000.0;
}

QDateTime TFileDependencyAction::FromDayNumber(double days) {
  // Rounding down keeps the fraction positive before day zero as well: -0.25 becomes day -1 plus
  // 0.75, that is 18:00 on 29 December 1899, the inverse of ToDayNumber.
  const double whole = std::floor(days);
  const qint64 msecs = qint64(std::llround((days - whole) * 86400000.0));
  return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

IOrvObjectValues* TFileDependencyAction::ObjectValues(IOrvObjectValues* given) const {
  if (given) return given;
  return Services() ? Services()->Find<IOrvObjectValues>() : nullptr;
}

QDateTime TFileDependencyAction::GetLastRunDateTime(IOrvObjectValues* values) const {
  IOrvObjectValues* store = ObjectValues(values);
  QString text;
  // Without a store or a kept value the comparison falls back to the start of 2005, so on a first
  // run files written since then count as changed.
  if (!store || !store->ReadObjectValue(store->GetObjectID(*this), kLastRun, text)) return DateEpoch();
  // The stored text is never trusted: anything that is not a finite number is the epoch.
  bool ok = false;
  const double days = NumberLocale().toDouble(text.trimmed(), &ok);
  // The bound, some 8,200 years either side of day zero, also keeps the whole days well inside
  // qint64 when FromDayNumber converts them.
  if (!ok || !std::isfinite(days) || std::fabs(days) > 3.0e6) return DateEpoch();
  return FromDayNumber(days);
}

bool TFileDependencyAction::SetLastRunDateTime(const QDateTime& value, IOrvObjectValues* values, QString* error) {
  IOrvObjectValues* store = ObjectValues(values);
  // Having nowhere to keep the value counts as success.
  if (!store) return true;
  if (GetLastRunDateTime(store) == value) return true;
  // Fifteen significant digits leave ten decimals after a five-digit day number. That is less than
  // a hundredth of a millisecond, so the time reads back to the millisecond.
  return store->WriteObjectValue(store->GetObjectID(*this), kLastRun, NumberLocale().toString(ToDayNumber(value), 'g', 15),
                                 error);
}

void TFileDependencyAction::ResetBuildStatus() {
  TOrvAction::ResetBuildStatus();
  m_changed = false;
  // A time still held because a child failed is dropped here, so a later build cannot store it by
  // mistake.
  m_pendingLastRun.reset();
}

void TFileDependencyAction::GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) {
  TOrvAction::GetNextActionSource(state, next);
  // Without m_fail an unchanged check is a success that skips the children; with it, Execute has
  // already returned false.
  if (!m_fail && !m_changed) next = naLeaveBlock;
  // Asked after the children only when all of them succeeded; a failed child
  // leaves the old last run, so the next run checks again.
  if (m_pendingLastRun && (state == nssAfterChildren || next != naRunChildren)) {
    KeepLastRun(*m_pendingLastRun);
    m_pendingLastRun.reset();
  }
}

void TFileDependencyAction::KeepLastRun(const QDateTime& value) {
  QString error;
  // A failed write is a warning and leaves the action's result as it was.
  if (!SetLastRunDateTime(value, nullptr, &error))
    SendMessage(QStringLiteral("The last run time could not be kept: ") + error, stWarning);
}

bool TFileDependencyAction::Execute() {
  bool result = false;
  m_changed = false;
  m_pendingLastRun.reset();
  // A lambda, so that the early returns below still pass through keepLastRun.
  const auto run = [&]() -> bool {
    if (m_allowOverride) {
      if (m_overrideVariable.isEmpty()) {
        SendMessage(QStringLiteral("Override Variable not specified"), stError);
        return false;
      }
      const QVariant value = GetVariableValue(m_overrideVariable);
      // Empty means the value is not usable as a boolean, which fails the action. Numbers count as
      // true unless zero, and other valid values are parsed as text. A false flag does not end the
      // run: the normal file check follows.
      std::optional<bool> flag;
      if (value.typeId() == QMetaType::Bool)
        flag = value.toBool();
      else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
               value.typeId() == QMetaType::Double)
        flag = value.toDouble() != 0;
      else if (value.isValid())
        flag = OrvParseBool(value.toString().trimmed());
      if (!flag) {
        SendMessage(QStringLiteral("Error : The override variable \"%1\" is not a boolean variable.").arg(m_overrideVariable),
                    stError);
        return false;
      }
      if (*flag) {
        SendMessage(QStringLiteral("Overriding dependency check as variable \"%1\" has value true.").arg(m_overrideVariable),
                    stSuccess);
        m_changed = true;
        return true;
      }
    }
    try {
      m_changed = FilesHaveChanged();
    } catch (const EFileNotFoundException& e) {
      if (!m_executeOnFileNotFound) {
        SendMessage(QStringLiteral("Error : ") + e.Message(), stError);
        return false;
      }
      SendMessage(e.Message() + QStringLiteral(" Executing..."), stInformation);
      m_changed = true;
      return true;
    } catch (const EFailAction& e) {
      SendMessage(QStringLiteral("Error : ") + e.Message(), stError);
      return false;
    } catch (const std::exception& e) {
      SendMessage(QStringLiteral("Error : ") + QString::fromLocal8Bit(e.what()), stError);
      return false;
    }
    return m_fail ? m_changed : true;
  };
  // The last run moves on every way out, a failed or overridden run too; when
  // the children are to run, only once they have all succeeded.
  const auto keepLastRun = [&](bool childrenRun) {
    if (m_matchMode != dmLastRun) return;
    if (childrenRun)
      m_pendingLastRun = QDateTime::currentDateTime();
    else
      KeepLastRun(QDateTime::currentDateTime());
  };
  try {
    result = run();
  } catch (...) {
    keepLastRun(false);
    throw;
  }
  keepLastRun(result && m_changed && !ChildActions().isEmpty());
  return result;
}

bool TFileDependencyAction::FilesHaveChanged() {
  QString text;
  if (!TryExpandExpression(QStringLiteral("File and Directory List"), m_fileNames, true, text))
    throw EFailAction(QStringLiteral("File and directory list could not be expanded."));
  bool missing = false;
  const QStringList files = ExpandPathNames(text, m_recurseFolders, missing);
  // Missing entries are tolerated unless the option is set, but a list that yields no file at all
  // fails either way.
  if (missing && m_failIfFilesNonExistent) throw EFailAction(QStringLiteral("Failing because some files could not be found."));
  if (files.isEmpty()) throw EFailAction(QStringLiteral("No files were found."));
  const qint64 compare = Nanoseconds(MatchDateTime());
  bool result = false;
  for (const QString& file : files) {
    qint64 ns = 0;
    // An equal time is not newer, and a file whose time cannot be read is passed over.
    if (!FileTime(file, ns) || ns <= compare) continue;
    result = true;
    // One newer file settles the answer; the loop goes on just to log the others.
    if (!m_logMatches) break;
    SendMessage(QStringLiteral("File ") + file + QStringLiteral(" is newer than dependency."), stSuccess);
  }
  if (result)
    SendMessage(QStringLiteral("Some files are newer than dependency."), stSuccess);
  else
    SendMessage(QStringLiteral("No files are newer than dependency"), stError);
  return result;
}

QDateTime TFileDependencyAction::MatchDateTime() {
  QDateTime date;
  switch (m_matchMode) {
    case dmStatic:
      date = m_staticDate;
      SendMessage(QStringLiteral("Using static comparison timestamp : ") + Formatted(date), stInformation);
      break;
    case dmLastRun:
      date = GetLastRunDateTime();
      SendMessage(QStringLiteral("Comparing file dates to last run : ") + Formatted(date), stInformation);
      break;
    default:
      date = FileFolderDateTime();
      break;
  }
  // The tolerance is in minutes and moves the comparison time later in all modes. With 5, a
  // comparison time of 10:00 becomes 10:05, so a file written at 10:04 is not newer.
  if (m_allowTolerance) date = date.addSecs(qint64(m_toleranceLength) * 60);
  return date;
}

QDateTime TFileDependencyAction::FileFolderDateTime() {
  QString text;
  if (!TryExpandExpression(QStringLiteral("Filespec for dependency"), m_dateFileFolderPath, true, text))
    throw EFailAction(QStringLiteral("The filespec to use for dependency timestamp (") + m_dateFileFolderPath +
                      QStringLiteral(") was invalid."));
  bool missing = false;
  const QStringList files = ExpandPathNames(text, m_dateFolderRecurse, missing);
  if (files.isEmpty()) throw EFileNotFoundException(QStringLiteral("No files were found to match %1.").arg(text));
  const bool newest = m_matchMode == dmFileFolderNewest;
  bool have = false;
  qint64 best = 0;
  QString chosen;
  for (const QString& file : files) {
    qint64 ns = 0;
    if (!FileTime(file, ns)) continue;
    // The first readable file is taken whatever its time, so the starting 0 in best never competes
    // with a real one.
    if (newest ? (!have || ns > best) : (!have || ns < best)) {
      best = ns;
      chosen = file;
      have = true;
    }
  }
  // With no readable time among the matches, day zero is used, and files written after it count as
  // newer.
  const QDateTime date = have ? QDateTime::fromMSecsSinceEpoch(best / 1000000) : QDateTime(kDayZero, QTime(0, 0));
  SendMessage((newest ? QStringLiteral("Newest comparison file found : ") : QStringLiteral("Oldest comparison file found : ")) +
                  chosen,
              stInformation);
  SendMessage(QStringLiteral("File comparison date : ") + Formatted(date), stInformation);
  return date;
}

QStringList TFileDependencyAction::ExpandPathNames(const QString& text, bool recurse, bool& missing) {
  // A stack: the lines a spec expands to are taken next, from the last back, which decides the order files are met.
  QStringList work = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // A final line break ends the last line rather than starting an empty one.
  if (work.size() > 1 && work.last().isEmpty()) work.removeLast();
  missing = false;
  // Cleared per call, so the checked list and the comparison filespec can cover the same folders.
  m_walked.clear();
  QStringList found;
  while (!work.isEmpty()) {
    QString line = work.takeLast();
    const TOrvPathInfo info(line);
    if (!line.contains(u'*') && !info.IsDir()) {
      if (info.Exists()) {
        found << line;
      } else {
        SendMessage(QStringLiteral("File not found : ") + line, stError);
        missing = true;
      }
      continue;
    }
    if (!line.contains(u'*')) line = WithDelimiter(line) + QStringLiteral("*.*");
    // Files come back as plain lines and subfolders as new specs with the mask, so the stack does
    // the recursion.
    work << FindMatches(line, recurse);
  }
  return found;
}

QStringList TFileDependencyAction::FindMatches(const QString& spec, bool recurse) {
  const qsizetype slash = spec.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QString() : spec.left(slash + 1);
  QString mask = spec.mid(slash + 1);
  // "*.*" is every name, with or without a dot, as the Windows search has it.
  const QString searchMask = mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask;
  const QString searchFolder = folder.isEmpty() ? QStringLiteral(".") : folder;
  QStringList lines;
  int error = 0;
  const QList<TOrvFoundEntry> entries = TOrvFileSearch::Find(searchFolder, searchMask, &error);
  // An existing folder that cannot be read gives a warning and no lines; a folder that does not
  // exist just yields no matches.
  if (error != 0 && TOrvPathInfo(searchFolder).IsDir()) {
    SendMessage(QStringLiteral("Folder cannot be read, skipped : ") + searchFolder + QStringLiteral(" (") +
                    QString::fromLocal8Bit(std::strerror(error)) + u')',
                stWarning);
    return lines;
  }
  for (const TOrvFoundEntry& e : entries)
    if (!TOrvPathInfo(folder + e.name).IsDir()) lines << folder + e.name;
  if (recurse) {
    // The starting folder is entered first, in canonical form, so that a link below pointing back
    // to it is recognised.
    m_walked.insert(OrvCanonicalPath(searchFolder));
    // All names are searched here, since a subfolder need not fit a mask such as *.cpp.
    for (const TOrvFoundEntry& e : TOrvFileSearch::Find(searchFolder, QStringLiteral("*"))) {
      const QString sub = folder + e.name;
      if (!TOrvPathInfo(sub).IsDir()) continue;
      // A link back up the tree would make the expansion endless.
      const QString canonical = OrvCanonicalPath(sub);
      if (m_walked.contains(canonical)) continue;
      m_walked.insert(canonical);
      lines << sub + u'/' + mask;
    }
  }
  return lines;
}
