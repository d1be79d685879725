#include "Core/Platform/OrvFileTransfer.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileNameCodec.h"

#include <QFile>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Large in-kernel chunks keep big copies fast; the progress and cancel checks
// run between them.
constexpr qint64 kRangeChunk = qint64(8) << 20;
constexpr size_t kBufferSize = size_t(1) << 20;

bool Cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

bool RangeUnsupported(int code) {
  return code == EXDEV || code == ENOSYS || code == EINVAL || code == EOPNOTSUPP || code == ENOTSUP;
}

struct TFileHandle {
  int fd = -1;
  ~TFileHandle() {
    if (fd >= 0) ::close(fd);
  }
};

// The copy before it is committed: an unnamed file in the target's folder
// (O_TMPFILE), or a hidden named one where that is not available. An unnamed
// file vanishes by itself on failure; a named one is removed here.
struct TTempFile {
  QByteArray path;
  int fd = -1;
  bool committed = false;
  ~TTempFile() {
    if (fd >= 0) ::close(fd);
    if (!committed && !path.isEmpty()) ::unlink(path.constData());
  }
  // Closing reports late write errors (full disk, network file systems).
  int Close() {
    const int rc = ::close(fd);
    fd = -1;
    return rc == 0 ? 0 : errno;
  }
};

int WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= n;
  }
  return 0;
}

// Copies the size found at open; a source claiming 0 bytes (pseudo files) is
// read to its end.
int CopyData(int in, int out, qint64 total, const TOrvTransferProgress& progress, const std::atomic<bool>* cancel) {
  if (progress) progress(0, total);
  qint64 done = 0;
  bool useRange = true;
  while (total == 0 || done < total) {
    if (Cancelled(cancel)) return ECANCELED;
    const qint64 wanted = total == 0 ? kRangeChunk : std::min(kRangeChunk, total - done);
    ssize_t n;
    if (useRange) {
      n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(wanted), 0);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (!RangeUnsupported(errno)) return errno;
        // Across file systems or on ones without it: fall back from the current offsets.
        useRange = false;
        continue;
      }
    } else {
      // One buffer per thread, so small files do not pay for a fresh megabyte each.
      thread_local std::unique_ptr<char[]> buffer;
      if (!buffer) buffer = std::make_unique<char[]>(kBufferSize);
      n = ::read(in, buffer.get(), std::min(kBufferSize, static_cast<size_t>(wanted)));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (const int rc = WriteAll(out, buffer.get(), n); rc != 0) return rc;
    }
    if (n == 0) {
      // Some file systems answer 0 instead of an error; read what is left the plain way
      // rather than end with a short copy.
      if (useRange && done < total) {
        useRange = false;
        continue;
      }
      // Fewer bytes than the size found at open: the source shrank under the copy.
      if (done < total) return kOrvSourceChangedError;
      break;
    }
    done += n;
    if (progress) progress(done, std::max(total, done));
  }
  return Cancelled(cancel) ? ECANCELED : 0;
}

int CopyDosAttributes(int in, int out) {
  char value[256];
  const ssize_t size = ::fgetxattr(in, kOrvDosAttributeName, value, sizeof value);
  if (size < 0) return 0;  // absent, unsupported or an oversized foreign blob: nothing to carry
  if (::fsetxattr(out, kOrvDosAttributeName, value, static_cast<size_t>(size), 0) != 0 && errno != ENOTSUP &&
      errno != EOPNOTSUPP)
    return errno;
  return 0;
}

QByteArray FolderOf(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  return slash < 0 ? QByteArray(".") : target.left(slash + 1);
}

// ".<name>.orvtmp-" beside the target; just ".orvtmp-" when the name is too long for it.
QByteArray TempPrefix(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = target.left(slash + 1);
  const QByteArray name = target.mid(slash + 1);
  static constexpr char kSuffix[] = ".orvtmp-";
  if (1 + name.size() + qsizetype(sizeof kSuffix) - 1 + 8 > NAME_MAX) return folder + kSuffix;
  return folder + '.' + name + kSuffix;
}

bool ProcFdAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

// The umask as it was first asked for: reading it costs a file read, and a
// copy per small file cannot pay that. Only used to skip a needless fchmod.
mode_t ProcessUmask() {
  static const mode_t mask = [] {
    mode_t value = 0777;  // unknown: always fchmod
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
      char line[128];
      while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "Umask:", 6) == 0) value = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
      std::fclose(status);
    }
    return value;
  }();
  return mask;
}

