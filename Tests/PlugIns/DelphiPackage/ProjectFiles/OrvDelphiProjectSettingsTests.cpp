/*
 * Checks how Delphi project files of several generations are turned into a TDelphiCompilerOptions
 * object. A factory picks the loader by compiler version: .dof for Delphi 7, .bdsproj for 2006,
 * .dproj from 2007 on, where later versions look a value up through a chain of configurations.
 * Each LoadSettings call takes a mask that says which groups of options to read, and writes into
 * an options object that keeps its other values, so many tests preset a value to see whether the
 * load replaces it. The chain tests use the loader's typed reads directly.
 */
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphi2009SettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"

#include "OrvDelphiProjectFilesFixture.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QProcess>

namespace {

using OrvTest::PrintTo;

// The enumerator is a bit position, not a mask: passing usLinker itself instead of Bit(usLinker)
// would select the wrong groups.
constexpr TOrvUseProjectSettings Bit(TOrvUseProjectSetting s) { return 1u << s; }

// The two setters share one state. Switching alignment off gives fa1, choosing fa4 switches it on
// again, and switching it on yields fa8 even over the fa4 chosen before, so a caller that wants a
// certain width must set the record alignment last.
TEST(OrvDelphiCompilerOptions, AlignmentSettersFollowEachOther) {
  TDelphiCompilerOptions o;
  o.SetAlignFields(false);
  EXPECT_EQ(o.GetRecordFieldAlign(), fa1);
  o.SetRecordFieldAlign(fa4);
  EXPECT_TRUE(o.GetAlignFields());
  o.SetAlignFields(true);
  EXPECT_EQ(o.GetRecordFieldAlign(), fa8);
}

TEST(OrvDelphiCompilerOptions, ANewObjectHoldsTheStoredDefaults) {
  TDelphiCompilerOptions o;
  const QMetaObject& meta = TDelphiCompilerOptions::staticMetaObject;
  // Subtracting the offset leaves out inherited properties, so the number has to change whenever
  // this class gains or loses one.
  EXPECT_EQ(meta.propertyCount() - meta.propertyOffset(), 61);
  EXPECT_EQ(o.property("CompilerWarnings").toStringList(),
            (QStringList{"-w-UNSAFE_TYPE=0", "-w-UNSAFE_CODE=0", "-w-UNSAFE_CAST=0"}));
  EXPECT_EQ(o.property("UnitAliases").toString(),
            "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
  EXPECT_EQ(o.property("ImageBase").toUInt(), 0x00400000u);
  EXPECT_TRUE(o.property("ExternalTD32").toBool());
  EXPECT_EQ(o.GetWarningsLevel(), wsTrue);
}

TEST(OrvDelphiSettingsFactories, EachGenerationGetsItsLoaderOrNone) {
  EXPECT_NE(dynamic_cast<TOrvDelphiSettingsLoaderDOF*>(CreateSettingsLoader(Delphi7).get()), nullptr);
  // A version without a settings loader gives null, so callers have to test the pointer; the RIDL
  // and project resource factories throw instead.
  EXPECT_EQ(CreateSettingsLoader(BCB5), nullptr);
  EXPECT_NE(dynamic_cast<TOrvDelphiSettingsLoaderBDSPROJ*>(CreateSettingsLoader(Delphi2006).get()), nullptr);
  EXPECT_NE(dynamic_cast<TOrvDelphiSettingsLoaderCGPROJ*>(CreateSettingsLoader(Delphi2007).get()), nullptr);
  EXPECT_NE(dynamic_cast<TOrvCodeGearDelphiSettingsLoader*>(CreateSettingsLoader(Delphi13).get()), nullptr);
  EXPECT_EQ(CreateSettingsLoader(Delphi13 + 1), nullptr);
  EXPECT_NE(CreateRIDLLocator(Delphi2009), nullptr);
  try {
    CreateRIDLLocator(Delphi2007);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No RIDL Locator registered for Delphi version");
  }
  try {
    CreateProjectResourceLoader(Delphi13 + 1);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No Project Resource Locator registered for Delphi version");
  }
}

// ---- ".dof"

class OrvDofSettings : public OrvDelphiProjectFiles {
protected:
  // The settings go to p.dof while the loader is given p.dpr, which this helper does not write:
  // the loader finds the settings by swapping the extension. The configuration and platform are
  // empty, as a .dof has neither.
  bool Load(TCompilerVersion version, const QByteArray& dof, TOrvUseProjectSettings settings = AllProjectSettings) {
    Write("p.dof", dof);
    return CreateSettingsLoader(version)->LoadSettings(Path("p.dpr"), settings, {}, {}, o, error);
  }
  TDelphiCompilerOptions o;
  QString error;
};

struct AlignRow {
  const char* name;
  TCompilerVersion version;
  const char* a;
  bool alignFields;
  TFieldAlign align;
};
// The same text means different things by version. For Delphi 5 the key is a switch, so 1 means on
// and gives fa8; for Delphi 7 it is an alignment, so 1 gives fa1 and counts as off. A width
// without a value of its own, here 3, ends as fa8.
const AlignRow kDofAlign[] = {
    {"Delphi5BooleanOff", Delphi5, "0", false, fa1},
    {"Delphi5BooleanOn", Delphi5, "1", true, fa8},
    {"Delphi7Four", Delphi7, "4", true, fa4},
    {"Delphi7ThreeIsEight", Delphi7, "3", true, fa8},
    {"Delphi7One", Delphi7, "1", false, fa1},
};
class OrvDofAlign : public OrvDofSettings, public testing::WithParamInterface<AlignRow> {};
TEST_P(OrvDofAlign, KeyAGivesTheAlignment) {
  const AlignRow& r = GetParam();
  ASSERT_TRUE(Load(r.version, QByteArray("[Compiler]\r\nA=") + r.a + "\r\n")) << error.toStdString();
  EXPECT_EQ(o.GetAlignFields(), r.alignFields);
  EXPECT_EQ(o.GetRecordFieldAlign(), r.align);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvDofAlign, testing::ValuesIn(kDofAlign),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvDofSettings, LinkerKeyPicksTheCppOutput) {
  const std::pair<const char*, int> rows[] = {{"", 3}, {"Linker=9\r\n", 1}, {"Linker=4\r\n", 0}};
  for (const auto& [line, output] : rows) {
    // Set again in each round, since every load here has to switch it off, also when the Linker
    // key is missing; otherwise the later rounds would start from the false left by the first.
    o.SetIncludeNamespaces(true);
    ASSERT_TRUE(Load(Delphi7, QByteArray("[Linker]\r\n") + line, Bit(usLinker)));
    EXPECT_EQ(o.GetLinkerOutput(), output) << line;
    EXPECT_FALSE(o.GetIncludeNamespaces());
  }
}

TEST_F(OrvDofSettings, OnlyTheWarningsTurnedOffAreListedAndTheOldListIsGone) {
  o.SetCompilerWarnings({"-w+GARBAGE=1"});
  // Both keys are 0, yet only SymbolPlatform is listed: the Delphi 7 loader reports nothing for
  // SymbolExperimental, while the .bdsproj test below gets an entry for it. The preset GARBAGE
  // entry shows that the list is replaced and not extended.
  ASSERT_TRUE(Load(Delphi7, "[Compiler]\r\nSymbolPlatform=0\r\nSymbolExperimental=0\r\n", Bit(usCompiler)));
  EXPECT_EQ(o.GetCompilerWarnings(), QStringList{"-w-SYMBOL_PLATFORM=0"});
}

TEST_F(OrvDofSettings, PackagesAloneChangeNothingElse) {
  // O=0 would switch optimisation off, but the mask asks for packages only, so it stays on and the
  // three default warnings survive. The package names come back in lower case.
  ASSERT_TRUE(Load(Delphi7, "[Compiler]\r\nO=0\r\n[Directories]\r\nUsePackages=1\r\nPackages=Rtl;VCL\r\n",
                   Bit(usPackages)));
  EXPECT_TRUE(o.GetUsePackages());
  EXPECT_EQ(o.GetPackages(), "rtl;vcl");
  EXPECT_TRUE(o.GetOptimisation());
  EXPECT_EQ(o.GetCompilerWarnings().size(), 3);
}

TEST_F(OrvDofSettings, AMissingFileGivesTheDefaultsAndAFolderFailsNamingIt) {
  TDelphiCompilerOptions& opts = o;
  opts.SetOptimisation(false);
  opts.SetConsoleApp(true);
  ASSERT_TRUE(CreateSettingsLoader(Delphi6)->LoadSettings(Path("none.dpr"), AllProjectSettings, {}, {}, o, error));
  EXPECT_TRUE(o.GetOptimisation());
  EXPECT_FALSE(o.GetConsoleApp());  // the key is stored negated: a missing one means a GUI program
  // A folder exists under the name but cannot be read as a file, which counts as a failure, unlike
  // a name that does not exist.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.dof"));
  EXPECT_FALSE(CreateSettingsLoader(Delphi6)->LoadSettings(Path("folder.dpr"), AllProjectSettings, {}, {}, o, error));
  EXPECT_TRUE(error.contains("folder.dof")) << error.toStdString();
}

// ---- ".bdsproj"

QByteArray Bdsproj(const QByteArray& compiler, const QByteArray& linker = {}) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BorlandProject>\n  <Delphi.Personality>\n"
         "    <Compiler>\n" + compiler + "    </Compiler>\n    <Linker>\n" + linker +
         "    </Linker>\n  </Delphi.Personality>\n</BorlandProject>\n";
}
QByteArray Option(const char* section, const char* name, const char* value) {
  return QByteArray("      <") + section + " Name=\"" + name + "\">" + value + "</" + section + ">\n";
}

TEST_F(OrvDofSettings, BdsprojOutputObjsAndWarningsAndUnsafeCode) {
  // SymbolExperimental is listed for being turned off and UnsafeCast for being turned on, as the
  // unsafe warnings are off by default. Y=2 gives reference information without definitions only.
  // OutputObjs 30 gives output 2 with both namespaces and exported symbols.
  Write("p.bdsproj", Bdsproj(Option("Compiler", "A", "4") + Option("Compiler", "SymbolExperimental", "False") +
                                 Option("Compiler", "UnsafeCast", "True") + Option("Compiler", "Y", "2"),
                             Option("Linker", "OutputObjs", "30")));
  ASSERT_TRUE(CreateSettingsLoader(Delphi2006)->LoadSettings(Path("p.dpr"), AllProjectSettings, {}, {}, o, error));
  EXPECT_EQ(o.GetLinkerOutput(), 2);
  EXPECT_TRUE(o.GetIncludeNamespaces());
  EXPECT_TRUE(o.GetExportAllSymbols());
  EXPECT_EQ(o.GetRecordFieldAlign(), fa4);
  EXPECT_TRUE(o.GetReferenceInfo());
  EXPECT_FALSE(o.GetDefinitionsOnly());
  EXPECT_EQ(o.GetUnitAliases(),
            "WinTypes=Borland.Vcl.Windows;WinProcs=Borland.Vcl.Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
  EXPECT_EQ(o.GetCompilerWarnings(), (QStringList{"-w-SYMBOL_EXPERIMENTAL=0", "-w+UNSAFE_CAST=1"}));
}

TEST_F(OrvDofSettings, BdsprojMissingIsTrueAndBrokenGivesTheReasonWithItsLine) {
  error = "stale";
  EXPECT_TRUE(CreateSettingsLoader(Delphi2005)->LoadSettings(Path("p.dpr"), AllProjectSettings, {}, {}, o, error));
  EXPECT_TRUE(error.isEmpty());
  Write("p.bdsproj", "<BorlandProject>\n<Delphi.Personality>\n</BorlandProject>\n");
  EXPECT_FALSE(CreateSettingsLoader(Delphi2005)->LoadSettings(Path("p.dpr"), AllProjectSettings, {}, {}, o, error));
  EXPECT_TRUE(error.startsWith("Error loading settings file : line 3")) << error.toStdString();
}

// ---- Delphi 2007 ".dproj"

QByteArray Dproj2007(const QByteArray& release) {
  return "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
         "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Release|AnyCPU' \">\n" +
         release + "  </PropertyGroup>\n</Project>\n";
}

struct CBuilderRow {
  const char* name;
  const char* text;
  int output;
  bool n, e, h;
};
// n, e and h are the expected include-namespaces, export-all-symbols and generate-HPP flags. JPHN
// shows the parts: JP gives output 2, H and N switch their flags on, and the missing E switches
// its flag off. An empty text clears everything, whereas the lower-case j matches nothing and
// leaves the model as it was.
const CBuilderRow kCBuilder[] = {
    {"AllAnyCase", "ALL", 3, true, true, true},
    {"Empty", "", 0, false, false, false},
    {"JExact", "J", 1, false, false, false},
    {"JPWithFlags", "JPHN", 2, true, false, true},
    {"LowerJChangesNothing", "j", 9, true, true, false},
};
class OrvCBuilderOutput : public OrvDofSettings, public testing::WithParamInterface<CBuilderRow> {};
TEST_P(OrvCBuilderOutput, TextGivesTheCppOutput) {
  const CBuilderRow& r = GetParam();
  // 9 is an output that no recognised text in the table gives, so finding it afterwards proves
  // that the load left the value alone.
  o.SetLinkerOutput(9);
  o.SetIncludeNamespaces(true);
  o.SetExportAllSymbols(true);
  Write("p.dproj", Dproj2007(QByteArray("<DCC_CBuilderOutput>") + r.text + "</DCC_CBuilderOutput>\n"));
  ASSERT_TRUE(CreateSettingsLoader(Delphi2007)->LoadSettings(Path("p.dpr"), Bit(usLinker), "Release", {}, o, error));
  EXPECT_EQ(o.GetLinkerOutput(), r.output);
  EXPECT_EQ(o.GetIncludeNamespaces(), r.n);
  EXPECT_EQ(o.GetExportAllSymbols(), r.e);
  EXPECT_EQ(o.GetGenerateHPP(), r.h);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvCBuilderOutput, testing::ValuesIn(kCBuilder),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvDofSettings, Delphi2007StackSizesImageBaseAndPackagesOfAnyGroup) {
  // The minimum in abc,2048 is not a number, so it falls back to 16384 and not to the preset 1,
  // while the maximum is still taken. The image base is read as hexadecimal: 00800000 is 8388608.
  // The packages stand in a group without a condition and are found all the same.
  Write("p.dproj", "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
                   "  <PropertyGroup><DCC_UsePackage>Rtl;VCL</DCC_UsePackage></PropertyGroup>\n"
                   "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Release|AnyCPU' \">\n"
                   "    <DCC_StackSize>abc,2048</DCC_StackSize><DCC_ImageBase>00800000</DCC_ImageBase>\n"
                   "    <DCC_SYMBOL_PLATFORM>False</DCC_SYMBOL_PLATFORM><DCC_XML_NO_PARM>false</DCC_XML_NO_PARM>\n"
                   "    <DCC_CVT_ACHAR_TO_WCHAR>False</DCC_CVT_ACHAR_TO_WCHAR>\n"
                   "  </PropertyGroup>\n</Project>\n");
  o.SetMinStackSize(1);
  ASSERT_TRUE(CreateSettingsLoader(Delphi2007)->LoadSettings(Path("p.dpr"), AllProjectSettings, "Release", {}, o, error));
  EXPECT_EQ(o.GetMinStackSize(), 16384u);
  EXPECT_EQ(o.GetMaxStackSize(), 2048u);
  EXPECT_EQ(o.GetImageBase(), 8388608u);
  EXPECT_EQ(o.GetPackages(), "rtl;vcl");
  // Group D is not read before 2009.
  EXPECT_EQ(o.GetCompilerWarnings(), (QStringList{"-w-SYMBOL_PLATFORM=0", "-w-XML_NO_PARM=0"}));
}

TEST_F(OrvDofSettings, Delphi2007StackSizeWithoutCommaAndOtherBlanksInTheConditionChangeNothing) {
  Write("p.dproj", "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
                   "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' \">"
                   "<DCC_StackSize>8192</DCC_StackSize></PropertyGroup>\n"
                   "  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='Release|AnyCPU'\">"
                   "<DCC_Optimize>False</DCC_Optimize></PropertyGroup>\n</Project>\n");
  // 8192 has no comma, so it is not taken as the minimum and the preset 1 stays, unlike a bad
  // number before a comma.
  o.SetMinStackSize(1);
  ASSERT_TRUE(CreateSettingsLoader(Delphi2007)->LoadSettings(Path("p.dpr"), AllProjectSettings, "Debug", {}, o, error));
  EXPECT_EQ(o.GetMinStackSize(), 1u);
  // The Release group differs from the expected condition only in its blanks. Conditions are
  // compared as text, so its False is not seen and optimisation stays on.
  ASSERT_TRUE(CreateSettingsLoader(Delphi2007)->LoadSettings(Path("p.dpr"), AllProjectSettings, "Release", {}, o, error));
  EXPECT_TRUE(o.GetOptimisation());
}

TEST_F(OrvDofSettings, Delphi2007MissingIsFalseWithTheCallersMessageAndAQuoteInTheNameMatchesNothing) {
  // For a .dproj a missing file is a failure, and the message is left to the caller; the .dof and
  // .bdsproj loaders treat it as success.
  error = "caller's";
  EXPECT_FALSE(CreateSettingsLoader(Delphi2007)->LoadSettings(Path("p.dpr"), AllProjectSettings, "Debug", {}, o, error));
  EXPECT_EQ(error, "caller's");
  Write("p.dproj", Dproj2007("<DCC_Optimize>False</DCC_Optimize>\n"));
  // A name that would close the literal selects nothing rather than another group.
  ASSERT_TRUE(CreateSettingsLoader(Delphi2007)->LoadSettings(Path("p.dpr"), Bit(usCompiler),
                                                             "x|AnyCPU' or 'a'='a", {}, o, error));
  EXPECT_TRUE(o.GetOptimisation());
}

// ---- the MSBuild chain

class OrvCodeGearChain : public OrvDelphiProjectFiles {
protected:
  // Later reads must go through the same loader: it keeps the configurations of the loaded file,
  // while the returned document supplies the values.
  std::unique_ptr<TOrvXmlDocument> Load(const QByteArray& groups) {
    Write("p.dproj", Dproj(Configs() + groups));
    return loader.LoadProjectSettingsFile(Path("p.dpr"));
  }
  TOrvCodeGearSettingsLoader loader;
};

struct SpliceRow {
  const char* name;
  const char* base;  // null: no element
  const char* cfg;
  const char* expected;
};
// The reference is cut out and the parent's value put in front with a semicolon. From
// "..\lib;$(DCC_UnitSearchPath)" the trailing separator goes too, giving c:\a;..\lib; with the
// reference first, ";..\lib" is left and the result has two semicolons. A value without the
// reference hides the parent's, and a missing element passes the question on to the parent.
const SpliceRow kSplice[] = {
    {"ReferenceLast", "c:\\a", "..\\lib;$(DCC_UnitSearchPath)", "c:\\a;..\\lib"},
    {"ReferenceFirstStillParentFirst", "c:\\a", "$(DCC_UnitSearchPath);..\\lib", "c:\\a;;..\\lib"},
    {"MissingInheritsFromBase", "DEBUG", nullptr, "DEBUG"},
    {"NoReferenceStopsTheWalk", "c:\\a", "..\\lib", "..\\lib"},
    {"NowhereGivesTheDefault", nullptr, nullptr, "dflt"},
};
class OrvSplice : public OrvCodeGearChain, public testing::WithParamInterface<SpliceRow> {};
TEST_P(OrvSplice, ParentsPartComesFirst) {
  const SpliceRow& r = GetParam();
  auto element = [](const char* v) {
    return v ? QByteArray("<DCC_UnitSearchPath>") + v + "</DCC_UnitSearchPath>\n" : QByteArray();
  };
  const auto doc = Load(Group("Base", element(r.base)) + Group("Cfg_1", element(r.cfg)));
  ASSERT_TRUE(doc);
  // The second letter is o in the two rows whose names start with No, and those get dflt as their
  // default. One has to return it, the other must find its own value first.
  EXPECT_EQ(loader.GetCGStringNodeValue(*doc, "DCC_", "Cfg_1", "UnitSearchPath", r.name[1] == 'o' ? "dflt" : ""),
            r.expected);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvSplice, testing::ValuesIn(kSplice),
                         [](const auto& info) { return std::string(info.param.name); });

// MSBuild itself takes the fixture as a project, but splices where the reference stands.
TEST_F(OrvCodeGearChain, TheFixtureIsAnMSBuildProjectThatXbuildReadsItsOwnWay) {
  const auto doc = Load(Group("Base", "<DCC_UnitSearchPath>c:/a</DCC_UnitSearchPath>") +
                        Group("Cfg_1", "<DCC_UnitSearchPath>../lib;$(DCC_UnitSearchPath)</DCC_UnitSearchPath>") +
                        "  <Target Name=\"Show\"><Message Text=\"path=$(DCC_UnitSearchPath)\"/></Target>\n");
  EXPECT_EQ(loader.GetCGStringNodeValue(*doc, "DCC_", "Cfg_1", "UnitSearchPath", ""), "c:/a;../lib");
  QProcess xbuild;
  // Setting both keys to a non-empty value is what turns on the Base and Cfg_1 groups for xbuild.
  xbuild.start("xbuild", {"/nologo", "/t:Show", "/p:Base=true", "/p:Cfg_1=true", Path("p.dproj")});
  ASSERT_TRUE(xbuild.waitForFinished(60000)) << "xbuild (mono-xbuild, scripts/setup.sh) did not run";
  EXPECT_EQ(xbuild.exitCode(), 0);
  EXPECT_TRUE(xbuild.readAllStandardOutput().contains("path=../lib;c:/a"));
}

TEST_F(OrvCodeGearChain, TypedReadsConvertAsTheIdeDoes) {
  // All the values stand in Base and are asked for through Cfg_1. Text that is no boolean or
  // warning state counts as false, whatever the default: yes gives false although true was passed.
  // Text that is no number gives the default, so 12a ends as 7, and a leading dollar sign marks
  // hexadecimal, so $10 is 16.
  const auto doc = Load(Group("Base", "<DCC_A>TRUE</DCC_A><DCC_B>yes</DCC_B><DCC_C>Error</DCC_C><DCC_D>2</DCC_D>"
                                      "<DCC_E>12a</DCC_E><DCC_F>$10</DCC_F>\n"));
  EXPECT_TRUE(loader.GetCGBooleanNodeValue(*doc, "DCC_", "Cfg_1", "A", false));
  EXPECT_FALSE(loader.GetCGBooleanNodeValue(*doc, "DCC_", "Cfg_1", "B", true));
  EXPECT_EQ(loader.GetCGTriStateNodeValue(*doc, "DCC_", "Cfg_1", "C", wsTrue), wsError);
  EXPECT_EQ(loader.GetCGTriStateNodeValue(*doc, "DCC_", "Cfg_1", "D", wsTrue), wsFalse);
  EXPECT_EQ(loader.GetCGIntNodeValue(*doc, "DCC_", "Cfg_1", "E", 7), 7);
  EXPECT_EQ(loader.GetCGIntNodeValue(*doc, "DCC_", "Cfg_1", "F", 7), 16);
}

TEST_F(OrvCodeGearChain, ALoopOfParentsEndsWithTheDefault) {
  // Cfg_1 and Cfg_2 name each other as parent, so a walk that did not notice the repeat would
  // never end. Cfg_3 has no parent and simply ends there.
  Write("p.dproj", Dproj("  <ItemGroup>\n"
                         "    <BuildConfiguration Include=\"A\"><Key>Cfg_1</Key><CfgParent>Cfg_2</CfgParent></BuildConfiguration>\n"
                         "    <BuildConfiguration Include=\"B\"><Key>Cfg_2</Key><CfgParent>Cfg_1</CfgParent></BuildConfiguration>\n"
                         "    <BuildConfiguration Include=\"C\"><Key>Cfg_3</Key></BuildConfiguration>\n"
                         "  </ItemGroup>\n"));
  const auto doc = loader.LoadProjectSettingsFile(Path("p.dpr"));
  loader.FCurrentPlatform = "Win32";
  EXPECT_EQ(loader.GetCGStringNodeValue(*doc, "DCC_", "Cfg_1_Win32", "Define", "d"), "d");
  EXPECT_TRUE(loader.GetCGBooleanNodeValue(*doc, "DCC_", "Cfg_1", "X", true));
  EXPECT_EQ(loader.GetCGIntNodeValue(*doc, "DCC_", "Cfg_3", "X", 5), 5);
  TOrvCodeGearDelphiSettingsLoader platformLoader(Delphi11);
  const auto doc2 = platformLoader.LoadProjectSettingsFile(Path("p.dpr"));
  // Works on the configurations the load has gathered, so it comes after LoadProjectSettingsFile;
  // the reads of platform keys such as Cfg_1_Win32 follow it.
  platformLoader.BuildPlatformConfigParents("Win32");
  platformLoader.FCurrentPlatform = "Win32";
  EXPECT_EQ(platformLoader.GetCGStringNodeValue(*doc2, "DCC_", "Cfg_1_Win32", "Define", "d"), "d");
}

TEST_F(OrvCodeGearChain, WritingAddsTheGroupAtTheEndAndThenReplacesTheText) {
  auto doc = Load(Group("Base", "<DCC_Define>X</DCC_Define>\n"));
  // No group exists for Cfg_1_Win32, so the first call adds one beside Base. The second call has
  // to find that group and its Build element again; adding another would leave two elements or
  // three groups.
  ASSERT_TRUE(loader.SetCGNodeStringValue(*doc, "VerInfo_", "Cfg_1_Win32", "Build", "5"));
  ASSERT_TRUE(loader.SetCGIntNodeValue(*doc, "VerInfo_", "Cfg_1_Win32", "Build", 6));
  const QList<TOrvXmlNode> groups = doc->SelectNodes("/def:Project/def:PropertyGroup");
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups.last().Attribute("Condition"), "'$(Cfg_1_Win32)'!=''");
  EXPECT_EQ(groups.last().SelectNodes("def:VerInfo_Build").size(), 1);
  EXPECT_EQ(groups.last().Text().trimmed(), "6");
  // A block of its own before the closing tag, laid out as its siblings.
  EXPECT_TRUE(doc->SaveToBytes().endsWith("  </PropertyGroup>\n"
                                          "  <PropertyGroup Condition=\"'$(Cfg_1_Win32)'!=''\">\n"
                                          "    <VerInfo_Build>6</VerInfo_Build>\n"
                                          "  </PropertyGroup>\n"
                                          "</Project>\n"))
      << doc->SaveToBytes().toStdString();
}

// Thousands of configurations, each adding to its parent's path: the chain is
// walked to its root and spliced in order (a loop, so no depth is too deep).
TEST_F(OrvCodeGearChain, AChainThousandsDeepSplicesEveryLevel) {
  constexpr int kDepth = 3000;
  QByteArray configs = "  <ItemGroup>\n    <BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>\n";
  QByteArray groups = Group("Base", "    <DCC_UnitSearchPath>root</DCC_UnitSearchPath>\n");
  // Each odd level writes its own part, l1, l3 and so on, in front of the reference, but the
  // parent's part is moved ahead, so the expected order runs from the root down: root;l1;l3 up to
  // l2999. Level 3000 is even and takes its parent's path whole.
  QStringList expected{"root"};
  for (int k = 1; k <= kDepth; ++k) {
    const QByteArray key = "Cfg_" + QByteArray::number(k);
    const QByteArray parent = k == 1 ? QByteArray("Base") : "Cfg_" + QByteArray::number(k - 1);
    configs += "    <BuildConfiguration Include=\"C" + QByteArray::number(k) + "\"><Key>" + key + "</Key><CfgParent>" +
               parent + "</CfgParent></BuildConfiguration>\n";
    // Every other level leaves the path out and inherits it whole.
    if (k % 2) {
      groups += Group(key, "    <DCC_UnitSearchPath>l" + QByteArray::number(k) + ";$(DCC_UnitSearchPath)</DCC_UnitSearchPath>\n");
      expected << "l" + QString::number(k);
    }
  }
  Write("p.dproj", Dproj(configs + "  </ItemGroup>\n" + groups));
  TOrvCodeGearDelphiSettingsLoader platformLoader(Delphi11);
  const auto doc = platformLoader.LoadProjectSettingsFile(Path("p.dpr"));
  ASSERT_TRUE(doc);
  platformLoader.BuildPlatformConfigParents("Win32");
  platformLoader.FCurrentPlatform = "Win32";
  const QString last = "Cfg_" + QString::number(kDepth) + "_Win32";
  EXPECT_EQ(platformLoader.GetCGStringNodeValue(*doc, "DCC_", last, "UnitSearchPath", ""), expected.join(';'));
  EXPECT_EQ(platformLoader.GetConfigKeyFromName("C" + QString::number(kDepth)), "Cfg_" + QString::number(kDepth));
  EXPECT_TRUE(platformLoader.GetCGBooleanNodeValue(*doc, "DCC_", last, "Missing", true));
}

// ---- Delphi 2009 and later

class OrvDelphi2009Settings : public OrvDelphiProjectFiles {
protected:
  bool Load(TCompilerVersion version, const QByteArray& groups, TOrvUseProjectSettings settings, const QString& config,
            const QString& platform) {
    Write("p.dproj", Dproj(Configs() + groups));
    return CreateSettingsLoader(version)->LoadSettings(Path("p.dproj"), settings, config, platform, o, error);
  }
  TDelphiCompilerOptions o;
  QString error;
};

TEST_F(OrvDelphi2009Settings, PlatformGroupsSitBetweenTheConfigurationAndBase) {
  const QByteArray groups = Group("Base_Win32", "<DCC_Optimize>false</DCC_Optimize>\n") +
                            Group("Base", "<DCC_MapFile>3</DCC_MapFile>\n");
  ASSERT_TRUE(Load(Delphi11, groups, AllProjectSettings, "Debug", "Win32")) << error.toStdString();
  EXPECT_FALSE(o.GetOptimisation());
  EXPECT_EQ(o.GetMapfile(), 3);
  ASSERT_TRUE(Load(Delphi11, groups, AllProjectSettings, "Debug", "Win64"));
  // Base_Win32 is not part of the Win64 chain, so the default replaces the false from the load
  // before.
  EXPECT_TRUE(o.GetOptimisation());
}

TEST_F(OrvDelphi2009Settings, DebugInformationIsANumberFromXE7) {
  // XE7 reads a number, so 1 and 2 are both on. Delphi 2010 reads a boolean, so 2 is not true and
  // counts as off.
  const std::tuple<TCompilerVersion, const char*, bool> rows[] = {
      {DelphiXE7, "0", false}, {DelphiXE7, "1", true}, {DelphiXE7, "2", true},
      {Delphi2010, "0", false}, {Delphi2010, "2", false}, {Delphi2010, "true", true}};
  for (const auto& [version, text, expected] : rows) {
    ASSERT_TRUE(Load(version, Group("Base", QByteArray("<DCC_DebugInformation>") + text + "</DCC_DebugInformation>"),
                     Bit(usCompiler), "Debug", {}));
    EXPECT_EQ(o.GetDebugInfo(), expected) << version << " " << text;
  }
}

TEST_F(OrvDelphi2009Settings, NamespacesLeadWithTheProjectsOwnAndAddTheDefaultsFromXE2) {
  // The third entry repeats the first in another case and is dropped, with the first spelling
  // kept. XE2 then appends its defaults without naming anything twice; Delphi 2010 adds none.
  const QByteArray groups = "  <PropertyGroup><FrameworkType>VCL</FrameworkType></PropertyGroup>\n" +
                            Group("Base", "<DCC_Namespace>Vcl;System;vcl</DCC_Namespace>\n");
  ASSERT_TRUE(Load(DelphiXE2, groups, Bit(usCompiler), "Debug", "win32"));
  EXPECT_EQ(o.GetNamespacePrefixes(), "Vcl;System;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;"
                                      "Soap.Win;Bde;Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell");
  EXPECT_EQ(o.GetFrameworkType(), VCL);
  ASSERT_TRUE(Load(Delphi2010, groups, Bit(usCompiler), "Debug", "Win32"));
  EXPECT_EQ(o.GetNamespacePrefixes(), "Vcl;System");
}

TEST_F(OrvDelphi2009Settings, TextsThatNameNoMemberLeaveTheModelsValue) {
  // The texts sometimes and Qt match nothing, so the values set here must survive rather than fall
  // back to a default. In the second load off and vcl are recognised and replace them.
  o.SetInlining(inAuto);
  o.SetFrameworkType(FMX);
  ASSERT_TRUE(Load(Delphi11,
                   "  <PropertyGroup><FrameworkType>Qt</FrameworkType></PropertyGroup>\n" +
                       Group("Base", "<DCC_Inlining>sometimes</DCC_Inlining>"),
                   Bit(usCompiler), "Debug", "Win32"));
  EXPECT_EQ(o.GetInlining(), inAuto);
  EXPECT_EQ(o.GetFrameworkType(), FMX);
  ASSERT_TRUE(Load(Delphi11,
                   "  <PropertyGroup><FrameworkType>vcl</FrameworkType></PropertyGroup>\n" +
                       Group("Base", "<DCC_Inlining>off</DCC_Inlining>"),
                   Bit(usCompiler), "Debug", "Win32"));
  EXPECT_EQ(o.GetInlining(), inOff);
  EXPECT_EQ(o.GetFrameworkType(), VCL);
}

TEST_F(OrvDelphi2009Settings, StylesKeepABlankInTheirPath) {
  // An entry has three parts divided by bars and only the path is kept; plain has no bars and is
  // dropped. The entries are split at semicolons, so the blank in "my styles" stays. The mask of 0
  // shows that styles are read with no group asked for.
  ASSERT_TRUE(Load(Delphi11,
                   Group("Base", "<Custom_Styles></Custom_Styles><VCL_Custom_Styles>Glow|VCLSTYLE|c:\\my styles\\glow.vsf;"
                                 "plain;Sky|VCLSTYLE|c:\\s\\sky.vsf</VCL_Custom_Styles>"),
                   0, "Debug", "Win32"));
  EXPECT_EQ(o.GetCustomVCLStyles(), "c:\\my styles\\glow.vsf;c:\\s\\sky.vsf");
}

TEST_F(OrvDelphi2009Settings, WarningsDifferingFromTheirDefaultsAreListed) {
  // The sign and number follow the state: false gives - and 0, true gives + and 1, error gives ^
  // and 2. UNSAFE_CAST is listed when true because it is off by default. DCC_Warnings sets the
  // overall level and makes no entry.
  ASSERT_TRUE(Load(Delphi11,
                   Group("Base", "<DCC_SYMBOL_PLATFORM>false</DCC_SYMBOL_PLATFORM><DCC_GARBAGE>error</DCC_GARBAGE>"
                                 "<DCC_UNSAFE_CAST>true</DCC_UNSAFE_CAST><DCC_SYMBOL_LIBRARY>error</DCC_SYMBOL_LIBRARY>"
                                 "<DCC_IMPLICIT_STRING_CAST>false</DCC_IMPLICIT_STRING_CAST>"
                                 "<DCC_Warnings>error</DCC_Warnings>"),
                   Bit(usCompiler), "Debug", "Win32"));
  EXPECT_EQ(o.GetCompilerWarnings(), (QStringList{"-w-SYMBOL_PLATFORM=0", "-w^GARBAGE=2", "-w+UNSAFE_CAST=1",
                                                  "-w-IMPLICIT_STRING_CAST=0"}));
  EXPECT_EQ(o.GetWarningsLevel(), wsError);
}

TEST_F(OrvDelphi2009Settings, WithNoSettingsOnlyTheAlwaysReadValuesChange) {
  // The GARBAGE entry and the Optimize element in the file show what a mask of 0 leaves alone: the
  // warning list and optimisation keep their values. The warnings level, the icon and the SDK
  // names are read regardless, so wsError gives way to the default wsTrue.
  o.SetCompilerWarnings({"-w+GARBAGE=1"});
  o.SetWarningsLevel(wsError);
  const QByteArray groups = Group("Base", "<Icon_MainIcon>app.ico</Icon_MainIcon><DCC_Optimize>false</DCC_Optimize>") +
                            "  <PropertyGroup><PlatformSDK Condition=\"'$(Platform)'=='OSX64'\">MacOSX 14</PlatformSDK>"
                            "<PlatformSDK Condition=\"'$(Platform)'=='Win32'\">ignored</PlatformSDK></PropertyGroup>\n";
  ASSERT_TRUE(Load(DelphiXE6, groups, 0, "Debug", "Win32"));
  EXPECT_EQ(o.GetProjectIcon(), "app.ico");
  EXPECT_EQ(o.GetPlatformSDK(OSX64), "MacOSX 14");
  EXPECT_EQ(o.GetPlatformSDK(Win32), "");
  EXPECT_EQ(o.GetWarningsLevel(), wsTrue);
  EXPECT_TRUE(o.GetOptimisation());
  EXPECT_EQ(o.GetCompilerWarnings(), QStringList{"-w+GARBAGE=1"});
  ASSERT_TRUE(Load(DelphiXE5, groups, 0, "Debug", "Win32"));
  EXPECT_EQ(o.GetPlatformSDK(OSX64), "MacOSX 14");  // kept: XE5 reads no SDK names
}

TEST_F(OrvDelphi2009Settings, AnExternalEntityIsNeverRead) {
  // The entity would expand to the text of this file. The project still has to load, but the
  // file's text must not reach the conditionals.
  Write("secret.txt", "TOPSECRET");
  Write("p.dproj", "<?xml version=\"1.0\"?>\n<!DOCTYPE Project [<!ENTITY x SYSTEM \"secret.txt\">]>\n"
                   "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">" + Configs() +
                   Group("Base", "<DCC_Define>&x;</DCC_Define>") + "</Project>\n");
  ASSERT_TRUE(CreateSettingsLoader(Delphi11)->LoadSettings(Path("p.dproj"), Bit(usDirectories), "Debug", {}, o, error))
      << error.toStdString();
  EXPECT_FALSE(o.GetConditionals().contains("TOPSECRET"));
}

TEST_F(OrvDelphi2009Settings, PackageManagerFolders) {
  auto load = [&](const QByteArray& group, QStringList& vars) {
    Write("p.dproj", Dproj("  <PropertyGroup>\n" + group + "  </PropertyGroup>\n"));
    return CreateSettingsLoader(Delphi11)->LoadTarvelSettings(Path("p.dproj"), "OSX64", vars, error);
  };
  QStringList vars;
  // No Tarvel element at all gives false with an empty message, which tells a project that does
  // not use it from an incomplete one.
  EXPECT_FALSE(load("<Other/>", vars));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(load("<Tarvel>c:\\t</Tarvel><TarvelCache>c:\\c</TarvelCache>", vars));
  EXPECT_EQ(error, "TarvelCache element missing");
  // The cache element counts only with a condition; the call above, with the same element and
  // none, failed as if it were missing.
  const QByteArray base = "<Tarvel>c:\\t</Tarvel><TarvelCache Condition=\"'$(X)'==''\">c:\\c</TarvelCache>";
  // The search path is there for Win32 only while OSX64 is asked for. The two entries found before
  // it stay in vars.
  EXPECT_FALSE(load(base + "<TarvelSearch Condition=\"'$(Platform)'=='Win32'\">w</TarvelSearch>", vars));
  EXPECT_EQ(error, "TarvelSearch element missing");
  EXPECT_EQ(vars, (QStringList{"TarvelCache=c:\\c", "Tarvel=c:\\t"}));
  vars.clear();
  EXPECT_TRUE(load(base + "<TarvelSearch Condition=\"'$(Platform)'=='OSX64'\">m</TarvelSearch>", vars));
  EXPECT_EQ(vars, (QStringList{"TarvelCache=c:\\c", "Tarvel=c:\\t", "TarvelSearch=m"}));
  EXPECT_FALSE(CreateSettingsLoader(Delphi7)->LoadTarvelSettings(Path("p.dproj"), "Win32", vars, error));
}

TEST_F(OrvDelphi2009Settings, ResourceLinesAndTheRidlFile) {
  // The second item has no ResourceType and yields no line. In the first, the backslash of the
  // path is doubled for the quoted string of a resource script.
  const QString file = Write("p.dproj", Dproj("  <ItemGroup>\n"
                                              "    <RcItem Include=\"res\\logo.png\"><ResourceType>RCDATA</ResourceType>"
                                              "<ResourceId>LOGO</ResourceId></RcItem>\n"
                                              "    <RcItem Include=\"res\\x.ico\"><ResourceId>X</ResourceId></RcItem>\n"
                                              "    <RidlCompile Include=\"p.ridl\"/>\n  </ItemGroup>\n"));
  QStringList list;
  ASSERT_TRUE(CreateProjectResourceLoader(Delphi11)->GetProjectResources(file, list, error));
  EXPECT_EQ(list, QStringList{"LOGO RCDATA \"res\\\\logo.png\""});
  QString ridl;
  ASSERT_TRUE(CreateRIDLLocator(Delphi11)->GetRIDLFileName(file, ridl, error));
  EXPECT_EQ(ridl, "p.ridl");
  // With no items left, the resource loader succeeds with an empty list, but the RIDL locator
  // reports false and leaves the name as it was.
  Write("p.dproj", Dproj(""));
  list.clear();
  EXPECT_TRUE(CreateProjectResourceLoader(Delphi11)->GetProjectResources(file, list, error));
  EXPECT_TRUE(list.isEmpty());
  ridl = "kept";
  EXPECT_FALSE(CreateRIDLLocator(Delphi11)->GetRIDLFileName(file, ridl, error));
  EXPECT_EQ(ridl, "kept");
}

TEST_F(OrvDelphi2009Settings, AMissingProjectIsFalseAndCreatesNothing) {
  error = "caller's";
  EXPECT_FALSE(CreateSettingsLoader(Delphi11)->LoadSettings(Path("none.dproj"), AllProjectSettings, "Debug", "Win32", o,
                                                            error));
  EXPECT_EQ(error, "caller's");
  EXPECT_FALSE(QFile::exists(Path("none.dproj")));
}

}  // namespace
