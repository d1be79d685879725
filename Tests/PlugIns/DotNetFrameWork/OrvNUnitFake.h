/*
 * Runs the NUnit action against a shell script in a temporary folder, so that a test can look at
 * the command line it built. The constructor registers the options, writes the script under both
 * runner names and points the options at them. A test then sets properties through Create, runs
 * the action on the host, and reads back what the script left in runs/. Args and WorkingFolder
 * have something to read after such a run.
 */
#pragma once

#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitAction.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A console runner standing in for nunit3-console (or nunit-console): it records
// its arguments and working folder, copies a chosen result file to where
// "--result=" (up to a ";") or "-xml=" points, and exits with a chosen code.
class TOrvNUnitFake {
public:
  TOrvNUnitFake() {
    m_tree.Add(QStringLiteral("runs/"));
    m_tree.Add(QStringLiteral("tools/"));
    // Registration comes first because WriteRunner ends by dereferencing the options found under
    // this name.
    m_host.Host().OptionsService().RegisterOptionsClass(&TOrvNUnitOptions::staticMetaObject, QStringLiteral("NUnit"));
    WriteRunner(0);
  }
  void WriteRunner(int exitCode) {
    const QString runs = Quote(m_tree.Path(QStringLiteral("runs")));
    // %1 takes the quoted runs folder and %2 the exit code. The script cuts
    // "--result=/a/r.xml;format=x" down to /a/r.xml, and its explicit exit keeps a skipped copy
    // from changing the code.
    const QByteArray script = QStringLiteral(
        "#!/bin/sh\npwd > %1/cwd.txt\nprintf '%s\\n' \"$@\" > %1/args.txt\nr=\nfor a in \"$@\"; do case \"$a\" in\n"
        "  --result=*) r=\"${a#--result=}\"; r=\"${r%%;*}\";;\n  -xml=*) r=\"${a#-xml=}\";;\nesac; done\n"
        "[ -n \"$r\" ] && [ -f %1/result.xml ] && cp %1/result.xml \"$r\"\nexit %2\n")
                                 .arg(runs)
                                 .arg(exitCode)
                                 .toUtf8();
    for (const char* name : {"nunit3-console.exe", "nunit-console.exe"}) {
      QFile f(m_tree.Path(QStringLiteral("tools/") + QLatin1String(name)));
      f.open(QIODevice::WriteOnly);
      f.write(script);
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Options().SetNUnitLocation(m_tree.Path(QStringLiteral("tools/nunit-console.exe")));
    Options().SetNUnit30Location(m_tree.Path(QStringLiteral("tools/nunit3-console.exe")));
  }
  // The result file the runner will write.
  void SetResult(const QByteArray& content) { m_tree.Add(QStringLiteral("runs/result.xml"), content); }
  std::unique_ptr<TOrvNUnitAction> Create(const QVariantMap& settings) {
    auto action = m_host.Create<TOrvNUnitAction>();
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  QStringList Args() const {
    // printf ends its output with a newline, so "a\nb\n" splits into a, b and an empty entry,
    // which is dropped.
    QStringList lines = QString::fromUtf8(m_tree.Read(QStringLiteral("runs/args.txt"))).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  bool Ran() const { return m_tree.Exists(QStringLiteral("runs/args.txt")); }
  QString WorkingFolder() const { return QString::fromUtf8(m_tree.Read(QStringLiteral("runs/cwd.txt"))).trimmed(); }
  TOrvNUnitOptions& Options() {
    return *static_cast<TOrvNUnitOptions*>(
        m_host.Host().OptionsService().FindOptions(QStringLiteral("Unit Testing"), QStringLiteral("NUnit")));
  }
  TOrvTempTree& Tree() { return m_tree; }
  TOrvTestHost& Host() { return m_host; }

private:
  // Makes a single-quoted shell word: it's becomes 'it'\''s'.
  static QString Quote(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }
  TOrvTempTree m_tree;
  TOrvTestHost m_host;
};
