#pragma once

#include <QString>
#include <QStringList>

// Name=value lines as the property grids store them.

// The name: the text up to the first "=".
inline QString OrvLineName(const QString& line) {
  const int eq = line.indexOf(u'=');
  return eq < 0 ? line : line.left(eq);
}

// The value of the first line with that name (names compared without case), as a string list's Values[] gives it.
inline QString OrvFirstValue(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    const int eq = line.indexOf(u'=');
    if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}
