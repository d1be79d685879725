// The MSBuild action in a real orvrun, building real C# projects with xbuild
// through the Mono framework tree that scripts/dotnet-mono-tree.sh writes.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace {

// Small C# programs are built through orvrun and judged by its exit code, its log and the files
// the build leaves. For each test the fixture first creates the framework tree, then WriteProject
// lays down the C# project and the orvrun project, and Run starts orvrun on the latter and hands
// back a RunResult. All of them share the fixture's temporary tree, so WriteProject has to come
// before Run and a second call in one test works on the same paths.
struct RunResult {
  int exitCode = -1;
  QString out;
};

QByteArray Csproj(const QByteArray& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Project ToolsVersion=\"4.0\" DefaultTargets=\"Build\" "
         "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
         "  <PropertyGroup><OutputType>Exe</OutputType><AssemblyName>hello</AssemblyName>"
         "<OutputPath>bin\\</OutputPath><TargetFrameworkVersion>v4.5</TargetFrameworkVersion></PropertyGroup>\n"
         "  <ItemGroup><Reference Include=\"System\" /></ItemGroup>\n"
         "  <ItemGroup><Compile Include=\"Program.cs\" /></ItemGroup>\n"
         "  <Import Project=\"$(MSBuildToolsPath)\\Microsoft.CSharp.targets\" />\n" +
         extra + "</Project>\n";
}

// A C# project in its own folder, a Mono framework tree and a project file running MSBuild on it.
class OrvRunMSBuild : public ::testing::Test {
protected:
  // GoogleTest makes a new fixture for each test, so the script runs once per test into that
  // test's own tree. A failed assertion here keeps the test body from running.
  void SetUp() override {
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(ORV_SOURCE_DIR "/scripts/dotnet-mono-tree.sh"),
                                          tree.Path(QStringLiteral("dotnet"))});
    script.waitForFinished(60000);
    ASSERT_EQ(script.exitCode(), 0) << "Mono is needed (bash scripts/setup.sh installs it): "
                                    << script.readAllStandardError().toStdString();
  }
  // The folder name "My App" has a space, so each build also checks that paths are passed on
  // whole. The settings and version arguments are pasted in unescaped and must be well-formed
  // property elements. The version is an argument of its own so that a test can replace the
  // default v4 and not merely add a second MSBuildVersion.
  QString WriteProject(const QByteArray& program, const QByteArray& settings = {},
                       const QByteArray& version = "<property name=\"MSBuildVersion\">v4</property>",
                       const QByteArray& csproj = Csproj()) {
    tree.Add(QStringLiteral("My App/hello.csproj"), csproj);
    tree.Add(QStringLiteral("My App/Program.cs"), program);
    tree.Add(QStringLiteral("p.orvproj"),
             "<project><actions><action type=\"action.msbuild.execute\"><property name=\"BuildFile\">" +
                 tree.Path(QStringLiteral("My App/hello.csproj")).toUtf8() + "</property>" + version + settings +
                 "</action></actions></project>\n");
    return tree.Path(QStringLiteral("p.orvproj"));
  }
  RunResult Run(const QString& project, const QString& loggers = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_DOTNET_ROOT"), tree.Path(QStringLiteral("dotnet")));
    // Values the developer has exported for these variables would change which framework or logger
    // is used, so they are removed unless the test sets them.
    env.remove(QStringLiteral("ORV_DOTNET_DEFAULT"));
    if (loggers.isEmpty())
      env.remove(QStringLiteral("ORV_MSBUILD_LOGGERS"));
    else
      env.insert(QStringLiteral("ORV_MSBUILD_LOGGERS"), loggers);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {project});
    p.waitForFinished(120000);
    // A crash has no meaningful exit code and is reported as -1, so it fails the tests that expect
    // 0. Only standard output is returned, which is where the tests look for log lines.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  TOrvTempTree tree;
};

// The positions in the expected messages come from this text: "class Program { static void Main()
// { " is 37 characters long, so int starts at column 38 and unused at column 42, hence
// Program.cs(1,42). In kFails the undefined name itself starts at column 38. Any change to the
// spacing moves them.
const QByteArray kWarns = "class Program { static void Main() { int unused; System.Console.WriteLine(\"hi\"); } }\n";
const QByteArray kFails = "class Program { static void Main() { undefinedName = 1; } }\n";

