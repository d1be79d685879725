/*
 * Runs the Ant action against an installed Ant and a real JDK, then checks the log, the files
 * written and what is left behind. The OrvAntRun fixture lays out a small project in a temporary
 * tree, sets the environment Ant needs and leaves an action ready to run. Two row-driven suites
 * build on it: one varies the target and the warning switch, the other breaks one precondition at
 * a time. The plain tests near the end start no build and check validation, quoting, the wrapper
 * script's text and the options' modified flag.
 */
#include "OrvJavaTestSupport.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "PlugIns/JavaPackage/OrvAnt.h"

#include <QTemporaryDir>

#include <functional>

namespace {

using OrvTest::PrintTo;

// "hello" is the default target, so a test that sets no Targets runs it. "props" echoes to a file
// so that values can be compared exactly, free of log formatting. "warn" prints at error level yet
// still ends with BUILD SUCCESSFUL, while "broken" makes Ant itself fail.
const char kBuildXml[] =
    "<project name=\"p\" default=\"hello\">\n"
    "  <target name=\"hello\"><echo message=\"hello ${who}\"/></target>\n"
    "  <target name=\"props\">\n"
    "    <echo file=\"${out}\" encoding=\"UTF-8\" message=\"p=${p}|q=${q}|r=${r}\"/>\n"
    "  </target>\n"
    "  <target name=\"second\"><echo message=\"second target ran\"/></target>\n"
    "  <target name=\"warn\"><echo level=\"error\" message=\"something looks odd\"/></target>\n"
    "  <target name=\"broken\"><fail message=\"it broke\"/></target>\n"
    "</project>\n";

// Ant's sh launcher, for real; the test fails naming the package when it is missing.
QString AntLauncher() {
  // ADD_FAILURE records the failure but does not stop the test, so the caller still has to check
  // for an empty result.
  const QString ant = QStandardPaths::findExecutable(QStringLiteral("ant"));
  if (ant.isEmpty()) ADD_FAILURE() << "ant is not installed: run scripts/setup.sh (Debian package ant)";
  return ant;
}

class OrvAntRun : public ::testing::Test {
protected:
  // The ASSERT lines end SetUp early, and GoogleTest then skips the test body, so no test meets a
  // null action. JAVA_HOME is set only here because its value is not known until the JDK has been
  // looked up.
  void SetUp() override {
    tree.Add(QStringLiteral("proj/build.xml"), kBuildXml);
    tree.Add(QStringLiteral("proj/who.properties"), "who=world\n");
    jdk = RealJdkHome();
    ASSERT_FALSE(jdk.isEmpty());
    javaHome.emplace("JAVA_HOME", jdk.toUtf8());
    const QString ant = AntLauncher();
    ASSERT_FALSE(ant.isEmpty());
    host.ant->SetAntLocation(ant);
    action = host.Create<TAntAction>();
    action->setProperty("BuildFile", tree.Path(QStringLiteral("proj/build.xml")));
  }
  // Looks for the text inside one message at a time, so a text spread over two messages is not
  // found.
  bool OutputHas(const QString& text) const {
    const QStringList lines = const_cast<TJavaHost&>(host).Log().Messages();
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(text); });
  }
  // Searches the temporary folder TMPDIR points to, so it sees only wrappers created while that
  // override is in force.
  bool WrapperLeft() const { return !FilesStartingWith(temp.path(), QStringLiteral("OrvAntWrapper")).isEmpty(); }

  // The order of the members matters: tmpdir reads temp's path, so temp must come first.
  // Destruction runs backwards, so the action goes before its host, and the folder outlives the
  // override that names it.
  QTemporaryDir temp;
  TOrvScopedEnv tmpdir{"TMPDIR", temp.path().toUtf8()};
  TOrvScopedEnv locale{"LC_ALL", QByteArray("C.UTF-8")};
  TOrvScopedEnv antHome{"ANT_HOME", QByteArray("/usr/share/ant")};
  std::optional<TOrvScopedEnv> javaHome;
  QString jdk;
  TOrvTempTree tree;
  TJavaHost host;
  std::unique_ptr<TAntAction> action;
};

TEST_F(OrvAntRun, TargetsAndDefinitionsReachAntIntact) {
  // Holds characters a shell would expand, split on or swallow, and ends in a blank, so both
  // missing quoting and trimming would show up in out.txt.
  const QString q = QStringLiteral("it's \"quoted\" $HOME `id` ; & | \\ * ");
  // The last two entries are malformed, one with a blank name and one without an equals sign. The
  // build must succeed without them, and neither may show up in the output.
  action->setProperty("Properties",
                      QStringList{QStringLiteral("p=a b"), QStringLiteral("q=") + q, QStringLiteral("r=na\u00efve"),
                                  QStringLiteral("out=") + tree.Path(QStringLiteral("out.txt")),
                                  QStringLiteral(" =no name"), QStringLiteral("no equals sign")});
  // Blanks before, between and after the names must not become empty targets. "props" proves
  // itself through out.txt and "second" through its echoed line.
  action->setProperty("Targets", QStringLiteral(" props   second "));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(QString::fromUtf8(tree.Read(QStringLiteral("out.txt"))),
            QStringLiteral("p=a b|q=") + q + QStringLiteral("|r=na\u00efve"));
  EXPECT_TRUE(OutputHas(QStringLiteral("second target ran")));
  EXPECT_TRUE(OutputHas(QStringLiteral("BUILD SUCCESSFUL")));
  // The wrapper script echoes this line after the launcher returns, so finding it shows that the
  // script ran to its end.
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Ant.bat returned exit code 0"), stInformation));
  EXPECT_FALSE(OutputHas(QStringLiteral("no equals sign")));
  EXPECT_FALSE(OutputHas(QStringLiteral("'-D =no name'")));
  EXPECT_FALSE(WrapperLeft());
}

