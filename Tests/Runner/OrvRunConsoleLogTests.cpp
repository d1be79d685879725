// What orvrun writes where: the log as the build goes, the tree's nesting,
// load and validation warnings that name their place, and the command line.
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace {

// orvrun is started on small generated projects, and its standard output, standard error and exit
// code are compared with exact texts. The small helpers put the project XML together as bytes, and
// most tests go through one function that waits for the end of the run and returns the two streams
// apart. The test of live output starts the process itself, because it has to read while the build
// is still going on. Line numbers in the expected warnings depend on where the newlines stand in
// the project text, so editing a project means counting its lines again.
struct RunResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// The two streams stay separate because several tests check which one a message goes to. A crash
// is returned as -1, so it cannot pass for one of the expected codes 0, 1 and 2.
RunResult RunOrv(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(ORVRUN_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The value is put in without escaping, so it must not hold characters such as '<' or '&' that XML
// reserves.
QByteArray Prop(const char* name, const QByteArray& value) {
  return QByteArray("<property name=\"") + name + "\">" + value + "</property>";
}

// The success line is added after the body, so an action made here succeeds whatever the body
// sends. Children are one or more finished actions in a row; without them the actions element is
// left out.
QByteArray Script(const QByteArray& body, const QByteArray& children = {}) {
  return "<action type=\"action.script.run\"><script event=\"OnExecute\">" + body +
         " ActionResult = true;</script>" + (children.isEmpty() ? QByteArray() : "<actions>" + children + "</actions>") +
         "</action>";
}

// A pipe is what a CI agent and tee read: nothing may wait for the end of the build.
TEST(OrvRunLog, EachLineReachesAPipeWhileTheBuildGoesOn) {
  TOrvTempTree tree;
  // The pause between the two texts is the window in which the test must already see the first but
  // not the second.
  tree.Add("p.orvproj", "<project><actions><action type=\"action.process.execute\">" +
                            Prop("ProgramName", ORV_FAKE_TOOL) +
                            Prop("Params", "--out first-line --sleep 4000 --out second-line") +
                            "</action></actions></project>");
  QProcess run;
  run.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  ASSERT_TRUE(run.waitForStarted());
  QByteArray seen;
  // Each turn waits at most 200 ms and keeps what has arrived. The second condition ends the loop
  // when the run stops without printing the text, so a failure is reported instead of hanging.
  while (!seen.contains("first-line") && run.state() == QProcess::Running) {
    run.waitForReadyRead(200);
    seen += run.readAllStandardOutput();
  }
  EXPECT_TRUE(seen.contains("first-line")) << seen.toStdString();
  // With output held back until the end, both lines would arrive together after the pause, and
  // this check would catch it.
  EXPECT_FALSE(seen.contains("second-line")) << "the first line came only with the second: " << seen.toStdString();
  ASSERT_TRUE(run.waitForFinished(30000));
  // Reading removes data from the process, so the rest is added to what the loop collected rather
  // than replacing it.
  seen += run.readAllStandardOutput();
  EXPECT_EQ(run.exitCode(), 0) << seen.toStdString();
  EXPECT_TRUE(seen.contains("second-line")) << seen.toStdString();
}

TEST(OrvRunLog, ChildrenAndEachRoundOfAnIteratorShowInsideTheirParentsGroup) {
  TOrvTempTree tree;
  // The iterator's child is a script that has a child of its own, which gives three levels, and a
  // further script follows the iterator on the top level.
  tree.Add("p.orvproj",
           "<project><variables><variable name=\"ITEM\"/></variables><actions>"
           "<action type=\"action.list.iterator\">" +
               Prop("OrvVariable", "ITEM") + "<property name=\"ListOfItems\"><item>a</item><item>b</item></property>" +
               "<actions>" + Script("SendMessage(\"item \" + GetVariable(\"ITEM\"));", Script("SendMessage(\"inner\");")) +
               "</actions></action>" + Script("SendMessage(\"after\");") + "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Each level adds two blanks. The script inside the iterator starts at two, its message and its
  // child at four, and the message of that child at six. The %1 is filled with a and b to get the
  // block for each round.
  const QString round =
      "  + Run Script\n"
      "    info: item %1\n"
      "    + Run Script\n"
      "      info: inner\n";
  const qsizetype a = r.out.indexOf(round.arg("a"));
  const qsizetype b = r.out.indexOf(round.arg("b"));
  ASSERT_GE(a, 0) << r.out.toStdString();
  // Being greater than the position of the first block also rules out -1, so this checks both
  // presence and order.
  ASSERT_GT(b, a) << r.out.toStdString();
  // With the multiline option '^' matches at each line start, so only group lines without
  // indentation are counted: one for a and one for b.
  EXPECT_EQ(r.out.count(QRegularExpression("^\\+ List Iterator", QRegularExpression::MultilineOption)), 2)
      << "a group per round: " << r.out.toStdString();
  // The newline before '+' requires the group to start in the first column, so an indentation left
  // over from the iterator would fail here.
  EXPECT_TRUE(r.out.contains("\n+ Run Script\n  info: after\n")) << "the next sibling is back at the top"
                                                                  << r.out.toStdString();
}

TEST(OrvRunLog, AFailedChildIsReportedInsideItsParentsGroup) {
  TOrvTempTree tree;
  // The failing child is written out by hand because Script adds a line that makes its action
  // succeed. The outer action succeeds by itself, so the exit code 1 comes from the child.
  tree.Add("p.orvproj", "<project><actions>" +
                            Script("SendMessage(\"outer\");",
                                   "<action type=\"action.script.run\"><script event=\"OnExecute\">"
                                   "ActionResult = false;</script></action>") +
                            "</actions></project>");
  const RunResult r = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("+ Run Script\n  info: outer\n  + Run Script\n  error: Action failed: Run Script\n"))
      << r.out.toStdString();
}

// Load warnings: a property the action does not have is a setting the user meant.
QByteArray MisspelledProject(const QString& dir) {
  return "<project>\n<actions>\n<action type=\"action.directory.create\">\n" +
         Prop("FileOrDirectory", dir.toUtf8()) + "\n" + Prop("Forse", "True") + "\n</action>\n</actions>\n</project>\n";
}

TEST(OrvRunLoad, AMisspelledPropertyNamesFileAndLineAndFailsValidation) {
  TOrvTempTree tree;
  tree.Add("p.orvproj", MisspelledProject(tree.Path("made")));
  // Validation treats the load warning as a failure and returns 1, while the plain run below goes
  // on and returns 0.
  const RunResult check = RunOrv({"--validate", tree.Path("p.orvproj")});
  EXPECT_EQ(check.exitCode, 1) << check.out.toStdString() << check.err.toStdString();
  EXPECT_TRUE(check.err.contains("warning: " + tree.Path("p.orvproj") + ":5: unknown property \"Forse\""))
      << check.err.toStdString();
  EXPECT_FALSE(check.out.contains("Validation succeeded")) << check.out.toStdString();
  // Has to be checked before the second run, which does create the folder; here it shows that
  // validating carries nothing out.
  EXPECT_FALSE(tree.Exists("made"));

  const RunResult run = RunOrv({tree.Path("p.orvproj")});
  EXPECT_EQ(run.exitCode, 0) << "a run goes on with the warning: " << run.out.toStdString();
  EXPECT_TRUE(run.err.contains(":5: unknown property \"Forse\"")) << run.err.toStdString();
  EXPECT_TRUE(tree.Exists("made"));
}

// Two actions of one kind are told apart by their line and their title.
TEST(OrvRunValidate, EachProblemNamesTheLineAndTitleOfItsAction) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project>\n<actions>\n"
           "<action type=\"action.files.copy\">" + Prop("FileSpec", "first.txt") + "</action>\n"
           "<action type=\"action.list.iterator\"><actions>\n"
           "<action type=\"action.files.copy\">" + Prop("FileSpec", "second.txt") + "</action>\n"
           "</actions></action>\n"
           "</actions>\n</project>\n");
  const RunResult r = RunOrv({"--validate", tree.Path("p.orvproj")});
  EXPECT_EQ(r.exitCode, 1);
  const QString file = tree.Path("p.orvproj");
  // The title shows source and target around the arrow; with the target empty, two blanks are left
  // before the bracket.
  const QString target = " ->  ]: Target: The target file/directory has not been set\n";
  EXPECT_TRUE(r.out.contains("error: " + file + ":3: Copy File(s) [ first.txt" + target)) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("error: " + file + ":5: Copy File(s) [ second.txt" + target)) << r.out.toStdString();
  // The iterator is reported as well, since it has neither a variable nor a list; its own fault
  // does not keep its child from being checked.
  EXPECT_TRUE(r.out.contains("error: " + file + ":4: List Iterator")) << r.out.toStdString();
}

