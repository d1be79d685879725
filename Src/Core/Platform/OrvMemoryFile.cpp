/*
 * Writes the given bytes to an anonymous in-memory file and offers it under a /proc path for as
 * long as the descriptor stays open.
 */
#include "Core/Platform/OrvMemoryFile.h"

#include "Core/Platform/OrvSystemError.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

bool TOrvMemoryFile::Create(const QByteArray& data, QString* error) {
  Close();
  const int fd = memfd_create("orv-input", MFD_CLOEXEC);
  if (fd < 0) {
    if (error) *error = TOrvSystemError::Text(errno);
    return false;
  }
  // A write may take only part of the data, so it loops; m_fd is set only once everything is in.
  for (qsizetype done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in.
      const int code = n < 0 ? errno : EIO;
      ::close(fd);
      if (error) *error = TOrvSystemError::Text(code);
      return false;
    }
    done += n;
  }
  m_fd = fd;
  return true;
}

QString TOrvMemoryFile::Path() const {
  return m_fd < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

void TOrvMemoryFile::Close() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
}
