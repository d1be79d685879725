// The runner end to end: a real orvrun process, the real package, projects on disk.
#include "Core/Host/OrvCrypto.h"
#include "Core/Host/OrvProject.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include <sys/stat.h>

namespace {

struct RunResult {
  int exitCode = -1;
  QString out;
  QString err;
};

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
  const qsizetype copy = lines.indexOf("action.files.copy\tFiles & Directories\tCopy File(s)");
  const qsizetype move = lines.indexOf("action.files.move\tFiles & Directories\tMove File(s)");
  ASSERT_GE(copy, 0) << r.out.toStdString();
  EXPECT_EQ(move, copy + 1);
}

TEST(OrvRun, PackageFolderNamedTwiceRegistersOnce) {
  const QString plugins = QFileInfo(QStringLiteral(ORVRUN_PATH)).absolutePath() + QStringLiteral("/plugins");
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
  tree.Add("p.orvproj", CopyProject(tree.Path("in") + "/*.txt", "/nowhere"));
  const RunResult r = RunOrv({tree.Path("p.orvproj"), "--var", "OUT=" + tree.Path("out")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(tree.Read("out/a.txt"), "A");
  EXPECT_EQ(tree.Read("out/b.txt"), "B");
  EXPECT_FALSE(tree.Exists("out/c.dat"));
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
  EXPECT_TRUE(r.out.contains("  info: one\n        two\n        three\n")) << r.out.toStdString();
}

TEST(OrvRun, FailedActionExitsOne) {
  TOrvTempTree tree;
  tree.Add("out/");
  tree.Add("p.orvproj", CopyProject(tree.Path("missing") + "/*.txt", tree.Path("out")));
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("error: Failing because zero files copied")) << r.out.toStdString();
}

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
  const RunResult r = RunOrv({"--validate", tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("File Spec: The file spec has not been set")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Target: The target file/directory has not been set"));
  EXPECT_EQ(r.out.count("has not been set"), 4) << "both actions, both settings";
}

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
  EXPECT_EQ(tree.Files(), (QStringList{"in/a.txt", "in/sub/b.txt", "in/tmp/c.txt", "out/a.txt", "out/b.txt",
                                       "out/c.txt", "p.orvproj"}));
  EXPECT_EQ(r.out.count("ok: 1 files copied"), 3) << r.out.toStdString();
}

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
  ASSERT_GE(lines.size(), 4) << tree.Read("args.txt").toStdString();
  EXPECT_EQ(lines[0], tree.Path("work")) << "the starting folder";
  EXPECT_EQ(lines.mid(lines.indexOf("--") + 1), (QStringList{"a b", "say \"hi\"", "plain"}));
}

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
  const qsizetype close = text.lastIndexOf(')');
  return close > 0 && text.mid(close + 2, 1) == "Z";
}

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
  for (int i = 0; i < 200 && tree.Read("child.pid").trimmed().isEmpty(); ++i) QThread::msleep(50);
  const qint64 child = tree.Read("child.pid").trimmed().toLongLong();
  ASSERT_GT(child, 0) << "the program did not start its child";

  ::kill(static_cast<pid_t>(run.processId()), SIGINT);
  ASSERT_TRUE(run.waitForFinished(15000));
  EXPECT_EQ(run.exitCode(), 130) << run.readAllStandardOutput().toStdString();
  bool gone = false;
  for (int i = 0; i < 100 && !(gone = ProcessGone(child)); ++i) QThread::msleep(50);
  EXPECT_TRUE(gone) << "the program's child outlived the stop";
  if (!gone) ::kill(static_cast<pid_t>(child), SIGKILL);
}

// --var converts by the variable's declared type; a new name is a string.
QByteArray TypedVariablesProject() {
  return "<project><variables>"
         "<variable name=\"N\" type=\"integer\">1</variable>"
         "<variable name=\"B\" type=\"boolean\">False</variable>"
         "<variable name=\"S\">s</variable>"
         "</variables><actions><action type=\"action.process.execute\">"
         "<property name=\"ProgramName\">" ORV_FAKE_TOOL
         "</property>"
         "<property name=\"Params\">--out [%N%|%B%|%S%|%NEW%]</property></action></actions></project>";
}

struct VarCase {
  const char* name;
  QStringList vars;
  int exitCode;
  const char* expected;  // on standard output (success) or standard error (refusal)
};

void PrintTo(const VarCase& c, std::ostream* os) { *os << c.name; }

