#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Pieces of the small /bin/sh programs that stand in for Windows tools in tests.

// Text as one single-quoted word of a script.
inline QString OrvShellQuote(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }

// What a script recorded with printf '%s\n' "$@": one argument a line.
inline QStringList OrvRecordedLines(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Writes the script and makes it executable for its owner.
inline void OrvWriteScript(const QString& path, const QString& text) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text.toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
