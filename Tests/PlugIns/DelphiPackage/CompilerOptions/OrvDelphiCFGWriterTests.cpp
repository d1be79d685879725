/*
 * Checks the text of the compiler configuration that GenerateCFG builds for different compiler
 * versions, platforms and option values. Most tests set options on the fixture, call Generate and
 * pick out one family of switches by prefix, so an expectation stays independent of the other
 * lines. The registry and the configuration folder are redirected to a temporary tree, so library
 * paths come from the test and not from the machine. Settings that cannot be written must end in
 * an EFailAction with a message naming the cause. The last test leaves generation aside and checks
 * the bytes that SaveCFGLines puts on disk.
 */
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCFGWriter.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The action whose variables the writer expands.
class TCfgAction : public TOrvAction {
  Q_OBJECT
public:
  bool Execute() override { return true; }
};

class DelphiCFGTest : public ::testing::Test {
protected:
  void SetUp() override {
    files.Write();  // empty registries: no IDE paths
    // The options service is global state; clearing it keeps an instance registered elsewhere from
    // supplying a library path.
    SetDelphiOptionsService(nullptr);
    action = host.Create<TCfgAction>();
    // The options member was constructed before SetUp ran, so whatever path it started with is
    // replaced by an empty one here.
    options.SetLibraryPath(QString());
    project = files.Tree().Path("src/Project1.dpr");
    files.Tree().Add("src/Project1.dpr", "program Project1;");
  }

  // Runs one generation with the shared options and project, always for the Release configuration.
  // A failure leaves as an exception, so the caller gets either the complete list or nothing.
  QStringList Generate(TCompilerVersion version, TPlatform platform = Win32,
                       const TCustomDelphiCompilerOptions::TCFGInputs& inputs = {}) {
    QStringList lines;
    options.GenerateCFG(*action, project, QString(), lines, version, platform, QStringLiteral("Release"), inputs);
    return lines;
  }
  // The match is a case-sensitive startsWith: "-W" does not pick up "-w-UNSAFE_TYPE", and "-D"
  // does not pick up "-$D+". Order is kept, so expectations also fix the order among the matching
  // lines.
  QStringList With(const QStringList& lines, const char* prefix) {
    QStringList out;
    for (const QString& l : lines)
      if (l.startsWith(QLatin1String(prefix))) out << l;
    return out;
  }

  TDelphiRegistryFiles files;
  // Members are initialised in declaration order, and both overrides ask files for its folders, so
  // files has to be declared first. The options come after the overrides, so that their
  // constructor already runs against the redirected registry.
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", files.MachineFolder().toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", files.ConfigHome().toUtf8()};
  TOrvTestHost host;
  std::unique_ptr<TCfgAction> action;
  TDelphiCompilerOptions options;
  QString project;
};

TEST_F(DelphiCFGTest, DefaultsForXE7GiveTheFortyLines) {
  // The whole list is compared, so a switch that moves fails as surely as one that changes. With
  // no library path the four path switches are still written, bare.
  const QStringList expected = {
      "-U", "-O", "-I", "-R", "-$A8", "-$B-", "-$C+", "-$D+", "-$E-", "-$F-", "-$G+", "-$H+", "-$I+", "-$J-",
      "-$K-", "-$L+", "-$M-", "-$N+", "-$O+", "-$P+", "-$Q-", "-$R-", "-$S-", "-$T-", "-$U-", "-$V+", "-$W-",
      "-$X+", "-$YD", "-$Z1", "-cg", "-AWinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;",
      "-H+", "-W+", "-$M16384,1048576", "-K$00400000", "-w-UNSAFE_TYPE", "-w-UNSAFE_CODE", "-w-UNSAFE_CAST",
      "-NSSystem;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde"};
  EXPECT_EQ(Generate(DelphiXE7), expected);
}

