// XCopy and the Robocopy actions in a real orvrun: the tools are the fake
// tool behind their names, the Robocopy location comes from the options file.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Copy actions are run by a real orvrun against scripts that note their arguments and return a
// fixed exit code, so no file is copied. A test installs the tools, writes options and project,
// runs orvrun once and then reads the numbered records in the order of the actions. The numbering
// is shared by all the tools of a test, so an action added or moved in the project shifts the
// indexes of those after it. The exit codes matter as much as the arguments: Robocopy's 1 must
// pass as success and its 8 as failure.
struct RunResult {
  int exitCode = -1;
  QString out;
};

// The folder is where xcopy.exe is to be found. Robocopy does not depend on it, which is why the
// second test can pass a folder that it never creates.
RunResult RunOrv(const QStringList& args, const QString& systemFolder) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ORV_SYSTEM_FOLDER"), systemFolder);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// Each run of a tool records its arguments in the next numbered file of runs/.
void InstallTool(TOrvTempTree& tree, const QString& name, int exitCode) {
  tree.Add(QStringLiteral("tools/"));
  tree.Add(QStringLiteral("runs/"));
  const QString runs = tree.Path(QStringLiteral("runs"));
  const QString path = tree.Path(QStringLiteral("tools/") + name);
  QFile f(path);
  // Fatal checks need a function that returns void. A failure leaves this helper but not the test
  // that called it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The files in runs are counted before the new one is written, so the first run gets 0.txt and
  // the next 1.txt. The "--" separates the fake tool's own options from the arguments under test,
  // and exec makes its exit code that of the script.
  f.write(QStringLiteral("#!/bin/sh\nn=$(ls \"%1\" | wc -l)\nexec \"%2\" --dump \"%1/$n.txt\" --exit %3 -- \"$@\"\n")
              .arg(runs, QStringLiteral(ORV_FAKE_TOOL))
              .arg(exitCode)
              .toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList ToolRun(TOrvTempTree& tree, int index) {
  QStringList lines =
      QString::fromUtf8(tree.Read(QStringLiteral("runs/%1.txt").arg(index))).split(u'\n', Qt::SkipEmptyParts);
  // Everything up to and including the "--" is cut off, which leaves the arguments orvrun passed.
  // Empty lines were dropped while splitting, so an empty argument would not show up here.
  return lines.mid(lines.indexOf(QStringLiteral("--")) + 1);
}

// The properties are finished XML, so callers have to write any list items and escapes themselves.
QByteArray Action(const char* type, const QByteArray& properties) {
  return QByteArray("<action type=\"") + type + "\">" + properties + "</action>\n";
}

TEST(OrvRunCopyTools, RunsXCopyAndEachRobocopyActionWithTheirCommandLines) {
  TOrvTempTree tree;
  InstallTool(tree, QStringLiteral("xcopy.exe"), 0);
  // Robocopy returns 1 when files were copied, so a build that took each code other than 0 as an
  // error would fail here.
  InstallTool(tree, QStringLiteral("robocopy.exe"), 1);
  tree.Add(QStringLiteral("src/a.txt"), "A");
  tree.Add(QStringLiteral("daily.rcj"), "job");
  const QByteArray src = tree.Path(QStringLiteral("src")).toUtf8();
  tree.Add(QStringLiteral("options.ini"),
           "[Robocopy]\nLocation=" + tree.Path(QStringLiteral("tools/robocopy.exe")).toUtf8() + "\n");
  // The target has a blank and a slash at its end: it must arrive as one argument, and without the
  // slash.
  const QByteArray folders = "<property name=\"SourceDir\">" + src +
                             "</property><property name=\"DestDir\">/out "
                             "dir/</property>";
  // The order gives the record numbers used below: XCopy 0, copy 1, move 2, mirror 3 and job 4.
  tree.Add(QStringLiteral("p.orvproj"),
           "<project><actions>\n" +
               Action("action.xcopy", "<property name=\"Source\">" + src +
                                          "</property><property name=\"Destination\">/out</property>"
                                          "<property name=\"XCopyMode\">mdRecursive</property>") +
               Action("action.robocopy.copy", folders + "<property name=\"ExcludeFiles\"><item>a b.txt</item>"
                                                        "<item>c.txt</item></property>") +
               Action("action.robocopy.move", folders + "<property name=\"PreserveSourceDirTree\">True</property>") +
               Action("action.robocopy.mirror", folders + "<property name=\"Retries\">2</property>") +
               Action("action.robocopy.job.execute", folders + "<property name=\"JobFiles\"><item>" +
                                                         tree.Path(QStringLiteral("daily.rcj")).toUtf8() +
                                                         "</item></property>") +
               "</actions></project>\n");
  const RunResult r = RunOrv(
      {tree.Path(QStringLiteral("p.orvproj")), QStringLiteral("--options"), tree.Path(QStringLiteral("options.ini"))},
      tree.Path(QStringLiteral("tools")));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  const QString s = QString::fromUtf8(src);
  // These arguments are common to the Robocopy actions. Retries and wait time are not set in the
  // project, so 10 and 30 are the defaults.
  const QStringList core = {s, QStringLiteral("/out dir"), QStringLiteral("/NP"), QStringLiteral("/R:10"),
                            QStringLiteral("/W:30")};
  // Here the slash goes the other way: the project says /out and XCopy receives "/out/".
  EXPECT_EQ(ToolRun(tree, 0), (QStringList{s, QStringLiteral("/out/"), QStringLiteral("/Y"), QStringLiteral("/I"),
                                           QStringLiteral("/S")}));
  // A single /XF is followed by each excluded name as an argument of its own, so "a b.txt" needs
  // no quotes.
  const QStringList copy = core + QStringList{QStringLiteral("/S"), QStringLiteral("/XF"), QStringLiteral("a b.txt"),
                                              QStringLiteral("c.txt"), QStringLiteral("/COPY:DAT")};
  EXPECT_EQ(ToolRun(tree, 1), copy);
  // Robocopy's /MOV removes the moved files from the source but leaves its folders, which fits the
  // option to preserve the source tree.
  EXPECT_EQ(ToolRun(tree, 2), core + QStringList{QStringLiteral("/MOV")});
  QStringList mirror = core;
  // Index 3 is the "/R:10" entry, replaced because this action sets Retries to 2. Changing the
  // order of core means changing this index.
  mirror[3] = QStringLiteral("/R:2");
  EXPECT_EQ(ToolRun(tree, 3), mirror + QStringList{QStringLiteral("/MIR")});
  EXPECT_EQ(ToolRun(tree, 4), core + QStringList{QStringLiteral("/JOB:") + tree.Path(QStringLiteral("daily.rcj"))});
  // Four successes for the four Robocopy actions; XCopy does not count towards this text.
  EXPECT_EQ(r.out.count(QStringLiteral("ok: Done - Copy successful")), 4) << r.out.toStdString();
}

TEST(OrvRunCopyTools, RobocopyFailedCopiesFailTheBuild) {
  TOrvTempTree tree;
  // In Robocopy's exit code 8 means that some files could not be copied, the lowest value that
  // stands for a failure.
  InstallTool(tree, QStringLiteral("robocopy.exe"), 8);
  tree.Add(QStringLiteral("options.ini"),
           "[Robocopy]\nLocation=" + tree.Path(QStringLiteral("tools/robocopy.exe")).toUtf8() + "\n");
  tree.Add(QStringLiteral("p.orvproj"),
           "<project><actions>" +
               Action("action.robocopy.mirror",
                      "<property name=\"SourceDir\">/a</property><property name=\"DestDir\">/b</property>") +
               "</actions></project>");
  const RunResult r = RunOrv(
      {tree.Path(QStringLiteral("p.orvproj")), QStringLiteral("--options"), tree.Path(QStringLiteral("options.ini"))},
      tree.Path(QStringLiteral("none")));
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("error: Done - Failed Copies"))) << r.out.toStdString();
  // Shows that the tool was really started, so the failure comes from its exit code and not from a
  // tool that could not be found.
  EXPECT_EQ(ToolRun(tree, 0).last(), QStringLiteral("/MIR"));
}

}  // namespace
