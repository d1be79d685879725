#include "Core/Platform/OrvFileAttributes.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The attributes that have no Linux meaning of their own and so live in the xattr.
constexpr quint32 kXattrBits = faHidden | faSystem | faArchive;

void Report(int* errorCode, int code) {
  if (errorCode != nullptr) *errorCode = code;
}

bool IsNotSupported(int code) { return code == ENOTSUP || code == EOPNOTSUPP; }

bool NameIsHidden(const QByteArray& path) {
  qsizetype end = path.size();
  while (end > 1 && path.at(end - 1) == '/') --end;
  const qsizetype start = path.lastIndexOf('/', end - 1) + 1;
  const QByteArray name = path.mid(start, end - start);
  return name.startsWith('.') && name != "." && name != "..";
}

mode_t CurrentUmask() {
  // umask() can only be read by changing it, which races with other threads
  // creating files, so ask the kernel first.
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::strncmp(line, "Umask:", 6) == 0) {
        std::fclose(status);
        return static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
      }
    }
    std::fclose(status);
  }
  const mode_t mask = ::umask(0022);
  ::umask(mask);
  return mask;
}

int ChangeDosXattr(const char* path, quint32 dos) {
  int rc;
  if (dos == 0) {
    rc = ::removexattr(path, kOrvDosAttributeName);
    if (rc != 0 && errno == ENODATA) return 0;
  } else {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(dos));
    rc = ::setxattr(path, kOrvDosAttributeName, text, static_cast<size_t>(length), 0);
  }
  return rc == 0 ? 0 : errno;
}

quint32 ParseDosAttributes(const char* value, qsizetype size) {
  // Text up to the first NUL: "0x22" from other tools, with or without the NUL,
  // possibly followed by a binary blob we do not read.
  const char* end = static_cast<const char*>(std::memchr(value, '\0', static_cast<size_t>(size)));
  const QByteArray text = QByteArray(value, end != nullptr ? end - value : size).trimmed();
  if (text.isEmpty()) return 0;
  bool ok = false;
  const uint bits = text.startsWith("0x") || text.startsWith("0X") ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 16);
  return ok ? bits : 0;
}

}  // namespace

qint64 TOrvFileAttributes::Get(const QString& path, int* errorCode) {
  const QByteArray native = OrvEncodeFileName(path);
  struct stat st;
  if (::stat(native.constData(), &st) != 0) {
    Report(errorCode, errno);
    return -1;
  }
  quint32 attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= faDirectory;
  if ((st.st_mode & S_IWUSR) == 0) attributes |= faReadOnly;

  char value[256];
  ssize_t size = ::getxattr(native.constData(), kOrvDosAttributeName, value, sizeof value);
  if (size >= 0) {
    attributes |= ParseDosAttributes(value, size) & kXattrBits;
  } else if (errno == ERANGE) {
    // A long blob: only its leading text matters.
    const ssize_t needed = ::getxattr(native.constData(), kOrvDosAttributeName, nullptr, 0);
    if (needed > 0) {
      QByteArray big(needed, '\0');
      size = ::getxattr(native.constData(), kOrvDosAttributeName, big.data(), static_cast<size_t>(big.size()));
      if (size > 0) attributes |= ParseDosAttributes(big.constData(), size) & kXattrBits;
    }
  } else if (IsNotSupported(errno) && NameIsHidden(native)) {
    attributes |= faHidden;
  }
  if (attributes == 0) attributes = faNormal;
  Report(errorCode, 0);
  return attributes;
}

bool TOrvFileAttributes::Set(const QString& path, quint32 attributes, int* errorCode) {
  const QByteArray native = OrvEncodeFileName(path);
  const char* p = native.constData();
  struct stat st;
  if (::stat(p, &st) != 0) {
    Report(errorCode, errno);
    return false;
  }
  const mode_t mode = st.st_mode & 07777;
  mode_t wanted = mode;
  if ((attributes & faReadOnly) != 0)
    wanted &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  else if ((mode & S_IWUSR) == 0)
    wanted |= S_IWUSR | ((S_IWGRP | S_IWOTH) & ~CurrentUmask());

  // Writing a user xattr needs write permission, so it goes while the file is
  // writable: before removing write bits, after restoring them.
  const bool writableNow = (mode & S_IWUSR) != 0;
  if (!writableNow && wanted != mode && ::chmod(p, wanted) != 0) {
    Report(errorCode, errno);
    return false;
  }
  int rc = ChangeDosXattr(p, attributes & kXattrBits);
  if (rc == EACCES && (wanted & S_IWUSR) == 0 && ::chmod(p, wanted | S_IWUSR) == 0) {
    // Staying read-only: lend the owner write bit for the change.
    rc = ChangeDosXattr(p, attributes & kXattrBits);
    if (::chmod(p, wanted) != 0 && rc == 0) rc = errno;
  }
  if (rc != 0 && !IsNotSupported(rc)) {
    Report(errorCode, rc);
    return false;
  }
  if (writableNow && wanted != mode && ::chmod(p, wanted) != 0) {
    Report(errorCode, errno);
    return false;
  }
  Report(errorCode, 0);
  return true;
}

bool TOrvFileAttributes::IsReadOnly(const QString& path) {
  struct stat st;
  return ::stat(OrvEncodeFileName(path).constData(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}
