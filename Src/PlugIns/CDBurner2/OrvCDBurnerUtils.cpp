/*
 * Finds an alias's burner string by its position in two parallel option lists, and splits
 * backslash-separated paths. The two Extract functions shorten the caller's path in place, so
 * repeated calls walk it from either end.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerUtils.h"

#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

QString AliasToBurner(const TOrvServiceRegistry* services, const QString& alias) {
  if (alias.isEmpty()) return QStringLiteral("ERROR! No CD Burner alias selected");
  IOrvCDOptions* options = CDOptions(services);
  const QStringList aliases = options ? options->GetBurnerAliases() : QStringList();
  qsizetype i = -1;
  for (qsizetype k = 0; k < aliases.size() && i < 0; ++k)
    if (aliases[k].compare(alias, Qt::CaseInsensitive) == 0) i = k;
  const QStringList burners = options ? options->GetBurnerList() : QStringList();
  // The lists are paired by index, so an alias beyond the end of a shorter burner list gets the
  // same error as an unknown one.
  if (i < 0 || i >= burners.size())
    return QStringLiteral("ERROR! CD Burner not found for alias: ") + alias +
           QStringLiteral("\r\nPlease make sure the alias is defined in the CD Burner Options");
  return burners[i];
}

// "a\b\c" returns "a" and leaves "b\c"; the last part empties path.
QString ExtractFirstPath(QString& path) {
  const qsizetype cut = path.indexOf(u'\\');
  if (cut < 0) {
    const QString all = path;
    path.clear();
    return all;
  }
  const QString first = path.left(cut);
  path.remove(0, cut + 1);
  return first;
}

// "a\b\c" returns "a\b" and leaves "c"; without a backslash path stays unchanged.
QString ExtractParentPath(QString& path) {
  const qsizetype cut = path.lastIndexOf(u'\\');
  if (cut < 0) return QString();
  const QString parent = path.left(cut);
  path = path.mid(cut + 1);
  return parent;
}

QString RemoveParentDirectory(const QString& parent, const QString& path) {
  const QString withDelimiter = parent.endsWith(u'\\') ? parent : parent + u'\\';
  const qsizetype at = path.indexOf(withDelimiter);
  if (at < 0) return path;
  return path.mid(at + parent.size());
}