TEST_F(OrvAntRun, PropertyFileAndLogOptionsArePassedOn) {
  // The property file sets who=world, so the default target's "hello ${who}" becomes "hello
  // world". Ant's -logfile sends the output to ant.log, which is why the text is looked for there.
  action->setProperty("PropFile", tree.Path(QStringLiteral("proj/who.properties")));
  action->setProperty("OutputToLog", true);
  action->setProperty("LogFile", tree.Path(QStringLiteral("ant.log")));
  action->setProperty("LogLevel", QVariant::fromValue(TAntAction::llVerbose));
  action->setProperty("EmacsFlag", true);
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  const QString log = QString::fromUtf8(tree.Read(QStringLiteral("ant.log")));
  EXPECT_TRUE(log.contains(QStringLiteral("hello world"))) << log.toStdString();
  // The location in double quotes, then the arguments as the command line renders them.
  const QString command = QStringLiteral("Ant Command : \"") + host.ant->GetAntLocation() +
                          QStringLiteral("\" -verbose -buildfile ") + tree.Path(QStringLiteral("proj/build.xml")) +
                          QStringLiteral(" -propertyfile ") + tree.Path(QStringLiteral("proj/who.properties")) +
                          QStringLiteral(" -emacs -logfile ") + tree.Path(QStringLiteral("ant.log"));
  EXPECT_TRUE(host.Log().Has(command, stInformation)) << host.Log().Dump().toStdString();
}

