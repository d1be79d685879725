#pragma once

#include "OrvShellScript.h"
#include "OrvTestHost.h"

#include <QString>
#include <QStringList>

// Plays a DUnit or Ostrak test program: records its arguments and whether a
// report stood at the path before it ran, copies the report the test gives it
// to the path it received ("--xml:" taken off), prints a line and exits as told.
class TOrvDUnitFake {
public:
  // The program's full name. A null report writes none.
  QString Install(int exitCode, const QByteArray& report = {}) {
    m_tree.Add(QStringLiteral("tool/"));
    m_tree.Add(QStringLiteral("runs/"));
    if (!report.isNull()) m_tree.Add(QStringLiteral("report.xml"), report);
    const QString path = m_tree.Path(QStringLiteral("tool/Tests.exe"));
    OrvWriteScript(path, QStringLiteral("#!/bin/sh\n"
                                        "runs=%1\n"
                                        "printf '%s\\n' \"$@\" > \"$runs/args.txt\"\n"
                                        "report=\"${1#--xml:}\"\n"
                                        "if [ -e \"$report\" ]; then : > \"$runs/stale\"; fi\n"
                                        "if [ -f %2 ]; then cp %2 \"$report\"; fi\n"
                                        "exec %3 --out 'tests ran' --exit %4\n")
                             .arg(OrvShellQuote(m_tree.Path(QStringLiteral("runs"))),
                                  OrvShellQuote(m_tree.Path(QStringLiteral("report.xml"))),
                                  OrvShellQuote(QStringLiteral(ORV_FAKE_TOOL)))
                             .arg(exitCode));
    return path;
  }
  bool Ran() const { return m_tree.Exists(QStringLiteral("runs/args.txt")); }
  QStringList Args() const { return OrvRecordedLines(m_tree.Read(QStringLiteral("runs/args.txt"))); }
  // A report stood at the path when the program started.
  bool SawStaleReport() const { return m_tree.Exists(QStringLiteral("runs/stale")); }
  TOrvTempTree& Tree() { return m_tree; }

private:
  TOrvTempTree m_tree;
};

// A report of the form the XML test runners write, from test-case lines.
inline QByteArray OrvDUnitReport(const QByteArray& cases) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\n"
         "<test-results total=\"3\" notrun=\"0\" date=\"28.12.2026\" time=\"06:00:00\">\n"
         "<test-suite name=\"Tests.exe\" total=\"3\" notrun=\"0\"><results>\n"
         "<test-suite name=\"TCalcTests\"><results>\n" +
         cases + "</results></test-suite></results></test-suite></test-results>\n";
}
