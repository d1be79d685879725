#include "Core/Sdk/OrvFileUtils.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

// Small enough that a block read by the kernel is still in the cache when the
// checksum passes over it (larger blocks measured half as fast), large
// enough that the system calls cost nothing next to the checksum.
constexpr qsizetype kBlockSize = qsizetype(128) << 10;
// A large file's CRC is computed in parts on several cores and the parts
// combined, as zlib allows; below this a part is not worth a thread.
constexpr off_t kMinPartSize = off_t(16) << 20;
constexpr unsigned kMaxParts = 4;

bool Cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

struct TFileHandle {
  int fd = -1;
  ~TFileHandle() {
    if (fd >= 0) ::close(fd);
  }
};

// Page-aligned: the kernel copies into a misaligned buffer at a fraction of the
// speed on some processors, which showed as a third more time for a whole MD5.
struct TBlockBuffer {
  static constexpr std::align_val_t kAlignment{4096};
  unsigned char* data = static_cast<unsigned char*>(::operator new(size_t(kBlockSize), kAlignment));
  ~TBlockBuffer() { ::operator delete(data, kAlignment); }
  unsigned char* get() const { return data; }
};

QString ReadFailureText(const QString& fileName, int error) {
  return QStringLiteral("Cannot read %1: %2").arg(OrvDisplayFileName(fileName), TOrvSystemError::Text(error));
}

// Opens a regular file for reading; answers 0 or the errno. Opened
// non-blocking, so that a FIFO nobody writes to is refused, not waited on;
// refusal then receives the words.
int OpenForReading(const QString& fileName, TFileHandle& file, struct stat& info, QString& refusal) {
  file.fd = ::open(OrvEncodeFileName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file.fd < 0) return errno;
  if (::fstat(file.fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) {
    refusal = OrvNotRegularFileText(fileName, info.st_mode);
    return EINVAL;
  }
  ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return 0;
}

// Reads [from, to) of the file, or from `from` to its end when to < 0; done
// receives the bytes read, which are fewer than asked when the file shrank.
int ReadRange(int fd, off_t from, off_t to, const TOrvFileBlockConsumer& consume, const std::atomic<bool>* cancel,
              off_t& done) {
  const TBlockBuffer buffer;
  done = 0;
  for (;;) {
    if (Cancelled(cancel)) return ECANCELED;
    size_t want = size_t(kBlockSize);
    if (to >= 0) {
      if (from + done >= to) return 0;
      want = size_t(std::min<off_t>(want, to - (from + done)));
    }
    const ssize_t got = ::pread(fd, buffer.get(), want, from + done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    consume(buffer.get(), qsizetype(got));
    done += got;
  }
}

uLong Crc(uLong crc, const unsigned char* data, qsizetype size) { return ::crc32_z(crc, data, z_size_t(size)); }

// The CRC of [0, size) in parts side by side; false when the file turned out
// shorter than it was, so that the caller reads it again from the start.
int PartsCRC(int fd, off_t size, unsigned parts, const std::atomic<bool>* cancel, uLong& crc, bool& shrank) {
  struct TPart {
    off_t from, to, done = 0;
    uLong crc = ::crc32(0L, Z_NULL, 0);
    int error = 0;
  };
  std::vector<TPart> all(parts);
  const off_t step = size / parts;
  for (unsigned i = 0; i < parts; ++i) {
    all[i].from = off_t(i) * step;
    all[i].to = i + 1 == parts ? size : off_t(i + 1) * step;
  }
  {
    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < parts; ++i)
      threads.emplace_back([&, i] {
        TPart& p = all[i];
        p.error = ReadRange(
            fd, p.from, p.to, [&p](const unsigned char* d, qsizetype n) { p.crc = Crc(p.crc, d, n); }, cancel, p.done);
      });
    TPart& first = all[0];
    first.error = ReadRange(
        fd, first.from, first.to, [&first](const unsigned char* d, qsizetype n) { first.crc = Crc(first.crc, d, n); },
        cancel, first.done);
  }
  crc = ::crc32(0L, Z_NULL, 0);
  shrank = false;
  for (const TPart& p : all) {
    if (p.error != 0) return p.error;
    if (p.done != p.to - p.from) shrank = true;
    crc = ::crc32_combine(crc, p.crc, p.to - p.from);
  }
  return 0;
}

int FileCRC(const QString& fileName, const std::atomic<bool>* cancel, uLong& crc, QString& refusal) {
  if (Cancelled(cancel)) return ECANCELED;
  TFileHandle file;
  struct stat info {};
  if (const int error = OpenForReading(fileName, file, info, refusal); error != 0) return error;
  crc = ::crc32(0L, Z_NULL, 0);
  off_t start = 0;
  const unsigned parts = std::min<unsigned>({kMaxParts, std::max(1u, std::thread::hardware_concurrency()),
                                             unsigned(std::min<off_t>(info.st_size / kMinPartSize, kMaxParts))});
  if (parts > 1) {
    bool shrank = false;
    if (const int error = PartsCRC(file.fd, info.st_size, parts, cancel, crc, shrank); error != 0) return error;
    if (shrank)
      crc = ::crc32(0L, Z_NULL, 0);
    else
      start = info.st_size;
  }
  // The rest: all of a small file, or what was appended while the parts were read.
  off_t done = 0;
  uLong rest = ::crc32(0L, Z_NULL, 0);
  const int error = ReadRange(
      file.fd, start, -1, [&rest](const unsigned char* d, qsizetype n) { rest = Crc(rest, d, n); }, cancel, done);
  if (error != 0) return error;
  crc = start == 0 ? rest : ::crc32_combine(crc, rest, done);
  return 0;
}

}  // namespace

QString OrvNotRegularFileText(const QString& fileName, unsigned mode) {
  QString kind = QStringLiteral("not a regular file");
  if (S_ISDIR(mode))
    kind = QStringLiteral("a folder");
  else if (S_ISFIFO(mode))
    kind = QStringLiteral("a FIFO");
  else if (S_ISCHR(mode))
    kind = QStringLiteral("a character device");
  else if (S_ISBLK(mode))
    kind = QStringLiteral("a block device");
  else if (S_ISSOCK(mode))
    kind = QStringLiteral("a socket");
  if (!kind.startsWith(QLatin1String("not "))) kind += QStringLiteral(", not a regular file");
  return QStringLiteral("Unable to read file \"%1\": %2").arg(OrvDisplayFileName(fileName), kind);
}

int OrvReadFileBlocks(const QString& fileName, const TOrvFileBlockConsumer& consume, const std::atomic<bool>* cancel,
                      QString* error) {
  QString refusal;
  int code = ECANCELED;
  if (!Cancelled(cancel)) {
    TFileHandle file;
    struct stat info {};
    code = OpenForReading(fileName, file, info, refusal);
    off_t done = 0;
    if (code == 0) code = ReadRange(file.fd, 0, -1, consume, cancel, done);
  }
  if (code != 0 && error) *error = refusal.isEmpty() ? ReadFailureText(fileName, code) : refusal;
  return code;
}

quint32 OrvFileCRC32(const QString& fileName, const std::atomic<bool>* cancel) {
  uLong crc = 0;
  QString refusal;
  if (const int error = FileCRC(fileName, cancel, crc, refusal); error != 0)
    throw EOrvFileReadError(refusal.isEmpty() ? ReadFailureText(fileName, error) : refusal, error);
  return quint32(crc);
}

QString GetFileCRC(const QString& fileName, const std::atomic<bool>* cancel) {
  return QStringLiteral("%1").arg(OrvFileCRC32(fileName, cancel), 8, 16, QLatin1Char('0')).toUpper();
}