TEST_F(OrvRunMSBuild, StructuredBuildShowsGroupsWarningsAndMetrics) {
  const RunResult r = Run(WriteProject(kWarns));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(QFileInfo::exists(tree.Path(QStringLiteral("My App/bin/hello.exe"))));
  // The leading newlines make sure that Using and Working Folder start a line. The names with a
  // plus sign are the groups opened for the project, the target and the task.
  for (const char* expected :
       {"\nUsing : ", "\nWorking Folder : ", "+ hello.csproj", "+ CoreCompile", "+ Csc",
        "warning: Program.cs(1,42): warning CS0168: The variable `unused' is declared but never used",
        "metric: Compiler.Warnings = 1", "metric: Compiler.Errors = 0"})
    EXPECT_TRUE(r.out.contains(QLatin1String(expected))) << expected << "\n" << r.out.toStdString();
  // The logger's lines replace MSBuild's console: no untagged summary reaches the log.
  EXPECT_FALSE(r.out.contains(QLatin1String("Warning(s)"))) << r.out.toStdString();
}

TEST_F(OrvRunMSBuild, StructuredBuildFailsOnACompilerError) {
  const RunResult r = Run(WriteProject(kFails));
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("error: Program.cs(1,38): error CS0103:"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("metric: Compiler.Errors = 1"))) << r.out.toStdString();
  // The compiler's own error has to explain the failure, without a general exit code message added
  // to it.
  EXPECT_FALSE(r.out.contains(QLatin1String("Program failed with exit code"))) << r.out.toStdString();
}

