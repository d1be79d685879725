#include "Core/Platform/OrvSystemError.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// strerror_r comes in two flavours depending on the feature macros: the GNU one
// returns the text (possibly not in buf), the POSIX one fills buf and returns 0.
[[maybe_unused]] const char* ErrorText(const char* result, const char*) { return result; }
[[maybe_unused]] const char* ErrorText(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }

}  // namespace

QString TOrvSystemError::Text(int errorCode) {
  char buffer[256] = {};
  const char* text = ErrorText(strerror_r(errorCode, buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') return QStringLiteral("Unknown error %1").arg(errorCode);
  return QString::fromLocal8Bit(text);
}

bool TOrvSystemError::WriteAll(int fd, const char* data, qint64 size, QString* why) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing without an error is a full device.
      if (why) *why = Text(n < 0 ? errno : ENOSPC);
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}