const VarCase kVarCases[] = {
    {"converted_by_type", {"N=42", "B=1", "S=007", "NEW=true"}, 0, "[42|True|007|true]"},
    {"boolean_any_case", {"B=TRUE", "NEW=x"}, 0, "[1|True|s|x]"},
    {"integer_refuses_text", {"N=abc", "NEW=x"}, 2, "--var N: \"abc\" is not a valid integer"},
    {"boolean_refuses_yes", {"B=yes", "NEW=x"}, 2, "--var B:"},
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
  if (c.exitCode != 0) EXPECT_FALSE(r.out.contains("[")) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(Table, OrvRunVarTest, testing::ValuesIn(kVarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A comparator ordinal beyond the list loads, and the check it stands for never passes;
// a name that is no comparator still stops the load.
TEST(OrvRun, ComparatorBeyondTheListLoadsAndFailsTheCheck) {
  TOrvTempTree tree;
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
  EXPECT_TRUE(six.out.contains("Program returned code  : 0")) << six.out.toStdString();
  const RunResult name = RunOrv({tree.Path("name.orvproj")});
  EXPECT_EQ(name.exitCode, 2) << name.out.toStdString() << name.err.toStdString();
  EXPECT_TRUE(name.err.contains("ReturnCodeComparator")) << name.err.toStdString();
  EXPECT_EQ(RunOrv({tree.Path("known.orvproj")}).exitCode, 0);
}

// Files pugixml alone would have run: each stops with exit 2 and the line, and runs nothing.
TEST(OrvRun, ProjectFileNotWellFormedExitsTwoNamingTheLine) {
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

TEST(OrvRun, ShippedExampleStillLoads) {
  const QString example =
      QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../examples/copy-tree.orvproj");
  ASSERT_TRUE(QFileInfo::exists(example)) << example.toStdString();
  const RunResult r = RunOrv({"--validate", example});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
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
    p.waitForFinished();
    return {-2, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The tests' own key, handed to orvrun through the environment.
class OrvRunSecrets : public testing::Test {
protected:
  void SetUp() override { qputenv("ORV_SECRET_KEY", kKey); }
  void TearDown() override { qunsetenv("ORV_SECRET_KEY"); }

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

  void ExpectNoSecretIn(const QString& text, const char* what) const {
    for (const QString& plain : kPlain)
      EXPECT_FALSE(text.contains(plain, Qt::CaseInsensitive)) << what << " shows " << plain.toStdString() << ":\n"
                                                              << text.toStdString();
  }

  static constexpr const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
  const QStringList kPlain{"Secret-Spec-*.txt", "Secret-Param-31", "Secret-Command-7", "48213"};
  TOrvTempTree tree;
};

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
  EXPECT_TRUE(run.out.contains("+ Copy File(s) [ [suppressed] -> %OUT% ]")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("+ Run DOS Command / Batch File [ [suppressed] ]")) << run.out.toStdString();
  EXPECT_EQ(tree.Read("out/Secret-Spec-a.txt"), "A") << "the secret file spec still did its work";
}

TEST_F(OrvRunSecrets, SavedProjectKeepsEveryEncryptedValueEncrypted) {
  tree.Add("p.orvproj", Project());
  TOrvTestHost host;
  const QString plugins = QFileInfo(QStringLiteral(ORVRUN_PATH)).absolutePath() + QStringLiteral("/plugins");
  ASSERT_EQ(host.Host().LoadPackagesFrom({plugins}), QStringList());
  TOrvProject project;
  QString error;
  ASSERT_TRUE(project.Load(tree.Path("p.orvproj"), host.Host().ActionService(), &error)) << error.toStdString();
  ASSERT_TRUE(project.Save(tree.Path("saved.orvproj"), &error)) << error.toStdString();
  const QString saved = QString::fromUtf8(tree.Read("saved.orvproj"));
  ExpectNoSecretIn(saved, "the saved file");
  EXPECT_EQ(saved.count("encrypted=\"true\""), 5) << saved.toStdString();
}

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
  QFile::setPermissions(tree.Path("secret.key"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  const RunResult r = RunOrvWithin({"--validate", tree.Path("p.orvproj")},
                                   {{"ORV_SECRET_KEY", QString()}, {"ORV_SECRET_KEY_FILE", tree.Path("secret.key")}});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("chmod 600 " + tree.Path("secret.key"))) << r.err.toStdString();
}

// Files that are no regular files end the run at once rather than fill the memory or wait.
TEST(OrvRunFiles, ProjectThatIsADeviceOrAFifoExitsTwoAtOnce) {
  TOrvTempTree tree;
  ASSERT_EQ(::mkfifo(QFile::encodeName(tree.Path("p.orvproj")).constData(), 0600), 0);
  const struct {
    QString file;
    const char* reason;
  } cases[] = {{"/dev/zero", "a character device, not a regular file"}, {tree.Path("p.orvproj"), "a FIFO"}};
  for (const auto& c : cases) {
    const RunResult r = RunOrvWithin({"--validate", c.file});
    EXPECT_EQ(r.exitCode, 2) << c.reason;
    EXPECT_TRUE(r.err.contains(c.file + ": cannot be read: " + c.reason)) << r.err.toStdString();
  }
}

TEST(OrvRunFiles, KeyFileThatIsAFifoIsAnErrorNotAWait) {
  TOrvTempTree tree;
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
