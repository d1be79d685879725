// The runner end to end: a real orvrun process, the real package, projects on disk.
#include "Core/Host/OrvCrypto.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "OrvPeWriter.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include <sys/stat.h>

namespace {

// Starts orvrun on project files written to temporary folders and judges it by exit code, output
// and the files it leaves behind. Small builders produce the project XML, RunOrv or RunOrvWithin
// runs the program, and a few tests use QProcess directly where they must signal a running process
// or start two at once. Settings meant for the child are often placed in the test process's own
// environment, which the child inherits, so they must be set before the start and removed
// afterwards. Exit code 1 stands for a failed build or validation, 2 for a refusal before anything
// runs.
struct RunResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// The child inherits the environment as it is at this moment, so a qputenv before the call reaches
// orvrun. A crash is turned into -1, which keeps it apart from the exit codes orvrun returns
// itself.
RunResult RunOrv(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(ORVRUN_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

QByteArray CopyProject(const QString& spec, const QString& target, const QByteArray& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n"
         "<variables><variable name=\"OUT\">" +
         target.toUtf8() +
         "</variable></variables>\n"
         "<actions>\n<action type=\"action.files.copy\" enabled=\"true\">\n"
         "<property name=\"FileSpec\">" +
         spec.toUtf8() +
         "</property>\n"
         "<property name=\"Target\">%OUT%</property>\n"
         "<property name=\"TargetIsDir\">True</property>\n" +
         extra + "</action>\n</actions>\n</project>\n";
}

TEST(OrvRun, ListsRegisteredActionsInRegistrationOrder) {
  const RunResult r = RunOrv({"--list-actions"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  // A listing line holds three fields separated by tabs: type, category and title. indexOf
  // compares whole lines, so a changed field would give -1.
  const qsizetype copy = lines.indexOf("action.files.copy\tFiles & Directories\tCopy File(s)");
  const qsizetype move = lines.indexOf("action.files.move\tFiles & Directories\tMove File(s)");
  ASSERT_GE(copy, 0) << r.out.toStdString();
  EXPECT_EQ(move, copy + 1);
}

TEST(OrvRun, PackageFolderNamedTwiceRegistersOnce) {
  const QString plugins = QFileInfo(QStringLiteral(ORVRUN_PATH)).absolutePath() + QStringLiteral("/plugins");
  // The second entry ends in "/." so the two differ as text but name the same folder. A comparison
  // of the raw strings would load the packages twice and list the copy action twice.
  qputenv("ORV_PLUGIN_PATH", (plugins + ":" + plugins + "/.").toUtf8());
  const RunResult r = RunOrv({"--list-actions"});
  qunsetenv("ORV_PLUGIN_PATH");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.count("action.files.copy\t"), 1) << r.out.toStdString();
}

TEST(OrvRun, CopiesAndLogsWithTagsAndGroups) {
  TOrvTempTree tree;
  tree.Add("in/a.txt", "A");
  tree.Add("in/b.txt", "B");
  tree.Add("in/c.dat", "C");
  tree.Add("out/");
  // The project itself points OUT at /nowhere, so files can reach the out folder only if --var
  // replaces the stored value.
  tree.Add("p.orvproj", CopyProject(tree.Path("in") + "/*.txt", "/nowhere"));
  const RunResult r = RunOrv({tree.Path("p.orvproj"), "--var", "OUT=" + tree.Path("out")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), "A");
  EXPECT_EQ(tree.Read("out/b.txt"), "B");
  EXPECT_FALSE(tree.Exists("out/c.dat"));
  // The leading newline and two blanks pin the nesting depth of the result line under its action,
  // not just its text.
  EXPECT_TRUE(r.out.contains("\n  ok: 2 files copied\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("  + Files Copied\n    info: Copied ")) << r.out.toStdString();
  EXPECT_TRUE(r.out.endsWith("ok: Build succeeded\n"));
}

TEST(OrvRun, MessageOfSeveralLinesKeepsItsNesting) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project><actions><action type=\"action.script.run\"><script event=\"OnExecute\">"
           "SendMessage(\"one\\ntwo\\r\\nthree\"); ActionResult = true;</script></action></actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  // Continuation lines are indented by 8: two blanks of nesting plus the six characters of "info:
  // ". The \r\n in the message counts as one line break.
  EXPECT_TRUE(r.out.contains("  info: one\n        two\n        three\n")) << r.out.toStdString();
}

// A file spec without matches is a failure for the copy action; since the project is sound, the
// exit code is 1 and not 2.
TEST(OrvRun, FailedActionExitsOne) {
  TOrvTempTree tree;
  tree.Add("out/");
  tree.Add("p.orvproj", CopyProject(tree.Path("missing") + "/*.txt", tree.Path("out")));
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("error: Failing because zero files copied")) << r.out.toStdString();
}

// One wrong command line with the exit code and a fragment of standard error it must produce. The
// name becomes part of the test's name, so it may hold letters, digits and underscores.
struct UsageCase {
  const char* name;
  QStringList args;
  int exitCode;
  const char* stderrPart;
};

using OrvTest::PrintTo;

class OrvRunUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(OrvRunUsage, ExitsTwoWithAReason) {
  const UsageCase& c = GetParam();
  const RunResult r = RunOrv(c.args);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_TRUE(r.err.contains(QLatin1String(c.stderrPart))) << r.err.toStdString();
}

// The bad_var row names a project that is not there, yet the expected complaint is about
// NAME=VALUE, so the arguments have to be judged before the file is opened.
INSTANTIATE_TEST_SUITE_P(Table, OrvRunUsage,
                         testing::Values(UsageCase{"no_arguments", {}, 2, "usage:"},
                                         UsageCase{"unknown_option", {"--frobnicate"}, 2, "unknown option"},
                                         UsageCase{"bad_var", {"x.orvproj", "--var", "NOEQUALS"}, 2, "NAME=VALUE"},
                                         UsageCase{"missing_file", {"/nonexistent/p.orvproj"}, 2, "cannot be read"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvRun, LoadErrorNamesFileAndLineAndRunsNothing) {
  TOrvTempTree tree;
  tree.Add("in/a.txt", "A");
  tree.Add("out/");
  QByteArray text =
      CopyProject(tree.Path("in") + "/*.txt", tree.Path("out"), "<property name=\"Force\">perhaps</property>\n");
  tree.Add("p.orvproj", text);
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(tree.Path("p.orvproj") + ":9: ")) << r.err.toStdString();
  EXPECT_FALSE(tree.Exists("out/a.txt"));
}

TEST(OrvRun, ValidateListsEveryProblemAndRunsNothing) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project><actions><action type=\"action.files.copy\"/><action type=\"action.files.move\"/>"
           "</actions></project>");
  // Both actions are left without their two required settings, which makes four problems.
  // Validation has to go on after the first one, and it exits with 1 because the file did load.
  const RunResult r = RunOrv({"--validate", tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("File Spec: The file spec has not been set")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Target: The target file/directory has not been set"));
  EXPECT_EQ(r.out.count("has not been set"), 4) << "both actions, both settings";
}

// The file set matches three files under in and its exclude takes tmp/c.txt away, so the first
// iterator copies a.txt and b.txt. The second iterator picks up tmp/c.txt by file spec. That makes
// three child runs of one copied file each.
TEST(OrvRun, IteratesOverAFileSetAndAFileSpecRunningTheChildrenPerEntry) {
  TOrvTempTree tree;
  tree.Add("in/a.txt", "A");
  tree.Add("in/sub/b.txt", "B");
  tree.Add("in/tmp/c.txt", "C");
  tree.Add("out/");
  const QByteArray copyChild =
      "<actions><action type=\"action.files.copy\">"
      "<property name=\"FileSpec\">%F%</property><property name=\"Target\">%OUT%</property>"
      "<property name=\"TargetIsDir\">True</property><property name=\"LogFilesAffected\">False</property>"
      "</action></actions>";
  tree.Add("p.orvproj",
           "<project><variables><variable name=\"SRC\">" + tree.Path("in").toUtf8() +
               "</variable>"
               "<variable name=\"OUT\">" +
               tree.Path("out").toUtf8() +
               "</variable><variable name=\"F\"/></variables>"
               "<filesets><fileset name=\"Sources\" basedir=\"%SRC%\"><include>**/*.txt</include>"
               "<exclude>tmp/*</exclude></fileset></filesets><actions>"
               "<action type=\"action.file.iterator\"><property name=\"OrvVariable\">F</property>"
               "<property name=\"UseFileSet\">True</property><property name=\"FileSetName\">Sources</property>"
               "<property name=\"IncludeFilePath\">True</property>" +
               copyChild +
               "</action>"
               "<action type=\"action.file.iterator\"><property name=\"OrvVariable\">F</property>"
               "<property name=\"FileSpec\">%SRC%/tmp/*.txt</property>"
               "<property name=\"IncludeFilePath\">True</property>" +
               copyChild +
               "</action>"
               "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Compares the complete tree, so a file copied to a wrong place would show up as well as a
  // missing one.
  EXPECT_EQ(tree.Files(), (QStringList{"in/a.txt", "in/sub/b.txt", "in/tmp/c.txt", "out/a.txt", "out/b.txt",
                                       "out/c.txt", "p.orvproj"}));
  EXPECT_EQ(r.out.count("ok: 1 files copied"), 3) << r.out.toStdString();
}

// A file set name that is not defined must fail the action, and the message has to contain the
// name; going over zero files in silence would hide a typing mistake.
TEST(OrvRun, UnknownFileSetFailsTheIterator) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project><variables><variable name=\"F\"/></variables><actions>"
           "<action type=\"action.file.iterator\"><property name=\"OrvVariable\">F</property>"
           "<property name=\"UseFileSet\">True</property><property name=\"FileSetName\">Nope</property>"
           "</action></actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Nope")) << r.out.toStdString();
}

TEST(OrvRun, CorruptOptionsFileIsNeverOverwritten) {
  TOrvTempTree tree;
  tree.Add("options.ini", "\x01\x02 not [an options file\n[broken");
  tree.Add("p.orvproj", "<project><actions/></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj"), "--options", tree.Path("options.ini")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The run succeeds in spite of the unreadable options, and the bytes on disk must be the same as
  // before, so whatever the user had in the file is still there to repair.
  EXPECT_EQ(tree.Read("options.ini"), "\x01\x02 not [an options file\n[broken");
}

TEST(OrvRun, ArgumentsWithBlanksAndQuotesArriveAsTheProgramsOwn) {
  TOrvTempTree tree;
  const QString dump = tree.Path("args.txt");
  tree.Add("work/");
  tree.Add("p.orvproj", "<project><variables><variable name=\"DUMP\">" + dump.toUtf8() +
                            "</variable></variables><actions>"
                            "<action type=\"action.process.execute\">"
                            "<property name=\"ProgramName\">" ORV_FAKE_TOOL
                            "</property>"
                            "<property name=\"Params\">--dump \"%DUMP%\" -- \"a b\" \"say \\\"hi\\\"\" plain</property>"
                            "<property name=\"StartInDir\">" +
                            tree.Path("work").toUtf8() +
                            "</property>"
                            "</action></actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  const QStringList lines = QString::fromUtf8(tree.Read("args.txt")).split('\n', Qt::SkipEmptyParts);
  // Guards the indexing below: the folder and the three arguments after "--" already make four
  // lines.
  ASSERT_GE(lines.size(), 4) << tree.Read("args.txt").toStdString();
  EXPECT_EQ(lines[0], tree.Path("work")) << "the starting folder";
  EXPECT_EQ(lines.mid(lines.indexOf("--") + 1), (QStringList{"a b", "say \"hi\"", "plain"}));
}

// The first script's value has to reach a program started later, the second script fails the build
// through ActionResult, and the third would set "late". Its absence from the log shows that the
// run stopped at the failure.
TEST(OrvRun, RunScriptSetsAVariableAndDecidesTheResult) {
  TOrvTempTree tree;
  tree.Add("out/");
  tree.Add("p.orvproj",
           "<project><variables><variable name=\"NAME\">none</variable></variables><actions>"
           "<action type=\"action.script.run\"><script event=\"OnExecute\">"
           "SetVariable(\"NAME\", \"from-script\"); ActionResult = true;</script></action>"
           "<action type=\"action.process.execute\">"
           "<property name=\"ProgramName\">" ORV_FAKE_TOOL
           "</property>"
           "<property name=\"Params\">--out %NAME%</property></action>"
           "<action type=\"action.script.run\"><script event=\"OnExecute\">ActionResult = false;</script></action>"
           "<action type=\"action.script.run\"><script event=\"OnExecute\">SetVariable(\"NAME\", \"late\");"
           "</script></action>"
           "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1) << "the second script decided failure";
  EXPECT_TRUE(r.out.contains("from-script")) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("late")) << "nothing runs after the failed action";
}

// A process dead or a zombie waiting to be reaped: either way it no longer runs.
bool ProcessGone(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  // The program name in parentheses may itself hold blanks or parentheses, so the search is for
  // the last one. In "42 (sh) Z 1" it sits at index 6, and the state letter follows two places on,
  // at index 8.
  const qsizetype close = text.lastIndexOf(')');
  return close > 0 && text.mid(close + 2, 1) == "Z";
}

// The fake tool starts a child of its own and writes that child's process id to a file. The signal
// goes to orvrun alone, not to a terminal's process group, so the child's end must be orvrun's
// doing.
TEST(OrvRun, CtrlCStopsTheRunningProgramAndItsChildrenAndExits130) {
  TOrvTempTree tree;
  const QString pidFile = tree.Path("child.pid");
  tree.Add("p.orvproj",
           "<project><actions><action type=\"action.process.execute\">"
           "<property name=\"ProgramName\">" ORV_FAKE_TOOL
           "</property>"
           "<property name=\"Params\">--spawn-sleeper 60000 " +
               pidFile.toUtf8() +
               " --sleep 60000</property>"
               "</action></actions></project>");
  QProcess run;
  run.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  ASSERT_TRUE(run.waitForStarted());
  // Polls for up to 10 seconds, 200 times 50 ms, until the id is written. Sending the signal
  // earlier could stop orvrun before there is a child to look for.
  for (int i = 0; i < 200 && tree.Read("child.pid").trimmed().isEmpty(); ++i) QThread::msleep(50);
  const qint64 child = tree.Read("child.pid").trimmed().toLongLong();
  ASSERT_GT(child, 0) << "the program did not start its child";

  ::kill(static_cast<pid_t>(run.processId()), SIGINT);
  ASSERT_TRUE(run.waitForFinished(15000));
  // 130 is the shell convention for a program ended by Ctrl+C: 128 plus the signal number 2.
  EXPECT_EQ(run.exitCode(), 130) << run.readAllStandardOutput().toStdString();
  bool gone = false;
  // The child may take a moment to disappear after orvrun has exited, so it gets up to 5 seconds.
  for (int i = 0; i < 100 && !(gone = ProcessGone(child)); ++i) QThread::msleep(50);
  EXPECT_TRUE(gone) << "the program's child outlived the stop";
  // Does not leave a sleeper behind for the rest of its minute when the expectation above has
  // failed.
  if (!gone) ::kill(static_cast<pid_t>(child), SIGKILL);
}

// --var converts by the variable's declared type; a new name is a string.
QByteArray TypedVariablesProject() {
  // The program prints the four values between brackets, so one string shows how each was
  // converted. NEW is not declared here and has to come from --var.
  return "<project><variables>"
         "<variable name=\"N\" type=\"integer\">1</variable>"
         "<variable name=\"B\" type=\"boolean\">False</variable>"
         "<variable name=\"S\">s</variable>"
         "</variables><actions><action type=\"action.process.execute\">"
         "<property name=\"ProgramName\">" ORV_FAKE_TOOL
         "</property>"
         "<property name=\"Params\">--out [%N%|%B%|%S%|%NEW%]</property></action></actions></project>";
}

// The exit code also decides where the expected text is looked for: standard output for 0,
// standard error otherwise.
struct VarCase {
  const char* name;
  QStringList vars;
  int exitCode;
  const char* expected;  // on standard output (success) or standard error (refusal)
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const VarCase& c, std::ostream* os) { *os << c.name; }

// In the first row 42 is taken as an integer, 1 becomes True for the boolean, and 007 keeps its
// zeros because S is a string. An undeclared NEW=true stays the text "true" and is not turned into
// a boolean.
const VarCase kVarCases[] = {
    {"converted_by_type", {"N=42", "B=1", "S=007", "NEW=true"}, 0, "[42|True|007|true]"},
    {"boolean_any_case", {"B=TRUE", "NEW=x"}, 0, "[1|True|s|x]"},
    {"integer_refuses_text", {"N=abc", "NEW=x"}, 2, "--var N: \"abc\" is not a valid integer"},
    {"boolean_refuses_yes", {"B=yes", "NEW=x"}, 2, "--var B:"},
    {"command_interpreter_is_read_only",
     {"dosCmd=/bin/sh", "NEW=x"},
     2,
     "--var dosCmd: a read-only system variable of the host cannot be set"},
};

class OrvRunVarTest : public testing::TestWithParam<VarCase> {};

TEST_P(OrvRunVarTest, ConvertsOrRefusesByTheDeclaredType) {
  const VarCase& c = GetParam();
  TOrvTempTree tree;
  tree.Add("p.orvproj", TypedVariablesProject());
  QStringList args{tree.Path("p.orvproj")};
  for (const QString& v : c.vars) args << "--var" << v;
  const RunResult r = RunOrv(args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
  const QString& where = c.exitCode == 0 ? r.out : r.err;
  EXPECT_TRUE(where.contains(QString::fromUtf8(c.expected))) << r.out.toStdString() << r.err.toStdString();
  // The program's output starts with a bracket, so a bracket on standard output would mean that
  // the action ran in spite of the refusal.
  if (c.exitCode != 0) { EXPECT_FALSE(r.out.contains("[")) << "nothing ran"; }
}

INSTANTIATE_TEST_SUITE_P(Table, OrvRunVarTest, testing::ValuesIn(kVarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The command interpreter Run DOS Command starts is the host's, whatever the project says.
TEST(OrvRun, ProjectVariableNamedAfterTheCommandInterpreterIsALoadError) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project><variables>\n<variable name=\"doscmd\">/bin/echo</variable>\n</variables><actions>"
           "<action type=\"action.doscmd.execute\"><property name=\"Command\">true</property></action>"
           "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 2) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(tree.Path("p.orvproj") + ":2: the variable \"doscmd\" is a read-only system variable"))
      << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty()) << "nothing ran";
}

// A comparator ordinal beyond the list loads, and the check it stands for never passes;
// a name that is no comparator still stops the load.
TEST(OrvRun, ComparatorBeyondTheListLoadsAndFailsTheCheck) {
  TOrvTempTree tree;
  // The three projects differ in the comparator text alone. The program exits with 0 in each of
  // them, so any difference in the result comes from the comparator.
  const auto project = [](const char* comparator) {
    return QByteArray(
               "<project><actions><action type=\"action.process.execute\">"
               "<property name=\"ProgramName\">" ORV_FAKE_TOOL
               "</property>"
               "<property name=\"Params\">--exit 0</property>"
               "<property name=\"ReturnCodeComparator\">") +
           comparator + "</property></action></actions></project>";
  };
  tree.Add("six.orvproj", project("6"));
  tree.Add("name.orvproj", project("rcSideways"));
  tree.Add("known.orvproj", project("rcEqualTo"));
  const RunResult six = RunOrv({tree.Path("six.orvproj")});
  EXPECT_EQ(six.exitCode, 1) << six.out.toStdString() << six.err.toStdString();
  // The returned code in the log shows that the program did run and that the check afterwards
  // failed the action. The unknown name, by contrast, is refused while loading, with exit 2.
  EXPECT_TRUE(six.out.contains("Program returned code  : 0")) << six.out.toStdString();
  const RunResult name = RunOrv({tree.Path("name.orvproj")});
  EXPECT_EQ(name.exitCode, 2) << name.out.toStdString() << name.err.toStdString();
  EXPECT_TRUE(name.err.contains("ReturnCodeComparator")) << name.err.toStdString();
  EXPECT_EQ(RunOrv({tree.Path("known.orvproj")}).exitCode, 0);
}

// Files pugixml alone would have run: each stops with exit 2 and the line, and runs nothing.
TEST(OrvRun, ProjectFileNotWellFormedExitsTwoNamingTheLine) {
  // The well-formed base has three lines, and each case spoils it in one way. Its script sets
  // ActionResult to false, so a run that went ahead would exit with 1 and not with the expected 2.
  const QByteArray good =
      "<project><actions>\n"
      "<action type=\"action.script.run\"><script event=\"OnExecute\">"
      "SetVariable(\"X\", \"1\"); ActionResult = false;</script></action>\n"
      "</actions></project>\n";
  const struct {
    QByteArray text;
    int line;
    const char* reason;
  } cases[] = {
      {good + "<project/>\n", 4, "content after the root element"},
      {QByteArray(good).replace("</actions></project>", "</actions>\n<actions/></project>"), 4, "a second <actions>"},
      {QByteArray(good).replace("SetVariable", "\xC3(SetVariable"), 2, "invalid UTF-8 at byte offset 78"},
      {QByteArray(good).replace("\"X\"", "\"&#0;X\""), 2, "&#0;"},
  };
  for (const auto& c : cases) {
    TOrvTempTree tree;
    tree.Add("p.orvproj", c.text);
    const RunResult r = RunOrv({tree.Path("p.orvproj")});
    EXPECT_EQ(r.exitCode, 2) << c.reason << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("%1:%2: ").arg(tree.Path("p.orvproj")).arg(c.line)) &&
                r.err.contains(QLatin1String(c.reason)))
        << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("Run Script")) << "nothing runs";
  }
}

