#include "PlugIns/DelphiPackage/OrvDelphiFileUtil.h"

#include "Core/Platform/OrvFilePaths.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Appends the blank-separated items of one line; a lone "\" ends the line's items.
void AddItems(QStringView text, QStringList& list) {
  for (QStringView item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    for (QStringView part : item.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
      if (part == QLatin1String("\\")) return;
      list << part.toString();
    }
  }
}

QString MakeAbsolute(const QString& folder, const QString& source) {
  const QString path = TOrvFilePaths::FromProject(source);
  return QDir::isAbsolutePath(path) ? path : QDir::cleanPath(folder + QLatin1Char('/') + path);
}

}  // namespace

void GetGroupItems(const QString& fileName, QStringList& list) {
  list.clear();
  const QString path = TOrvFilePaths::FromProject(fileName);
  const QStringList lines = OrvSplitTextLines(TFileReader::LoadFromFile(path));
  const QString folder = QFileInfo(path).absolutePath();
  qsizetype i = 0;
  bool listed = false;
  for (; i < lines.size() && !listed; ++i) {
    const QString line = lines[i].trimmed();
    if (!line.startsWith(QLatin1String("PROJECTS"))) continue;
    listed = true;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    AddItems(QStringView(line).sliced(eq + 1), list);
    // The list goes on over lines ending in "\", and the line after them counts too.
    for (++i; i < lines.size(); ++i) {
      const QString next = lines[i].trimmed();
      if (!next.isEmpty() && next.endsWith(QLatin1Char('\\'))) {
        AddItems(next, list);
        continue;
      }
      if (!next.isEmpty() && !next.startsWith(QLatin1Char('#'))) AddItems(next, list);
      break;
    }
  }
  for (; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    // The target keeps a blank before the colon, so "a.exe : a.dpr" names no listed project.
    const QString target = line.left(colon);
    if (target.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0) {
      // The first entry of that name only: a second rule for it takes the next one.
      for (QString& entry : list)
        if (entry.compare(target, Qt::CaseInsensitive) == 0) {
          entry = MakeAbsolute(folder, line.mid(colon + 1).trimmed());
          break;
        }
    }
    if (list.isEmpty()) return;
  }
}
