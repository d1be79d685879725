#pragma once

#include "OrvTestHost.h"

#include <QFile>
#include <QString>
#include <QStringList>

// Installs the fake tool under a tool's name (xcopy.exe, robocopy.exe) in a
// folder of its own; the tool records its arguments and exits with a chosen code.
class TOrvCopyToolFake {
public:
  // The tool's full name. extra goes before the recorded arguments (--sleep 30000).
  QString Install(const QString& name, int exitCode = 0, const QString& extra = {}) {
    const QString path = m_tree.Path(QStringLiteral("tools/") + name);
    m_tree.Add(QStringLiteral("tools/"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nexec \"%1\" --dump \"%2\" %3 --exit %4 -- \"$@\"\n")
                .arg(QStringLiteral(ORV_FAKE_TOOL), DumpFile(), extra)
                .arg(exitCode)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QString Folder() { return m_tree.Path(QStringLiteral("tools")); }
  QString DumpFile() const { return m_tree.Path(QStringLiteral("argv.txt")); }
  bool Ran() const { return QFile::exists(DumpFile()); }
  // The working folder the tool ran in.
  QString WorkingDir() const { return Lines().value(0); }
  // What the program received, after the fake's own options.
  QStringList Args() const {
    QStringList lines = Lines();
    const qsizetype dashes = lines.indexOf(QStringLiteral("--"));
    return dashes < 0 ? QStringList() : lines.mid(dashes + 1);
  }
  TOrvTempTree& Tree() { return m_tree; }

private:
  QStringList Lines() const {
    QFile f(DumpFile());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  TOrvTempTree m_tree;
};