TEST(OrvRunValidate, AVariableNoScopeDefinesIsAWarningThatNamesIt) {
  TOrvTempTree tree;
  tree.Add("p.orvproj",
           "<project>\n<variables><variable name=\"VERSION\">1</variable></variables>\n<actions>\n"
           "<action type=\"action.directory.create\">" +
               Prop("FileOrDirectory", tree.Path("%VERISON%-%VERSION%-%HOME%").toUtf8()) +
               "</action>\n</actions>\n</project>\n");
  const RunResult r = RunOrv({"--validate", tree.Path("p.orvproj")});
  // An undefined variable is only a warning here and leaves the code at 0, unlike the misspelled
  // property above, which fails validation.
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Two separate searches, because the title between them contains the path of the temporary tree.
  EXPECT_TRUE(r.out.contains("warning: " + tree.Path("p.orvproj") + ":4: Create Directory") &&
              r.out.contains(": the variable \"VERISON\" is not defined\n"))
      << r.out.toStdString();
  EXPECT_EQ(r.out.count("is not defined"), 1) << "VERSION is the project's, HOME the environment's";
  EXPECT_TRUE(r.out.contains("ok: Validation succeeded with 1 warning(s)")) << r.out.toStdString();
}

// The name becomes part of the gtest test name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct CommandLineCase {
  const char* name;
  QStringList args;
  int exitCode;
  const char* stdoutPart;
  const char* stderrPart;
};