// The logged command is for reading and is not shell syntax: -Dp=a b stands without quotes, the
// logger class gets double quotes though it has no blank, and both blanks between the targets
// stay.
TEST_F(OrvAntRun, TheLoggedCommandQuotesWhatHoldsBlanksAndKeepsTargetsAsTyped) {
  action->setProperty("Properties", QStringList{QStringLiteral("p=a b")});
  action->setProperty("CustomLogger", true);
  action->setProperty("LoggerClass", QStringLiteral("org.apache.tools.ant.NoBannerLogger"));
  action->setProperty("Targets", QStringLiteral("hello  second"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  const QString command = QStringLiteral("Ant Command : \"") + host.ant->GetAntLocation() +
                          QStringLiteral("\" -buildfile ") + tree.Path(QStringLiteral("proj/build.xml")) +
                          QStringLiteral(" -Dp=a b -logger \"org.apache.tools.ant.NoBannerLogger\" hello  second");
  EXPECT_TRUE(host.Log().Has(command, stInformation)) << host.Log().Dump().toStdString();
  // Single quotes around each argument belong to the script only; finding them here would mean the
  // script's command had been logged.
  EXPECT_FALSE(host.Log().Dump().contains(QStringLiteral("'-buildfile'")));
}

// A null error means that no error "Failed" may be logged. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct WarnRow {
  const char* name;
  const char* target;
  bool failOnWarnings;
  bool succeeds;
  const char* error;
};

// The first two rows run the same target and differ only in the switch, so the switch alone
// decides the result. The last row leaves the switch off and fails through Ant's exit code.
const WarnRow kWarnRows[] = {
    {"ErrorOutputFailsWhenAsked", "warn", true, false,
     "\"Fail on Warnings\" property enabled. Failing because of Error/Warning log messages."},
    {"ErrorOutputPassesOtherwise", "warn", false, true, nullptr},
    {"CleanBuildPasses", "hello", true, true, nullptr},
    {"BuildFailedFails", "broken", false, false, "Failed"},
};

class OrvAntWarnings : public OrvAntRun, public ::testing::WithParamInterface<WarnRow> {};

TEST_P(OrvAntWarnings, DecideTheResultWithTheExitCode) {
  const WarnRow& row = GetParam();
  action->setProperty("Targets", QString::fromLatin1(row.target));
  action->setProperty("FailOnWarnings", row.failOnWarnings);
  EXPECT_EQ(host.Run(*action), row.succeeds) << host.Log().Dump().toStdString();
  if (row.error) {
    EXPECT_TRUE(host.Log().Has(QString::fromUtf8(row.error), stError)) << host.Log().Dump().toStdString();
  } else {
    EXPECT_FALSE(host.Log().Has(QStringLiteral("Failed"), stError));
  }
  // The wrapper must be gone after failed runs as well as after good ones.
  EXPECT_FALSE(WrapperLeft());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvAntWarnings, ::testing::ValuesIn(kWarnRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvAntRun, AFailedBuildShowsAntsReasonAndExitCode) {
  action->setProperty("Targets", QStringLiteral("broken"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(OutputHas(QStringLiteral("BUILD FAILED")));
  EXPECT_TRUE(OutputHas(QStringLiteral("it broke")));
  // The exit code is logged as information even when the build fails.
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Ant.bat returned exit code 1"), stInformation));
}

// The setup function breaks one precondition. Its third argument is an empty slot for an
// environment override, owned by the test so that it stays in force during the run. The error is
// compared as a prefix, since a message may end in a path or other detail.
struct BadRow {
  const char* name;
  std::function<void(TAntAction&, TJavaHost&, std::optional<TOrvScopedEnv>&)> setup;
  const char* error;
};

const BadRow kBadRows[] = {
    {"NoAntHome", [](auto&, auto&, auto& env) { env.emplace("ANT_HOME", std::nullopt); },
     "ANT_HOME environment variable not set."},
    {"NoJavaHome", [](auto&, auto&, auto& env) { env.emplace("JAVA_HOME", std::nullopt); },
     "JAVA_HOME environment variable not set."},
    {"MissingBuildFile",
     [](auto& a, auto&, auto&) { a.setProperty("BuildFile", QStringLiteral("/no/such/build.xml")); },
     "Build file does not exist : /no/such/build.xml"},
    {"LocationDoesNotExpand",
     [](auto&, auto& host, auto&) { host.ant->SetAntLocation(QStringLiteral("%NO_ANT_HERE%")); },
     "Ant.bat not found, check location in Options"},
    // /proc refuses new files even to root.
    {"NoTemporaryFolder", [](auto&, auto&, auto& env) { env.emplace("TMPDIR", QByteArray("/proc")); },
     "Failed to create temporary wrapper batch file in Temp directory : "},
};

class OrvAntBadInput : public OrvAntRun, public ::testing::WithParamInterface<BadRow> {};

TEST_P(OrvAntBadInput, StopsBeforeAntWithItsMessage) {
  const BadRow& row = GetParam();
  // A launcher that leaves a mark if it ever runs.
  tree.Add(QStringLiteral("ant"),
           QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(tree.Path(QStringLiteral("ran"))).toUtf8());
  QFile::setPermissions(tree.Path(QStringLiteral("ant")), QFile::ReadOwner | QFile::ExeOwner);
  // Set before the row's setup runs, so that a row can still replace the location with one of its
  // own.
  host.ant->SetAntLocation(tree.Path(QStringLiteral("ant")));
  std::optional<TOrvScopedEnv> env;
  row.setup(*action, host, env);
  EXPECT_FALSE(host.Run(*action));
  const QStringList errors = host.Log().Messages(stError);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const QString& e) {
    return e.startsWith(QString::fromUtf8(row.error));
  })) << host.Log().Dump().toStdString();
  // The mark would exist if the launcher had been started, so its absence shows that the action
  // gave up earlier.
  EXPECT_FALSE(tree.Exists(QStringLiteral("ran")));
  EXPECT_FALSE(WrapperLeft());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvAntBadInput, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The messages are compared in order, the Ant location first. Nothing here creates build.xml, so
// validation only asks whether it is set; a missing file is reported when the action runs.
TEST(OrvAntAction, ValidationNamesBothMissingSettings) {
  TJavaHost host;
  auto action = host.Create<TAntAction>();
  EXPECT_EQ(host.Validate(*action),
            (QStringList{QStringLiteral("Ant location: The Ant Location has not been set, please check Tools->Options"),
                         QStringLiteral("Build File: The Build File has not been set")}));
  host.ant->SetAntLocation(QStringLiteral("/usr/bin/ant"));
  action->setProperty("BuildFile", QStringLiteral("build.xml"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
}

// A quote inside the text closes the quoted part, adds an escaped quote and opens a new part, so
// it's becomes 'it'\''s'. The script saves $? before the echo, because echo would replace it with
// its own status.
TEST(OrvAntAction, TheWrapperRunsAntAndHandsItsExitCodeOn) {
  EXPECT_EQ(TAntAction::ShellQuote(QStringLiteral("it's")), QStringLiteral("'it'\\''s'"));
  EXPECT_EQ(
      TAntAction::WrapperScript(QStringLiteral("'ant' '-Dx=\u00ef'")),
      QStringLiteral("#!/bin/sh\n'ant' '-Dx=\u00ef'\ncode=$?\necho \"Ant.bat returned exit code $code\"\nexit $code\n")
          .toUtf8());
}

TEST(OrvAntOptions, SettingTheSameLocationDoesNotMarkTheOptions) {
  TJavaHost host;
  host.ant->SetAntLocation(QStringLiteral("/usr/bin/ant"));
  // Clears the mark left by the first call, so that the checks below see only what the later calls
  // do.
  host.ant->SetModified(false);
  host.ant->SetAntLocation(QStringLiteral("/usr/bin/ant"));
  EXPECT_FALSE(host.ant->Modified());
  host.ant->SetAntLocation(QStringLiteral("/opt/ant/bin/ant"));
  EXPECT_TRUE(host.ant->Modified());
}

}  // namespace