TEST_F(OrvRunMSBuild, PlainBuildCountsMSBuildsSummary) {
  // With structured logging off, MSBuild's own summary reaches the log, the very text the
  // structured test forbids, and the metrics have to agree with its count of one warning.
  const RunResult r = Run(WriteProject(kWarns, "<property name=\"StructuredLogging\">False</property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("1 Warning(s)"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("metric: Compiler.Warnings = 1"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("metric: Compiler.Errors = 0"))) << r.out.toStdString();
}

// The designer stores every property, so a new action's file holds vUnknown beside the framework it
// was made with.
TEST_F(OrvRunMSBuild, AnActionSavedWithNoVersionPickedBuilds) {
  // The four properties take the place of the default version argument, so vUnknown is the only
  // MSBuildVersion in the file.
  const RunResult r = Run(WriteProject(kWarns, {},
                                       "<property name=\"OverrideSDKDefault\">False</property>"
                                       "<property name=\"Architecture\">dnaX86</property>"
                                       "<property name=\"SDKVersion\">v4.0</property>"
                                       "<property name=\"MSBuildVersion\">vUnknown</property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QLatin1String("no program was given"))) << r.out.toStdString();
  EXPECT_TRUE(QFileInfo::exists(tree.Path(QStringLiteral("My App/bin/hello.exe")))) << r.out.toStdString();
}

// The project's own messages, one of each importance, after the build.
const QByteArray kMessages =
    "  <Target Name=\"AfterBuild\"><Message Text=\"note high\" Importance=\"high\" />"
    "<Message Text=\"note normal\" Importance=\"normal\" /><Message Text=\"note low\" Importance=\"low\" />"
    "</Target>\n";

// The action's level decides which messages show, as MSBuild's console logger does, whatever
// verbosity xbuild hands the logger.
TEST_F(OrvRunMSBuild, TheProjectsMessagesShowByTheActionsLogLevel) {
  // Each level shows what the one before it shows and adds one importance: none at llQuiet, then
  // high, normal and low.
  const struct {
    const char* level;
    QStringList shown;
    QStringList hidden;
  } rows[] = {
      {"llQuiet", {}, {"note high", "note normal", "note low"}},
      {"llMinimal", {"note high"}, {"note normal", "note low"}},
      {"llNormal", {"note high", "note normal"}, {"note low"}},
      {"llDetailed", {"note high", "note normal", "note low"}, {}},
  };
  // The rows share one tree, so the output of an earlier build is still there when the next one
  // starts. The warning checked at the end of the loop needs the compiler to run again for each
  // row.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    const RunResult r =
        Run(WriteProject(kWarns, "<property name=\"LogLevel\">" + QByteArray(row.level) + "</property>",
                         "<property name=\"MSBuildVersion\">v4</property>", Csproj(kMessages)));
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // A shown message must carry the info prefix and end its line. A hidden one is searched for as
    // bare text, so it may not turn up in any other form either.
    for (const QString& text : row.shown)
      EXPECT_TRUE(r.out.contains(QStringLiteral("info: ") + text + u'\n')) << text.toStdString() << "\n"
                                                                            << r.out.toStdString();
    for (const QString& text : row.hidden)
      EXPECT_FALSE(r.out.contains(text)) << text.toStdString() << "\n" << r.out.toStdString();
    // Warnings show at every level.
    EXPECT_TRUE(r.out.contains(QLatin1String("warning CS0168"))) << r.out.toStdString();
  }
}

// A target or task that says nothing leaves no "+ Name" line with nothing inside it (the action's
// group holds the project's, which holds its targets, which hold their tasks).
TEST_F(OrvRunMSBuild, QuietTargetsAndTasksOpenNoEmptyGroups) {
  const RunResult r = Run(WriteProject(kWarns, {}, "<property name=\"MSBuildVersion\">v4</property>",
                                       Csproj(kMessages)));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  const QStringList lines = r.out.split(u'\n');
  // Depth is read from leading spaces, two per level: the project's group is at 2, targets at 4
  // and tasks at 6. A blank line counts as 0 and so closes any group.
  const auto indent = [](const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == u' ') ++n;
    return n;
  };
  QStringList empty;
  int tasks = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype at = indent(lines[i]);
    // The groups of the action and the project, at 0 and 2, are not examined, only targets and
    // tasks.
    if (at < 4 || !lines[i].mid(at).startsWith(QLatin1String("+ "))) continue;
    if (at == 6) ++tasks;
    // A group has content only if the next line is indented further. For example, "    + Build"
    // followed by another line at 4 is empty and gets listed.
    if (i + 1 >= lines.size() || indent(lines[i + 1]) <= at) empty << lines[i].trimmed();
  }
  EXPECT_TRUE(empty.isEmpty()) << empty.join(u',').toStdString() << "\n" << r.out.toStdString();
  // Without this lower bound the check for empty groups would also pass on a log that shows no
  // groups at all.
  EXPECT_GE(tasks, 2) << r.out.toStdString();  // Csc with its warning, Message with its note
  EXPECT_TRUE(r.out.contains(QLatin1String("      + Csc\n"))) << r.out.toStdString();
}

TEST_F(OrvRunMSBuild, TheCatalogueListsTheManagedRows) {
  QProcess p;
  // The catalogue is printed without a project file. A row holds the action type, its category and
  // its title, separated by tabs.
  p.start(QStringLiteral(ORVRUN_PATH), {QStringLiteral("--list-actions")});
  p.waitForFinished(30000);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput())
                  .contains(QStringLiteral("action.msbuild.execute\tBuild Tools\tMSBuild Project\n")));
}

// An existing but empty folder is given as the logger folder, so the full path of the expected
// assembly must appear in the message.
TEST_F(OrvRunMSBuild, AMissingLoggerAssemblyIsNamedAndNothingRuns) {
  tree.Add(QStringLiteral("no-loggers/"));
  const RunResult r = Run(WriteProject(kWarns), tree.Path(QStringLiteral("no-loggers")));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains(QStringLiteral("MSBuild logger assembly does not exist : ") +
                             tree.Path(QStringLiteral("no-loggers/Orvanto.MSBuild.Logging.v4.0.dll"))))
      << r.out.toStdString();
  // A build creates obj for its intermediate files, so its absence shows that the build never
  // started.
  EXPECT_FALSE(QFileInfo::exists(tree.Path(QStringLiteral("My App/obj"))));
}

}  // namespace