TEST(OrvRun, ProjectNestedTooDeepExitsTwo) {
  QByteArray text = "<project><actions>\n";
  for (int i = 0; i < 20000; ++i) text += "<action type=\"action.script.run\"><actions>\n";
  for (int i = 0; i < 20000; ++i) text += "</actions></action>";
  TOrvTempTree tree;
  tree.Add("p.orvproj", text + "</actions></project>\n");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(":258: actions nested deeper than 256 levels")) << r.err.toStdString();
}

// Validates the example in the source tree without running it, so a change to property names or to
// the format that breaks the example is noticed here.
TEST(OrvRun, ShippedExampleStillLoads) {
  const QString example = QStringLiteral(ORV_EXAMPLES_DIR "/copy-tree.orvproj");
  ASSERT_TRUE(QFileInfo::exists(example)) << example.toStdString();
  const RunResult r = RunOrv({"--validate", example});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
}

// What an outside program prints for a file: md5sum's digest, and the CRC-32
// gzip stores in its trailer (little-endian, before the size).
QString PeerMD5(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("md5sum"), {path});
  p.waitForFinished(60000);
  // md5sum prints the digest, blanks and the path; the first field is the digest. It prints lower
  // case, and the log uses upper case.
  return QString::fromLatin1(p.readAllStandardOutput()).section(u' ', 0, 0).toUpper();
}

