// Pascal Analyzer in a real orvrun: palcmd.exe is the fake tool at the folder the options name.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

// Runs orvrun as a child process against a temporary folder that stands in for a Pascal Analyzer
// installation. InstallTool puts a shell script there under the name palcmd.exe, Run writes a
// one-action project and an options file and starts orvrun on them, and Dump reads back what the
// script recorded. The tests then compare exit code, log text and recorded arguments. InstallTool
// has to come before Run in a test that expects the tool to start, since both work on the same
// temporary tree.
struct RunResult {
  int exitCode = -1;
  QString out;
};

// Plays palcmd.exe: records its working folder and arguments, prints a line and exits as told.
class OrvRunPascalAnalyzer : public testing::Test {
protected:
  // Opening for writing truncates the file, so a second call in the same test replaces the script
  // and its exit code. The script forwards its own arguments after "--", which is the mark Dump
  // looks for.
  void InstallTool(int exitCode) {
    tree.Add(QStringLiteral("Pascal Analyzer 9/"));
    QFile f(tree.Path(QStringLiteral("Pascal Analyzer 9/palcmd.exe")));
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nexec '%1' --dump '%2' --out 'Parsing units' --exit %3 -- \"$@\"\n")
                .arg(QStringLiteral(ORV_FAKE_TOOL), tree.Path(QStringLiteral("dump.txt")))
                .arg(exitCode)
                .toUtf8());
    f.close();
    // Without the execute bit orvrun could not start the script as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Both arguments are pasted in as they are: properties must already be XML, and options must be
  // complete lines for the [PAL] section.
  RunResult Run(const QByteArray& properties, const QByteArray& options) {
    tree.Add(QStringLiteral("p.orvproj"),
             "<project><actions><action type=\"action.pascal.analyzer.execute\">" + properties +
                 "</action></actions></project>\n");
    tree.Add(QStringLiteral("options.ini"), "[PAL]\n" + options);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps the per-user configuration folder inside the temporary tree, so settings of the
    // account running the tests are not picked up from there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    env.remove(QStringLiteral("ORV_OPTIONS_FILE"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {tree.Path(QStringLiteral("p.orvproj")), QStringLiteral("--options"),
                                          tree.Path(QStringLiteral("options.ini"))});
    p.waitForFinished(60000);
    // A crash becomes -1, which matches none of the exit codes expected below.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  QByteArray Location() const { return tree.Path(QStringLiteral("Pascal Analyzer 9")).toUtf8(); }
  bool Ran() const { return tree.Exists(QStringLiteral("dump.txt")); }
  // The working folder, then the arguments palcmd received.
  QStringList Dump() const {
    QStringList lines = QString::fromUtf8(tree.Read(QStringLiteral("dump.txt"))).split(u'\n');
    // The dump ends with a newline, so split leaves an empty last entry that would otherwise look
    // like one more argument.
    lines.removeLast();
    return QStringList{lines.value(0)} + lines.mid(lines.indexOf(QStringLiteral("--")) + 1);
  }

  TOrvTempTree tree;
};

QByteArray Property(const char* name, const char* value) {
  return "<property name=\"" + QByteArray(name) + "\">" + value + "</property>";
}