TEST_F(DelphiCFGTest, SearchPathGoesFirstAndEntriesAreQuotedOnceByGeneration) {
  host.SetVar("LIB", "C:\\lib");
  // Three shapes of entry in one path: a variable, a folder that already carries quotes, and a
  // folder ending in a backslash.
  options.SetLibraryPath("%LIB%;\"C:\\Quoted Dir\";C:\\x\\");
  options.SetSearchPath(" ..\\src ");
  // The search path loses its surrounding blanks, the variable is expanded, and the folder that
  // came with quotes still has just one pair. Every entry, the last included, ends in a semicolon.
  EXPECT_EQ(With(Generate(DelphiXE3), "-U"), QStringList{"-U\"..\\src\";\"C:\\lib\";\"C:\\Quoted Dir\";\"C:\\x\\\";"});
  // Before XE3 the command-line rules double a backslash before the closing quote.
  EXPECT_EQ(With(Generate(DelphiXE2), "-U"),
            QStringList{"-U\"..\\src\";\"C:\\lib\";\"C:\\Quoted Dir\";\"C:\\x\\\\\";"});
}

TEST_F(DelphiCFGTest, LongPathsAreChunkedWithoutSplittingAnEntry) {
  QStringList entries;
  for (int i = 0; i < 30; ++i) entries << QStringLiteral("C:\\") + QString(60, QChar(u'a' + i % 26));
  // Thirty entries of 63 characters surround one of 1203, which is longer than a line may normally
  // get. It sits at index 10, so chunks have to be closed before it and reopened after it.
  const QString giant = QStringLiteral("C:\\") + QString(1200, u'g');
  entries.insert(10, giant);
  options.SetLibraryPath(entries.join(';'));
  const QStringList u = With(Generate(DelphiXE7), "-U");
  ASSERT_GE(u.size(), 3);
  QStringList seen;
  for (const QString& line : u) {
    EXPECT_TRUE(line.endsWith(';'));
    // Takes off the two characters of "-U" and the closing semicolon, so that the split yields no
    // empty last part. Splitting at semicolons is sound because no entry contains one.
    const QString chunk = line.mid(2).chopped(1);
    const QStringList parts = chunk.split(';');
    // The bound is 999 + 64 = 1063 characters, which leaves room for about one short entry beyond
    // 999. A line holding a single entry is exempt, since the 1203-character path cannot be
    // shortened; if that path shared a line with another entry, this check would fail.
    if (parts.size() > 1) { EXPECT_LT(chunk.size(), 999 + 64); }
    for (const QString& p : parts) seen << p.mid(1).chopped(1);
  }
  EXPECT_EQ(seen, entries);  // every entry once, in order, whole
  // The other path switches are chunked like "-U", so the same path gives the same number of "-O"
  // lines.
  EXPECT_EQ(With(Generate(DelphiXE7), "-O").size(), u.size());
}