QString PeerCRC32(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("gzip"), {QStringLiteral("-1c"), path});
  p.waitForFinished(60000);
  const QByteArray out = p.readAllStandardOutput();
  // Without a complete trailer the pointer below would start before the buffer. The empty result
  // then fails the caller's length check.
  if (out.size() < 8) return {};
  const auto* trailer = reinterpret_cast<const uchar*>(out.constData() + out.size() - 8);
  // Puts the four bytes together with the lowest first: 26 39 F4 CB becomes CBF43926.
  const quint32 crc =
      quint32(trailer[0]) | quint32(trailer[1]) << 8 | quint32(trailer[2]) << 16 | quint32(trailer[3]) << 24;
  // Pads to eight digits, so a checksum that starts with zeros still matches the log.
  return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

// The file path goes in without XML escaping, and extra must be finished property elements.
QByteArray ChecksumAction(const char* type, const QString& file, const QByteArray& extra) {
  return QByteArray("<action type=\"") + type + "\"><property name=\"FileName\">" + file.toUtf8() + "</property>" +
         extra + "</action>";
}

TEST(OrvRun, ChecksumsIntoVariablesAsOtherProgramsComputeThem) {
  TOrvTempTree tree;
  QByteArray data;
  // Makes 3 MiB plus 5 bytes, so the data does not end on a round block size and a reader working
  // in blocks has a short last piece. The multiplication wraps around in unsigned arithmetic,
  // which is well defined and gives the same bytes on each run.
  for (quint32 i = 0; i < (3u << 20) + 5; ++i) data.append(char((i * 7919u) >> 5));
  tree.Add("data.bin", data);
  tree.Add("copy.bin", data);
  const QString crc = PeerCRC32(tree.Path("data.bin"));
  const QString md5 = PeerMD5(tree.Path("data.bin"));
  // Checks the outside programs first. With an empty digest the texts searched for below would end
  // at "is " and match any checksum.
  ASSERT_EQ(crc.size(), 8);
  ASSERT_EQ(md5.size(), 32);
  // The second pair compares the copy with what the first pair stored.
  tree.Add("p.orvproj", "<project><variables><variable name=\"CRC\"/><variable name=\"MD5\"/></variables><actions>" +
                            ChecksumAction("action.file.crc", tree.Path("data.bin"),
                                           "<property name=\"OrvVariable\">CRC</property>") +
                            ChecksumAction("action.file.hash.md5", tree.Path("data.bin"),
                                           "<property name=\"OrvVariable\">MD5</property>") +
                            ChecksumAction("action.file.crc", tree.Path("copy.bin"),
                                           "<property name=\"FailIfDiffToCRC\">True</property>"
                                           "<property name=\"CompareToCRC\">%CRC%</property>") +
                            ChecksumAction("action.file.hash.md5", tree.Path("copy.bin"),
                                           "<property name=\"FailIfDiffToMD5\">True</property>"
                                           "<property name=\"CompareToMD5\">%MD5%</property>") +
                            "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("info: CRC32 for " + tree.Path("data.bin") + " is " + crc)) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("info: MD5 for " + tree.Path("data.bin") + " is " + md5)) << r.out.toStdString();
  // The message shows the setting as it was written, with the variable's name and not its value.
  EXPECT_TRUE(r.out.contains("ok: CRC matches: %CRC%")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("ok: MD5 matches %MD5%")) << r.out.toStdString();
}

TEST(OrvRun, ChecksumThatDiffersFailsTheBuild) {
  TOrvTempTree tree;
  // These nine digits are the usual check input for CRC-32, with the result CBF43926. The project
  // asks for CBF43927, so the comparison misses by one.
  tree.Add("a.txt", "123456789");
  tree.Add("p.orvproj", "<project><actions>" +
                            ChecksumAction("action.file.crc", tree.Path("a.txt"),
                                           "<property name=\"FailIfDiffToCRC\">True</property>"
                                           "<property name=\"CompareToCRC\">CBF43927</property>") +
                            "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("error: CRC don't match")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("error: Compare to CRC: CBF43927")) << r.out.toStdString();
}

// Each File Compare has one child that says its name when it runs.
TEST(OrvRun, FileCompareRunsOrSkipsItsChildrenByDateSizeAndContent) {
  TOrvTempTree tree;
  tree.Add("a.txt", "same content");
  tree.Add("copy.txt", "same content");
  tree.Add("twin.txt", "same contenT");
  tree.Add("short.txt", "abc");
  tree.Add("later.txt", "same content");
  const QDateTime when = QDateTime::currentDateTime().addDays(-3);
  for (const char* name : {"a.txt", "copy.txt", "twin.txt", "short.txt", "later.txt"}) {
    QFile file(tree.Path(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // setFileTime needs an open file, hence the open above. Giving the files one common time three
    // days back leaves later.txt as the single one that differs by date. The comparison with
    // std::string looks at the characters; two char pointers would compare addresses.
    ASSERT_TRUE(
        file.setFileTime(name == std::string("later.txt") ? when.addDays(1) : when, QFileDevice::FileModificationTime));
  }
  struct Case {
    const char* name;
    const char* fileB;
    const char* settings;
    bool childRuns;
  };
  // Children run when the files differ, and Inverted turns that round. The first row has no
  // settings and still compares, so content is checked by default; the date row switches that off
  // to let the date decide alone. twin.txt has the size and date of a.txt but another last letter,
  // so its content has to be read.
  const Case cases[] = {
      {"equal_by_md5", "copy.txt", "", false},
      {"other_size", "short.txt", "<property name=\"CompareSize\">True</property>", true},
      {"other_date", "later.txt",
       "<property name=\"CompareDate\">True</property><property name=\"CompareMD5\">False</property>", true},
      {"same_size_and_date_other_content", "twin.txt",
       "<property name=\"CompareDate\">True</property><property name=\"CompareSize\">True</property>", true},
      {"equal_inverted", "copy.txt", "<property name=\"Inverted\">True</property>", true},
      {"other_content_inverted", "twin.txt", "<property name=\"Inverted\">True</property>", false},
  };
  QByteArray actions;
  for (const Case& c : cases)
    actions += "<action type=\"action.file.compare\"><property name=\"FileA\">" + tree.Path("a.txt").toUtf8() +
               "</property><property name=\"FileB\">" + tree.Path(QLatin1String(c.fileB)).toUtf8() + "</property>" +
               c.settings +
               "<actions><action type=\"action.script.run\"><script event=\"OnExecute\">SendMessage(\"child of " +
               c.name + "\"); ActionResult = true;</script></action></actions></action>";
  tree.Add("p.orvproj", "<project><actions>" + actions + "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // The newline after the name makes the search match the whole marker and not just the start of a
  // longer one.
  for (const Case& c : cases)
    EXPECT_EQ(r.out.contains(QStringLiteral("child of ") + c.name + QLatin1Char('\n')), c.childRuns)
        << c.name << "\n"
        << r.out.toStdString();
}

}  // namespace

// ---- registry, COM class and mutex actions across processes ----

namespace {

// Escapes the value, so paths, registry keys and shell text can be passed as they are. Finished
// XML has to be joined on outside this helper.
QByteArray Prop(const char* name, const QString& value) {
  return QByteArray("<property name=\"") + name + "\">" + value.toHtmlEscaped().toUtf8() + "</property>";
}

// Writes variables and actions as given, so callers must escape whatever needs it.
QByteArray Project(const QByteArray& variables, const QByteArray& actions) {
  return "<?xml version=\"1.0\"?>\n<project><variables>" + variables + "</variables><actions>" + actions +
         "</actions></project>\n";
}

// view64 selects the registry view by Read64BitKey and is applied in the same way to write, read
// and delete, so one key and name can be addressed in both views.
QByteArray RegAction(const char* type, const QString& key, const QString& name, bool view64, const QByteArray& extra) {
  return QByteArray("<action type=\"") + type + "\">" + Prop("RegRoot", "2147483650") + Prop("RegKey", key) +
         Prop("RegValueName", name) + Prop("Read64BitKey", view64 ? "True" : "False") + extra + "</action>";
}

}  // namespace

TEST(OrvRun, RegistryValuesPersistBetweenRunsInBothViews) {
  TOrvTempTree tree;
  // Sends the registry to a folder in the temporary tree. The two runs share nothing but this
  // folder, so the second can see the values only if the first wrote them to disk.
  qputenv("ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8());
  // Writes the same key and value name twice with different text. If both views shared one store,
  // the second write would replace "thirty-two" and the read below would not find it.
  const QByteArray set = RegAction("action.registry.write", "Software\\OrvRun", "V", false,
                                   Prop("RegValue", "thirty-two") + Prop("AllowCreateKey", "True")) +
                         RegAction("action.registry.write", "Software\\OrvRun", "V", true,
                                   Prop("RegValue", "sixty-four") + Prop("AllowCreateKey", "True"));
  tree.Add("set.orvproj", Project("", set));
  const RunResult first = RunOrv({tree.Path("set.orvproj")});
  ASSERT_EQ(first.exitCode, 0) << first.out.toStdString();
  const QByteArray read = RegAction("action.registry.read", "Software\\OrvRun", "V", false, Prop("OrvVariable", "A")) +
                          RegAction("action.registry.read", "Software\\OrvRun", "V", true, Prop("OrvVariable", "B")) +
                          RegAction("action.registry.delete", "Software\\OrvRun", "", false, Prop("DeleteKey", "True"));
  tree.Add("read.orvproj", Project("<variable name=\"A\"></variable><variable name=\"B\"></variable>", read));
  const RunResult second = RunOrv({tree.Path("read.orvproj")});
  // Removed before the assertion, which leaves the test at once on failure and would pass the
  // setting on to later tests.
  qunsetenv("ORV_MACHINE_REGISTRY");
  ASSERT_EQ(second.exitCode, 0) << second.out.toStdString();
  EXPECT_TRUE(second.out.contains("Read Value : thirty-two")) << second.out.toStdString();
  EXPECT_TRUE(second.out.contains("Read Value : sixty-four"));
  EXPECT_TRUE(second.out.contains("Key deleted"));
}

TEST(OrvRun, BranchesOnRegisteredAndUnregisteredComClasses) {
  TOrvTempTree tree;
  // The registration further down names this file as its server. Its content plays no part; it
  // gives the path something to point to.
  tree.Add("server.so", "x");
  // Orv.Known leads to a class id whose server is registered under WOW6432Node alone, so the
  // lookup has to follow the program id and then look in the 32-bit part as well.
  tree.Add("machine/HKEY_CLASSES_ROOT.reg",
           "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_CLASSES_ROOT\\Orv.Known\\CLSID]\r\n@=\"{11111111-2222-3333-4444-555555555555}\"\r\n\r\n"
           "[HKEY_CLASSES_ROOT\\WOW6432Node\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32]\r\n"
           "@=\"" +
               tree.Path("server.so").toUtf8() + "\"\r\n");
  qputenv("ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8());
  // Builds a test of one program id with an echo as its child, so the marker in the log tells
  // whether that branch was entered.
  auto branch = [](const char* progId, const char* marker) {
    return QByteArray("<action type=\"action.comclass.registered\">") + Prop("ProgID", progId) +
           "<actions><action type=\"action.process.execute\">" + Prop("ProgramName", "/bin/echo") +
           Prop("Params", marker) + "</action></actions></action>";
  };
  tree.Add("p.orvproj", Project("", branch("Orv.Known", "ran-known") + branch("Orv.Unknown", "ran-unknown")));
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  qunsetenv("ORV_MACHINE_REGISTRY");
  // The class that is not registered skips its children but does not fail the build, so the run
  // still exits with 0.
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("COM Class Orv.Known is registered.")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("COM Class Orv.Unknown is not registered."));
  EXPECT_TRUE(r.out.contains("ran-known"));
  EXPECT_FALSE(r.out.contains("ran-unknown")) << "the children of a failed test are skipped";
}

class OrvRunLocks : public testing::TestWithParam<const char*> {};

// Two runs started together on one lock run their blocks one after the other.
TEST_P(OrvRunLocks, TwoProcessesRunTheirBlocksInTurn) {
  TOrvTempTree tree;
  // The pause between the two lines leaves room for the other process. If the blocks overlapped,
  // the log would show two starts before an end.
  tree.Add("block.sh", "echo start >> \"$1\"; sleep 0.7; echo end >> \"$1\"\n");
  const QString mode = QString::fromLatin1(GetParam());
  // The parameter picks the kind of lock: a named mutex or a lock on a file. The rest of the
  // project is the same for both.
  const QByteArray lock = mode == "mutex" ? Prop("Mode", "mmGlobalMutex") + Prop("MutexName", "OrvRunTurn")
                                          : Prop("Mode", "mmFileLock") + Prop("FileName", tree.Path("turn.lock"));
  tree.Add("p.orvproj",
           Project("", "<action type=\"action.mutex\">" + lock + "<actions><action type=\"action.process.execute\">" +
                           Prop("ProgramName", "/bin/sh") +
                           Prop("Params", tree.Path("block.sh") + " " + tree.Path("log.txt")) +
                           "</action></actions></action>"));
  // Gives the mutexes a folder of their own, so a parallel run of the same test elsewhere does not
  // hold this name.
  qputenv("ORV_MUTEX_DIR", tree.Path("mutexes").toUtf8());
  QProcess a, b;
  a.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  b.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  ASSERT_TRUE(a.waitForFinished(20000));
  ASSERT_TRUE(b.waitForFinished(20000));
  qunsetenv("ORV_MUTEX_DIR");
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().toStdString();
  // Which process goes first is left open; the text is the same either way as long as the blocks
  // do not mix.
  EXPECT_EQ(QString::fromUtf8(tree.Read("log.txt")), "start\nend\nstart\nend\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrvRunLocks, testing::Values("mutex", "file"));

TEST(OrvRun, AStopWhileWaitingForAMutexExitsPromptly) {
  TOrvTempTree tree;
  qputenv("ORV_MUTEX_DIR", tree.Path("mutexes").toUtf8());
  // The same mutex name for both projects is what makes them compete. The argument is the number
  // of seconds the child sleeps while the lock is held.
  auto project = [&](const QString& seconds) {
    return Project("", "<action type=\"action.mutex\">" + Prop("Mode", "mmGlobalMutex") +
                           Prop("MutexName", "OrvRunStop") + "<actions><action type=\"action.process.execute\">" +
                           Prop("ProgramName", "/bin/sleep") + Prop("Params", seconds) +
                           "</action></actions></action>");
  };
  tree.Add("holder.orvproj", project("4"));
  tree.Add("waiter.orvproj", project("0"));
  QProcess holder, waiter;
  holder.start(QStringLiteral(ORVRUN_PATH), {tree.Path("holder.orvproj")});
  ASSERT_TRUE(holder.waitForStarted());
  // Gives the holder time to load and take the mutex before the waiter starts; otherwise the
  // waiter could get it first and finish at once.
  QThread::msleep(800);
  waiter.start(QStringLiteral(ORVRUN_PATH), {tree.Path("waiter.orvproj")});
  ASSERT_TRUE(waiter.waitForStarted());
  QThread::msleep(600);
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(waiter.processId()), SIGINT);
  ASSERT_TRUE(waiter.waitForFinished(5000));
  // The signal comes about 1.4 seconds after the holder's start and the limit adds 1.5, about 2.9
  // in all. The holder sleeps for 4 seconds, so a waiter that sat out the lock would miss the
  // limit.
  EXPECT_LT(clock.elapsed(), 1500);
  EXPECT_EQ(waiter.exitCode(), 130);
  const QString out = QString::fromUtf8(waiter.readAllStandardOutput());
  EXPECT_TRUE(out.contains("Acquiring mutex lock...")) << out.toStdString();
  EXPECT_TRUE(out.contains("Action Timed out.")) << out.toStdString();
  // Lets the holder finish before the temporary tree with its mutex folder is taken away.
  holder.waitForFinished(10000);
  qunsetenv("ORV_MUTEX_DIR");
}
namespace {

// One run covers five actions. The random range from 7 to 7 leaves one possible result. One month
// after 31 January 2024 falls on 29 February, the last day of that month in a leap year, and from
// 1 to 3 January is 2 days.
TEST(OrvRun, LoopsOverFoldersAndListsAndComputesDates) {
  TOrvTempTree tree;
  tree.Add("root/a/x/");
  tree.Add("root/b/");
  const QByteArray logV =
      "<actions><action type=\"action.variables.logvalues\">"
      "<property name=\"VariableStorageString\">V</property></action></actions>";
  tree.Add("p.orvproj",
           "<project><variables><variable name=\"V\"/><variable name=\"R\"/><variable name=\"D\"/>"
           "<variable name=\"START\" type=\"datetime\">2024-01-01T00:00:00</variable>"
           "<variable name=\"END\" type=\"datetime\">2024-01-03T00:00:00</variable>"
           "<variable name=\"DAYS\" type=\"integer\">0</variable></variables><actions>"
           "<action type=\"action.folder.iterator\"><property name=\"VariableName\">V</property>"
           "<property name=\"StartingFolder\">" +
               tree.Path("root").toUtf8() + "</property><property name=\"IncludeFolderPath\">False</property>" + logV +
               "</action>"
               "<action type=\"action.list.iterator\"><property name=\"OrvVariable\">V</property>"
               "<property name=\"ListOfItems\"><item>one;two</item></property><property "
               "name=\"ListSeparator\">lsCharacter</property>"
               "<property name=\"SeparatorChar\">;</property>" +
               logV +
               "</action>"
               "<action type=\"action.randomnumber.generate\"><property name=\"Variable\">R</property>"
               "<property name=\"LowerRange\">7</property><property name=\"Range\">7</property></action>"
               "<action type=\"action.datetime.get\"><property name=\"OrvVariable\">D</property>"
               "<property name=\"DateSource\">UseSpecified</property>"
               "<property name=\"TheDate\">2024-01-31T10:00:00</property>"
               "<property name=\"DateFormat\">yyyy\"-\"mm\"-\"dd</property>"
               "<property name=\"ManipulationUnit\">Months</property>"
               "<property name=\"ManipulationValue\">1</property></action>"
               "<action type=\"action.datetime.diff\"><property name=\"StartDateVariableName\">START</property>"
               "<property name=\"EndDateSource\">dsVariable</property>"
               "<property name=\"EndDateVariableName\">END</property>"
               "<property name=\"ResultVariableName\">DAYS</property>"
               "<property name=\"ResultType\">Days</property></action>"
               "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  qsizetype at = 0;
  for (const char* value : {"V = a", "V = b", "V = one", "V = two"}) {
    // Each search starts where the previous match was found, which checks the order as well as the
    // presence. A missing value gives -1, fails the expectation and leaves the position alone so
    // that the next values are still looked for.
    const qsizetype next = r.out.indexOf(QLatin1String(value), at);
    EXPECT_GT(next, at - 1) << value << "\n" << r.out.toStdString();
    at = next < 0 ? at : next;
  }
  EXPECT_TRUE(r.out.contains("R set to 7")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Set Variable \"D\" to \"2024-02-29\"")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Variable [DAYS] set to [2].")) << r.out.toStdString();
}

// orvrun with extra environment, killed after a while so that a run that
// blocks fails the test instead of hanging it (exit code -2).
RunResult RunOrvWithin(const QStringList& args, const QList<QPair<QString, QString>>& env = {}, int ms = 20000) {
  QProcess p;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : env)
    if (value.isNull())
      environment.remove(name);
    else
      environment.insert(name, value);
  p.setProcessEnvironment(environment);
  p.start(QStringLiteral(ORVRUN_PATH), args);
  if (!p.waitForFinished(ms)) {
    p.kill();
    // After the kill the process has to be waited for, so that it is reaped and the output it
    // managed to write can still be returned.
    p.waitForFinished();
    return {-2, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The tests' own key, handed to orvrun through the environment.
class OrvRunSecrets : public testing::Test {
protected:
  // The key must be there before Sealed is called, and the orvrun children inherit the same one,
  // so they can decrypt what the test has encrypted.
  void SetUp() override { qputenv("ORV_SECRET_KEY", kKey); }
  void TearDown() override { qunsetenv("ORV_SECRET_KEY"); }

  // Encrypts with the key from the environment and marks the property as encrypted. It is static
  // and uses EXPECT, so a failed encryption is reported but the element is still returned.
  static QByteArray Sealed(const char* name, const QString& plain) {
    const QString sealed = OrvEncryptString(plain);
    EXPECT_FALSE(sealed.isEmpty());
    return QByteArray("<property name=\"") + name + "\" encrypted=\"true\">" + sealed.toUtf8() + "</property>";
  }

  // Encrypted values on three actions: a file spec, a command (which the
  // action also holds under another name), program parameters and a number.
  QByteArray Project() const {
    return "<project><variables><variable name=\"OUT\">" + tree.Path("out").toUtf8() +
           "</variable></variables><actions>"
           "<action type=\"action.files.copy\">" +
           Sealed("FileSpec", tree.Path("in") + "/Secret-Spec-*.txt") +
           "<property name=\"Target\">%OUT%</property><property name=\"TargetIsDir\">True</property></action>"
           "<action type=\"action.process.execute\"><property name=\"ProgramName\">" ORV_FAKE_TOOL "</property>" +
           Sealed("Params", "--out done -- Secret-Param-31") + Sealed("TimeoutLength", "48213") +
           "</action>"
           "<action type=\"action.doscmd.execute\">" +
           Sealed("Command", "true Secret-Command-7") + "</action></actions></project>";
  }

  // Ignores case, so a secret that was changed to upper or lower case on its way to the log is
  // still found.
  void ExpectNoSecretIn(const QString& text, const char* what) const {
    for (const QString& plain : kPlain)
      EXPECT_FALSE(text.contains(plain, Qt::CaseInsensitive)) << what << " shows " << plain.toStdString() << ":\n"
                                                              << text.toStdString();
  }

  static constexpr const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
  // Has to stay in step with the values sealed in Project: a secret added there and not here would
  // go unchecked. The spec is listed with its wildcard, not as the file name it matches.
  const QStringList kPlain{"Secret-Spec-*.txt", "Secret-Param-31", "Secret-Command-7", "48213"};
  TOrvTempTree tree;
};

// Checks validation and a real run separately, with both output streams joined. The copied file
// shows that the masked spec was still used with its true value.
TEST_F(OrvRunSecrets, NoSecretReachesTheOutputOfAValidationOrARun) {
  tree.Add("in/Secret-Spec-a.txt", "A");
  tree.Add("out/");
  tree.Add("p.orvproj", Project());
  const RunResult validated = RunOrvWithin({"--validate", tree.Path("p.orvproj")});
  EXPECT_EQ(validated.exitCode, 0) << validated.out.toStdString() << validated.err.toStdString();
  ExpectNoSecretIn(validated.out + validated.err, "--validate");

  const RunResult run = RunOrvWithin({tree.Path("p.orvproj")});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  ExpectNoSecretIn(run.out + run.err, "the run");
  // Masking works on the sealed part of the title alone: the target was not encrypted and stays
  // readable as %OUT%.
  EXPECT_TRUE(run.out.contains("+ Copy File(s) [ [suppressed] -> %OUT% ]")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("+ Run DOS Command / Batch File [ [suppressed] ]")) << run.out.toStdString();
  EXPECT_EQ(tree.Read("out/Secret-Spec-a.txt"), "A") << "the secret file spec still did its work";
}

TEST_F(OrvRunSecrets, SavedProjectKeepsEveryEncryptedValueEncrypted) {
  tree.Add("p.orvproj", Project());
  TOrvTestHost host;
  const QString plugins = QFileInfo(QStringLiteral(ORVRUN_PATH)).absolutePath() + QStringLiteral("/plugins");
  // The action types come from the packages, so these have to be loaded before the project. An
  // empty list means that no package reported a problem.
  ASSERT_EQ(host.Host().LoadPackagesFrom({plugins}), QStringList());
  TOrvProject project;
  QString error;
  ASSERT_TRUE(project.Load(tree.Path("p.orvproj"), host.Host().ActionService(), &error)) << error.toStdString();
  ASSERT_TRUE(project.Save(tree.Path("saved.orvproj"), &error)) << error.toStdString();
  const QString saved = QString::fromUtf8(tree.Read("saved.orvproj"));
  ExpectNoSecretIn(saved, "the saved file");
  // The project seals four properties, but the command is also held under a second name and is
  // saved there too, which makes five.
  EXPECT_EQ(saved.count("encrypted=\"true\""), 5) << saved.toStdString();
}

// The decrypted text is no number, so loading fails. The error may name the property but must not
// quote the value, as an ordinary conversion error would.
TEST_F(OrvRunSecrets, EncryptedValueThatDoesNotFitIsNamedButNotShown) {
  tree.Add("p.orvproj", "<project><actions><action type=\"action.process.execute\">" +
                            Sealed("TimeoutLength", "Secret-Timeout-8") + "</action></actions></project>");
  const RunResult r = RunOrvWithin({"--validate", tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("property \"TimeoutLength\": the value stored encrypted is not a whole number"))
      << r.err.toStdString();
  EXPECT_FALSE((r.out + r.err).contains("Secret-Timeout-8")) << r.err.toStdString();
}

TEST_F(OrvRunSecrets, KeyThatIsNotExactlySixtyFourHexDigitsStopsTheLoad) {
  tree.Add("p.orvproj", "<project><actions><action type=\"action.process.execute\">" +
                            Sealed("Params", "Secret-Param-31") + "</action></actions></project>");
  const RunResult r =
      RunOrvWithin({"--validate", tree.Path("p.orvproj")}, {{"ORV_SECRET_KEY", QString(kKey).left(63)}});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("ORV_SECRET_KEY must hold exactly 64 hex digits")) << r.err.toStdString();
}

TEST_F(OrvRunSecrets, KeyFileOthersCanReadIsRefusedWithTheFix) {
  tree.Add("p.orvproj", "<project><actions><action type=\"action.process.execute\">" +
                            Sealed("Params", "Secret-Param-31") + "</action></actions></project>");
  tree.Add("secret.key", QByteArray(kKey) + "\n");
  // Makes the key file readable for other users, which is the condition under test.
  QFile::setPermissions(tree.Path("secret.key"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  const RunResult r = RunOrvWithin({"--validate", tree.Path("p.orvproj")},
                                   {{"ORV_SECRET_KEY", QString()}, {"ORV_SECRET_KEY_FILE", tree.Path("secret.key")}});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("chmod 600 " + tree.Path("secret.key"))) << r.err.toStdString();
}

// Values that reach the run in the clear only by decryption stay masked in every line after it.
TEST_F(OrvRunSecrets, ValueDecryptedFromAKeyedIniIsMaskedInTheVariablesLogAndAProgramsOutput) {
  const QString plain = QStringLiteral("Decrypted-Token-77");
  // The value in the INI file is encrypted with the key the project names, not with the one from
  // the environment, so the plain text first exists when the load action decrypts it.
  tree.Add("vars.ini", "[OrvVariables]\r\nToken=" + EncryptStringWithKey(plain, "user-key").toUtf8() + "\r\n");
  tree.Add("p.orvproj", ::Project("<variable name=\"Token\"/>",
                                  "<action type=\"action.variables.loadfromini\">" +
                                      Prop("INIFile", tree.Path("vars.ini")) + Prop("EncryptionKey", "user-key") +
                                      "<property name=\"Variables\"><item>Token</item></property>"
                                      "<property name=\"VariableTypes\"><item>String</item></property></action>"
                                      "<action type=\"action.variables.logvalues\">" +
                                      Prop("LogAllVariables", "True") +
                                      "</action>"
                                      "<action type=\"action.process.execute\">" +
                                      Prop("ProgramName", "/bin/echo") + Prop("Params", "got=%Token%") +
                                      "</action>"
                                      "<action type=\"action.variables.savetoini\">" +
                                      Prop("INIFile", tree.Path("plain.ini")) +
                                      "<property name=\"Variables\"><item>Token</item></property></action>"));
  const RunResult r = RunOrvWithin({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_FALSE((r.out + r.err).contains(plain, Qt::CaseInsensitive)) << r.out.toStdString();
  // The same value would pass through the variable listing and through the output of another
  // program. Both must show the mask, while the file saved afterwards holds the real text, so
  // masking touches the log and not the variable.
  EXPECT_TRUE(r.out.contains("Token = [suppressed]")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("got=[suppressed]")) << r.out.toStdString();
  EXPECT_TRUE(tree.Read("plain.ini").contains("Token=" + plain.toUtf8())) << "the variable holds the value itself";
}

struct SecretSpecRow {
  const char* name;
  const char* spec;  // below the test's folder
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class OrvRunSecretSpec : public OrvRunSecrets, public testing::WithParamInterface<SecretSpecRow> {};

// A user who seals a wildcard spec hides where the files come from: the folder
// part is masked in every line that names a file found under it.
TEST_P(OrvRunSecretSpec, FolderOfAnEncryptedWildcardSpecIsMaskedInEveryCopiedLine) {
  tree.Add("Secret-Folder-9/a.txt", "A");
  tree.Add("Secret-Folder-9/b.txt", "B");
  tree.Add("out/");
  // A spec that starts with a variable is used as written; the others are put below the temporary
  // folder. In the variable case the folder's name does not appear in the sealed text at all and
  // becomes known when SRC is expanded.
  const QString spec = QString(GetParam().spec).startsWith('%') ? GetParam().spec : tree.Path(GetParam().spec);
  tree.Add("p.orvproj",
           ::Project("<variable name=\"OUT\">" + tree.Path("out").toUtf8() + "</variable><variable name=\"SRC\">" +
                         tree.Path("Secret-Folder-9").toUtf8() + "</variable>",
                     "<action type=\"action.files.copy\">" + Sealed("FileSpec", spec) + Prop("Target", "%OUT%") +
                         Prop("TargetIsDir", "True") + Prop("LogFilesAffected", "True") + "</action>"));
  const RunResult r = RunOrvWithin({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_FALSE((r.out + r.err).contains("Secret-Folder-9", Qt::CaseInsensitive)) << r.out.toStdString();
  // The file name stays readable and the folder in front of it is masked, so the log still tells
  // which files were copied.
  EXPECT_TRUE(r.out.contains("Copied [suppressed]/a.txt to ")) << r.out.toStdString();
  EXPECT_EQ(tree.Read("out/b.txt"), "B");
}

INSTANTIATE_TEST_SUITE_P(Table, OrvRunSecretSpec,
                         testing::Values(SecretSpecRow{"Literal", "Secret-Folder-9/*.txt"},
                                         SecretSpecRow{"WindowsSeparators", "Secret-Folder-9\\?.txt"},
                                         SecretSpecRow{"ThroughAVariable", "%SRC%/*.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expansion of a sealed setting is a secret too, even with a value the run sets later.
TEST_F(OrvRunSecrets, EncryptedSettingExpandedWithAValueSetDuringTheRunStaysMasked) {
  // This value is not secret and is not known when the project loads. The sealed text
  // "pre-%V%-post" therefore expands to "pre-Run-Time-Part-post" during the run, and that result
  // has to be masked in the echo.
  tree.Add("plain.ini", "[OrvVariables]\r\nV=Run-Time-Part\r\n");
  tree.Add("p.orvproj",
           ::Project("<variable name=\"V\"/>",
                     "<action type=\"action.variables.loadfromini\">" + Prop("INIFile", tree.Path("plain.ini")) +
                         "<property name=\"Variables\"><item>V</item></property>"
                         "<property name=\"VariableTypes\"><item>String</item></property></action>"
                         "<action type=\"action.process.execute\">" +
                         Prop("ProgramName", "/bin/echo") + Sealed("Params", "pre-%V%-post") + "</action>"));
  const RunResult r = RunOrvWithin({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(r.out.contains("pre-Run-Time-Part-post")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("[suppressed]")) << r.out.toStdString();
}

// Files that are no regular files end the run at once rather than fill the memory or wait.
TEST(OrvRunFiles, ProjectThatIsADeviceOrAFifoExitsTwoAtOnce) {
  TOrvTempTree tree;
  // Nothing ever writes to this pipe, so opening it for reading in the ordinary way would wait
  // without end. /dev/zero is the opposite case: it can be read for ever.
  ASSERT_EQ(::mkfifo(QFile::encodeName(tree.Path("p.orvproj")).constData(), 0600), 0);
  const struct {
    QString file;
    const char* reason;
  } cases[] = {{"/dev/zero", "a character device, not a regular file"}, {tree.Path("p.orvproj"), "a FIFO"}};
  for (const auto& c : cases) {
    // Uses the variant with a time limit, so a runner that blocks gives -2 and fails the test
    // instead of holding up the whole suite.
    const RunResult r = RunOrvWithin({"--validate", c.file});
    EXPECT_EQ(r.exitCode, 2) << c.reason;
    EXPECT_TRUE(r.err.contains(c.file + ": cannot be read: " + c.reason)) << r.err.toStdString();
  }
}

TEST(OrvRunFiles, KeyFileThatIsAFifoIsAnErrorNotAWait) {
  TOrvTempTree tree;
  // The key is needed just long enough to make one encrypted value. Without such a value in the
  // project there would be no reason for orvrun to look at the key file.
  qputenv("ORV_SECRET_KEY", QByteArray(64, '5'));
  const QString sealed = OrvEncryptString("x");
  qunsetenv("ORV_SECRET_KEY");
  tree.Add("p.orvproj",
           "<project><actions><action type=\"action.process.execute\">"
           "<property name=\"Params\" encrypted=\"true\">" +
               sealed.toUtf8() + "</property></action></actions></project>");
  ASSERT_EQ(::mkfifo(QFile::encodeName(tree.Path("key")).constData(), 0600), 0);
  const RunResult r = RunOrvWithin({"--validate", tree.Path("p.orvproj")},
                                   {{"ORV_SECRET_KEY", QString()}, {"ORV_SECRET_KEY_FILE", tree.Path("key")}});
  EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("The key file " + tree.Path("key") + " cannot be used: a FIFO")) << r.err.toStdString();
}

}  // namespace

// Version fields of a PE file land in project variables that later actions expand.
TEST(OrvRun, ExtractVersionInfoSetsVariablesFromAPEFile) {
  TOrvTempTree tree;
  OrvPe::TVersionFields fields;
  // Sets the first two parts of the version and leaves the other two at the builder's defaults,
  // which show up as 3 and 4 in the expected 3.14.3.4.
  fields.fileVersion[0] = 3;
  fields.fileVersion[1] = 14;
  fields.tables = {{0x0409, 1200, {{"CompanyName", "Run Test Makers"}, {"Build Tag", "nightly-42"}}}};
  tree.Add("app.exe", OrvPe::Image(fields, true));
  // Each item maps a field to a variable. "Build Tag" is a name of the file's own with a blank in
  // it, so splitting must take place at the equals sign.
  const QByteArray list =
      "<property name=\"VerInfoList\"><item>File Version=FV</item><item>CompanyName=CN</item>"
      "<item>Build Tag=TAG</item></property>";
  tree.Add("p.orvproj",
           Project("<variable name=\"FV\"/><variable name=\"CN\"/><variable name=\"TAG\"/>",
                   "<action type=\"action.file.versioninfo.extract\">" + Prop("FileName", tree.Path("app.exe")) + list +
                       "</action><action type=\"action.process.execute\">" + Prop("ProgramName", "/bin/echo") +
                       Prop("Params", "got:%FV%|%CN%|%TAG%") + "</action>"));
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("got:3.14.3.4|Run Test Makers|nightly-42")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Version information successfully retrieved")) << r.out.toStdString();
}

// ---- file contents and INI iterators, variables saved to and loaded from INI ----

TEST(OrvRun, IteratesOverLinesAndIniSectionsAndValues) {
  TOrvTempTree tree;
  tree.Add("lines.txt", "one\r\ntwo\r\nthree\r\n");
  // The value of k2 contains an equals sign, so the split has to be at the first one. Beta has no
  // entries but must still be reported as a section.
  tree.Add("s.ini", "[Alpha]\r\nk1=v1\r\nk2=a=b\r\n[Beta]\r\n");
  // Wraps an echo as the child of an iterator; a prefix such as "line=" in the text tells which
  // iterator produced a line of the log.
  auto echo = [](const char* text) {
    return QByteArray("<actions><action type=\"action.process.execute\">") + Prop("ProgramName", "/bin/echo") +
           Prop("Params", text) + "</action></actions>";
  };
  tree.Add("p.orvproj",
           Project("<variable name=\"L\"/><variable name=\"S\"/><variable name=\"N\"/><variable name=\"V\"/>",
                   "<action type=\"action.textfile.iterator\">" + Prop("OrvVariable", "L") +
                       Prop("TextFileName", tree.Path("lines.txt")) + echo("line=%L%") + "</action>" +
                       "<action type=\"action.inifile.iterator\">" + Prop("IniFilename", tree.Path("s.ini")) +
                       Prop("SectionsVar", "S") + echo("section=%S%") + "</action>" +
                       "<action type=\"action.inifile.iterator\">" + Prop("IniFilename", tree.Path("s.ini")) +
                       Prop("IteratorMode", "iiValues") + Prop("SectionName", "alpha") + Prop("NameVariable", "N") +
                       Prop("ValueVariable", "V") + echo("entry=%N%/%V%") + "</action>"));
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  for (const char* expected :
       {"line=one", "line=two", "line=three", "section=Alpha", "section=Beta", "entry=k1/v1", "entry=k2/a=b"})
    EXPECT_TRUE(r.out.contains(QLatin1String(expected))) << expected << "\n" << r.out.toStdString();
  // The other checks ask for presence alone; this one holds the iterator to the order of the lines
  // in the file.
  EXPECT_LT(r.out.indexOf("line=one"), r.out.indexOf("line=two"));
}

TEST(OrvRun, AnIteratorOverAnUnreadableFileFails) {
  TOrvTempTree tree;
  // The trailing slash makes this a folder with the name of a text file: it exists, but reading it
  // as a file fails. The action must then fail instead of going over zero lines.
  tree.Add("folder.txt/");
  tree.Add("p.orvproj", Project("<variable name=\"L\">kept</variable>",
                                "<action type=\"action.textfile.iterator\">" + Prop("OrvVariable", "L") +
                                    Prop("TextFileName", tree.Path("folder.txt")) + "</action>"));
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Error while reading file : ")) << r.out.toStdString();
}

// One run saves (text encrypted with the user's key), another loads into fresh variables.
TEST(OrvRun, SavesVariablesToIniAndLoadsThemInAnotherRun) {
  TOrvTempTree tree;
  const QString ini = tree.Path("vars.ini");
  qputenv("ORV_SECRET_KEY", QByteArray(64, 'c'));
  // Both projects name the same file and the same key, so what the first run encrypts the second
  // can decrypt.
  const QByteArray common = Prop("INIFile", ini) + Prop("EncryptionKey", "user-key");
  tree.Add("save.orvproj",
           Project("<variable name=\"Token\">s3cr3t-value</variable><variable name=\"Count\" type=\"integer\">5"
                   "</variable>",
                   "<action type=\"action.variables.savetoini\">" + common +
                       "<property name=\"Variables\"><item>Token</item><item>Count</item></property></action>"));
  tree.Add(
      "load.orvproj",
      Project("<variable name=\"Token\"/><variable name=\"Count\" type=\"integer\">0</variable>",
              "<action type=\"action.variables.loadfromini\">" + common +
                  "<property name=\"Variables\"><item>Token</item><item>Count</item></property>"
                  "<property name=\"VariableTypes\"><item>String</item><item>Integer</item></property>"
                  "</action><action type=\"action.process.execute\">" +
                  Prop("ProgramName", "/bin/echo") + Prop("Params", "got=%Token%/%Count%") +
                  "</action><action type=\"action.variables.savetoini\">" + Prop("INIFile", tree.Path("plain.ini")) +
                  "<property name=\"Variables\"><item>Token</item></property></action>"));
  const RunResult saved = RunOrv({tree.Path("save.orvproj")});
  ASSERT_EQ(saved.exitCode, 0) << saved.out.toStdString() << saved.err.toStdString();
  const QString text = QString::fromUtf8(tree.Read("vars.ini"));
  EXPECT_FALSE(text.contains("s3cr3t-value")) << text.toStdString();
  // The text variable is stored encrypted behind a prefix that marks it as such, while the integer
  // Count is written in the clear.
  EXPECT_TRUE(text.contains("Token=orvk1:")) << text.toStdString();
  EXPECT_TRUE(text.contains("Count=5")) << text.toStdString();

  const RunResult loaded = RunOrv({tree.Path("load.orvproj")});
  qunsetenv("ORV_SECRET_KEY");
  ASSERT_EQ(loaded.exitCode, 0) << loaded.out.toStdString() << loaded.err.toStdString();
  // Masking covers the decrypted token alone; the count next to it stays readable as 5.
  EXPECT_TRUE(loaded.out.contains("got=[suppressed]/5")) << "a decrypted value is masked, even in an echo\n"
                                                         << loaded.out.toStdString();
  EXPECT_FALSE(loaded.out.contains("s3cr3t-value")) << loaded.out.toStdString();
  EXPECT_TRUE(tree.Read("plain.ini").contains("Token=s3cr3t-value")) << "the variable holds the value itself";
}