using OrvTest::PrintTo;

// Cases from the table run under the suite name Table/OrvRunCommandLine, which keeps them apart
// from the plain test of the same suite name at the end.
class OrvRunCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(OrvRunCommandLine, AnswersOnTheRightStreamWithTheRightCode) {
  const CommandLineCase& c = GetParam();
  const RunResult r = RunOrv(c.args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String(c.stdoutPart))) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains(QLatin1String(c.stderrPart))) << r.err.toStdString();
}

// Requests for information return 0 and a bad command line returns 2, which leaves 1 for failed
// builds and validations. After "--" the name "-p.orvproj" counts as a file, so the complaint is
// that it cannot be read, not that the option is unknown. The version is matched up to "1." to
// leave later digits open.
INSTANTIATE_TEST_SUITE_P(
    Table, OrvRunCommandLine,
    testing::Values(CommandLineCase{"help", {"--help"}, 0, "usage: orvrun", ""},
                    CommandLineCase{"short_help", {"-h"}, 0, "--validate", ""},
                    CommandLineCase{"version", {"--version"}, 0, "orvrun 1.", ""},
                    CommandLineCase{"single_dash_option", {"-x", "p.orvproj"}, 2, "", "unknown option -x"},
                    CommandLineCase{"misspelled_option", {"--valdiate", "p.orvproj"}, 2, "", "unknown option --valdiate"},
                    CommandLineCase{"dash_name_after_double_dash", {"--", "-p.orvproj"}, 2, "", "-p.orvproj: cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrvRunCommandLine, AVarTheProjectDoesNotDefineWarnsAndStillSetsIt) {
  TOrvTempTree tree;
  tree.Add("p.orvproj", "<project><variables><variable name=\"VERSION\">1</variable></variables><actions>" +
                            Script("SendMessage(\"got \" + GetVariable(\"VERISON\"));") + "</actions></project>");
  // One name the project lacks and one it defines: the first must bring a warning on standard
  // error, the second must not.
  const RunResult r = RunOrv({tree.Path("p.orvproj"), "--var", "VERISON=2", "--var", "VERSION=3"});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("warning: --var VERISON: the project defines no variable of that name"))
      << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("--var VERSION")) << r.err.toStdString();
  // The value 2 can only come from the command line, so the variable was set in spite of the
  // warning.
  EXPECT_TRUE(r.out.contains("info: got 2")) << r.out.toStdString();
}

}  // namespace