TEST_F(DelphiCFGTest, GenerationRules) {
  // One row sets options on a fresh object and lists every line that may start with the prefix. An
  // empty expected list therefore means that the switch must be absent.
  struct Case {
    const char* name;
    TCompilerVersion version;
    TPlatform platform;
    std::function<void(TDelphiCompilerOptions&)> set;
    const char* prefix;
    QStringList expected;
  };
  // Several rows sit on either side of a version boundary. The same RTTI setting gives "-$M+" in
  // 2010 but leaves "-$M-" in XE3, and wsError gives "-W^" in 2009 but plain "-W+" in 2007. The
  // image base is one value in two notations: hexadecimal 00400000 for Delphi 7 is decimal 4194304
  // for Delphi 5.
  const Case cases[] = {
      {"2010 RTTI sign", Delphi2010, Win32, [](auto& o) { o.SetEmitRuntimeTypeInformation(true); }, "-$M+", {"-$M+"}},
      {"XE3 constant RTTI", DelphiXE3, Win32, [](auto& o) { o.SetEmitRuntimeTypeInformation(true); }, "-$M-", {"-$M-"}},
      {"2009 warnings as errors", Delphi2009, Win32, [](auto& o) { o.SetWarningsLevel(wsError); }, "-W", {"-W^"}},
      {"2007 no warnings-as-errors", Delphi2007, Win32, [](auto& o) { o.SetWarningsLevel(wsError); }, "-W", {"-W+"}},
      {"Win64 no image base", DelphiXE7, Win64, [](auto&) {}, "-K", {}},
      {"Delphi7 hex image base", Delphi7, Win32, [](auto&) {}, "-K", {"-K$00400000"}},
      {"Delphi5 decimal image base", Delphi5, Win32, [](auto&) {}, "-K", {"-K4194304"}},
      {"Delphi5 alignment sign", Delphi5, Win32, [](auto& o) { o.SetRecordFieldAlign(fa4); }, "-$A", {"-$A+"}},
      {"Delphi3 has no Z1", Delphi3, Win32, [](auto&) {}, "-$Z", {}},
      {"2009 inline and string checks", Delphi2009, Win32, [](auto& o) { o.SetInlining(inAuto); }, "--",
       {"--inline:auto", "--string-checks:on"}},
      {"defines", DelphiXE7, Win32, [](auto& o) { o.SetConditionals("DEBUG, TRACE"); }, "-D", {"-D\"DEBUG;TRACE\""}},
      {"warning not a number", DelphiXE7, Win32, [](auto& o) { o.SetCompilerWarnings({"-w-SYMBOL_PLATFORM=x"}); },
       "-w", {"-w+SYMBOL_PLATFORM"}},
      {"C++ object output", DelphiXE7, Win32,
       [](auto& o) {
         // The output kind and the three flags are folded into a single "-J" switch instead of
         // giving a line each.
         o.SetLinkerOutput(loGenerateCPlusObj);
         o.SetGenerateHPP(true);
         o.SetIncludeNamespaces(true);
         o.SetExportAllSymbols(true);
       },
       "-J", {"-JPHNE"}},
      {"D12 Win64x COFF", Delphi12, Win64x, [](auto& o) { o.SetLinkerOutput(loGenerateAllCBuilder); }, "-J",
       {"-JL", "-JF:COFFI"}},
      {"XE2 VCL scopes", DelphiXE2, Win32, [](auto& o) { o.SetFrameworkType(VCL); }, "-NS",
       {"-NSSystem;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde;Vcl;Vcl.Imaging;"
        "Vcl.Touch;Vcl.Samples;Vcl.Shell"}},
      {"custom SDK", DelphiXE7, OSX64, [](auto& o) { o.SetIncludeRemoteSymbols(false); }, "--",
       {"--syslibroot:", "--frameworkpath:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDelphiCompilerOptions fresh;
    fresh.SetLibraryPath(QString());
    c.set(fresh);
    TCustomDelphiCompilerOptions::TCFGInputs inputs;
    // Set for every row, though only the OSX64 row expects SDK switches, empty ones because no
    // folders are given. The 2009 Win32 row filters on the same "--" prefix and so shows that none
    // appear there.
    inputs.sdkType = CustomSDK;
    QStringList lines;
    fresh.GenerateCFG(*action, project, QString(), lines, c.version, c.platform, "Release", inputs);
    EXPECT_EQ(With(lines, c.prefix), c.expected);
  }
}

TEST_F(DelphiCFGTest, OutputFoldersAreCreatedBesideTheProjectAndFallBackToTheDcpFolder) {
  options.SetOutputDir("bin");
  options.SetUnitOutputDir("dcu");
  // The trailing slash must not reach the output: the expected folder below ends in "/dcp".
  options.SetDCPOutputDir("dcp/");
  options.SetBPIOutputDir("bpi");
  const QStringList lines = Generate(DelphiXE7);
  const QString src = files.Tree().Path("src");
  EXPECT_EQ(With(lines, "-E"), QStringList{"-E\"" + src + "/bin\""});
  EXPECT_EQ(With(lines, "-NU"), QStringList{"-NU\"" + src + "/dcu\""});
  EXPECT_EQ(With(lines, "-LN"), QStringList{"-LN\"" + src + "/dcp\""});
  // No folder was set for "-NO", so it takes the DCP folder. In the same way "-NH" below shows the
  // BPI folder, as no HPP folder is set.
  EXPECT_EQ(With(lines, "-NO"), QStringList{"-NO\"" + src + "/dcp\""});
  EXPECT_EQ(With(lines, "-NB"), QStringList{"-NB\"" + src + "/bpi\""});
  EXPECT_EQ(With(lines, "-NH"), QStringList{"-NH\"" + src + "/bpi\""});
  // Generation has a side effect on disk: folders that did not exist before the call must exist
  // after it.
  for (const char* folder : {"src/bin", "src/dcu", "src/dcp", "src/bpi"}) EXPECT_TRUE(QDir(files.Tree().Path(folder)).exists()) << folder;
}

TEST_F(DelphiCFGTest, FailuresCarryTheirMessages) {
  // A plain file in the place of a parent folder makes creating "blocker/bin" impossible, whatever
  // rights the test runs with.
  files.Tree().Add("src/blocker", "a file where a folder should go");
  options.SetOutputDir("blocker/bin");
  try {
    Generate(DelphiXE7);
    ADD_FAILURE();
  } catch (const EFailAction& e) {
    EXPECT_EQ(e.Message(), "Unable to create the output directory [" + files.Tree().Path("src/blocker/bin") + "].");
  }
  // The bad output folder has to go first, or the second call would stop at it again and never
  // show the library path error.
  options.SetOutputDir(QString());
  options.SetLibraryPath("%UNDEFINED_THING%");
  try {
    Generate(DelphiXE7);
    ADD_FAILURE();
  } catch (const EFailAction& e) {
    // Only the start is compared, which leaves the wording of the expansion error free to change.
    EXPECT_TRUE(e.Message().startsWith("Error expanding variables in Library Path : ")) << e.Message().toStdString();
  }
}

// Each setting that becomes a line of the file refuses a line break, however
// it got there (here: a variable holding one), naming itself.
TEST_F(DelphiCFGTest, ALineBreakInASettingIsRefusedNamingIt) {
  host.SetVar("BROKEN", "a\nb");
  struct Case {
    const char* setting;
    std::function<void(TDelphiCompilerOptions&, TCustomDelphiCompilerOptions::TCFGInputs&)> set;
    TPlatform platform = Win32;
  };
  // Breaks arrive through a variable or literally, as "\r", "\n" or both. A break in the search
  // path is reported as LibraryPath, because both end up in the same path switches. The SDK rows
  // need a custom SDK and a platform other than Windows.
  const Case cases[] = {
      {"LibraryPath", [](auto& o, auto&) { o.SetLibraryPath("/lib;%BROKEN%"); }},
      {"LibraryPath", [](auto& o, auto&) { o.SetSearchPath("/src\r-$O-"); }},
      {"UnitAliases", [](auto& o, auto&) { o.SetUnitAliases("A=B\r\n-$O-"); }},
      {"OutputDir", [](auto& o, auto&) { o.SetOutputDir("bin%BROKEN%"); }},
      {"UnitOutputDir", [](auto& o, auto&) { o.SetUnitOutputDir("dcu%BROKEN%"); }},
      {"Packages", [](auto& o, auto&) { o.SetUsePackages(true); o.SetPackages("rtl;%BROKEN%"); }},
      {"BPLOutputDir", [](auto& o, auto&) { o.SetBPLOutputDir("bpl%BROKEN%"); }},
      {"DCPOutputDir", [](auto& o, auto&) { o.SetDCPOutputDir("dcp%BROKEN%"); }},
      {"HPPOutputDir", [](auto& o, auto&) { o.SetHPPOutputDir("hpp%BROKEN%"); }},
      {"NamespacePrefixes", [](auto& o, auto&) { o.SetNamespacePrefixes("Mine%BROKEN%"); }},
      {"DefaultNamespace", [](auto& o, auto&) { o.SetDefaultNamespace("My%BROKEN%"); }},
      {"PlatformSDKSysRoot", [](auto&, auto& in) { in.sdkType = CustomSDK; in.sdkSysRoot = "/sdk%BROKEN%"; }, OSX64},
      {"PlatformSDKLibPath", [](auto&, auto& in) { in.sdkType = CustomSDK; in.sdkLibPath = "/l%BROKEN%"; }, Linux64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    TDelphiCompilerOptions fresh;
    fresh.SetLibraryPath(QString());
    TCustomDelphiCompilerOptions::TCFGInputs inputs;
    c.set(fresh, inputs);
    QStringList lines;
    try {
      fresh.GenerateCFG(*action, project, QString(), lines, DelphiXE7, c.platform, "Release", inputs);
      ADD_FAILURE() << lines.join('|').toStdString();
    } catch (const EFailAction& e) {
      EXPECT_EQ(e.Message(), QLatin1String(c.setting) +
                                 " holds a line break, which the compiler configuration file cannot take");
    }
  }
  // The defines are split at blanks and line breaks alike, so theirs is no new switch.
  options.SetConditionals("A%BROKEN%");
  // "A%BROKEN%" expands to "Aa", a line break and "b", which become two defines on one line.
  EXPECT_EQ(With(Generate(DelphiXE7), "-D"), QStringList{"-D\"Aa;b\""});
}

TEST_F(DelphiCFGTest, PackagesAndDefinesOverTheirBoundsEachGoOnALineOfTheirOwn) {
  options.SetUsePackages(true);
  // The 1100-character package and the 260-character define each exceed what a shared line may
  // hold. Their small neighbours are not joined across them, so the original order survives as
  // three lines.
  const QString huge = QString(1100, u'p');
  options.SetPackages("rtl;" + huge + ";vcl");
  const QString define = QString(260, u'D');
  options.SetConditionals("A;" + define + ";B");
  const QStringList lines = Generate(DelphiXE7);
  EXPECT_EQ(With(lines, "-LU"), (QStringList{"-LUrtl", "-LU" + huge, "-LUvcl"}));
  EXPECT_EQ(With(lines, "-D"), (QStringList{"-D\"A\"", "-D\"" + define + "\"", "-D\"B\""}));
}

TEST_F(DelphiCFGTest, ScriptCanRewriteTheLibraryPath) {
  TCustomDelphiCompilerOptions::TCFGInputs inputs;
  // The returned text replaces the library path and is still split and quoted afterwards: the
  // appended folder comes out as a quoted entry of its own.
  inputs.onGenerateCFG = [](const QString& path) -> std::optional<QString> { return path + ";D:\\added"; };
  options.SetLibraryPath("C:\\lib");
  EXPECT_EQ(With(Generate(DelphiXE7, Win32, inputs), "-U"), QStringList{"-U\"C:\\lib\";\"D:\\added\";"});
}

TEST(DelphiCFGFile, SavedInTheAnsiCodePageWithCrLf) {
  TOrvTempTree tree;
  const QString file = tree.Path("Project1.cfg");
  ASSERT_TRUE(SaveCFGLines({"-U\"C:\\Müll\";", "-$A8"}, file));
  // The u-umlaut must be the single byte FC, where UTF-8 would give two bytes. Each line ends in
  // CR LF, the last one too.
  EXPECT_EQ(tree.Read("Project1.cfg"), QByteArray("-U\"C:\\M\xfcll\";\r\n-$A8\r\n"));
}

}  // namespace

#include "OrvDelphiCFGWriterTests.moc"
