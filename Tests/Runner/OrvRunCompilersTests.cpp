// The compiler actions in a real orvrun: C# from stored settings and a Visual
// Studio 2003 project through Mono's mcs and resgen; the programs then run under mono.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace {

// Real C# compilers are driven through orvrun, and most tests then run the resulting program to
// prove the settings had their effect. Before each test a script builds a .NET folder from Mono
// inside the temporary tree. The test adds its sources there, writes a project with a single
// action and starts orvrun with an environment that points into the same tree. Exit code and log
// are checked first, because the program can be run only if the build produced it.
class OrvRunCompilers : public ::testing::Test {
protected:
  // gtest skips the test body when a fatal check fails here, so a machine without Mono gets this
  // one message instead of a row of compile failures. The folder is built again for each test,
  // since each has its own tree.
  void SetUp() override {
    QProcess script;
    // The macro is a string literal joined to the rest at compile time, so the script is found
    // whatever folder the tests are started from.
    script.start(QStringLiteral("bash"), {QStringLiteral(ORV_SOURCE_DIR "/scripts/dotnet-mono-tree.sh"),
                                          tree.Path(QStringLiteral("dotnet"))});
    script.waitForFinished(60000);
    ASSERT_EQ(script.exitCode(), 0) << "Mono is needed (bash scripts/setup.sh installs it): "
                                    << script.readAllStandardError().toStdString();
  }
  // Property values are escaped, so a path with '&' or '<' stays valid XML; the type and the
  // property names go in as they are. The project holds this one action, so the exit code of a run
  // speaks for it alone.
  QString WriteProject(const QByteArray& type, const QList<std::pair<QByteArray, QString>>& settings) {
    QByteArray action = "<action type=\"" + type + "\">";
    for (const auto& [name, value] : settings)
      action += "<property name=\"" + name + "\">" + value.toHtmlEscaped().toUtf8() + "</property>";
    tree.Add(QStringLiteral("p.orvproj"), "<project><actions>" + action + "</action></actions></project>\n");
    return tree.Path(QStringLiteral("p.orvproj"));
  }
  // Without a root the runner finds Mono on its own (data and cache folders of the test's).
  std::pair<int, QString> Run(const QString& project, bool withRoot = true) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With configuration, data and cache moved into the tree, settings stored by the user cannot
    // change the result, and what the run stores there does not reach the home folder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), tree.Path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), tree.Path(QStringLiteral("cache")));
    // Leaving the variable out is not enough when no root is wanted: the child inherits the
    // environment of the tests, which may already define it, so it is removed.
    if (withRoot)
      env.insert(QStringLiteral("ORV_DOTNET_ROOT"), tree.Path(QStringLiteral("dotnet")));
    else
      env.remove(QStringLiteral("ORV_DOTNET_ROOT"));
    // Removed in both cases, so a value set on the machine cannot decide which .NET folder is
    // used.
    env.remove(QStringLiteral("ORV_DOTNET_DEFAULT"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {project});
    // Two minutes instead of the one minute used for the helpers, because a real compiler runs
    // inside orvrun.
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  // The exit code is not looked at: a program that is missing or crashes before it prints gives an
  // empty string, and the caller's comparison fails on that.
  static QString Mono(const QString& exe) {
    QProcess p;
    p.start(QStringLiteral("mono"), {exe});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  TOrvTempTree tree;
};

TEST_F(OrvRunCompilers, CSharpFromStoredSettings) {
  // The variable x is declared but not used, which earns exactly one compiler warning for the
  // metric below.
  tree.Add(QStringLiteral("src/hello.cs"),
           "class Hello { static void Main() { int x; System.Console.WriteLine(\"hello\"); } }\n");
  // The file names are relative and are resolved against ProjectDir, so the program is expected at
  // src/hello.exe.
  const auto [code, out] = Run(WriteProject("action.donet.csharp", {{"ProjectDir", tree.Path(QStringLiteral("src"))},
                                                                    {"Files", QStringLiteral("hello.cs")},
                                                                    {"Target", QStringLiteral("Exe")},
                                                                    {"OutputFile", QStringLiteral("hello.exe")}}));
  // Also shows that a warning alone does not fail the build: the code is 0 with one warning
  // counted.
  ASSERT_EQ(code, 0) << out.toStdString();
  for (const char* expected : {"Using compiler response file : ", "Project Compiled OK.", "metric: Compiler.Warnings = 1",
                               "metric: Compiler.Errors = 0"})
    EXPECT_TRUE(out.contains(QLatin1String(expected))) << expected << "\n" << out.toStdString();
  EXPECT_EQ(Mono(tree.Path(QStringLiteral("src/hello.exe"))), QStringLiteral("hello\n"));
}

TEST_F(OrvRunCompilers, CSharpWithNoSettingFindsMonoOnItsOwn) {
  tree.Add(QStringLiteral("src/hello.cs"), "class Hello { static void Main() { System.Console.WriteLine(\"hi\"); } }\n");
  const QString project = WriteProject("action.donet.csharp", {{"ProjectDir", tree.Path(QStringLiteral("src"))},
                                                               {"Files", QStringLiteral("hello.cs")},
                                                               {"Target", QStringLiteral("Exe")},
                                                               {"OutputFile", QStringLiteral("hello.exe")}});
  // The false leaves ORV_DOTNET_ROOT unset, so the folder built in SetUp is not announced to the
  // runner.
  const auto [code, out] = Run(project, false);
  ASSERT_EQ(code, 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("Project Compiled OK."))) << out.toStdString();
  EXPECT_EQ(Mono(tree.Path(QStringLiteral("src/hello.exe"))), QStringLiteral("hi\n"));
}

// mcs names a missing reference without a position ("error CS0006: Metadata file ..."): still an error.
TEST_F(OrvRunCompilers, AMissingReferenceCountsAsAnError) {
  // The source compiles by itself, so the missing reference is the only thing that can produce an
  // error.
  tree.Add(QStringLiteral("src/hello.cs"), "class Hello { static void Main() { } }\n");
  const auto [code, out] = Run(WriteProject("action.donet.csharp", {{"ProjectDir", tree.Path(QStringLiteral("src"))},
                                                                    {"Files", QStringLiteral("hello.cs")},
                                                                    {"Target", QStringLiteral("Exe")},
                                                                    {"References", QStringLiteral("nunit.framework.dll")},
                                                                    {"OutputFile", QStringLiteral("hello.exe")}}));
  EXPECT_NE(code, 0) << out.toStdString();
  // The compiler's own line must appear in the log, and the metric after it must be 1. A parser
  // that accepted only lines with a file and a position would show the message and still count 0.
  EXPECT_TRUE(out.contains(QLatin1String("error CS0006"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("metric: Compiler.Errors = 1"))) << out.toStdString();
}

TEST_F(OrvRunCompilers, VisualStudio2003ProjectWithAResource) {
  // The output path is written with backslashes, as Visual Studio does; the build has to turn
  // "bin\Release\" into the folder bin/Release.
  tree.Add(QStringLiteral("vs/App.csproj"),
           "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build>"
           "<Settings AssemblyName=\"App\" OutputType=\"Exe\" RootNamespace=\"App\">"
           "<Config Name=\"Release\" OutputPath=\"bin\\Release\\\" Optimize=\"true\"/></Settings>"
           "<References><Reference Name=\"System\" AssemblyName=\"System\"/></References></Build>"
           "<Files><Include><File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>"
           "<File RelPath=\"Text.resx\" BuildAction=\"EmbeddedResource\"/></Include></Files>"
           "</CSHARP></VisualStudioProject>");
  // The resource is asked for as "App.Text": the root namespace App followed by the file name Text
  // without .resx. Embedded under another name, it would still compile, and the lookup would fail
  // when the program runs.
  tree.Add(QStringLiteral("vs/Main.cs"),
           "class P { static void Main() { System.Console.WriteLine(new System.Resources.ResourceManager(\"App.Text\", "
           "typeof(P).Assembly).GetString(\"Hi\")); } }\n");
  // The resheader entries give the format and the reader and writer classes that a resx reader
  // expects before it takes the data.
  tree.Add(QStringLiteral("vs/Text.resx"),
           "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>"
           "<resheader name=\"resmimetype\"><value>text/microsoft-resx</value></resheader>"
           "<resheader name=\"reader\"><value>System.Resources.ResXResourceReader, System.Windows.Forms</value>"
           "</resheader><resheader name=\"writer\"><value>System.Resources.ResXResourceWriter, "
           "System.Windows.Forms</value></resheader>"
           "<data name=\"Hi\" xml:space=\"preserve\"><value>from a resx</value></data></root>");
  const auto [code, out] = Run(WriteProject(
      "action.dotnet.csproj", {{"ProjectFile", tree.Path(QStringLiteral("vs/App.csproj"))}, {"ConfigName", "Release"}}));
  ASSERT_EQ(code, 0) << out.toStdString();
  // The project names the reference as plain "System"; the extension is added on the way to the
  // compiler.
  EXPECT_TRUE(out.contains(QStringLiteral("Adding Reference : System.dll"))) << out.toStdString();
  // This text exists only in the resx, so seeing it proves that the resource was converted,
  // embedded and named as the program expects.
  EXPECT_EQ(Mono(tree.Path(QStringLiteral("vs/bin/Release/App.exe"))), QStringLiteral("from a resx\n"));
}

TEST_F(OrvRunCompilers, CSharpBuilderProject) {
  // The project states no name for the program, so App.exe is expected from the name of the
  // project file, in the folder that "bin\" stands for.
  tree.Add(QStringLiteral("bds/App.bdsproj"),
           "<?xml version=\"1.0\" encoding=\"utf-8\"?><BorlandProject><CSharp.Personality><Options>"
           "<OptionsSet Name=\"Debug\"><Options><Options Name=\"TargetType\">Console</Options>"
           "<Options Name=\"OutputDirectory\">bin\\</Options><Options Name=\"Defines\">BDS</Options></Options>"
           "</OptionsSet></Options><FileList><File FileName=\"Main.cs\" ContainerId=\"CSharpCompiler\"/>"
           "</FileList></CSharp.Personality></BorlandProject>");
  // Without the BDS define this still compiles but prints nothing, so the output shows that the
  // Defines option reached the compiler.
  tree.Add(QStringLiteral("bds/Main.cs"),
           "class P { static void Main() {\n#if BDS\n System.Console.WriteLine(\"bds\");\n#endif\n} }\n");
  // The configuration is stored as "Debug" and asked for as "debug", so the name has to be matched
  // without regard to case.
  const auto [code, out] = Run(WriteProject("action.borland.csharp.project",
                                            {{"ProjectFile", tree.Path(QStringLiteral("bds/App.bdsproj"))},
                                             {"ConfigName", "debug"}}));
  ASSERT_EQ(code, 0) << out.toStdString();
  EXPECT_EQ(Mono(tree.Path(QStringLiteral("bds/bin/App.exe"))), QStringLiteral("bds\n"));
}

}  // namespace
