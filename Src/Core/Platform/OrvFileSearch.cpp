#include "Core/Platform/OrvFileSearch.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Matches UTF-8 names byte by byte; "?" takes one whole character. Backtracks
// only to the last "*", which keeps the match linear for ordinary masks.
bool MatchUtf8(const char* name, const char* mask) {
  const char* starMask = nullptr;
  const char* starName = nullptr;
  while (*name != '\0') {
    if (*mask == '*') {
      starMask = ++mask;
      starName = name;
    } else if (*mask == '?') {
      ++mask;
      ++name;
      while (IsContinuation(static_cast<unsigned char>(*name))) ++name;
    } else if (*mask != '\0' && *mask == *name) {
      ++mask;
      ++name;
    } else if (starMask != nullptr) {
      mask = starMask;
      ++starName;
      while (IsContinuation(static_cast<unsigned char>(*starName))) ++starName;
      name = starName;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == '\0';
}

// As on Windows, a mask ending in ".*" also takes names without that extension
// ("*.*" is everything, "readme.*" takes "readme").
bool MatchMask(const char* name, const QByteArray& mask) {
  if (MatchUtf8(name, mask.constData())) return true;
  if (!mask.endsWith(".*")) return false;
  return MatchUtf8(name, mask.left(mask.size() - 2).constData());
}

bool EntryIsDirectory(int folderFd, const struct dirent* entry) {
  struct stat st;
  switch (entry->d_type) {
    case DT_DIR: return true;
    case DT_UNKNOWN:
      // Some file systems leave the type out; ask without following links first.
      if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
      if (!S_ISLNK(st.st_mode)) return S_ISDIR(st.st_mode);
      [[fallthrough]];
    case DT_LNK:
      // A link to a folder is treated as the folder.
      return ::fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    default: return false;
  }
}

}  // namespace

QList<TOrvFoundEntry> TOrvFileSearch::Find(const QString& folder, const QString& mask, int* errorCode) {
  QList<TOrvFoundEntry> found;
  const QByteArray native = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
  DIR* dir = ::opendir(native.constData());
  if (dir == nullptr) {
    if (errorCode != nullptr) *errorCode = errno;
    return found;
  }
  const QByteArray nativeMask = QFile::encodeName(mask);
  const int folderFd = ::dirfd(dir);
  int code = 0;
  for (;;) {
    errno = 0;
    const struct dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      code = errno;
      break;
    }
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    if (!MatchMask(name, nativeMask)) continue;
    found.append({QFile::decodeName(name), EntryIsDirectory(folderFd, entry)});
  }
  ::closedir(dir);
  if (code != 0) found.clear();
  std::sort(found.begin(), found.end(),
            [](const TOrvFoundEntry& a, const TOrvFoundEntry& b) { return a.name < b.name; });
  if (errorCode != nullptr) *errorCode = code;
  return found;
}

bool TOrvFileSearch::Matches(const QString& name, const QString& mask) {
  return MatchMask(name.toUtf8().constData(), mask.toUtf8());
}

bool TOrvFileSearch::HasWildcards(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}
