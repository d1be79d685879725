/*
 * Takes exclusive locks with flock on files that act as named mutexes or plain lock files.
 * OpenMutex or OpenFile first opens the file and remembers its path; TryAcquire then makes one
 * attempt per call, and Release ends both lock and handle. A mutex file also carries its owner's
 * process id while held, which is how a later owner learns that the previous one died. Both open
 * calls begin with Release, so an object holds one lock at a time.
 */
#include "Core/Platform/OrvNamedLock.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {
void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}
}  // namespace

QString TOrvNamedLock::MutexFolder() {
  const QString dir = qEnvironmentVariable("ORV_MUTEX_DIR");
  return dir.isEmpty() ? QStringLiteral("/tmp/orvanto-mutexes") : dir;
}

bool TOrvNamedLock::ValidMutexName(const QString& name, QString* why) {
  if (name.isEmpty()) {
    SetError(why, QStringLiteral("The mutex name is empty"));
    return false;
  }
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))) {
    SetError(why, QStringLiteral("The mutex name \"%1\" may not hold \"/\", \"\\\" or \"..\"").arg(name));
    return false;
  }
  return true;
}

QString TOrvNamedLock::MutexFile(const QString& name) {
  // Anything but letters, digits, "-" and "_" is written as %XX of its UTF-8 bytes.
  QString escaped;
  // "a b" becomes "a%20b". The "%" is escaped as well, so a mutex really named "a%20b" gets
  // another file, "a%2520b".
  for (const char c : name.toUtf8()) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_')
      escaped += QLatin1Char(char(u));
    else
      escaped += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
  }
  return MutexFolder() + QLatin1Char('/') + escaped + QStringLiteral(".mutex");
}

TOrvNamedLock::TResult TOrvNamedLock::OpenMutex(const QString& name, bool create, QString* error) {
  Release();
  if (!ValidMutexName(name, error)) return lrError;
  const QString folder = MutexFolder();
  if (create && !TOrvPathInfo(folder).IsDir()) {
    // Shared by every user of the machine, as /tmp is.
    if (!OrvMakePath(folder)) {
      SetError(error, QStringLiteral("Cannot create the mutex folder %1").arg(folder));
      return lrError;
    }
    ::chmod(OrvEncodeFileName(folder).constData(), 01777);
  }
  m_path = MutexFile(name);
  // Reading is needed for the owner's mark in TryAcquire. O_NOFOLLOW makes the open fail when the
  // file name itself is a symbolic link.
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
  // Without this the usual umask would strip write permission from 0666, and other users could not
  // open the mutex.
  const mode_t old = ::umask(0);
  m_fd = ::open(OrvEncodeFileName(m_path).constData(), flags, 0666);
  ::umask(old);
  if (m_fd < 0) {
    const int e = errno;
    if (e == ENOENT && !create) return lrNotFound;
    SetError(error, TOrvSystemError::Text(e));
    return lrError;
  }
  m_isMutex = true;
  return lrAcquired;
}

TOrvNamedLock::TResult TOrvNamedLock::OpenFile(const QString& path, bool create, QString* error) {
  Release();
  const QFileInfo info(path);
  if (!TOrvPathInfo(info.absolutePath()).IsDir()) {
    SetError(error, QStringLiteral("The folder of the lock file %1 does not exist").arg(path));
    return lrError;
  }
  // Made absolute so that a later change of the working folder does not affect the check in
  // TryAcquire or the removal in Release.
  m_path = info.absoluteFilePath();
  m_fd = ::open(OrvEncodeFileName(m_path).constData(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (m_fd < 0) {
    const int e = errno;
    if (e == ENOENT && !create) return lrNotFound;
    SetError(error, QStringLiteral("Cannot open the lock file %1: %2").arg(m_path, TOrvSystemError::Text(e)));
    return lrError;
  }
  m_isMutex = false;
  return lrAcquired;
}

TOrvNamedLock::TResult TOrvNamedLock::TryAcquire(QString* error) {
  if (m_fd < 0) {
    SetError(error, QStringLiteral("Nothing is open to lock"));
    return lrError;
  }
  // Locks are not counted: a repeated call changes nothing, and one Release gives the lock up.
  if (m_held) return lrAcquired;
  if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK || errno == EINTR) return lrBusy;
    SetError(error, TOrvSystemError::Text(errno));
    return lrError;
  }
  // A holder that went away with the lock file removed leaves this handle on a file nobody else opens: retry.
  struct stat mine {
  }, named{};
  // flock belongs to the opened file, not to its name. If the name now leads to another inode or
  // to none, this lock would not exclude those who open the path afresh.
  if (::fstat(m_fd, &mine) != 0 || ::stat(OrvEncodeFileName(m_path).constData(), &named) != 0 ||
      mine.st_ino != named.st_ino || mine.st_dev != named.st_dev) {
    ::close(m_fd);
    m_fd = ::open(OrvEncodeFileName(m_path).constData(), (m_isMutex ? O_RDWR : O_WRONLY) | O_CLOEXEC | O_CREAT, 0666);
    return lrBusy;
  }
  m_held = true;
  if (!m_isMutex) return lrAcquired;
  // The owner's mark: still there when the last owner died holding the mutex.
  char mark = 0;
  // Release empties the file, so a single readable byte means the last owner never got there.
  const bool abandoned = ::pread(m_fd, &mark, 1, 0) == 1;
  const QByteArray pid = QByteArray::number(qint64(::getpid()));
  // Emptied before writing, or a shorter id would keep the old tail: 678 over 12345 would read
  // 67845.
  [[maybe_unused]] const int truncated = ::ftruncate(m_fd, 0);
  [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, pid.constData(), size_t(pid.size()), 0);
  return abandoned ? lrAbandoned : lrAcquired;
}

// The file is removed only if the lock is held; otherwise it may be in use by another holder.
void TOrvNamedLock::Release(bool removeFile) {
  if (m_fd < 0) return;
  // Clears the owner's mark while the lock is still held, so that the next owner gets lrAcquired
  // and not lrAbandoned.
  if (m_held && m_isMutex) [[maybe_unused]]
    const int truncated = ::ftruncate(m_fd, 0);
  // Removed while still locked, so that no waiter takes the lock on a file that is gone.
  if (m_held && removeFile) ::unlink(OrvEncodeFileName(m_path).constData());
  ::close(m_fd);
  m_fd = -1;
  m_held = false;
}
