/*
 * Cuts, joins and tidies paths purely as text, without asking the file system. SplitSpec and
 * Normalise first pass their input through FromProject, so the rest of their work deals with one
 * separator only. The parts from SplitSpec then serve SearchFolder and EntryPath, which use
 * hasFolder to tell a bare mask from one with a folder.
 */
#include "Core/Platform/OrvFilePaths.h"

#include <QStringList>

QString TOrvFileSpec::SearchFolder() const {
  if (!hasFolder) return QStringLiteral(".");
  return folder;
}

QString TOrvFileSpec::EntryPath(const QString& name) const {
  return hasFolder ? TOrvFilePaths::Join(folder, name) : name;
}

QString TOrvFilePaths::FromProject(const QString& path) {
  QString out = path;
  out.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return out;
}

TOrvFileSpec TOrvFilePaths::SplitSpec(const QString& spec) {
  const QString text = FromProject(spec);
  TOrvFileSpec parts;
  const int slash = text.lastIndexOf(QLatin1Char('/'));
  parts.hasFolder = slash >= 0;
  parts.mask = text.mid(slash + 1);
  if (parts.hasFolder) {
    parts.folderPrefix = text.left(slash + 1);
    parts.folder = WithoutTrailingSeparators(parts.folderPrefix);
  }
  return parts;
}

QString TOrvFilePaths::Join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

bool TOrvFilePaths::HasWildcards(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

QString TOrvFilePaths::Normalise(const QString& path) {
  const QString text = FromProject(path);
  const bool absolute = text.startsWith(QLatin1Char('/'));
  QStringList kept;
  for (const QString& part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part != QLatin1String(".")) kept << part;
  const QString joined = kept.join(QLatin1Char('/'));
  if (absolute) return QLatin1Char('/') + joined;
  // "./" leaves no segments but still means the working folder, so it becomes "."; an empty path
  // stays empty.
  return joined.isEmpty() && !text.isEmpty() ? QStringLiteral(".") : joined;
}

QString TOrvFilePaths::WithoutTrailingSeparators(QString path) {
  while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) path.chop(1);
  return path;
}