// Properties arrive in one order and switches leave in another, so the comparison is on the full
// list. IncludeFormFiles gives /FR, Quiet gives /Q and HTML is shortened to /F=H; Conditionals is
// set too, yet adds no switch to the list expected for version 3.
TEST_F(OrvRunPascalAnalyzer, PalcmdGetsTheSwitchesInOrderInItsOwnFolder) {
  InstallTool(0);
  const RunResult r = Run(Property("ProjectFile", "C:\\Src\\My App.dpr") + Property("Compiler", "CD104W64") +
                              Property("ParseFiles", "poUsed") + Property("IncludeFormFiles", "True") +
                              Property("Quiet", "True") + Property("Conditionals", "DEBUG") +
                              Property("ReportRoot", "C:\\Reports\\") + Property("ReportFormat", "HTML") +
                              Property("LimitsFile", "C:\\My Limits.txt") +
                              Property("SearchFolders", "C:\\a;C:\\b c") + Property("ExcludeFolders", "C:\\x"),
                          "PALPath=" + Location() + "\nPALVersion=3\n");
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  // The quotes of the Windows command line are gone by the time palcmd sees it.
  EXPECT_EQ(Dump(), (QStringList{QString::fromUtf8(Location()), "C:\\Src\\My App.dpr", "/A+", "/FR", "/Q",
                                 "/CD104W64", "/R=C:\\Reports\\", "/F=H", "/L=C:\\My Limits.txt", "/S=C:\\a;C:\\b c",
                                 "/X=C:\\x"}));
  EXPECT_TRUE(r.out.contains(QStringLiteral("Pascal Analyzer Command = ") + QString::fromUtf8(Location()) +
                             "/palcmd.exe \"C:\\Src\\My App.dpr\" /A+ /FR /Q /CD104W64 /R=\"C:\\Reports\\\\\" /F=H "
                             "/L=\"C:\\My Limits.txt\" /S=\"C:\\a;C:\\b c\" /X=\"C:\\x\""))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Parsing units"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Pascal Analyzer successful"))) << r.out.toStdString();
}

TEST_F(OrvRunPascalAnalyzer, OnlyExitCode99FailsTheRun) {
  struct Row {
    int exitCode;
    int runnerExit;
  };
  // Exit code 2 from the tool still gives a successful run, while 99 turns into runner exit 1.
  // Each row installs the script again with its own code.
  for (const Row row : {Row{0, 0}, Row{2, 0}, Row{99, 1}}) {
    SCOPED_TRACE(row.exitCode);
    InstallTool(row.exitCode);
    const RunResult r = Run(Property("ProjectFile", "C:\\Src\\App.dpr"),
                            "PALPath=" + Location() + "\nPALVersion=2\nPALDebugLogging=False\n");
    EXPECT_EQ(r.exitCode, row.runnerExit) << r.out.toStdString();
    // Version 2's scope switch and the default compiler.
    EXPECT_EQ(Dump().mid(1), (QStringList{"C:\\Src\\App.dpr", "/A-", "/F+", "/CD11W32"}));
    // PALDebugLogging=False keeps the command line out of the log; the parameters appear in the
    // row that ends with 99.
    EXPECT_FALSE(r.out.contains(QStringLiteral("Pascal Analyzer Command = "))) << r.out.toStdString();
    EXPECT_EQ(r.out.contains(QStringLiteral("Pascal Analyzer Error: 99")), row.exitCode == 99) << r.out.toStdString();
    EXPECT_EQ(r.out.contains(QStringLiteral("Parms: \"C:\\Src\\App.dpr\" /A- /F+ /CD11W32")), row.exitCode == 99);
  }
}

TEST_F(OrvRunPascalAnalyzer, AnUnsetOrWrongLocationIsRefusedBeforeARun) {
  // The tool is in place, so a missing dump means that orvrun refused to start it, not that there
  // was nothing to start.
  InstallTool(0);
  struct Row {
    QByteArray options;
    const char* problem;
  };
  const Row rows[] = {
      {"PALPath=\n", "Pascal Analyzer: PAL Location: PAL binary file location has not been set"},
      {"PALPath=" + tree.Path(QStringLiteral("nowhere")).toUtf8() + "\n",
       "Pascal Analyzer: PAL Location: PAL binary file not found at path specified in options"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.problem);
    const RunResult r = Run(Property("ProjectFile", "C:\\Src\\App.dpr"), row.options);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String(row.problem))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("nothing was run"))) << r.out.toStdString();
    EXPECT_FALSE(Ran());
  }
}

}  // namespace
