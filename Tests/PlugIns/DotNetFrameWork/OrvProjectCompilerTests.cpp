// The project compiler actions: Visual Studio 2002/2003 and C# Builder files
// read into the compiler's fields, C# built for real with mcs and resgen, the
// other compilers and tools played by fakes.
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvScripting.h"
#include "OrvCompilerTestSupport.h"
#include "OrvDotNetFake.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvProjectCompilers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using OrvTest::PrintTo;

// Gives one string per log entry as the tests below spell them: "I:", "W:" or "E:" before a
// message, and "#Compiler.Errors=0" for a metric.
QStringList Compact(const TOrvRecordingLog& log) { return OrvCompactCompilerLog(log); }

// Mono's tree under the fake's root (csc.exe is mcs, resgen.exe Mono's resgen),
// with registry folders of its own.
struct TProjectFixture {
  // Declared first because the two environment entries below take their paths from its tree, and
  // members are initialised in the order of declaration.
  TOrvDotNetFake fake;
  TOrvScopedEnv user{"XDG_CONFIG_HOME", fake.Tree().Path(QStringLiteral("user")).toUtf8()};
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", fake.Tree().Path(QStringLiteral("machine")).toUtf8()};
  // Comes after both variables, so the host is built with them in place and is destroyed before
  // they are.
  TOrvTestHost host;
  // Whether the Mono tree could be written. The tests that use this fixture assert it first, so a
  // failed set-up stops them there and not later with a less clear message.
  bool mono = false;