// modeSet tells whether the file already has exactly `mode`.
int OpenTemp(const QByteArray& target, mode_t mode, TTempFile& temp, bool& modeSet) {
  modeSet = false;
  // The unnamed file needs /proc/self/fd to be linked in later. Nobody can
  // open it before it is linked, so it may carry the final mode from the start;
  // but the owner keeps write permission until the end, as setting the DOS
  // attributes checks the file's mode, not the open descriptor.
  if (ProcFdAvailable()) {
    temp.fd = ::open(FolderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode | S_IWUSR);
    if (temp.fd >= 0) {
      modeSet = (mode & S_IWUSR) != 0 && (mode & ProcessUmask()) == 0;
      return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  QByteArray path = TempPrefix(target) + "XXXXXX";
  temp.fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (temp.fd < 0) return errno;
  temp.path = path;
  return 0;
}

// Links the unnamed file under a fresh hidden name, to be renamed over the target.
int LinkUnderTempName(const char* procPath, const QByteArray& target, TTempFile& temp) {
  const QByteArray prefix = TempPrefix(target);
  for (int attempt = 0; attempt < 16; ++attempt) {
    quint32 random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random)
      random = quint32(::getpid()) * 2654435761u + quint32(attempt);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", random);
    const QByteArray path = prefix + suffix;
    if (::linkat(AT_FDCWD, procPath, AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0) {
      temp.path = path;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// An existing target may be replaced unless it is a folder or read-only (as
// the Windows call refuses it; callers clear the flag first when allowed).
int CheckReplaceable(const QByteArray& target) {
  struct stat targetStat;
  if (::stat(target.constData(), &targetStat) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(targetStat.st_mode)) return EISDIR;
  if ((targetStat.st_mode & S_IWUSR) == 0) return EACCES;
  return 0;
}

// Puts the finished copy in place. Without replace an existing target is never
// overwritten, not even one that appeared during the copy.
int Commit(TTempFile& temp, const QByteArray& target, bool replace) {
  if (temp.path.isEmpty()) {
    char procPath[32];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", temp.fd);
    if (::linkat(AT_FDCWD, procPath, AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
      temp.committed = true;
      if (const int rc = temp.Close(); rc != 0) {
        ::unlink(target.constData());
        return rc;
      }
      return 0;
    }
    if (errno != EEXIST || !replace) return errno;
    if (const int rc = CheckReplaceable(target); rc != 0) return rc;
    if (const int rc = LinkUnderTempName(procPath, target, temp); rc != 0) return rc;
  }
  if (const int rc = temp.Close(); rc != 0) return rc;
  int rc;
  if (replace) {
    if (const int check = CheckReplaceable(target); check != 0) return check;
    rc = ::rename(temp.path.constData(), target.constData());
  } else {
    rc = ::renameat2(AT_FDCWD, temp.path.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) rc = ::rename(temp.path.constData(), target.constData());
  }
  if (rc != 0) return errno;
  temp.committed = true;
  return 0;
}

// Opens a regular source for reading; 0 or the system error code. O_NONBLOCK
// keeps a FIFO from hanging the open; such sources are refused.
int OpenSource(const QByteArray& from, TFileHandle& in, struct stat& sourceStat) {
  in.fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (in.fd < 0) return errno;
  if (::fstat(in.fd, &sourceStat) != 0) return errno;
  if (S_ISDIR(sourceStat.st_mode)) return EISDIR;
  if (!S_ISREG(sourceStat.st_mode)) return EOPNOTSUPP;
  // Large files are read once front to back: let the kernel read ahead further.
  if (sourceStat.st_size > kRangeChunk) ::posix_fadvise(in.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return 0;
}

// After the data: the source must be as it was at open (a source written to
// while it was read gives a copy that matches neither version), then the copy
// takes its attributes, time and mode. 0 or the system error code.
int FinishCopy(int inFd, int outFd, const struct stat& sourceStat, mode_t mode, bool modeSet) {
  struct stat afterStat;
  if (::fstat(inFd, &afterStat) != 0) return errno;
  if (afterStat.st_size != sourceStat.st_size || afterStat.st_mtim.tv_sec != sourceStat.st_mtim.tv_sec ||
      afterStat.st_mtim.tv_nsec != sourceStat.st_mtim.tv_nsec)
    return kOrvSourceChangedError;
  if (const int rc = CopyDosAttributes(inFd, outFd); rc != 0) return rc;
  const struct timespec times[2] = {{0, UTIME_OMIT}, sourceStat.st_mtim};
  if (::futimens(outFd, times) != 0) return errno;
  if (!modeSet && ::fchmod(outFd, mode) != 0) return errno;
  return 0;
}

}  // namespace

bool TOrvFileTransfer::Copy(const QString& source, const QString& target, bool failIfExists,
                            const TOrvTransferProgress& progress, const std::atomic<bool>* cancel, int& errorCode) {
  errorCode = 0;
  const auto fail = [&errorCode](int code) {
    errorCode = code;
    return false;
  };
  if (Cancelled(cancel)) return fail(ECANCELED);

  const QByteArray from = OrvEncodeFileName(source);
  const QByteArray to = OrvEncodeFileName(target);
  TFileHandle in;
  struct stat sourceStat;
  if (const int rc = OpenSource(from, in, sourceStat); rc != 0) return fail(rc);

  // The target is looked at only when it turns out to exist (when linking the
  // copy in), which saves a call per file in the usual case.
  const mode_t mode = sourceStat.st_mode & 0777;
  TTempFile temp;
  bool modeSet = false;
  if (const int rc = OpenTemp(to, mode, temp, modeSet); rc != 0) return fail(rc);
  if (const int rc = CopyData(in.fd, temp.fd, sourceStat.st_size, progress, cancel); rc != 0) return fail(rc);
  if (const int rc = FinishCopy(in.fd, temp.fd, sourceStat, mode, modeSet); rc != 0) return fail(rc);
  if (const int rc = Commit(temp, to, !failIfExists); rc != 0) return fail(rc);
  return true;
}

bool TOrvFileTransfer::CopyNew(const QString& source, const QString& target, bool failIfExists,
                               const TOrvTransferProgress& progress, const std::atomic<bool>* cancel, int& errorCode) {
  errorCode = 0;
  const auto fail = [&errorCode](int code) {
    errorCode = code;
    return false;
  };
  if (Cancelled(cancel)) return fail(ECANCELED);
  const QByteArray from = OrvEncodeFileName(source);
  const QByteArray to = OrvEncodeFileName(target);
  TFileHandle in;
  struct stat sourceStat;
  if (const int rc = OpenSource(from, in, sourceStat); rc != 0) return fail(rc);

  const mode_t mode = sourceStat.st_mode & 0777;
  // Owner write stays until the DOS attributes are on, as for Copy.
  TTempFile out;
  out.fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode | S_IWUSR);
  if (out.fd < 0) {
    if (errno == EEXIST) return Copy(source, target, failIfExists, progress, cancel, errorCode);
    return fail(errno);
  }
  // Until the end the file is the temporary one: a failure removes it.
  out.path = to;
  const bool modeSet = (mode & S_IWUSR) != 0 && (mode & ProcessUmask()) == 0;
  if (const int rc = CopyData(in.fd, out.fd, sourceStat.st_size, progress, cancel); rc != 0) return fail(rc);
  if (const int rc = FinishCopy(in.fd, out.fd, sourceStat, mode, modeSet); rc != 0) return fail(rc);
  if (const int rc = out.Close(); rc != 0) return fail(rc);
  out.committed = true;
  return true;
}

bool TOrvFileTransfer::Move(const QString& source, const QString& target, bool replaceExisting,
                            const TOrvTransferProgress& progress, const std::atomic<bool>* cancel, int& errorCode) {
  errorCode = 0;
  const auto fail = [&errorCode](int code) {
    errorCode = code;
    return false;
  };
  if (Cancelled(cancel)) return fail(ECANCELED);

  const QByteArray from = OrvEncodeFileName(source);
  const QByteArray to = OrvEncodeFileName(target);
  struct stat targetStat;
  int rc;
  if (replaceExisting) {
    if (::stat(to.constData(), &targetStat) == 0 && !S_ISDIR(targetStat.st_mode) && (targetStat.st_mode & S_IWUSR) == 0)
      return fail(EACCES);
    rc = ::rename(from.constData(), to.constData());
  } else {
    rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // File systems without the flag: check, then rename.
      if (::lstat(to.constData(), &targetStat) == 0) return fail(EEXIST);
      rc = ::rename(from.constData(), to.constData());
    }
  }

  if (rc != 0) {
    if (errno != EXDEV) return fail(errno);
    // Folders are only renamed, never copied across.
    struct stat sourceStat;
    if (::lstat(from.constData(), &sourceStat) == 0 && S_ISDIR(sourceStat.st_mode)) return fail(EXDEV);
    if (!Copy(source, target, !replaceExisting, progress, cancel, errorCode)) return false;
    // Should the source stay, the error is reported and the copy kept: nothing is lost.
    if (::unlink(from.constData()) != 0) return fail(errno);
    return true;
  }

  if (progress) {
    const qint64 size = ::stat(to.constData(), &targetStat) == 0 ? targetStat.st_size : 0;
    progress(size, size);
  }
  return true;
}
