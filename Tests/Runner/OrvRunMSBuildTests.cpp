// The MSBuild action in a real orvrun, building real C# projects with xbuild
// through the Mono framework tree that scripts/dotnet-mono-tree.sh writes.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace {

struct RunResult {
  int exitCode = -1;
  QString out;
};

QByteArray Csproj() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Project ToolsVersion=\"4.0\" DefaultTargets=\"Build\" "
         "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
         "  <PropertyGroup><OutputType>Exe</OutputType><AssemblyName>hello</AssemblyName>"
         "<OutputPath>bin\\</OutputPath><TargetFrameworkVersion>v4.5</TargetFrameworkVersion></PropertyGroup>\n"
         "  <ItemGroup><Reference Include=\"System\" /></ItemGroup>\n"
         "  <ItemGroup><Compile Include=\"Program.cs\" /></ItemGroup>\n"
         "  <Import Project=\"$(MSBuildToolsPath)\\Microsoft.CSharp.targets\" />\n"
         "</Project>\n";
}

// A C# project in its own folder, a Mono framework tree and a project file running MSBuild on it.
class OrvRunMSBuild : public ::testing::Test {
protected:
  void SetUp() override {
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(ORV_SOURCE_DIR "/scripts/dotnet-mono-tree.sh"),
                                          tree.Path(QStringLiteral("dotnet"))});
    script.waitForFinished(60000);
    ASSERT_EQ(script.exitCode(), 0) << "Mono is needed (bash scripts/setup.sh installs it): "
                                    << script.readAllStandardError().toStdString();
  }
  QString WriteProject(const QByteArray& program, const QByteArray& settings = {}) {
    tree.Add(QStringLiteral("My App/hello.csproj"), Csproj());
    tree.Add(QStringLiteral("My App/Program.cs"), program);
    tree.Add(QStringLiteral("p.orvproj"),
             "<project><actions><action type=\"action.msbuild.execute\"><property name=\"BuildFile\">" +
                 tree.Path(QStringLiteral("My App/hello.csproj")).toUtf8() +
                 "</property><property name=\"MSBuildVersion\">v4</property>" + settings +
                 "</action></actions></project>\n");
    return tree.Path(QStringLiteral("p.orvproj"));
  }
  RunResult Run(const QString& project, const QString& loggers = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_DOTNET_ROOT"), tree.Path(QStringLiteral("dotnet")));
    env.remove(QStringLiteral("ORV_DOTNET_DEFAULT"));
    if (loggers.isEmpty())
      env.remove(QStringLiteral("ORV_MSBUILD_LOGGERS"));
    else
      env.insert(QStringLiteral("ORV_MSBUILD_LOGGERS"), loggers);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {project});
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  TOrvTempTree tree;
};

const QByteArray kWarns = "class Program { static void Main() { int unused; System.Console.WriteLine(\"hi\"); } }\n";
const QByteArray kFails = "class Program { static void Main() { undefinedName = 1; } }\n";

TEST_F(OrvRunMSBuild, StructuredBuildShowsGroupsWarningsAndMetrics) {
  const RunResult r = Run(WriteProject(kWarns));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(QFileInfo::exists(tree.Path(QStringLiteral("My App/bin/hello.exe"))));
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
  EXPECT_FALSE(r.out.contains(QLatin1String("Program failed with exit code"))) << r.out.toStdString();
}

TEST_F(OrvRunMSBuild, PlainBuildCountsMSBuildsSummary) {
  const RunResult r = Run(WriteProject(kWarns, "<property name=\"StructuredLogging\">False</property>"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("1 Warning(s)"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("metric: Compiler.Warnings = 1"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("metric: Compiler.Errors = 0"))) << r.out.toStdString();
}

TEST_F(OrvRunMSBuild, TheCatalogueListsTheManagedRows) {
  QProcess p;
  p.start(QStringLiteral(ORVRUN_PATH), {QStringLiteral("--list-actions")});
  p.waitForFinished(30000);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput())
                  .contains(QStringLiteral("action.msbuild.execute\tBuild Tools\tMSBuild Project\n")));
}

TEST_F(OrvRunMSBuild, AMissingLoggerAssemblyIsNamedAndNothingRuns) {
  tree.Add(QStringLiteral("no-loggers/"));
  const RunResult r = Run(WriteProject(kWarns), tree.Path(QStringLiteral("no-loggers")));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains(QStringLiteral("MSBuild logger assembly does not exist : ") +
                             tree.Path(QStringLiteral("no-loggers/Orvanto.MSBuild.Logging.v4.0.dll"))))
      << r.out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(tree.Path(QStringLiteral("My App/obj"))));
}

}  // namespace
