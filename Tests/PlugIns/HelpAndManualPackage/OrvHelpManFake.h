#pragma once

#include "OrvTestHost.h"

#include <QFile>
#include <QString>
#include <QStringList>

// Plays HelpMan.exe: records its arguments and a copy of the options file it
// was given, writes a chosen text to the file the "L=" line names, prints the
// chosen lines (the fake tool's --out and --err) and exits with a chosen code.
class TOrvHelpManFake {
public:
  // The tool's full name; output is the fake tool's options ("--out", "text", "--err", ...).
  QString Install(int exitCode = 0, const QStringList& output = {}, const QByteArray& logText = {}) {
    m_tree.Add(QStringLiteral("tool/"));
    m_tree.Add(QStringLiteral("runs/"));
    if (!logText.isNull()) m_tree.Add(QStringLiteral("logtext"), logText);
    QString options;
    for (const QString& o : output) options += u' ' + Quote(o);
    const QString path = m_tree.Path(QStringLiteral("tool/HelpMan.exe"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\n"
                           "runs=%1\n"
                           "printf '%s\\n' \"$@\" > \"$runs/args.txt\"\n"
                           "cp \"$2\" \"$runs/options.ini\"\n"
                           "log=$(grep '^L=' \"$2\" | tail -n 1 | cut -c3- | tr -d '\\r')\n"
                           "if [ -n \"$log\" ] && [ -f %2 ]; then cp %2 \"$log\"; fi\n"
                           "exec %3%4 --exit %5\n")
                .arg(Quote(m_tree.Path(QStringLiteral("runs"))), Quote(m_tree.Path(QStringLiteral("logtext"))),
                     Quote(QStringLiteral(ORV_FAKE_TOOL)), options)
                .arg(exitCode)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  bool Ran() const { return m_tree.Exists(QStringLiteral("runs/args.txt")); }
  // The arguments the tool received, one each.
  QStringList Args() const {
    QStringList lines = QString::fromUtf8(m_tree.Read(QStringLiteral("runs/args.txt"))).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // The options file's bytes as the tool found them.
  QByteArray OptionsFile() const { return m_tree.Read(QStringLiteral("runs/options.ini")); }
  TOrvTempTree& Tree() { return m_tree; }

private:
  static QString Quote(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }
  TOrvTempTree m_tree;
};
