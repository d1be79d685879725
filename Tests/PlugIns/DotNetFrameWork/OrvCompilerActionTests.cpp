// The direct compiler actions: response files as the compilers read them,
// counters and metrics, and a real build with Mono's mcs behind csc.exe.
#include "Core/Host/OrvHost.h"
#include "OrvCompilerTestSupport.h"
#include "OrvDotNetFake.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetCompilers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QVariant>

// The package's entry point, declared here with C linkage so that the registration test can hand
// it to a host.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

QStringList Compact(const TOrvRecordingLog& log) { return OrvCompactCompilerLog(log); }

// Selects the action class that the fixture's Create builds.
enum Lang { CS, VB, JS };

// A framework tree whose compilers are fakes that echo their argument; the
// project directory is "src/My Proj" (a blank in it on purpose).
struct TCompilerFixture {
  TOrvDotNetFake fake;
  TOrvTestHost host;
  QString dir;

  // The output lines and the exit code go to all three fake compilers alike, so a test can switch
  // the language without changing what the compiler prints. The defaults stand for a silent,
  // successful build.
  explicit TCompilerFixture(const QStringList& output = {}, int exitCode = 0) {
    fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
    for (const char* tool : {"csc.exe", "vbc.exe", "vjc.exe"})
      fake.AddTool(QStringLiteral("v4.0"), QStringLiteral("Framework"), QLatin1String(tool), output, exitCode);
    fake.Tree().Add(QStringLiteral("src/My Proj/"));
    dir = fake.Tree().Path(QStringLiteral("src/My Proj/"));
  }
  // The keys of settings are property names. Qt's setProperty turns an unknown name into a dynamic
  // property without an error, so a misspelt key shows up only as a line missing from the response
  // file. ProjectDir is set first, which lets a case replace it.
  std::unique_ptr<TOrvCompilerLanguageAction> Create(Lang lang, const QVariantMap& settings) {
    std::unique_ptr<TOrvCompilerLanguageAction> action;
    if (lang == CS) action = host.Create<TOrvCSharpCompilerAction>();
    else if (lang == VB) action = host.Create<TOrvVBDotNetCompilerAction>();
    else action = host.Create<TOrvJSharpCompilerAction>();
    action->setProperty("ProjectDir", dir);
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  // A file that cannot be opened gives an empty array, the same as an empty file; tests that care
  // about the difference ask QFile::exists.
  QByteArray Raw(const char* name = "orvresp.rsp") const {
    QFile f(dir + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The lines of a response file; "$D" in an expectation is the project directory.
  QStringList Lines(const char* name = "orvresp.rsp") const {
    QByteArray raw = Raw(name);
    // Drops the three-byte UTF-8 mark so that the first line compares cleanly. A test of the mark
    // itself has to use Raw.
    if (raw.startsWith("\xEF\xBB\xBF")) raw = raw.mid(3);
    QStringList lines = QString::fromUtf8(raw).split(QStringLiteral("\r\n"));
    // The line break after the last line leaves one empty item behind. Only that one is removed,
    // so a blank line written at the end would still fail the comparison.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // The tables are filled before any fixture has a temporary folder, so they hold $D and the real
  // path is put in here, on a copy of each line.
  QStringList Expect(const QStringList& lines) const {
    QStringList out;
    for (QString l : lines) out << l.replace(QStringLiteral("$D"), dir);
    return out;
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// Both settings and expect may use $D; the test replaces it in the string settings and Expect in
// the lines.
struct ResponseCase {
  const char* name;
  Lang lang;
  QVariantMap settings;
  QStringList expect;
};

const ResponseCase kResponseCases[] = {
    {"csharp_defaults", CS, {{"Files", "a.cs"}}, {"/checked-", "/warn:4", "/target:library", "/debug:full", "\"a.cs\""}},
    {"csharp_every_shared_line_in_order",
     CS,
     {{"Files", "a.cs;sub dir\\b.cs"},
      {"Target", QVariant::fromValue(TOrvDotNetEnums::Module)},
      {"Optimize", true},
      {"Modules", "C:\\My Mods\\a.netmodule"},
      {"References", "a.dll; b.dll,c.dll"},
      {"NoLogo", true},
      {"Debug", QVariant::fromValue(TOrvDotNetEnums::DebugPDBOnly)},
      {"SupressWarnings", "0168"},
      {"WarnAsError", true},
      {"Defines", "DEBUG;TRACE"},
      {"LinkResources", "l.bin"},
      {"Resources", "$Dimg\\logo.resx,x.resources=My.X,,"},
      {"BaseAddress", "0x400000"},
      {"CodePage", "65001"},
      {"MainClass", "App.Main"},
      {"OutputFile", "out dir\\a.dll"},
      {"RecurseDir", "src"},
      {"RecurseFiles", "*.cs"},
      {"OutputInUTF8", true}},
     {"/checked-", "/warn:4", "/target:module", "/optimize", "/addmodule:\"C:\\My Mods\\a.netmodule\"",
      "/reference:\"a.dll\"", "/reference:\"b.dll\"", "/reference:\"c.dll\"", "/nologo", "/debug:pdbonly",
      "/nowarn:0168", "/warnaserror+", "/define:DEBUG;TRACE", "/linkresource:\"l.bin\"",
      "/resource:\"$Dimg\\logo.resx\"", "/resource:\"x.resources,My.X\"", "/baseaddress:0x400000",
      "/codepage:65001", "/main:App.Main", "/out:\"out dir\\a.dll\"", "/recurse:src\\*.cs", "/utf8output",
      "\"a.cs\"", "\"sub dir\\b.cs\""}},
    {"csharp_language_lines",
     CS,
     {{"Files", "a.cs"},
      {"FileAlign", QVariant::fromValue(TOrvCompilerEnums::fa2048)},
      {"DocFile", "doc out.xml"},
      {"Checked", true},
      {"FullPaths", true},
      {"CompileUnsafe", true},
      {"WarningLevel", QVariant::fromValue(TOrvDotNetEnums::WarnLevel1)},
      {"LibLocations", "C:\\Lib One"},
      {"Icon", "app.ico"},
      {"Win32Resources", "a.res;b.res"},
      {"NoSTDLib", true},
      {"NoConfig", true},
      {"Target", QVariant::fromValue(TOrvDotNetEnums::Exe)},
      {"BaseAddress", "0x1"}},
     {"/filealign:2048", "/doc:\"doc out.xml\"", "/checked+", "/fullpaths", "/unsafe", "/warn:1",
      "\"/lib:C:\\Lib One\"", "/win32icon:\"app.ico\"", "/win32res:\"a.res\"", "/win32res:\"b.res\"", "/target:exe",
      "/debug:full", "\"a.cs\""}},
    {"csharp_incremental_drops_the_doc_switch",
     CS,
     {{"Files", "a.cs"}, {"Incremental", true}, {"DocFile", "d.xml"}, {"Debug", QVariant::fromValue(TOrvDotNetEnums::DebugOff)}},
     {"/checked-", "/incremental+", "/warn:4", "/target:library", "\"a.cs\""}},
    {"recurse_without_folder_and_with_its_own_delimiter",
     CS,
     {{"RecurseFiles", "*.cs"}, {"Debug", QVariant::fromValue(TOrvDotNetEnums::DebugOff)}},
     {"/checked-", "/warn:4", "/target:library", "/recurse:*.cs"}},
    {"root_namespace_names_resources",
     VB,
     {{"Files", "a.vb"},
      {"RootNameSpace", "My.App"},
      {"Resources", "$Dimg\\logo.resx,$Dimg/pic.resources"},
      {"Debug", QVariant::fromValue(TOrvDotNetEnums::DebugOff)}},
     {"/rootnamespace:My.App", "/target:library", "/resource:\"$Dimg\\logo.resx\",\"My.App.img.logo.resx\"",
      "/resource:\"$Dimg/pic.resources\"", "\"a.vb\""}},
    {"vbnet_language_lines",
     VB,
     {{"Files", "a.vb"},
      {"TargetCF", true},
      {"Verbose", true},
      {"DelaySign", true},
      {"Imports", "System,System.IO"},
      {"KeyContainer", "Key Box"},
      {"KeyFile", "k.snk"},
      {"Quiet", true},
      {"RemoveIntChecks", true},
      {"OptionExplicit", true},
      {"OptionStrict", true},
      {"OptionCompare", QVariant::fromValue(TOrvCompilerEnums::OptCompareText)},
      {"SDKPath", "C:\\CF SDK"},
      {"LibLocations", "l1;l2"},
      {"Icon", "i.ico"},
      {"Win32Resources", "w.res"}},
     {"/netcf", "/verbose", "/delaysign", "/imports:System,System.IO", "/keycontainer:\"Key Box\"", "/keyfile:k.snk",
      "/quiet", "/removeintchecks", "/optionexplicit", "/optionstrict", "/optioncompare:text", "/sdkpath:\"C:\\CF SDK\"",
      "/libpath:\"l1\"", "/libpath:\"l2\"", "/win32icon:\"i.ico\"", "/win32resource:\"w.res\"", "/target:library",
      "/debug:full", "\"a.vb\""}},
    {"jsharp_language_lines",
     JS,
     {{"Files", "a.jsl"},
      {"WarningLevel", QVariant::fromValue(TOrvDotNetEnums::WarnOff)},
      {"SecureScoping", true},
      {"DisableLangExt", true},
      {"JCPA", QStringList{"com.ms.x=My.Assembly", "pkg.y=Other"}},
      {"LibLocations", "C:\\J Libs"},
      {"Win32Resources", "w.res"}},
     {"/warn:0", "/securescoping", "/x", "/jcpa:@\"$Djcpa.rsp\"", "/lib:\"C:\\J Libs\"", "/win32res:\"w.res\"",
      "/target:library", "/debug:full", "\"a.jsl\""}},
    {"non_ascii_and_quotes_stay_one_item",
     CS,
     {{"Files", "Grüße.cs;say \"hi\".cs"}, {"Debug", QVariant::fromValue(TOrvDotNetEnums::DebugOff)},
      {"OutputFile", "\"ä b.dll\""}},
     {"/checked-", "/warn:4", "/target:library", "/out:\"ä b.dll\"", "\"Grüße.cs\"", "\"say \\\"hi\\\".cs\""}},
};

class OrvCompilerResponseFile : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(OrvCompilerResponseFile, HoldsTheLinesInOrder) {
  const ResponseCase& c = GetParam();
  TCompilerFixture f;
  QVariantMap settings;
  // Only string settings can hold $D; enums, booleans and lists are passed on with their own type,
  // because turning them into strings would change what the property receives.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
    settings[it.key()] = it->typeId() == QMetaType::QString ? QVariant(it->toString().replace(QStringLiteral("$D"), f.dir)) : *it;
  auto action = f.Create(c.lang, settings);
  // Asserted, since the comparisons below mean nothing when the run failed.
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // Compares the complete list, so an extra, missing or misplaced line fails the case, not just a
  // wrong one.
  EXPECT_EQ(f.Lines(), f.Expect(c.expect));
  // The compiler's one argument names the file.
  EXPECT_EQ(f.fake.Args(), QStringList{u'@' + f.dir + QStringLiteral("orvresp.rsp")});
  // The fake reports its working folder without a closing slash, while dir has one.
  EXPECT_EQ(f.fake.WorkingFolder() + u'/', f.dir);
}

// No name function is given, so gtest numbers these cases in table order; inserting a row shifts
// the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, OrvCompilerResponseFile, ::testing::ValuesIn(kResponseCases));

TEST(OrvCompilerAction, WritesUtf8WithMarkAndCrLfAndKeepsTheFileByDefault) {
  TCompilerFixture f;
  auto action = f.Create(CS, {{"Files", "ä.cs"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The file can be read after the run only because KeepResponseFile was left at its default.
  const QByteArray raw = f.Raw();
  EXPECT_TRUE(raw.startsWith("\xEF\xBB\xBF/checked-\r\n/warn:4\r\n"));
  // The bytes C3 A4 are the letter ä in UTF-8, and the file name must be the last line, closed by
  // its own line break.
  EXPECT_TRUE(raw.endsWith("\"\xC3\xA4.cs\"\r\n"));
  const QStringList log = Compact(f.host.Log());
  EXPECT_TRUE(log.contains(QStringLiteral("I:Using compiler response file : ") + f.dir + QStringLiteral("orvresp.rsp")));
  EXPECT_TRUE(log.contains(QStringLiteral("S:Project Compiled OK.")));
}

TEST(OrvCompilerAction, JSharpWritesTheJcpaFileAndNoneWhenEmpty) {
  TCompilerFixture f;
  auto action = f.Create(JS, {{"Files", "a.jsl"}, {"JCPA", QStringList{"a=b", "c=d"}}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The literal is split after the mark because a is a hexadecimal digit: written in one piece,
  // the escape for BF would swallow it.
  EXPECT_EQ(f.Raw("jcpa.rsp"), QByteArray("\xEF\xBB\xBF" "a=b\r\nc=d\r\n"));
  // A second fixture has a folder of its own, so the jcpa.rsp of the first run cannot be found
  // there by mistake.
  TCompilerFixture g;
  auto plain = g.Create(JS, {{"Files", "a.jsl"}});
  ASSERT_TRUE(g.host.Run(*plain)) << g.Dump();
  EXPECT_FALSE(QFile::exists(g.dir + QStringLiteral("jcpa.rsp")));
  EXPECT_FALSE(g.Lines().join(u'\n').contains(QStringLiteral("/jcpa")));
}

// Holds what the fake compiler prints and returns, followed by the counts expected from it.
struct CountCase {
  const char* name;
  Lang lang;
  QStringList output;
  int exitCode;
  int warnings, errors;
};

// The first row counts CS0168, which has a position, and CS2002, which has none, as two warnings;
// the closing summary line adds nothing. In the second row only the three lines with an error code
// at the start or after the CSC prefix count; a line without a code and one with the words in its
// middle do not. In the VB row the C# style line is passed over because it has no blank before the
// colon, which leaves BC30451, BC2001 and BC2006 as errors and BC42024 and BC2007 as warnings.
const CountCase kCountCases[] = {
    {"csharp_counts_positioned_and_unplaced_lines", CS,
     {"hello.cs(3,28): warning CS0168: The variable `x' is declared but never used", "warning CS2002: twice",
      "bad.cs(1,42): error CS0029: Cannot convert", "bad.cs(2,1): error CS0103: nope",
      "Compilation failed: 2 error(s), 1 warnings"},
     1, 2, 2},
    // What mcs and csc print for missing references and options: no position, still an error.
    {"csharp_unplaced_errors_count", CS,
     {"error CS0006: Metadata file `nunit.framework.dll' could not be found", "CSC : error CS2001: Source file 'x.cs'",
      "fatal error CS2008: No inputs specified", "error: not a compiler code", "an error CS0006: mid-line",
      "Compilation failed: 3 error(s), 0 warnings"},
     1, 0, 3},
    {"vbnet_needs_the_blank_before_the_colon", VB,
     {"Foo.cs(3,5): error CS1002: ; expected", "a.vb(3) : error BC30451: Name 'x' is not declared.",
      "a.vb(4) : warning BC42024: unused", "vbc : error BC2001: file 'b.vb' could not be found",
      "vbc : Command line error BC2006 : option 'r' requires ':<file_list>'", "vbc : warning BC2007: unrecognized"},
     1, 2, 3},
    {"jsharp_counts_like_csharp", JS, {"Foo.jsl(3,5): error VJS1223: ; expected"}, 1, 0, 1},
    {"clean_build", CS, {}, 0, 0, 0},
};

class OrvCompilerCounting : public ::testing::TestWithParam<CountCase> {};

TEST_P(OrvCompilerCounting, SendsBothMetricsOnSuccessAndFailure) {
  const CountCase& c = GetParam();
  TCompilerFixture f(c.output, c.exitCode);
  // The project folder has no file called "a"; the fake only prints its prepared lines, so the
  // counts depend on the output alone.
  auto action = f.Create(c.lang, {{"Files", "a"}, {"KeepResponseFile", false}});
  // In these cases the result of the run has to follow the compiler's exit code: zero succeeds,
  // one fails. The counts and metrics below are expected either way.
  EXPECT_EQ(f.host.Run(*action), c.exitCode == 0) << f.Dump();
  EXPECT_EQ(action->WarningCount(), c.warnings);
  EXPECT_EQ(action->ErrorCount(), c.errors);
  const QStringList log = Compact(f.host.Log());
  // indexOf gives -1 for a missing entry. The first check below proves that the warnings metric
  // was sent, the second that the errors metric came after it.
  const qsizetype w = log.indexOf(QStringLiteral("#Compiler.Warnings=%1").arg(c.warnings));
  const qsizetype e = log.indexOf(QStringLiteral("#Compiler.Errors=%1").arg(c.errors));
  EXPECT_GE(w, 0) << f.Dump();
  EXPECT_GT(e, w);
  // Not kept: gone after success and after failure alike.
  EXPECT_FALSE(QFile::exists(f.dir + QStringLiteral("orvresp.rsp")));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvCompilerCounting, ::testing::ValuesIn(kCountCases));

TEST(OrvCompilerAction, CountersStartAgainOnEachRun) {
  TCompilerFixture f({"a.cs(1,1): warning CS0168: x"});
  auto action = f.Create(CS, {{"Files", "a.cs"}});
  ASSERT_TRUE(f.host.Run(*action));
  // The same action object runs twice on purpose. Each run prints one warning, so counters that
  // were not reset would stand at 2 here.
  ASSERT_TRUE(f.host.Run(*action));
  EXPECT_EQ(action->WarningCount(), 1);
}

TEST(OrvCompilerAction, AnOldResponseFileThatStaysStopsTheRun) {
  TCompilerFixture f;
  f.fake.Tree().Add(QStringLiteral("src/My Proj/orvresp.rsp"), "old");
  // The owner may read the old file but not write it. The run must stop there, because a compiler
  // started now would read the options of an earlier build.
  QFile::setPermissions(f.dir + QStringLiteral("orvresp.rsp"), QFile::ReadOwner);
  auto action = f.Create(CS, {{"Files", "a.cs"}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_TRUE(Compact(f.host.Log()).contains(QStringLiteral("E:Could not create the response file: ") + f.dir +
                                             QStringLiteral("orvresp.rsp")));
}

TEST(OrvCompilerAction, ALineBreakInAValueCannotAddOptions) {
  TCompilerFixture f;
  // A response file holds one option per line, so this single file name would become two lines,
  // the second setting the output file. The action has to refuse it before it writes the file or
  // starts the compiler. The message shows the carriage return and the line feed as one blank
  // each, hence the two blanks in the expected text.
  auto action = f.Create(CS, {{"Files", "a.cs\r\n/out:evil.exe"}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_FALSE(QFile::exists(f.dir + QStringLiteral("orvresp.rsp")));
  EXPECT_TRUE(Compact(f.host.Log()).contains(
      QStringLiteral("E:A compiler option holds a line break and was refused : \"a.cs  /out:evil.exe\"")))
      << f.Dump();
}

TEST(OrvCompilerAction, NothingToCompileStartsNoCompiler) {
  TCompilerFixture f;
  auto action = f.Create(VB, {{"RecurseFiles", "*.vb"}, {"Files", "%EMPTY%"}});
  // Files holds a variable reference, so it is not empty when the settings are validated, but it
  // expands to nothing during the run. That leaves the recurse pattern as the only source of
  // files.
  f.host.SetVar(QStringLiteral("EMPTY"), QString());
  // VB.NET's recurse pattern alone is enough for the response file, not for Validate.
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  // With neither Files nor RecurseFiles set, the run has to fail with the message about no files.
  auto none = f.Create(CS, {});
  EXPECT_FALSE(f.host.Run(*none));
  EXPECT_TRUE(Compact(f.host.Log()).contains(QStringLiteral("E:No Files to Compile!")));
}

TEST(OrvCompilerAction, ValidateNamesTheMissingSettings) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  TOrvTestHost host;
  auto cs = host.Create<TOrvCSharpCompilerAction>();
  // Compares the full list, so both problems must be reported together and in this order.
  EXPECT_EQ(host.Validate(*cs), (QStringList{"Project Directory: Project directory has not been set",
                                             "Files: Files to compile has not been set"}));
  // For C# a recurse pattern can take the place of Files, so with the project folder set nothing
  // is left to report.
  cs->setProperty("RecurseFiles", "*.cs");
  cs->setProperty("ProjectDir", "p");
  EXPECT_TRUE(host.Validate(*cs).isEmpty());
  auto vb = host.Create<TOrvVBDotNetCompilerAction>();
  vb->setProperty("RecurseFiles", "*.vb");
  vb->setProperty("ProjectDir", "p");
  // Visual Basic gets the same two settings as C# above, yet still needs Files.
  EXPECT_EQ(host.Validate(*vb), QStringList{"Files: Files to compile has not been set"});
}

TEST(OrvCompilerAction, DescriptionAndUnMangledConfigurations) {
  TOrvTestHost host;
  auto cs = host.Create<TOrvCSharpCompilerAction>();
  cs->setProperty("ProjectDir", "/p");
  cs->setProperty("Files", "a.cs");
  // The description joins the project folder and the file name, adding the slash that ProjectDir
  // lacks.
  EXPECT_EQ(cs->GetFormattedDescription(), QStringLiteral("Microsoft C# Compiler [ /p/a.cs ]"));
  EXPECT_EQ(cs->UnMangleConfigName(QStringLiteral("Debug")), QStringLiteral("Debug"));
  // The part after the bar is the platform. The .NET platform is dropped, while another one
  // becomes a folder in front of the configuration: Release|x86 turns into x86\Release.
  EXPECT_EQ(cs->UnMangleConfigName(QStringLiteral("Debug|.NET")), QStringLiteral("Debug"));
  EXPECT_EQ(cs->UnMangleConfigName(QStringLiteral("Release|x86")), QStringLiteral("x86\\Release"));
  auto vb = host.Create<TOrvVBDotNetCompilerAction>();
  EXPECT_EQ(vb->GetActionKeywords(), QStringLiteral("Visual Basic"));
}

// The compilers in the palette's order, in "Compilers", with their icons.
TEST(OrvCompilerRegistration, RowsInPaletteOrder) {
  TOrvHost host;
  // Registers the package through its real entry point, so the rows below show the order in which
  // the actions register.
  host.RegisterPackage(&OrvRegister);
  QStringList rows;
  for (const auto& a : host.ActionService().Actions())
    if (a.category == QLatin1String("Compilers")) {
      // Each row joins the action's type id and its image name, so a changed id, icon or position
      // fails the comparison below. A new action in this category needs its row there too.
      rows << TOrvAction::TypeIdOf(*a.actionClass) + u'/' + a.image;
      // The icon must exist as a PNG in the compiled-in Qt resources under the name the action
      // registers.
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/OrvManagedActions/") + a.image + QStringLiteral(".png"))) << a.image.toStdString();
    }
  EXPECT_EQ(rows, (QStringList{"action.assemblyinfo.update/ASSEMBLYUPATER", "action.donet.csharp/CSHARP", "action.dotnet.csproj/CSHARP", "action.vb.net/VBDOTNET",
                               "action.vb.net.project/VBDOTNET", "action.dotnet.jsharp/JSHARP",
                               "action.dotnet.jsharp.proj/JSHARP", "action.borland.csharp.project/BDSPROJ"}));
}

TEST(OrvEscapeBareAmpersands, LeavesEntitiesAlone) {
  // Of the eight ampersands in the input only two change: the one standing alone and the one
  // before bogus, which is no known entity. Named, decimal and hexadecimal entities stay as they
  // are, so escaping does not double them.
  EXPECT_EQ(OrvEscapeBareAmpersands(QStringLiteral("a & b &amp; &quot;q&quot; &#38; &#x26; &lt;&bogus;")),
            QStringLiteral("a &amp; b &amp; &quot;q&quot; &#38; &#x26; &lt;&amp;bogus;"));
}

// --- the real compiler -------------------------------------------------------------------

// Mono's tree (csc.exe is mcs) under the fixture's root.
void WriteMonoTree(TOrvDotNetFake& fake) { ASSERT_TRUE(OrvWriteMonoTree(fake.Tree().Path(QStringLiteral("dotnet")))); }

// Returns standard output only. If mono cannot be started the result is empty, and the failure
// shows in the caller's comparison.
QString RunMono(const QString& exe) {
  QProcess p;
  // Mono writes the console in the locale's character set: without one (a bare machine) "?" for "ä".
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(env);
  // The path is passed as a list item, so the blanks in its folder and file names need no quoting.
  p.start(QStringLiteral("mono"), {exe});
  // Waits a minute at most; the result is not checked, so a program that hangs is judged by what
  // it had printed until then.
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(OrvCompilerWithMcs, BuildsFromStoredSettingsAndCountsItsWarning) {
  TOrvDotNetFake fake;
  WriteMonoTree(fake);
  // The variable x is declared and not used, which is the one warning expected below. The ä in the
  // printed text checks that the source is read as UTF-8 all the way to the program's output.
  fake.Tree().Add(QStringLiteral("p q/src/hello.cs"),
                  "class Hello {\n static void Main() {\n  int x; System.Console.WriteLine(\"hi \u00e4\");\n }\n}\n");
  fake.Tree().Add(QStringLiteral("p q/src/sub/two.cs"), "class Two { }\n");
  TOrvTestHost host;
  auto action = host.Create<TOrvCSharpCompilerAction>();
  action->setProperty("ProjectDir", fake.Tree().Path(QStringLiteral("p q")));
  action->setProperty("RecurseDir", "src");
  action->setProperty("RecurseFiles", "*.cs");
  action->setProperty("Target", QVariant::fromValue(TOrvDotNetEnums::Exe));
  action->setProperty("OutputFile", "out dir/hello world.exe");
  action->setProperty("References", "System.Xml.dll");
  // Made before the run so that the output path, which is relative to the project folder, has a
  // folder to go to.
  fake.Tree().Add(QStringLiteral("p q/out dir/"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(action->WarningCount(), 1);
  EXPECT_EQ(action->ErrorCount(), 0);
  EXPECT_TRUE(Compact(host.Log()).contains(QStringLiteral("#Compiler.Warnings=1")));
  // Running the program proves that the build gave a working file at the requested path, blanks
  // included; the counters alone would not show that.
  EXPECT_EQ(RunMono(fake.Tree().Path(QStringLiteral("p q/out dir/hello world.exe"))), QStringLiteral("hi \u00e4\n"));
}

TEST(OrvCompilerWithMcs, ErrorsFailTheActionWithTheirCount) {
  TOrvDotNetFake fake;
  WriteMonoTree(fake);
  // Contains two independent errors, a string assigned to an int and the undeclared name b, and
  // the counter must find both.
  fake.Tree().Add(QStringLiteral("p/bad.cs"), "class Bad { static void Main() { int a = \"s\"; b = 1; } }\n");
  TOrvTestHost host;
  auto action = host.Create<TOrvCSharpCompilerAction>();
  action->setProperty("ProjectDir", fake.Tree().Path(QStringLiteral("p")));
  action->setProperty("Files", "bad.cs");
  EXPECT_FALSE(host.Run(*action));
  EXPECT_EQ(action->ErrorCount(), 2) << host.Log().Dump().toStdString();
  EXPECT_TRUE(Compact(host.Log()).contains(QStringLiteral("#Compiler.Errors=2")));
}

}  // namespace
