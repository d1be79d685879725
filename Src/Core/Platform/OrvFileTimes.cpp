/*
 * Reads and sets last-write times through stat and futimens, and converts them to and from
 * QDateTime, which holds only milliseconds. Combine uses both conversions to swap the date or time
 * of day of a stamp in local time. The calls that touch a file report 0 or errno through
 * errorCode, which may be null.
 */
#include "Core/Platform/OrvFileTimes.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QFile>
#include <QTimeZone>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

void Report(int* errorCode, int code) {
  if (errorCode != nullptr) *errorCode = code;
}

}  // namespace

QDateTime TOrvFileTime::ToDateTime() const {
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000).toLocalTime();
}

TOrvFileTime TOrvFileTime::FromDateTime(const QDateTime& moment) {
  const qint64 ms = moment.toMSecsSinceEpoch();
  qint64 seconds = ms / 1000;
  qint64 rest = ms % 1000;
  // Division rounds toward zero, so times before the epoch need a borrow: -1 ms gives 0 and -1,
  // which becomes second -1 plus 999 ms. The nanoseconds thus stay within 0 to 999999999.
  if (rest < 0) {
    rest += 1000;
    --seconds;
  }
  return {seconds, rest * 1000000};
}

bool TOrvFileTimes::LastWrite(const QString& path, TOrvFileTime& time, int* errorCode) {
  struct stat st;
  if (::stat(OrvEncodeFileName(path).constData(), &st) != 0) {
    Report(errorCode, errno);
    return false;
  }
  time = {qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
  Report(errorCode, 0);
  return true;
}

bool TOrvFileTimes::SetLastWrite(const QString& path, const TOrvFileTime& time, bool isFolder, int* errorCode) {
  const QByteArray native = OrvEncodeFileName(path);
  const int fd = ::open(native.constData(), (isFolder ? O_RDONLY | O_DIRECTORY : O_WRONLY | O_NOCTTY) | O_CLOEXEC);
  if (fd < 0) {
    Report(errorCode, errno);
    return false;
  }
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(time.seconds), long(time.nanoseconds)}};
  int rc = ::futimens(fd, times) == 0 ? 0 : errno;
  // A close error is reported only when futimens succeeded, so the first failure is the one kept.
  if (::close(fd) != 0 && rc == 0) rc = errno;
  Report(errorCode, rc);
  return rc == 0;
}

TOrvFileTime TOrvFileTimes::Combine(const TOrvFileTime& current, const QDateTime& moment, bool replaceDate,
                                    bool replaceTime) {
  if (replaceDate && replaceTime) return TOrvFileTime::FromDateTime(moment);
  const QDateTime old = current.ToDateTime();
  const QDateTime local = moment.toLocalTime();
  QDateTime combined = old;
  // At most one of these two replacements runs, since both together returned above.
  if (replaceDate) combined = QDateTime(local.date(), old.time());
  if (replaceTime) combined = QDateTime(old.date(), local.time());
  TOrvFileTime result = TOrvFileTime::FromDateTime(combined);
  // The part kept keeps its nanoseconds when the time of day is not replaced.
  if (!replaceTime) result.nanoseconds = current.nanoseconds;
  return result;
}
