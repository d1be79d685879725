/*
 * Empties a folder depth first: RemoveContents opens it, and EmptyAt lists one folder, deletes its
 * files and links, and calls itself on each subfolder before removing that. Entries are reached
 * through the descriptor of their folder, while a text path travels along for callbacks,
 * attributes and failure reports. A false from Wait or Fail ends every level above it; m_stopped
 * or m_failure then tells which of the two it was.
 */
#include "Core/Platform/OrvTreeRemover.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileNameCodec.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

struct TDirHandle {
  DIR* dir = nullptr;
  ~TDirHandle() {
    if (dir != nullptr) ::closedir(dir);
  }
};

QString Child(const QString& folder, const QByteArray& name) {
  QString path = folder;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path + OrvDecodeFileName(name);
}

// Owner write and search on a folder, so its entries can be removed.
int MakeFolderWritable(int parentFd, const char* name, mode_t mode) {
  // For example 0555 becomes 0755, while 0750 needs no call. The mask 07777 below drops the file
  // type bits that st_mode also carries.
  const mode_t wanted = mode | S_IRWXU;
  if (wanted == mode) return 0;
  return ::fchmodat(parentFd, name, wanted & 07777, 0) == 0 ? 0 : errno;
}

}  // namespace

bool TOrvTreeRemover::Wait(int milliseconds) {
  // A wait of 0 does not call sleep, so no stop is noticed at that point.
  if (milliseconds <= 0) return true;
  if (sleep && !sleep(milliseconds)) {
    m_stopped = true;
    return false;
  }
  if (!sleep) ::usleep(useconds_t(milliseconds) * 1000);
  return true;
}

bool TOrvTreeRemover::Fail(const QString& path, int errorCode, bool isFolder) {
  m_failure = {path, errorCode, isFolder};
  return false;
}

bool TOrvTreeRemover::RemoveContents(const QString& folder) {
  m_failure = {};
  m_stopped = false;
  const QByteArray native = OrvEncodeFileName(folder);
  const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(folder, errno, true);
  return EmptyAt(fd, folder);
}

// Takes ownership of dirFd.
bool TOrvTreeRemover::EmptyAt(int dirFd, const QString& path) {
  // On success the stream owns dirFd and closes it on every return; until then the descriptor
  // still serves the calls below.
  TDirHandle handle{::fdopendir(dirFd)};
  if (handle.dir == nullptr) {
    // Saved first, because close may change errno.
    const int code = errno;
    ::close(dirFd);
    return Fail(path, code, true);
  }
  // Names first: removing while reading may make readdir skip entries.
  std::vector<QByteArray> names;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it must
  // start at 0.
  errno = 0;
  while (dirent* entry = ::readdir(handle.dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    // Kept as raw bytes for the system calls; only the text path is decoded.
    names.emplace_back(entry->d_name);
  }
  if (errno != 0) return Fail(path, errno, true);

  for (const QByteArray& name : names) {
    const QString full = Child(path, name);
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile: nothing left to do
      return Fail(full, errno, false);
    }
    if (!S_ISDIR(st.st_mode)) {
      // Links and other non-folders are entries of this folder; a link's target is never touched.
      if (!S_ISLNK(st.st_mode)) {
        // Unlinking asks for write access to the folder, not to the file, so a read-only file
        // would go as well without the explicit refusal below.
        if (clearAttributes) {
          TOrvFileAttributes::Set(full, faNormal);
        } else if ((st.st_mode & S_IWUSR) == 0) {
          return Fail(full, EACCES, false);
        }
      }
      if (onEvent) onEvent(teDeletingFile, full);
      if (::unlinkat(dirFd, name.constData(), 0) != 0 && errno != ENOENT) return Fail(full, errno, false);
      continue;
    }

    // Has to come before openat, which fails on a folder that its owner may not read.
    if (clearAttributes) {
      if (const int rc = MakeFolderWritable(dirFd, name.constData(), st.st_mode); rc != 0) return Fail(full, rc, true);
    }
    if (onEvent) onEvent(teEnteringFolder, full);
    const int childFd = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (childFd < 0) return Fail(full, errno, true);
    // The call closes childFd on every path, so the subfolder is no longer held open when it is
    // removed.
    if (!EmptyAt(childFd, full)) return false;
    if (onEvent) onEvent(teRemovingFolder, full);
    if (!Wait(delayMs)) return false;
    if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) continue;
    if (onRetry) onRetry(full, errno);
    if (!Wait(retryWaitMs)) return false;
    if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) continue;
    // Saved before the wait can change errno. A stop during this wait is reported as a stop, and
    // no failure is recorded.
    const int code = errno;
    if (!Wait(afterRetryWaitMs)) return false;
    return Fail(full, code, true);
  }
  return true;
}

int TOrvTreeRemover::RemoveFolder(const QString& folder) {
  return ::rmdir(OrvEncodeFileName(folder).constData()) == 0 ? 0 : errno;
}

int TOrvTreeRemover::RemoveFile(const QString& path) {
  return ::unlink(OrvEncodeFileName(path).constData()) == 0 ? 0 : errno;
}

// Any lstat error gives False, also one such as a parent folder that may not be searched.
bool TOrvTreeRemover::EntryExists(const QString& path) {
  struct stat st;
  return ::lstat(OrvEncodeFileName(path).constData(), &st) == 0;
}

bool TOrvTreeRemover::IsLink(const QString& path) {
  struct stat st;
  return ::lstat(OrvEncodeFileName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
