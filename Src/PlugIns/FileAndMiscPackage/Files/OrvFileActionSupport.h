#pragma once

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvFilePaths.h"
#include "Core/Platform/OrvFileSearch.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvProjectObjects.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <cerrno>

// Small pieces the file and folder actions share.
namespace OrvFileActions {

inline QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The entries a spec matches in its folder. A plain name is looked up
// directly, as that needs no right to list its folder.
inline QList<TOrvFoundEntry> FindMatches(const TOrvFileSpec& parts) {
  if (TOrvFilePaths::HasWildcards(parts.mask)) return TOrvFileSearch::Find(parts.SearchFolder(), parts.mask);
  if (parts.mask.isEmpty()) return {};
  const TOrvPathInfo info(parts.EntryPath(parts.mask));
  if (!info.Exists() && !info.IsSymLink()) return {};
  return {TOrvFoundEntry{parts.mask, info.IsDir()}};
}

// A project path: "\" as a separator, trailing separators gone (the root stays).
inline QString LocalPath(const QString& path) {
  return TOrvFilePaths::WithoutTrailingSeparators(TOrvFilePaths::FromProject(path));
}

inline bool IsFolder(const QString& path) { return TOrvPathInfo(path).IsDir(); }
inline bool IsFile(const QString& path) {
  const TOrvPathInfo info(path);
  return info.Exists() && !info.IsDir();
}

// A rename that never replaces unless asked and never copies across file
// systems, as MoveFileEx without MOVEFILE_COPY_ALLOWED. 0 or errno.
inline int RenameEntry(const QString& source, const QString& target, bool replace) {
  const QByteArray from = OrvEncodeFileName(source);
  const QByteArray to = OrvEncodeFileName(target);
  if (replace) {
    struct stat st;
    // The Windows call refuses to replace a read-only file.
    if (::stat(to.constData(), &st) == 0 && !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return EACCES;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
  }
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat st;
  if (::lstat(to.constData(), &st) == 0) return EEXIST;
  return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// The files of a project file set as CR LF text, split; the set is given back at once.
// False when the project has no such set.
inline bool FileSetLines(IOrvProjectObjectService* service, const QString& name, QStringList& lines) {
  IOrvProjectObject* object =
      service ? service->AcquireObject(name, QString::fromLatin1(OrvFileSetObjectType)) : nullptr;
  const TOrvProjectObjectGuard guard(service, object);
  if (!object) return false;
  lines = object->AsText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  return true;
}

}  // namespace OrvFileActions