  TProjectFixture() { mono = OrvWriteMonoTree(fake.Tree().Path(QStringLiteral("dotnet"))); }
  QString Path(const QString& relative) { return fake.Tree().Path(relative); }
  void Add(const QString& relative, const QByteArray& text) { fake.Tree().Add(relative, text); }
  // A fake in the framework or SDK folder.
  void Fake(const char* leaf, const char* tool, const QStringList& output = {}, int exitCode = 0) {
    // Puts a fake under the v4.0 folder named by leaf. One with the name of a Mono tool takes its
    // place, so a test fakes just the tools whose calls it wants to see or control.
    fake.AddTool(QStringLiteral("v4.0"), QLatin1String(leaf), QLatin1String(tool), output, exitCode);
  }
  template <class A>
  std::unique_ptr<A> Create(const QString& project, const QString& config = QStringLiteral("Debug")) {
    auto action = host.Create<A>();
    action->setProperty("ProjectFile", Path(project));
    action->setProperty("ConfigName", config);
    return action;
  }
  // Reads the response file left beside the project as its lines, without the first three bytes.
  // After those, "/a\r\n/b\r\n" splits into /a, /b and an empty entry, and the empty one is
  // dropped; this relies on the file ending with CRLF. A file that can't be opened gives an empty
  // list, which is also the answer when the run wrote none.
  QStringList Response(const QString& folder) {
    QFile f(Path(folder + QStringLiteral("/orvresp.rsp")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }
  QStringList Log() { return Compact(host.Log()); }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// Runs a built program and returns its output with the error text after it, so an unhandled
// exception shows up in the caller's comparison. A program that doesn't start gives an empty
// string.
QString RunMono(const QString& exe) {
  QProcess p;
  // Mono writes the console in the locale's character set: without one (a bare machine) "?" for "ä".
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("mono"), {exe});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// A Visual Studio 2003 C# project as Windows writes it: backslashes, a bare
// ampersand, an escaped one, a hint path to the Windows folder.
const QByteArray kCsproj =
    "<VisualStudioProject>\r\n"
    "  <CSHARP ProjectType=\"Local\" ProductVersion=\"7.10.3077\" SchemaVersion=\"2.0\">\r\n"
    "    <Build>\r\n"
    "      <Settings ApplicationIcon=\"\" AssemblyName=\"Hello\" OutputType=\"Exe\" RootNamespace=\"Hello\" "
    "StartupObject=\"\">\r\n"
    "        <Config Name=\"Debug\" OutputPath=\"bin\\Debug\\\" DefineConstants=\"DEBUG;TRACE\" DebugSymbols=\"true\" "
    "WarningLevel=\"4\" Optimize=\"false\" />\r\n"
    "        <Config Name=\"Release\" OutputPath=\"bin\\Release\\\" Optimize=\"true\" WarningLevel=\"2\" />\r\n"
    "      </Settings>\r\n"
    "      <References>\r\n"
    "        <Reference Name=\"System\" AssemblyName=\"System\" "
    "HintPath=\"..\\..\\WINDOWS\\Microsoft.NET\\Framework\\v1.1.4322\\System.dll\" />\r\n"
    "        <Reference Name=\"System.XML\" AssemblyName=\"System.Xml\" "
    "HintPath=\"..\\..\\WINDOWS\\Microsoft.NET\\Framework\\v1.1.4322\\System.XML.dll\" />\r\n"
    "      </References>\r\n"
    "    </Build>\r\n"
    "    <Files>\r\n"
    "      <Include>\r\n"
    "        <File RelPath=\"Main.cs\" SubType=\"Code\" BuildAction=\"Compile\" />\r\n"
    "        <File RelPath=\"Tom & Jerry.cs\" BuildAction=\"Compile\" />\r\n"
    "        <File RelPath=\"R&amp;D.cs\" BuildAction=\"Compile\" />\r\n"
    "        <File RelPath=\"Forms\\Form1.cs\" BuildAction=\"Compile\" />\r\n"
    "        <File RelPath=\"Forms\\Form1.resx\" DependentUpon=\"Form1.cs\" BuildAction=\"EmbeddedResource\" />\r\n"
    "        <File RelPath=\"Strings.resx\" BuildAction=\"EmbeddedResource\" />\r\n"
    "        <File RelPath=\"logo.bin\" BuildAction=\"EmbeddedResource\" />\r\n"
    "        <File RelPath=\"readme.txt\" BuildAction=\"Content\" />\r\n"
    "      </Include>\r\n"
    "    </Files>\r\n"
    "  </CSHARP>\r\n"
    "</VisualStudioProject>\r\n";

// Builds a .resx with a single string entry. The headers name the format and the reader and writer
// classes that resgen expects to find. Name and value go in unescaped, so they mustn't contain <
// or &.
QByteArray Resx(const char* name, const char* value) {
  return QByteArray(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
             "  <resheader name=\"resmimetype\"><value>text/microsoft-resx</value></resheader>\n"
             "  <resheader name=\"version\"><value>2.0</value></resheader>\n"
             "  <resheader name=\"reader\"><value>System.Resources.ResXResourceReader, System.Windows.Forms, "
             "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</value></resheader>\n"
             "  <resheader name=\"writer\"><value>System.Resources.ResXResourceWriter, System.Windows.Forms, "
             "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</value></resheader>\n"
             "  <data name=\"") +
         name + "\" xml:space=\"preserve\"><value>" + value + "</value></data>\n</root>\n";
}

// Writes the sample project with the sources and resources it lists, apart from readme.txt, whose
// Content action keeps it out of the build. Tests that need a broken project call this first and
// then overwrite or remove one file.
void WriteCSharpProject(TProjectFixture& f, const QString& dir = QStringLiteral("My App")) {
  f.Add(dir + QStringLiteral("/Hello.csproj"), kCsproj);
  // The program proves the build from inside: it prints its resource names, one string from each
  // resgen output, and a line made of a System.Xml type name and the constants of the two files
  // with an ampersand.
  f.Add(dir + QStringLiteral("/Main.cs"),
        "using System; using System.Reflection; using System.Resources;\n"
        "class Program { static void Main() {\n"
        "  var a = Assembly.GetExecutingAssembly();\n"
        "  var names = a.GetManifestResourceNames(); Array.Sort(names);\n"
        "  Console.WriteLine(string.Join(\",\", names));\n"
        "  Console.WriteLine(new ResourceManager(\"Hello.Strings\", a).GetString(\"Greeting\"));\n"
        "  Console.WriteLine(new ResourceManager(\"Hello.Forms.Form1\", a).GetString(\"Title\"));\n"
        "  Console.WriteLine(new System.Xml.XmlDocument().GetType().Name + Tom.Name + RD.Name);\n"
        "} }\n");
  f.Add(dir + QStringLiteral("/Tom & Jerry.cs"), "class Tom { public const string Name = \"T\"; }\n");
  f.Add(dir + QStringLiteral("/R&D.cs"), "class RD { public const string Name = \"R\"; }\n");
  // The commented-out namespace must be passed over. Taking it would name the form's resource
  // after Ignored, while Main.cs asks for Hello.Forms.Form1.
  f.Add(dir + QStringLiteral("/Forms/Form1.cs"),
        "// namespace Ignored\nnamespace Hello.Forms\n{\n\tpublic class Form1 : System.Object\n\t{\n\t}\n}\n");
  f.Add(dir + QStringLiteral("/Forms/Form1.resx"), Resx("Title", "Form one"));
  f.Add(dir + QStringLiteral("/Strings.resx"), Resx("Greeting", "Hello from resgen"));
  f.Add(dir + QStringLiteral("/logo.bin"), "LOGO");
}

// The whole path with real tools: load the project, run resgen on both .resx files, write the
// response file, compile with mcs, then start the result.
TEST(OrvCSProjCompiler, BuildsAVisualStudio2003ProjectWithItsResources) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  WriteCSharpProject(f);
  // The lower-case name has to find the Config called Debug. OutputPath comes from the project, so
  // the program lands in bin/Debug while the intermediate files go to obj/debug.
  auto action = f.Create<TOrvCSProjCompilerAction>(QStringLiteral("My App/Hello.csproj"), QStringLiteral("debug"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString dir = f.Path(QStringLiteral("My App/"));
  const QStringList response = f.Response(QStringLiteral("My App"));
  // The order of the lines is part of the check. The hint paths lead to no file here, so the
  // references stay bare names with .dll added. logo.bin is embedded as it is under the root
  // namespace, giving Hello.logo.bin, and Optimize="false" leaves no line. The sources keep the
  // order of the project.
  EXPECT_EQ(response.join(u'\n').toStdString(),
            (QStringList{"/checked-", "/warn:4", "/target:exe", "/reference:\"System.dll\"",
                         "/reference:\"System.Xml.dll\"", "/debug:full", "/define:DEBUG;TRACE",
                         // The obj folder is named as the configuration was asked for.
                         "/resource:\"" + dir + "obj/debug/Hello.Forms.Form1.resources\"",
                         "/resource:\"" + dir + "obj/debug/Hello.Strings.resources\"",
                         "/resource:\"" + dir + "logo.bin\",\"Hello.logo.bin\"",
                         "/out:\"" + dir + "bin/Debug/Hello.exe\"",
                         "\"" + dir + "Main.cs\"", "\"" + dir + "Tom & Jerry.cs\"", "\"" + dir + "R&D.cs\"",
                         "\"" + dir + "Forms/Form1.cs\""})
                .join(u'\n')
                .toStdString());
  // Array.Sort compares by culture, where "logo" comes before "Strings"; an ordinal sort would put
  // the capital first. The last line is XmlDocument followed by T and R from the two ampersand
  // files.
  EXPECT_EQ(RunMono(dir + QStringLiteral("bin/Debug/Hello.exe")).toStdString(),
            "Hello.Forms.Form1.resources,Hello.logo.bin,Hello.Strings.resources\n"
            "Hello from resgen\nForm one\nXmlDocumentTR\n");
  const QStringList log = f.Log();
  EXPECT_TRUE(log.contains(QStringLiteral("I:Resolving References....")));
  EXPECT_TRUE(log.contains(QStringLiteral("I:Adding Reference : System.Xml.dll")));
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Errors=0")));
}

// One way for the project load to fail. The message is compared as a prefix, because the text
// after "Reason : " depends on the XML parser.
struct BadCase {
  const char* name;
  QByteArray project;    // replaces the sample project when not empty
  const char* removed;   // a file of the sample removed first
  const char* config;
  const char* message;   // "$D" the project folder
};

// Rows with an empty project text use the sample. The others fail at parsing, at the root element,
// at the Settings node, at the Config nodes or at the file list. The msbuild row differs from
// other_root in that its Project root earns a message pointing to another action.
const BadCase kBadCases[] = {
    {"not_well_formed", "<VisualStudioProject>\n<CSHARP SchemaVersion=\"2.0\">\n</VisualStudioProject>\n", "", "Debug",
     "E:Error Loading Project File : $DHello.csproj\r\nReason : "},
    {"msbuild_file",
     "<Project ToolsVersion=\"4.0\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"></Project>", "",
     "Debug",
     "E:Hello.csproj is a Visual Studio 2005 project file (MSBuild.) It needs to be compiled with the MSBuild action."},
    {"other_root", "<Other><CSHARP/></Other>", "", "Debug", "E:Invalid Visual Studio Project Version"},
    {"no_settings", "<VisualStudioProject><CSHARP SchemaVersion=\"1.0\"><Build/></CSHARP></VisualStudioProject>", "",
     "Debug", "E:Unable to find Settings node in project document"},
    {"no_configs",
     "<VisualStudioProject><CSHARP SchemaVersion=\"1.0\"><Build><Settings AssemblyName=\"a\"/></Build></CSHARP>"
     "</VisualStudioProject>",
     "", "Debug", "E:Unable to load Config Nodes in project document"},
    {"missing_configuration", "", "", "Nightly", "E:Configuration : Nightly - not found in project file"},
    {"no_files",
     "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build><Settings AssemblyName=\"a\"><Config Name=\"Debug\" "
     "OutputPath=\"bin\"/></Settings></Build><Files><Include/></Files></CSHARP></VisualStudioProject>",
     "", "Debug", "E:No Files to compile!"},
    {"missing_resource", "", "Strings.resx", "Debug", "E:Error - File : $DStrings.resx - does not exist!"},
    {"missing_form_code", "", "Forms/Form1.cs", "Debug", "E:File : $DForms/Form1.cs - does not exist"},
};

class OrvCSProjBadInput : public ::testing::TestWithParam<BadCase> {};

// Sets up a good project, spoils it as the row says and swaps in a fake compiler. The run must
// fail, the fake must have no recorded run, and one log line must start with the expected text.
TEST_P(OrvCSProjBadInput, FailsTheLoadWithItsMessageAndStartsNoCompiler) {
  const BadCase& c = GetParam();
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  WriteCSharpProject(f);
  if (!c.project.isEmpty()) f.Add(QStringLiteral("My App/Hello.csproj"), c.project);
  // An empty string means that nothing is removed; remove would otherwise be given the folder's
  // own path.
  if (*c.removed) QFile::remove(f.Path(QStringLiteral("My App/") + QLatin1String(c.removed)));
  // The fake takes the place of Mono's compiler so that Ran() can show whether a compiler was
  // started.
  f.Fake("Framework", "csc.exe");
  auto action = f.Create<TOrvCSProjCompilerAction>(QStringLiteral("My App/Hello.csproj"), QLatin1String(c.config));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran()) << "the compiler ran";
  const QString expected = QString::fromUtf8(c.message).replace(QStringLiteral("$D"), f.Path(QStringLiteral("My App/")));
  bool found = false;
  for (const QString& line : f.Log()) found = found || line.startsWith(expected);
  EXPECT_TRUE(found) << expected.toStdString() << "\n" << f.Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvCSProjBadInput, ::testing::ValuesIn(kBadCases));

// resgen is still Mono's here and the compiler is a fake: the real tool has to reject the unclosed
// XML, and its exit code 1 must reach the log together with the path of the resource.
TEST(OrvCSProjCompiler, AFailingResgenEndsTheLoad) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  WriteCSharpProject(f);
  // Replaces the good Strings.resx that WriteCSharpProject just wrote, so the order of the two
  // calls matters.
  f.Add(QStringLiteral("My App/Strings.resx"), "<root><data name=\"x\">broken");
  f.Fake("Framework", "csc.exe");
  auto action = f.Create<TOrvCSProjCompilerAction>(QStringLiteral("My App/Hello.csproj"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  const QStringList log = f.Log();
  EXPECT_TRUE(log.contains(QStringLiteral("E:ResGen returned : 1"))) << f.Dump();
  EXPECT_TRUE(log.contains(QStringLiteral("E:Error compiling resource : ") + f.Path(QStringLiteral("My App/Strings.resx"))));
}

// VB.NET: a Compact Framework project, imports, defines, the form namespace and a licence file.
const QByteArray kVbproj =
    "<VisualStudioProject>\n"
    " <EVisualBasic SchemaVersion=\"2.0\">\n"
    "  <Build>\n"
    "   <Settings AssemblyName=\"App\" OutputType=\"WinExe\" RootNamespace=\"My.App\" OptionCompare=\"Text\" "
    "OptionExplicit=\"On\" OptionStrict=\"Off\" AssemblyKeyContainerName=\"\" DelaySign=\"false\">\n"
    "    <Platform Name=\"Pocket PC\" />\n"
    "    <Config Name=\"Debug\" OutputPath=\"bin\\Debug\\\" DefineConstants=\"A=1,DEBUG=False\" DefineDebug=\"true\" "
    "DefineTrace=\"true\" DebugSymbols=\"false\" RemoveIntegerChecks=\"true\" />\n"
    "   </Settings>\n"
    "   <References>\n"
    "    <Reference Name=\"System.Data\" AssemblyName=\"System.Data\" />\n"
    "    <Reference Name=\"Desktop\" AssemblyName=\"Desktop\" Platform=\"Win32\" />\n"
    "    <Reference Name=\"Lib\" Project=\"{1}\" Package=\"{2}\" />\n"
    "   </References>\n"
    "   <Imports><Import Namespace=\"System\" /><Import Namespace=\"System.Data\" /></Imports>\n"
    "  </Build>\n"
    "  <Files><Include>\n"
    "   <File RelPath=\"Form1.vb\" BuildAction=\"Compile\" />\n"
    "   <File RelPath=\"Form1.resx\" DependentUpon=\"Form1.vb\" BuildAction=\"EmbeddedResource\" />\n"
    "   <File RelPath=\"licenses.licx\" BuildAction=\"EmbeddedResource\" />\n"
    "   <File RelPath=\"app.res\" BuildAction=\"EmbeddedResource\" />\n"
    "  </Include></Files>\n"
    " </EVisualBasic>\n"
    "</VisualStudioProject>\n";

// Covers the device project in one pass: resources and licences during the load, then a compiler
// that fails with one error and one warning. The run fails, yet the response file is there and can
// be compared in full.
TEST(OrvVBProjCompiler, HandsTheFakeCompilerTheProjectsResponseFile) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  f.Add(QStringLiteral("vb/App.vbdproj"), kVbproj);
  // The form's resource name joins the root namespace, the Namespace block and the class: My.App +
  // Forms + Form1. The class inside the comment must be passed over.
  f.Add(QStringLiteral("vb/Form1.vb"), "Namespace Forms\n' Public Class Ignored\nPublic Class Form1\nEnd Class\nEnd Namespace\n");
  f.Add(QStringLiteral("vb/Form1.resx"), Resx("T", "x"));
  // Three licence lines for two assemblies; the log check near the end expects Ctl.Lib.dll once.
  f.Add(QStringLiteral("vb/licenses.licx"), "Ctl.Grid, Ctl.Lib\r\nCtl.Chart, Ctl.Lib\r\nOther.X, Other\r\n");
  f.Add(QStringLiteral("vb/app.res"), "res");
  // Lets the project reference "Lib" be found in the output folder. The run still logs a warning
  // for it.
  f.Add(QStringLiteral("vb/bin/Debug/Lib.dll"), "dll");
  // An empty SDK folder is enough: System.Data is expected as cf/System.Data.dll although no such
  // file is written.
  f.Add(QStringLiteral("cf/"), "");
  // The fakes share one output file: the compiler's is written last.
  f.Fake("SDK", "lc.exe");
  f.Fake("Framework", "vbc.exe", {"Form1.vb(3) : error BC30451: Name 'x' is not declared.",
                                  "Form1.vb(4) : warning BC42024: unused"}, 1);
  auto action = f.Create<TOrvVBProjCompilerAction>(QStringLiteral("vb/App.vbdproj"), QStringLiteral("Debug|Pocket PC"));
  // Replaces the name given to Create, so the run looks for the plain Debug configuration.
  action->setProperty("ConfigName", "Debug");
  action->setProperty("SDKPath", f.Path(QStringLiteral("cf")));
  action->setProperty("CFResGen", f.Path(QStringLiteral("dotnet/v4.0/SDK/resgen.exe")));
  EXPECT_FALSE(f.host.Run(*action)) << f.Dump();
  const QString dir = f.Path(QStringLiteral("vb/"));
  const QStringList response = f.Response(QStringLiteral("vb"));
  const QString cf = f.Path(QStringLiteral("cf"));
  // DefineDebug turns the project's DEBUG=False into DEBUG=True, and DefineTrace adds TRACE=True.
  // OptionStrict="Off" and DebugSymbols="false" leave no line. The Desktop reference is absent
  // since its platform, Win32, isn't the project's Pocket PC. The .res file becomes /win32resource
  // instead of an embedded resource.
  EXPECT_EQ(response.join(u'\n').toStdString(),
            (QStringList{"/netcf", "/imports:System,System.Data", "/removeintchecks", "/optionexplicit",
                         "/optioncompare:text", "/sdkpath:" + cf, "/rootnamespace:My.App",
                         "/win32resource:\"" + dir + "app.res\"", "/target:winexe",
                         "/reference:\"" + cf + "/System.Data.dll\"", "/reference:\"" + dir + "bin/Debug/Lib.dll\"",
                         "/define:A=1,DEBUG=True,TRACE=True",
                         "/resource:\"" + dir + "obj/Debug/My.App.Forms.Form1.resources\"",
                         "/resource:\"" + dir + "obj/Debug/App.exe.licenses\"", "/out:" + dir + "bin/Debug/App.exe",
                         "\"" + dir + "Form1.vb\""})
                .join(u'\n')
                .toStdString());
  EXPECT_FALSE(response.join(u'\n').contains(QStringLiteral("Desktop")));
  // The compiler got /netcf before the response file, and its counts are the metrics.
  EXPECT_EQ(f.fake.Args(), (QStringList{"/netcf", u'@' + dir + QStringLiteral("orvresp.rsp")}));
  EXPECT_EQ(action->ErrorCount(), 1);
  EXPECT_EQ(action->WarningCount(), 1);
  const QStringList log = f.Log();
  EXPECT_TRUE(log.contains(QStringLiteral("W:Warning! - Attempting to resolve project reference : Lib")));
  EXPECT_EQ(log.filter(QStringLiteral("Adding Module : ")),
            (QStringList{"I:Adding Module : Ctl.Lib.dll", "I:Adding Module : Other.dll"}));
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Errors=1")));
  // lc's copy is gone after its run.
  EXPECT_FALSE(QFile::exists(dir + QStringLiteral("bin/Debug/lc.exe")));
}

// The same project for the desktop framework, with the given licence lines.
void WriteDesktopVbProject(TProjectFixture& f, const QByteArray& licx) {
  // replace changes the copy in both the opening and the closing tag, so the XML stays well formed
  // and kVbproj is untouched for the device test.
  f.Add(QStringLiteral("vb/App.vbproj"), QByteArray(kVbproj).replace("EVisualBasic", "VisualBasic"));
  f.Add(QStringLiteral("vb/Form1.vb"), "Public Class Form1\nEnd Class\n");
  f.Add(QStringLiteral("vb/Form1.resx"), Resx("T", "x"));
  f.Add(QStringLiteral("vb/licenses.licx"), licx);
  f.Add(QStringLiteral("vb/app.res"), "res");
  f.Add(QStringLiteral("vb/bin/Debug/Lib.dll"), "dll");
}

// A missing .lic file is worth a warning and no more: the run succeeds and the licences file is
// still embedded.
TEST(OrvVBProjCompiler, LicenceCompilerGetsOneModulePerAssembly) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  WriteDesktopVbProject(f, "Ctl.Grid, Ctl.Lib\r\nCtl.Chart, Ctl.Lib\r\n");
  f.Fake("Framework", "vbc.exe");
  f.Fake("SDK", "lc.exe", {}, 0);
  auto action = f.Create<TOrvVBProjCompilerAction>(QStringLiteral("vb/App.vbproj"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString dir = f.Path(QStringLiteral("vb/"));
  EXPECT_TRUE(f.Log().contains(QStringLiteral("W:Warning : Unable to locate Lic file : ") + dir +
                               QStringLiteral("bin/Debug/Ctl.Grid.lic")));
  EXPECT_TRUE(f.Response(QStringLiteral("vb")).contains("/resource:\"" + dir + "obj/Debug/App.exe.licenses\""));
  // The desktop project leaves System.Data as a bare name, where the device project above took it
  // from the SDK path.
  EXPECT_TRUE(f.Response(QStringLiteral("vb")).contains(QStringLiteral("/reference:\"System.Data.dll\"")));
}

// A licence file in the project makes lc.exe necessary: both a tool that returns 1 and a tool that
// isn't there end the load, each with its own message.
TEST(OrvVBProjCompiler, AFailingOrMissingLicenceCompilerEndsTheLoad) {
  for (const bool present : {true, false}) {
    // A new fixture for each pass, so that the lc.exe of the first pass can't be found in the
    // second.
    TProjectFixture f;
    ASSERT_TRUE(f.mono);
    WriteDesktopVbProject(f, "Ctl.Grid, Ctl.Lib\r\n");
    if (present) f.Fake("SDK", "lc.exe", {"lc : error LC0004 : bad"}, 1);
    auto action = f.Create<TOrvVBProjCompilerAction>(QStringLiteral("vb/App.vbproj"));
    EXPECT_FALSE(f.host.Run(*action));
    const QString licx = f.Path(QStringLiteral("vb/licenses.licx"));
    const QString message = present ? QStringLiteral("E:Error compiling licenses file : ") + licx
                                    : QStringLiteral("E:Error compiling licenses file : License Compiler not found at : ") +
                                          f.Path(QStringLiteral("dotnet/v4.0/SDK/lc.exe"));
    EXPECT_TRUE(f.Log().contains(message)) << message.toStdString() << "\n" << f.Dump();
    // No copy of lc.exe may stay in the output folder, and the absent response file shows that the
    // load ended before the compile step.
    EXPECT_FALSE(QFile::exists(f.Path(QStringLiteral("vb/bin/Debug/lc.exe"))));
    EXPECT_FALSE(QFile::exists(f.Path(QStringLiteral("vb/orvresp.rsp"))));
  }
}

// J#: the project's additional options as one line before the J# lines.
TEST(OrvJSProjCompiler, WritesTheAdditionalOptionsAsRead) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  // %NOT% has the form of an environment variable and must come through unexpanded.
  f.Add(QStringLiteral("js/App.vjsproj"),
        "<VisualStudioProject><VISUALJSHARP SchemaVersion=\"2.0\"><Build>"
        "<Settings AssemblyName=\"App\" OutputType=\"Library\" RootNamespace=\"app\">"
        "<Config Name=\"Release\" OutputPath=\"bin\\Release\\\" AdditionalOptions=\"/nowarn:1 %NOT%\" WarningLevel=\"3\" "
        "DebugSymbols=\"false\" Optimize=\"true\"/></Settings></Build>"
        "<Files><Include><File RelPath=\"A.jsl\" BuildAction=\"Compile\"/></Include></Files>"
        "</VISUALJSHARP></VisualStudioProject>");
  f.Add(QStringLiteral("js/A.jsl"), "public class A {}\n");
  f.Fake("Framework", "vjc.exe");
  auto action = f.Create<TOrvJSProjCompilerAction>(QStringLiteral("js/App.vjsproj"), QStringLiteral("Release"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString dir = f.Path(QStringLiteral("js/"));
  // The whole list is compared, so a stray line would show. "/nowarn:1 %NOT%" stays one line,
  // OutputType Library gives App.dll, and DebugSymbols="false" leaves nothing.
  EXPECT_EQ(f.Response(QStringLiteral("js")),
            (QStringList{"/nowarn:1 %NOT%", "/warn:3", "/target:library", "/optimize", "/out:" + dir + "bin/Release/App.dll",
                         "\"" + dir + "A.jsl\""}));
}

// COM references: tlbimp and aximp from the SDK folder, type libraries from the registry.
TEST(OrvCSProjCompiler, ComReferencesGoThroughTlbimpAndAximp) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  // Two kinds of wrapper: Shell goes to tlbimp, AxGrid to aximp. The version numbers are chosen
  // for the registry keys, which are in hexadecimal: version 1.10 is looked up as 1.a, and version
  // a.0 as it stands.
  f.Add(QStringLiteral("com/Com.csproj"),
        "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build>"
        "<Settings AssemblyName=\"Com\" OutputType=\"Library\" AssemblyOriginatorKeyFile=\"key.snk\">"
        "<Config Name=\"Debug\" OutputPath=\"bin\"/></Settings>"
        "<References><Reference Name=\"Shell\" Guid=\"{AA}\" VersionMajor=\"1\" VersionMinor=\"10\" Lcid=\"0\" "
        "WrapperTool=\"tlbimp\"/>"
        "<Reference Name=\"AxGrid\" Guid=\"{BB}\" VersionMajor=\"a\" VersionMinor=\"0\" Lcid=\"0\" WrapperTool=\"aximp\"/>"
        "</References></Build>"
        "<Files><Include><File RelPath=\"A.cs\" BuildAction=\"Compile\"/></Include></Files></CSHARP>"
        "</VisualStudioProject>");
  f.Add(QStringLiteral("com/A.cs"), "class A {}\n");
  f.Add(QStringLiteral("typelibs/shell.tlb"), "tlb");
  f.Add(QStringLiteral("typelibs/grid.ocx"), "ocx");
  // Created after the fixture, so it writes to the registry folders of this test.
  TOrvRegistryStore registry;
  ASSERT_EQ(registry.WriteValue(TOrvRegistryStore::HKCR, TOrvRegistryStore::vw32, QStringLiteral("TypeLib\\{AA}\\1.a\\0\\win32"),
                                QString(), TOrvRegValue::String(f.Path(QStringLiteral("typelibs/shell.tlb"))), true),
            TOrvRegistryStore::rsOk);
  // The stored path carries a "\1" after the file name. The file written above is plain grid.ocx,
  // while the log line at the end of the test keeps the suffix.
  ASSERT_EQ(registry.WriteValue(TOrvRegistryStore::HKCR, TOrvRegistryStore::vw32, QStringLiteral("TypeLib\\{BB}\\a.0\\0\\win32"),
                                QString(), TOrvRegValue::String(f.Path(QStringLiteral("typelibs/grid.ocx")) + QStringLiteral("\\1")), true),
            TOrvRegistryStore::rsOk);
  f.Fake("SDK", "tlbimp.exe");
  f.Fake("SDK", "aximp.exe");
  f.Fake("Framework", "csc.exe");
  auto action = f.Create<TOrvCSProjCompilerAction>(QStringLiteral("com/Com.csproj"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString bin = f.Path(QStringLiteral("com/bin/"));
  const QStringList response = f.Response(QStringLiteral("com"));
  // tlbimp gives one assembly, with "Interop." before the reference name. aximp gives two:
  // AxGrid.dll under the reference name and Grid.dll, the same name without Ax.
  EXPECT_TRUE(response.contains("/reference:\"" + bin + "Interop.Shell.dll\"")) << response.join(u'\n').toStdString();
  EXPECT_TRUE(response.contains("/reference:\"" + bin + "AxGrid.dll\""));
  EXPECT_TRUE(response.contains("/reference:\"" + bin + "Grid.dll\""));
  const QStringList log = f.Log();
  EXPECT_TRUE(log.contains(QStringLiteral("I:Generating Interop for TypeLib : ") + f.Path(QStringLiteral("typelibs/shell.tlb"))));
  EXPECT_TRUE(log.contains(QStringLiteral("I:Generating AxInterop for TypeLib : ") + f.Path(QStringLiteral("typelibs/grid.ocx")) + QStringLiteral("\\1")));
}

// tlbimp returns 1 for the first of two references. The second, Gone, has no registry entry at
// all.
TEST(OrvCSProjCompiler, AFailingTlbimpEndsTheLoad) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  f.Add(QStringLiteral("com/Com.csproj"),
        "<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build>"
        "<Settings AssemblyName=\"Com\" OutputType=\"Library\"><Config Name=\"Debug\" OutputPath=\"bin\"/></Settings>"
        "<References><Reference Name=\"Shell\" Guid=\"{AA}\" VersionMajor=\"1\" VersionMinor=\"0\" Lcid=\"0\" "
        "WrapperTool=\"tlbimp\"/><Reference Name=\"Gone\" Guid=\"{CC}\" VersionMajor=\"1\" VersionMinor=\"0\" Lcid=\"0\" "
        "WrapperTool=\"tlbimp\"/></References></Build>"
        "<Files><Include><File RelPath=\"A.cs\" BuildAction=\"Compile\"/></Include></Files></CSHARP>"
        "</VisualStudioProject>");
  f.Add(QStringLiteral("typelibs/shell.tlb"), "tlb");
  // Version 1.0 gives the key 1.0, and the empty value name stores the path as the key's default
  // value.
  TOrvRegistryStore().WriteValue(TOrvRegistryStore::HKCR, TOrvRegistryStore::vw32,
                                 QStringLiteral("TypeLib\\{AA}\\1.0\\0\\win32"), QString(),
                                 TOrvRegValue::String(f.Path(QStringLiteral("typelibs/shell.tlb"))), true);
  f.Fake("SDK", "tlbimp.exe", {"TlbImp : error TI0000 : bad"}, 1);
  auto action = f.Create<TOrvCSProjCompilerAction>(QStringLiteral("com/Com.csproj"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.Log().contains(QStringLiteral("E:Interop Assembly Generation Failed!"))) << f.Dump();
  const QString out = f.Path(QStringLiteral("com/bin/Interop.Shell.dll"));
  // The recorded arguments are still those for Shell, so tlbimp was not started again for Gone.
  // The import namespace is the reference name.
  EXPECT_EQ(f.fake.Args(), (QStringList{f.Path(QStringLiteral("typelibs/shell.tlb")), "/out:" + out, "/nologo", "/silent",
                                        "/namespace:Shell"}));
}

// C# Builder: option sets, the file list by container, the form resource through Parent.
TEST(OrvBorlandProjCompiler, BuildsABdsprojWithMcs) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  // Options live in sets by configuration name. TargetType Console and TargetName app give app.exe
  // in OutputDirectory; a file's ContainerId decides whether it is a source, a resource or a
  // reference.
  f.Add(QStringLiteral("bds/App.bdsproj"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BorlandProject>\n<CSharp.Personality>\n<Options>\n"
        "<OptionsSet Name=\"Debug\" DebugInformation=\"True\"><Options>\n"
        "<Options Name=\"Warning\">4</Options><Options Name=\"DefaultNamespace\">Bds</Options>"
        "<Options Name=\"Defines\">DEBUG</Options><Options Name=\"TargetType\">Console</Options>"
        "<Options Name=\"OutputDirectory\">bin\\Debug\\</Options><Options Name=\"TargetName\">app</Options>"
        "</Options></OptionsSet>\n"
        "<OptionsSet Name=\"Release\"><Options><Options Name=\"TargetType\">Assembly</Options></Options></OptionsSet>\n"
        "</Options>\n<FileList>\n"
        "<File FileName=\"Main.cs\" ContainerId=\"CSharpCompiler\"/>\n"
        "<File FileName=\"WinForm.cs\" ContainerId=\"CSharpCompiler\"/>\n"
        "<File FileName=\"WinForm.resx\" ContainerId=\"ResXCompiler\" Parent=\"WinForm.cs\"/>\n"
        "<File FileName=\"System.Xml\" ContainerId=\"DotNetAssemblyCompiler\"/>\n"
        "<File FileName=\"logo.png\" ContainerId=\"PNG\"/>\n"
        "</FileList>\n</CSharp.Personality>\n</BorlandProject>\n");
  f.Add(QStringLiteral("bds/Main.cs"),
        "using System; using System.Resources;\nclass Program { static void Main() {\n"
        "  var a = typeof(Program).Assembly;\n"
        "  Console.WriteLine(new ResourceManager(\"Bds.Forms.WinForm\", a).GetString(\"Caption\"));\n"
        "} }\n");
  // The Parent of WinForm.resx points here, and the namespace and class of this file give the name
  // Bds.Forms.WinForm that Main.cs asks for.
  f.Add(QStringLiteral("bds/WinForm.cs"), "namespace Bds.Forms {\n  public class WinForm {}\n}\n");
  f.Add(QStringLiteral("bds/WinForm.resx"), Resx("Caption", "from bdsproj"));
  f.Add(QStringLiteral("bds/logo.png"), "png");
  auto action = f.Create<TOrvBorlandCSBuilderProjCompilerAction>(QStringLiteral("bds/App.bdsproj"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString dir = f.Path(QStringLiteral("bds/"));
  EXPECT_EQ(RunMono(dir + QStringLiteral("bin/Debug/app.exe")), QStringLiteral("from bdsproj\n"));
  EXPECT_TRUE(f.Response(QStringLiteral("bds")).contains(QStringLiteral("/reference:\"System.Xml.dll\"")));
  QStringList list;
  EXPECT_TRUE(action->LoadConfigListFromProject(f.Path(QStringLiteral("bds/App.bdsproj")), list));
  EXPECT_EQ(list, (QStringList{"Debug", "Release"}));
  // The list still holds two names from the call above; a failed load has to empty it.
  EXPECT_FALSE(action->LoadConfigListFromProject(f.Path(QStringLiteral("bds/none.bdsproj")), list));
  EXPECT_TRUE(list.isEmpty());
}

// Checks the parts that need no compiler, so a plain temporary folder and host will do.
TEST(OrvProjectCompilers, ConfigListsValidationAndDescriptions) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("a.csproj"), kCsproj);
  tree.Add(QStringLiteral("bad.csproj"), "<x");
  TOrvTestHost host;
  auto cs = host.Create<TOrvCSProjCompilerAction>();
  // The old entry has to be gone after the load: the names replace the list and aren't appended.
  QStringList list{"stale"};
  EXPECT_TRUE(cs->LoadConfigListFromProject(tree.Path(QStringLiteral("a.csproj")), list));
  EXPECT_EQ(list, (QStringList{"Debug", "Release"}));
  EXPECT_FALSE(cs->LoadConfigListFromProject(tree.Path(QStringLiteral("bad.csproj")), list));
  EXPECT_EQ(host.Validate(*cs), (QStringList{"Project File: Project file has not been set",
                                             "Configuration: The configuration to use has not been set"}));
  cs->setProperty("ProjectFile", "p.csproj");
  EXPECT_EQ(cs->GetFormattedDescription(), QStringLiteral("Microsoft C# Project Compiler [ p.csproj ]"));
  // The C# action offers the script event for project references and the J# action doesn't, so
  // code that sets the script must not expect it on J#.
  EXPECT_NE(cs->GetScriptByName(QStringLiteral("OnResolveProjectReference")), nullptr);
  auto js = host.Create<TOrvJSProjCompilerAction>();
  EXPECT_EQ(js->GetScriptByName(QStringLiteral("OnResolveProjectReference")), nullptr);
}

}  // namespace

namespace {

// --- the reference rules, one project per row --------------------------------------------

struct RefCase {
  // Also the test's name through the generator below, so it may hold letters, digits and
  // underscores and must be unique.
  const char* name;
  const char* project;   // file name in "r/"
  const char* settings;  // extra Settings content
  const char* references;
  // Runs after the project file is written and before the action runs; it puts in place the files
  // and registry values that the row's rule looks for.
  std::function<void(TProjectFixture&)> prepare;
  // With an empty text no script is set; "$D" is replaced here as well.
  const char* script;    // OnResolveProjectReference text
  // When false, expect holds log lines and the compiler must not have run.
  bool ok;
  QStringList expect;    // "/reference:" lines or the error; "$D" the project folder
  QStringList arguments; // the compiler's arguments before the response file
};

// A reference for another platform is dropped and one without a platform stays: of A (x86), B and
// C, the last two remain. B.DLL gets no second extension. The script sees AssemblyName with its
// extension, since '$D../elsewhere/' + AssemblyName has to end in Core.dll. A device project takes
// System from the SDK path, leaves Other as a bare name and passes /noconfig and /nostdlib on the
// command line. The primary interop path is name/version__token/name.dll, with nothing between the
// underscores for a neutral culture.
const RefCase kRefCases[] = {
    {"private_copy_in_the_output_folder_wins_over_the_hint", "App.csproj", "",
     "<Reference Name=\"Lib\" AssemblyName=\"Lib\" Private=\"True\" HintPath=\"..\\other\\Lib.dll\"/>",
     [](auto& f) { f.Add(QStringLiteral("r/bin/Lib.dll"), "dll"); }, "", true,
     {"/reference:\"$Dbin/Lib.dll\""}, {}},
    {"existing_hint_with_backslashes", "App.csproj", "",
     "<Reference Name=\"Lib\" AssemblyName=\"Lib\" HintPath=\"..\\libs\\Lib.dll\"/>",
     [](auto& f) { f.Add(QStringLiteral("libs/Lib.dll"), "dll"); }, "", true, {"/reference:\"$D../libs/Lib.dll\""}, {}},
    {"platform_filter", "App.csproj", "<Platform Name=\"AnyCPU\"/>",
     "<Reference Name=\"A\" AssemblyName=\"A\" Platform=\"x86\"/><Reference Name=\"B\" AssemblyName=\"B.DLL\" "
     "Platform=\"AnyCPU\"/><Reference Name=\"C\" AssemblyName=\"C\"/>",
     [](auto&) {}, "", true, {"/reference:\"B.DLL\"", "/reference:\"C.dll\""}, {}},
    {"assembly_folder_key", "App.csproj", "",
     "<Reference Name=\"K\" AssemblyName=\"K\" AssemblyFolderKey=\"hklm\\vendor\"/>",
     [](auto& f) {
       f.Add(QStringLiteral("vendor/K.dll"), "dll");
       // AssemblyFolderKey "hklm\vendor" stands for the vendor key under AssemblyFolders in HKLM,
       // whose default value names the folder.
       TOrvRegistryStore().WriteValue(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw32,
                                      QStringLiteral("SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders\\vendor"),
                                      QString(), TOrvRegValue::String(f.Path(QStringLiteral("vendor"))), true);
     },
     "", true, {"/reference:\"$D../vendor/K.dll\""}, {}},
    {"compact_framework_system_assemblies_from_the_sdk_path", "App.csdproj", "",
     "<Reference Name=\"System\" AssemblyName=\"System\"/><Reference Name=\"Other\" AssemblyName=\"Other\"/>",
     [](auto&) {}, "", true, {"/reference:\"$D../cf/System.dll\"", "/reference:\"Other.dll\""},
     {"/noconfig", "/nostdlib"}},
    {"project_reference_through_the_script", "App.csproj", "",
     "<Reference Name=\"Core\" Project=\"{1}\" Package=\"{2}\"/>",
     [](auto& f) { f.Add(QStringLiteral("elsewhere/Core.dll"), "dll"); },
     "ResolvedAssemblyFilePath = '$D../elsewhere/' + AssemblyName;", true, {"/reference:\"$D../elsewhere/Core.dll\""}, {}},
    {"unresolved_project_reference_fails", "App.csproj", "", "<Reference Name=\"Core\" Project=\"{1}\"/>",
     [](auto&) {}, "", false, {"E:Unable to resolve project reference: Core"}, {}},
    {"primary_interop_from_the_gac", "App.csproj", "",
     "<Reference Name=\"Office\" Guid=\"{P}\" VersionMajor=\"a\" VersionMinor=\"1\" Lcid=\"0\" WrapperTool=\"Primary\"/>",
     [](auto& f) {
       TOrvRegistryStore registry;
       registry.WriteValue(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw32, QStringLiteral("Software\\Microsoft\\Fusion"),
                           QStringLiteral("CacheLocation"), TOrvRegValue::String(f.Path(QStringLiteral("gac/"))), true);
       // VersionMajor "a" has to reach a key named 10.1, so the hexadecimal digit is turned into
       // decimal for this lookup. The COM test above has the opposite: 1.10 under the key 1.a.
       registry.WriteValue(TOrvRegistryStore::HKCR, TOrvRegistryStore::vw32, QStringLiteral("TypeLib\\{P}\\10.1"),
                           QStringLiteral("PrimaryInteropAssemblyName"),
                           TOrvRegValue::String(QStringLiteral("Office.Interop, Version=1.2.0.0, Culture=neutral, "
                                                               "PublicKeyToken=abc")),
                           true);
     },
     "", true, {"/reference:\"$D../gac/Office.Interop/1.2.0.0__abc/Office.Interop.dll\""}, {}},
};

class OrvProjectReferences : public ::testing::TestWithParam<RefCase> {};

// Writes a project around the row's settings and references, runs it with a fake compiler and
// compares the /reference: lines in order. The references are read from the response file and the
// remaining arguments from the fake's record.
TEST_P(OrvProjectReferences, FollowTheRulesInOrder) {
  const RefCase& c = GetParam();
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  const QString dir = f.Path(QStringLiteral("r/"));
  // Device projects (.csdproj) carry another element name; the row's file name alone picks it.
  const QByteArray type = QByteArray(c.project).endsWith("csdproj") ? "ECSHARP" : "CSHARP";
  f.Add(QStringLiteral("r/") + QLatin1String(c.project),
        "<VisualStudioProject><" + type + " SchemaVersion=\"2.0\"><Build><Settings AssemblyName=\"App\" OutputType=\"Exe\">" +
            c.settings + "<Config Name=\"Debug\" OutputPath=\"bin\"/></Settings><References>" + c.references +
            "</References></Build><Files><Include><File RelPath=\"A.cs\" BuildAction=\"Compile\"/></Include></Files></" +
            type + "></VisualStudioProject>");
  f.Add(QStringLiteral("cf/"), "");
  c.prepare(f);
  f.Fake("Framework", "csc.exe");
  auto action = f.Create<TOrvCSProjCompilerAction>(QStringLiteral("r/") + QLatin1String(c.project));
  action->setProperty("SDKPath", f.Path(QStringLiteral("cf")));
  if (*c.script) action->Scripts().SetScriptText(QStringLiteral("OnResolveProjectReference"),
                                                 QString::fromUtf8(c.script).replace(QStringLiteral("$D"), dir));
  ASSERT_EQ(f.host.Run(*action), c.ok) << f.Dump();
  QStringList expect;
  for (QString e : c.expect) expect << e.replace(QStringLiteral("$D"), dir);
  // A failing row is settled by its log lines; the response file isn't looked at.
  if (!c.ok) {
    for (const QString& e : expect) EXPECT_TRUE(f.Log().contains(e)) << e.toStdString() << "\n" << f.Dump();
    EXPECT_FALSE(f.fake.Ran());
    return;
  }
  QStringList references;
  // "/reference:" and the opening quote are 12 characters, so mid(12) and chopped(1) leave the
  // bare path. cleanPath then turns /x/r/../libs/Lib.dll into /x/libs/Lib.dll.
  for (const QString& line : f.Response(QStringLiteral("r")))
    if (line.startsWith(QLatin1String("/reference:"))) references << QDir::cleanPath(line.mid(12).chopped(1)).prepend(QStringLiteral("/reference:\"")) + u'"';
  // The expected lines get the same treatment, so a ".." in either list makes no difference.
  QStringList cleaned;
  for (const QString& e : expect) cleaned << QStringLiteral("/reference:\"") + QDir::cleanPath(e.mid(12).chopped(1)) + u'"';
  EXPECT_EQ(references.join(u'\n').toStdString(), cleaned.join(u'\n').toStdString());
  // The extra arguments come before the response file, and nothing may follow it.
  EXPECT_EQ(f.fake.Args(), QStringList(c.arguments) << u'@' + dir + QStringLiteral("orvresp.rsp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvProjectReferences, ::testing::ValuesIn(kRefCases),
                         [](const auto& info) { return std::string(info.param.name); });

// App.config belongs to the assembly: an Exe gets it as App.exe.config, a Library under its own
// name. log.config is copied unchanged in both cases.
TEST(OrvCSProjCompiler, CopiesConfigFilesByTheAssemblysKind) {
  TProjectFixture f;
  ASSERT_TRUE(f.mono);
  // The two kinds get folders of their own, so the output of one can't satisfy the checks of the
  // other.
  for (const char* kind : {"Exe", "Library"}) {
    const QString dir = f.Path(QLatin1String(kind) + u'/');
    f.Add(QLatin1String(kind) + QStringLiteral("/App.csproj"),
          QByteArray("<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build><Settings AssemblyName=\"App\" "
                     "OutputType=\"") + kind + "\"><Config Name=\"Debug\" OutputPath=\"out\"/></Settings></Build>"
                     "<Files><Include><File RelPath=\"A.cs\" BuildAction=\"Compile\"/></Include></Files></CSHARP>"
                     "</VisualStudioProject>");
    f.Add(QLatin1String(kind) + QStringLiteral("/App.config"), "app");
    f.Add(QLatin1String(kind) + QStringLiteral("/log.config"), "log");
    f.Fake("Framework", "csc.exe");
    auto action = f.Create<TOrvCSProjCompilerAction>(QLatin1String(kind) + QStringLiteral("/App.csproj"));
    action->setProperty("CopyConfigFiles", true);
    ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
    const bool exe = QLatin1String(kind) == QLatin1String("Exe");
    // Comparing with exe checks both directions: the right name is there and the other one isn't.
    EXPECT_EQ(QFile::exists(dir + QStringLiteral("out/App.exe.config")), exe) << kind;
    EXPECT_EQ(QFile::exists(dir + QStringLiteral("out/App.config")), !exe) << kind;
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("out/log.config"))) << kind;
  }
}

}  // namespace
