/*
 * Reads a whole file into memory under a size limit and refuses what is not a regular file. The
 * file is opened once, and its kind, the caller's own check and its size are then judged on that
 * descriptor, so a path swapped in between cannot change the answer. Every refusal goes through
 * one helper that fills the reason and the failure kind. The caller's buffer is written only at
 * the very end.
 */
#include "Core/Host/OrvFileRead.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("not a regular file");
}

}  // namespace

// Uses a larger unit only when it divides evenly, so the text is always exact: 1536 gives "1536
// bytes" and 1572864 gives "1536 KiB".
QString OrvSizeText(qint64 bytes) {
  if (bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
  if (bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
  return QStringLiteral("%1 bytes").arg(bytes);
}

bool OrvReadRegularFile(const QString& fileName, qint64 maxSize, QByteArray& bytes, QString* reason,
                        TOrvReadFailure* failure) {
  return OrvReadRegularFile(fileName, maxSize, bytes, TOrvFileCheck(), reason, failure);
}

bool OrvReadRegularFile(const QString& fileName, qint64 maxSize, QByteArray& bytes, const TOrvFileCheck& check,
                        QString* reason, TOrvReadFailure* failure) {
  const auto fail = [&](const QString& why, TOrvReadFailure kind = TOrvReadFailure::Other) {
    if (reason) *reason = why;
    if (failure) *failure = kind;
    return false;
  };
  // Cleared first, so that a value left from an earlier call does not outlive a success.
  if (failure) *failure = TOrvReadFailure::None;
  // Non-blocking, so that opening a FIFO nobody writes to returns at once.
  const int fd = ::open(OrvEncodeFileName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Kept before anything else can change errno. ENOENT alone counts as missing; a file that
    // exists but may not be opened is reported as Other.
    const int error = errno;
    return fail(QString::fromLocal8Bit(std::strerror(error)),
                error == ENOENT ? TOrvReadFailure::Missing : TOrvReadFailure::Other);
  }
  // Closes the descriptor on each return below, and also if the caller's check throws.
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("%1, not a regular file").arg(KindOf(st.st_mode)));
  if (check) {
    const QString refused = check(st.st_mode, st.st_uid);
    if (!refused.isEmpty()) return fail(refused);
  }
  if (st.st_size > maxSize) return fail(QStringLiteral("larger than %1").arg(OrvSizeText(maxSize)));
  // A file that grows while it is read is still cut at the limit.
  QByteArray data(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    // The buffer starts one byte larger than the reported size, so a file that did not grow ends
    // without a resize. One reporting size 0 with a limit of 4096 goes from 1 to 4096 to 4097
    // bytes, and filling the last of these proves it too large.
    if (got == data.size()) {
      if (got > maxSize) return fail(QStringLiteral("larger than %1").arg(OrvSizeText(maxSize)));
      data.resize(qMin<qint64>(maxSize + 1, qMax<qint64>(got * 2, 4096)));
    }
    const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (n == 0) break;
    got += n;
  }
  if (got > maxSize) return fail(QStringLiteral("larger than %1").arg(OrvSizeText(maxSize)));
  data.resize(got);
  bytes = data;
  return true;
}
