/*
 * Checks that Delphi version numbers and version info keys survive loading and saving in each
 * settings format: the ".dof" ini file, the older XML layouts and the ".dproj" from XE2 on;
 * platform SDK files get a shorter check at the end. A test writes a settings file into the
 * fixture's folder, asks the factory for a filer and hands it the path of the ".dpr" beside that
 * file, from which the filer works out the settings file. Values travel through a
 * TVersionInfoContainer, and saved files are then read with xmllint, Python's configparser or a
 * plain byte comparison. Parameterised rows run the same steps over several layouts. Failing saves
 * matter as much as good ones: they must leave the old bytes in place.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiVersionInfo.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvPlatformSDK.h"

#include "OrvDelphiProjectFilesFixture.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace {

using OrvTest::PrintTo;

// Another program's reading of a saved file, so a save is not checked by the code that wrote it.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // A tool that is missing, slow or failing records a failure but does not stop the test. Whatever
  // text it printed is still returned, so the caller's own comparison usually fails as well; the
  // message here is the one that tells the cause.
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    ADD_FAILURE() << program.toStdString() << " failed (is it installed? scripts/setup.sh): "
                  << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
QString XmlLint(const QString& file, const QString& xpath) {
  return RunTool("xmllint", {"--nonet", "--xpath", xpath, file});
}
QString IniValue(const QString& file, const QString& section, const QString& key) {
  return RunTool("python3", {"-c",
                             "import configparser,sys\nc=configparser.RawConfigParser()\nc.optionxform=str\n"
                             "c.read(sys.argv[1], encoding='utf-8-sig')\nprint(c.get(sys.argv[2], sys.argv[3], fallback='<none>'))",
                             file, section, key});
}

// Only $(NAME) is replaced, so finding "Expanded" in a saved file proves that the value went
// through the expansion on its way out.
TOrvExpandProc Expand() {
  return [](const QString& text) { return QString(text).replace("$(NAME)", "Expanded"); };
}

class OrvVersionInfoFiles : public OrvDelphiProjectFiles {
protected:
  // Each call builds a new filer, so a load that follows a save has to take its values from the
  // disk and not from what an earlier filer remembers. The platform and configuration are fixed
  // here; in the XE2 projects below they lead to the group Cfg_1_Win32, because Debug has the key
  // Cfg_1.
  std::shared_ptr<IOrvDelphiVersionInfoFiler> Filer(TCompilerVersion version) {
    return CreateVersionInfoFiler(version, "Win32", "Debug", Expand());
  }
  TVersionInfoContainer info;
  QString error;
};

TEST_F(OrvVersionInfoFiles, TheFactoryAndItsRequiredExpansion) {
  // Versions on either side of the supported range give a null filer, while a missing expansion
  // function throws, even for a supported version. The DelphiXE and DelphiXE2 checks pin the exact
  // version at which the filer type changes.
  EXPECT_EQ(CreateVersionInfoFiler(BCB5, {}, {}, Expand()), nullptr);
  EXPECT_EQ(CreateVersionInfoFiler(Delphi13 + 1, {}, {}, Expand()), nullptr);
  EXPECT_NE(dynamic_cast<TOrvDOFVersionInfoFiler*>(Filer(Delphi3).get()), nullptr);
  EXPECT_NE(dynamic_cast<TOrvBDSProjVersionInfoFiler*>(Filer(Delphi2005).get()), nullptr);
  EXPECT_NE(dynamic_cast<TOrvDProjVersionInfoFilerXE2*>(Filer(DelphiXE2).get()), nullptr);
  EXPECT_EQ(dynamic_cast<TOrvDProjVersionInfoFilerXE2*>(Filer(DelphiXE).get()), nullptr);
  EXPECT_THROW(CreateVersionInfoFiler(Delphi7, {}, {}, nullptr), std::invalid_argument);
}

// ---- ".dof"

TEST_F(OrvVersionInfoFiles, DofWithoutVersionInfoGivesTheDefaults) {
  // The container starts with values that differ from the defaults, so the test shows that a load
  // resets what the file does not mention: 7 goes back to 1 and the stale key disappears.
  info.MajorVersion = 7;
  info.VersionInfoKeys = {"Stale=1"};
  Write("p.dof", "[Compiler]\r\nA=8\r\n");
  ASSERT_TRUE(Filer(Delphi7)->LoadVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_EQ(info.FileVersionString(), "1.0.0.0");
  EXPECT_EQ(info.Locale, 3081);
  EXPECT_EQ(info.CodePage, 1252);
  EXPECT_TRUE(info.VersionInfoKeys.isEmpty());
  // A file without the section is a success with defaults, but a file that does not exist is a
  // failure with a message. Loading must not create it either, which the last check covers.
  EXPECT_FALSE(Filer(Delphi7)->LoadVersionInfo(Path("q.dpr"), info, false, error));
  EXPECT_EQ(error, "Error loading version numbers from dof file\r\nSettings file does not exist : " + Path("q.dof"));
  EXPECT_FALSE(QFile::exists(Path("q.dof")));
}

TEST_F(OrvVersionInfoFiles, DofSaveReadsBackWithAnotherIniReader) {
  Write("p.dof", "[Compiler]\r\nA=8\r\n[Version Info Keys]\r\nOld=gone\r\n");
  info.MajorVersion = 2;
  info.BuildVersion = 9;
  info.IsDebugFlag = true;
  info.IncludeCompileDate = true;
  info.SetCompileDate("2026-01-02");
  info.VersionInfoKeys = {"CompanyName=$(NAME) Ltd", "Comments=a=b"};
  ASSERT_TRUE(Filer(Delphi7)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  const QString dof = Path("p.dof");
  EXPECT_EQ(IniValue(dof, "Compiler", "A"), "8");
  EXPECT_EQ(IniValue(dof, "Version Info", "MajorVer"), "2");
  EXPECT_EQ(IniValue(dof, "Version Info", "Build"), "9");
  EXPECT_EQ(IniValue(dof, "Version Info", "Debug"), "1");
  EXPECT_EQ(IniValue(dof, "Version Info Keys", "CompanyName"), "Expanded Ltd");
  EXPECT_EQ(IniValue(dof, "Version Info Keys", "Comments"), "a=b");
  EXPECT_EQ(IniValue(dof, "Version Info Keys", "CompileDate"), "2026-01-02");
  // The keys section is replaced as a whole, so a key that is no longer in the container goes
  // away, while other sections such as [Compiler] stay.
  EXPECT_EQ(IniValue(dof, "Version Info Keys", "Old"), "<none>");
  TVersionInfoContainer back;
  ASSERT_TRUE(Filer(Delphi7)->LoadVersionInfo(Path("p.dpr"), back, false, error));
  EXPECT_TRUE(back.IsDebugFlag);
  EXPECT_EQ(back.KeyValue("CompanyName"), "Expanded Ltd");
}

TEST_F(OrvVersionInfoFiles, DofKeyThatWouldBreakTheFileIsRefusedAndTheFileStaysWhole) {
  const QByteArray before = "[Version Info]\r\nMajorVer=1\r\n";
  Write("p.dof", before);
  info.MajorVersion = 5;
  // At the start of an ini line this name would read as a section header and not as a key.
  // MajorVersion is changed too, so even a save that wrote only the numbers before refusing would
  // show up in the byte comparison.
  info.VersionInfoKeys = {"[Section]=x"};
  EXPECT_ANY_THROW(Filer(Delphi7)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_EQ(Read("p.dof"), before);
}

// ---- the older XML layouts

QByteArray Personality() {
  // The later tests depend on what is left out here as much as on what is present: there is no
  // code page, no PreRelease and no Comments key. The outer and inner elements share their names,
  // and only the inner ones carry a Name attribute.
  return "<Delphi.Personality>\n"
         "      <!-- the IDE's own -->\n"
         "      <VersionInfo>\n"
         "        <VersionInfo Name=\"IncludeVerInfo\">False</VersionInfo>\n"
         "        <VersionInfo Name=\"MajorVer\">1</VersionInfo>\n"
         "        <VersionInfo Name=\"MinorVer\">2</VersionInfo>\n"
         "        <VersionInfo Name=\"Release\">3</VersionInfo>\n"
         "        <VersionInfo Name=\"Build\">4</VersionInfo>\n"
         "        <VersionInfo Name=\"Debug\">True</VersionInfo>\n"
         "        <VersionInfo Name=\"Locale\">1033</VersionInfo>\n"
         "      </VersionInfo>\n"
         "      <VersionInfoKeys>\n"
         "        <VersionInfoKeys Name=\"CompanyName\">Old</VersionInfoKeys>\n"
         "        <VersionInfoKeys Name=\"FileVersion\">1.2.3.4</VersionInfoKeys>\n"
         "      </VersionInfoKeys>\n"
         "    </Delphi.Personality>";
}

struct LayoutRow {
  const char* name;
  TCompilerVersion version;
  const char* file;
  QByteArray content;
};
// Must stay above kLayouts, which is built from it: objects at namespace scope in one source file
// are initialised in the order they are written.
const QByteArray kMsBuildOpen = "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
                                "  <PropertyGroup><DCC_Define>X</DCC_Define></PropertyGroup>\n  <ProjectExtensions>\n";
// The rows differ in how deep the personality sits and in its namespace. Delphi 2007 nests
// BorlandProject twice and DelphiXE once; the ".bdsproj" has no namespace, and the row with
// xmlns="" switches the MSBuild namespace off for the inner part only.
const LayoutRow kLayouts[] = {
    {"Bdsproj", Delphi2006, "p.bdsproj",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BorlandProject>\n    " + Personality() + "\n</BorlandProject>\n"},
    {"Delphi2007", Delphi2007, "p.dproj",
     kMsBuildOpen + "  <BorlandProject><BorlandProject>" + Personality() +
         "</BorlandProject></BorlandProject>\n  </ProjectExtensions>\n</Project>\n"},
    {"Delphi2007InnerWithoutNamespace", Delphi2007, "p.dproj",
     kMsBuildOpen + "  <BorlandProject><BorlandProject xmlns=\"\">" + Personality() +
         "</BorlandProject></BorlandProject>\n  </ProjectExtensions>\n</Project>\n"},
    {"DelphiXE", DelphiXE, "p.dproj",
     kMsBuildOpen + "  <BorlandProject>" + Personality() + "</BorlandProject>\n  </ProjectExtensions>\n</Project>\n"},
};

class OrvOlderXmlLayouts : public OrvVersionInfoFiles, public testing::WithParamInterface<LayoutRow> {
protected:
  QString Key(const char* name) {
    // Matching on local-name() lets one query serve the rows with and without a namespace. The
    // test on Name skips the enclosing element of the same name, and string() of no match is empty
    // text.
    return XmlLint(Path(GetParam().file),
                   QString("string(//*[local-name()='VersionInfoKeys'][@Name='%1'])").arg(name));
  }
  QString Number(const char* name) {
    return XmlLint(Path(GetParam().file), QString("string(//*[local-name()='VersionInfo'][@Name='%1'])").arg(name));
  }
};

TEST_P(OrvOlderXmlLayouts, LoadReadsTheValues) {
  const LayoutRow& r = GetParam();
  Write(r.file, r.content);
  ASSERT_TRUE(Filer(r.version)->LoadVersionInfo(Path("p.dpr"), info, false, error)) << error.toStdString();
  EXPECT_EQ(info.FileVersionString(), "1.2.3.4");
  EXPECT_TRUE(info.IsDebugFlag);
  EXPECT_EQ(info.Locale, 1033);
  // No element in the file gives a code page, so this is the default and not a value that was
  // read.
  EXPECT_EQ(info.CodePage, 1252);
  EXPECT_EQ(info.VersionInfoKeys, (QStringList{"CompanyName=Old", "FileVersion=1.2.3.4"}));
}

TEST_P(OrvOlderXmlLayouts, SaveUpdatesOnlyWhatExistsAndKeepsTheRest) {
  const LayoutRow& r = GetParam();
  Write(r.file, r.content);
  info.MajorVersion = 5;
  info.BuildVersion = 8;
  info.IsDebugFlag = false;
  // Three cases in one list: a key with an element and a value to expand, a key with no element in
  // the file, and another existing key. The second must be dropped, since these layouts update
  // elements but do not add them.
  info.VersionInfoKeys = {"CompanyName=$(NAME)", "Comments=not added", "FileVersion=x"};
  ASSERT_TRUE(Filer(r.version)->SaveVersionInfo(Path("p.dpr"), info, false, error)) << error.toStdString();
  EXPECT_EQ(Number("MajorVer"), "5");
  EXPECT_EQ(Number("Build"), "8");
  EXPECT_EQ(Number("Debug"), "False");
  EXPECT_EQ(Key("CompanyName"), "Expanded");
  EXPECT_EQ(XmlLint(Path(r.file), "count(//*[@Name='Comments'])"), "0");
  EXPECT_EQ(XmlLint(Path(r.file), "count(//*[@Name='PreRelease'])"), "0");
  const QByteArray saved = Read(r.file);
  EXPECT_TRUE(saved.contains("<!-- the IDE's own -->"));
  // The older ".dproj" files are written with a mark; the ".bdsproj" by the engine as it stood.
  const bool dproj = QByteArray(r.file).endsWith(".dproj");
  EXPECT_EQ(saved.startsWith("\xEF\xBB\xBF"), dproj);
  // The mark may be written once but not twice. A file beginning EF BB BF EF BB BF would pass the
  // check above and fail here, as its first three bytes are skipped.
  EXPECT_FALSE(saved.mid(3).startsWith("\xEF\xBB\xBF"));
  if (dproj) { EXPECT_TRUE(saved.contains("<DCC_Define>X</DCC_Define>")); }
}

TEST_P(OrvOlderXmlLayouts, VersionOnlyChangesOnlyTheNumbers) {
  const LayoutRow& r = GetParam();
  Write(r.file, r.content);
  info.MajorVersion = 6;
  info.IsDebugFlag = false;
  info.Locale = 2057;
  info.AutoUpdateFileVersionString = true;
  info.VersionInfoKeys = {"CompanyName=New"};
  ASSERT_TRUE(Filer(r.version)->SaveVersionInfo(Path("p.dpr"), info, true, error));
  EXPECT_EQ(Number("MajorVer"), "6");
  EXPECT_EQ(Number("Debug"), "True");
  EXPECT_EQ(Number("Locale"), "1033");
  EXPECT_EQ(Key("CompanyName"), "Old");
  EXPECT_EQ(Key("FileVersion"), "6.0.0.0");
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvOlderXmlLayouts, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvVersionInfoFiles, OlderXmlMessages) {
  EXPECT_FALSE(Filer(Delphi2007)->LoadVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_EQ(error, "Error loading Version numbers from settings file.\r\nSettings File does not exist : " +
                       Path("p.dproj"));
  EXPECT_FALSE(Filer(Delphi2007)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_EQ(error, "File does not exist : " + Path("p.dproj"));
  // The Delphi2005 save fails without setting a message. Without this clear, the text from the
  // Delphi2007 save would still be there and the check for an empty error would fail.
  error.clear();
  EXPECT_FALSE(Filer(Delphi2005)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_EQ(error, "");
  // An element that is never closed makes the parse fail. The message says "dproj file" for a
  // ".bdsproj" too, and only its start is compared because the rest is the parser's own wording.
  Write("p.bdsproj", "<BorlandProject>");
  EXPECT_FALSE(Filer(Delphi2005)->LoadVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_TRUE(error.startsWith("Error loading dproj file : line 1")) << error.toStdString();
  EXPECT_FALSE(QFile::exists(Path("p.dproj")));
}

// ---- ".dproj" from XE2

QByteArray Xe2Project(const QByteArray& baseKeys) {
  // Base holds the keys and major version 3, and Cfg_1 holds build 99. The 99 is there to be
  // ignored: a filer that read Cfg_1 on the way from Cfg_1_Win32 would load it, and one that saved
  // into the wrong group would overwrite it.
  return OrvDelphiProjectFiles::Dproj(
      OrvDelphiProjectFiles::Configs() +
      OrvDelphiProjectFiles::Group("Base", "    <VerInfo_Keys>" + baseKeys + "</VerInfo_Keys>\n"
                                           "    <VerInfo_MajorVer>3</VerInfo_MajorVer>\n") +
      OrvDelphiProjectFiles::Group("Cfg_1", "    <VerInfo_Build>99</VerInfo_Build>\n"));
}

TEST_F(OrvVersionInfoFiles, Xe2ReadsThroughThePlatformChainAndSavesIntoTheKeysOwnGroup) {
  Write("p.dproj", "\xEF\xBB\xBF" + Xe2Project("CompanyName=Me;ProductName=My Tool;ProductVersion=1.0"));
  ASSERT_TRUE(Filer(Delphi11)->LoadVersionInfo(Path("p.dpr"), info, false, error)) << error.toStdString();
  EXPECT_EQ(info.VersionInfoKeys, (QStringList{"CompanyName=Me", "ProductName=My Tool", "ProductVersion=1.0"}));
  EXPECT_EQ(info.MajorVersion, 3);
  EXPECT_EQ(info.BuildVersion, 0);  // Cfg_1_Win32 goes on to Base_Win32, not Cfg_1
  info.BuildVersion = 12;
  info.LinkFileAndProductVersion = true;
  info.AutoUpdateProductVersionString = true;
  info.SetKeyValue("Comments", "say \"hi\"");
  ASSERT_TRUE(Filer(Delphi11)->SaveVersionInfo(Path("p.dpr"), info, false, error)) << error.toStdString();
  const QString file = Path("p.dproj");
  const QString group = "/*[local-name()='Project']/*[local-name()='PropertyGroup'][@Condition=\"'$(Cfg_1_Win32)'!=''\"]";
  EXPECT_EQ(XmlLint(file, "string(" + group + "/*[local-name()='VerInfo_Build'])"), "12");
  // The group receives the complete key list and not just the changed entries. The loaded order is
  // kept, ProductVersion is replaced in its place and the new Comments key goes to the end, with
  // its quotes intact once the XML is parsed.
  EXPECT_EQ(XmlLint(file, "string(" + group + "/*[local-name()='VerInfo_Keys'])"),
            "CompanyName=Me;ProductName=My Tool;ProductVersion=3.0.0.12;Comments=say \"hi\"");
  const QByteArray saved = Read("p.dproj");
  EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF<?xml"));
  EXPECT_TRUE(saved.contains("<VerInfo_Build>99</VerInfo_Build>"));
  TVersionInfoContainer back;
  ASSERT_TRUE(Filer(Delphi11)->LoadVersionInfo(Path("p.dpr"), back, false, error));
  EXPECT_EQ(back.KeyValue("Comments"), "say \"hi\"");
  EXPECT_EQ(back.KeyValue("ProductName"), "My Tool");
}

TEST_F(OrvVersionInfoFiles, Xe2MissingKeysGiveTheIdesDefaultsAndVersionOnlyWritesTheNumbers) {
  Write("p.dproj", Dproj(Configs()));
  ASSERT_TRUE(Filer(DelphiXE2)->LoadVersionInfo(Path("p.dpr"), info, false, error));
  // Nine default keys appear only when no VerInfo_Keys element is found along the chain. A project
  // that has the element gives exactly its own keys, as the semicolon tests show with a single
  // one.
  EXPECT_EQ(info.VersionInfoKeys.size(), 9);
  EXPECT_EQ(info.KeyValue("FileVersion"), "1.0.0.0");
  info.MajorVersion = 4;
  ASSERT_TRUE(Filer(DelphiXE2)->SaveVersionInfo(Path("p.dpr"), info, true, error));
  EXPECT_EQ(XmlLint(Path("p.dproj"), "string(//*[local-name()='VerInfo_MajorVer'])"), "4");
  EXPECT_EQ(XmlLint(Path("p.dproj"), "count(//*[local-name()='VerInfo_Keys'])"), "0");
  // From XE2 on, saving to a missing project reports the loading message, unlike the older filers,
  // which have a different text or none.
  EXPECT_FALSE(Filer(DelphiXE2)->SaveVersionInfo(Path("q.dpr"), info, true, error));
  EXPECT_EQ(error, "Error loading Version numbers from settings file.\r\nSettings File does not exist : " +
                       Path("q.dproj"));
}

// A ";" inside a key would come back as a second key: the save is refused naming
// the key, and the file is left as it was.
struct SemicolonRow {
  const char* name;
  const char* line;  // added to the keys
  const char* key;   // the key the message names
};
// A key's name is everything before the first "=", so the second row is reported as "Odd;Name".
// Written out, the first row would come back as two entries, "Comments=one" and "two".
const SemicolonRow kSemicolons[] = {
    {"InAValue", "Comments=one;two", "Comments"},
    {"InAName", "Odd;Name=x", "Odd;Name"},
    {"ABlankAfterTheSemicolon", "LegalCopyright=(c) me; you", "LegalCopyright"},
};
class OrvXe2Semicolons : public OrvVersionInfoFiles, public testing::WithParamInterface<SemicolonRow> {};
TEST_P(OrvXe2Semicolons, SaveIsRefusedNamingTheKeyAndTheFileStays) {
  const QByteArray project = Xe2Project("CompanyName=Me");
  Write("p.dproj", project);
  ASSERT_TRUE(Filer(Delphi11)->LoadVersionInfo(Path("p.dpr"), info, false, error));
  info.VersionInfoKeys << GetParam().line;
  // Changed before the refused save so that numbers written ahead of the refusal would alter the
  // file. The later save of the numbers alone then stores this same 8, although the offending key
  // is still in the container.
  info.BuildVersion = 8;
  EXPECT_FALSE(Filer(Delphi11)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  EXPECT_EQ(error, QString("Error saving changes to settings file : the version info key \"%1\" holds a \";\", which "
                           "separates the keys in the project file")
                       .arg(GetParam().key));
  EXPECT_EQ(Read("p.dproj"), project);
  // The numbers alone write no keys: nothing to refuse.
  EXPECT_TRUE(Filer(Delphi11)->SaveVersionInfo(Path("p.dpr"), info, true, error)) << error.toStdString();
  TVersionInfoContainer back;
  ASSERT_TRUE(Filer(Delphi11)->LoadVersionInfo(Path("p.dpr"), back, false, error));
  EXPECT_EQ(back.BuildVersion, 8);
  EXPECT_EQ(back.VersionInfoKeys, QStringList{"CompanyName=Me"});
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvXe2Semicolons, testing::ValuesIn(kSemicolons),
                         [](const auto& info) { return std::string(info.param.name); });

// A save adds whole lines laid out as the file is (CR LF, four blanks a level),
// so a version-control diff of the project shows only what changed.
TEST_F(OrvVersionInfoFiles, Xe2SaveAddsIndentedLinesAndANewGroupAsABlock) {
  const QByteArray head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
      "    <ItemGroup>\r\n"
      "        <BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>\r\n"
      "        <BuildConfiguration Include=\"Debug\"><Key>Cfg_1</Key><CfgParent>Base</CfgParent></BuildConfiguration>\r\n"
      "    </ItemGroup>\r\n"
      "    <PropertyGroup Condition=\"'$(Base)'!=''\">\r\n"
      "        <VerInfo_MajorVer>3</VerInfo_MajorVer>\r\n"
      "    </PropertyGroup>\r\n";
  Write("p.dproj", "\xEF\xBB\xBF" + head + "</Project>\r\n");
  info.MajorVersion = 3;
  info.MinorVersion = 1;
  info.BuildVersion = 7;
  ASSERT_TRUE(Filer(Delphi12)->SaveVersionInfo(Path("p.dpr"), info, true, error)) << error.toStdString();
  // Compared byte for byte, so order, indentation and line ends all count. All four numbers are
  // written to the new group, including the major version 3 that it would have inherited from Base
  // anyway.
  EXPECT_EQ(Read("p.dproj").toStdString(),
            ("\xEF\xBB\xBF" + head +
             "    <PropertyGroup Condition=\"'$(Cfg_1_Win32)'!=''\">\r\n"
             "        <VerInfo_MajorVer>3</VerInfo_MajorVer>\r\n"
             "        <VerInfo_MinorVer>1</VerInfo_MinorVer>\r\n"
             "        <VerInfo_Release>0</VerInfo_Release>\r\n"
             "        <VerInfo_Build>7</VerInfo_Build>\r\n"
             "    </PropertyGroup>\r\n"
             "</Project>\r\n")
                .toStdString());
  // Into the group that now exists: each new element on a line of its own.
  info.SetKeyValue("CompanyName", "Me");
  ASSERT_TRUE(Filer(Delphi12)->SaveVersionInfo(Path("p.dpr"), info, false, error)) << error.toStdString();
  const QByteArray saved = Read("p.dproj");
  EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF" + head)) << saved.toStdString();
  EXPECT_TRUE(saved.endsWith("        <VerInfo_Keys>CompanyName=Me</VerInfo_Keys>\r\n    </PropertyGroup>\r\n</Project>\r\n"))
      << saved.toStdString();
  // Equal counts mean that each line feed has a carriage return before it. The next check compares
  // with the head's own "><" pairs, so any extra pair means that a new element was put on the same
  // line as another.
  EXPECT_EQ(saved.count("\n"), saved.count("\r\n"));
  EXPECT_EQ(saved.count("><"), head.count("><")) << "elements share a line";
  // One line comes from the head's Base group, four are the numbers of the first save, and ten
  // more are added by the full save, VerInfo_Keys among them. Writing a further VerInfo element
  // changes the ten.
  EXPECT_EQ(saved.count("\r\n        <VerInfo_"), 1 + 4 + 10);
  EXPECT_EQ(XmlLint(Path("p.dproj"), "string(//*[local-name()='VerInfo_Locale'])"), "3081");
}

// Writes beyond a few bytes fail while it lives (even for root), as on a full disc.
class TWriteLimit {
public:
  explicit TWriteLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write just
    // fails with an error. It is ignored before the limit drops, and the destructor lifts the
    // limit before it restores the handler, so the low limit is never in force with the default
    // action.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TWriteLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }

private:
  rlimit m_old{};
  void (*m_handler)(int) = nullptr;
};

TEST_F(OrvVersionInfoFiles, AFailedSaveLeavesTheOldProjectWhole) {
  const QByteArray dproj = Xe2Project("CompanyName=Me");
  Write("p.dproj", dproj);
  // This text is 60 bytes long, just below the 64 allowed later. The saved form is larger, as it
  // also gets values such as Debug, and so it runs into the limit.
  const QByteArray dof = "[Version Info]\r\nMajorVer=1\r\nMinorVer=0\r\nRelease=0\r\nBuild=0\r\n";
  Write("p.dof", dof);
  info.BuildVersion = 3;
  {
    // The inner block ends the limit before the test writes its next file. The two filers report
    // the same trouble differently: the XE2 one returns false with a message, while the ".dof" one
    // throws.
    TWriteLimit limit(64);
    EXPECT_FALSE(Filer(Delphi11)->SaveVersionInfo(Path("p.dpr"), info, false, error));
    EXPECT_ANY_THROW(Filer(Delphi7)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  }
  EXPECT_TRUE(error.startsWith("Error saving changes to settings file : ")) << error.toStdString();
  EXPECT_EQ(Read("p.dproj"), dproj);
  EXPECT_EQ(Read("p.dof"), dof);
  // A failed save must not leave a partly written temporary file in the folder either. The lock
  // file beside the ".dof" is the one extra name allowed.
  for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
    EXPECT_TRUE(name == "p.dof" || name == "p.dproj" || name == "p.dof.lock") << name.toStdString();
  Write("p.bdsproj", "<BorlandProject><Delphi.Personality><VersionInfo><VersionInfo Name=\"Build\">1</VersionInfo>"
                     "</VersionInfo></Delphi.Personality></BorlandProject>");
  const QByteArray bdsproj = Read("p.bdsproj");
  {
    TWriteLimit limit(16);
    EXPECT_FALSE(Filer(Delphi2005)->SaveVersionInfo(Path("p.dpr"), info, false, error));
  }
  EXPECT_EQ(Read("p.bdsproj"), bdsproj);
}

// ---- platform SDK files

struct SdkRow {
  const char* name;
  QByteArray content;
  const char* error;  // null: loads
};
// Like kMsBuildOpen, this has to come before the table that is built from it.
const QByteArray kSdkOpen = "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">"
                            "<PropertyGroup>";
// The first row shows that the library and framework paths are optional and load as empty. The
// second does contain a name element, but outside the MSBuild namespace, so it counts as missing.
const SdkRow kSdks[] = {
    {"NameAndRootOnly", kSdkOpen + "<Profile_sdkname>MacOSX 14</Profile_sdkname><Profile_sysroot>c:\\sdk</Profile_sysroot>"
                                   "</PropertyGroup></Project>", nullptr},
    {"NoMsBuildNamespace", "<Project><PropertyGroup><Profile_sdkname>x</Profile_sdkname></PropertyGroup></Project>",
     "Invalid sdk file - no name element"},
    {"NoSysroot", kSdkOpen + "<Profile_sdkname>x</Profile_sdkname></PropertyGroup></Project>",
     "Invalid sdk file - no sysroot element"},
    {"NotXml", "Profile_sdkname=x\n", "Error loading sdk file : line 1"},
};
class OrvPlatformSdkFiles : public OrvDelphiProjectFiles, public testing::WithParamInterface<SdkRow> {};
TEST_P(OrvPlatformSdkFiles, LoadOrTheReason) {
  const SdkRow& r = GetParam();
  const QString file = Write("x.sdk", r.content);
  if (!r.error) {
    const auto sdk = TPlatformSDK::LoadFromFile(file);
    EXPECT_EQ(sdk->GetName(), "MacOSX 14");
    EXPECT_EQ(sdk->GetSystemRoot(), "c:\\sdk");
    EXPECT_EQ(sdk->GetLibPaths(), "");
    EXPECT_EQ(sdk->GetFrameworkPaths(), "");
    return;
  }
  try {
    TPlatformSDK::LoadFromFile(file);
    // Reached only when the load did not throw, which is itself a failure for a row that expects
    // an error.
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_TRUE(QString(e.what()).startsWith(r.error)) << e.what();
  }
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvPlatformSdkFiles, testing::ValuesIn(kSdks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvPlatformSdk, AllFourValues) {
  QTemporaryDir dir;
  QFile f(dir.filePath("a.sdk"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kSdkOpen + "<Profile_sdkname>n</Profile_sdkname><Profile_sysroot>r</Profile_sysroot>"
                     "<Profile_librarypath>$(SDK)\\usr\\lib;$(SDK)\\lib</Profile_librarypath>"
                     "<Profile_frameworkroot>$(SDK)\\System</Profile_frameworkroot></PropertyGroup></Project>");
  // QFile buffers what is written, so the file must be closed before it is loaded by name;
  // otherwise the loader could see a short or empty file. The $(SDK) references are expected back
  // unexpanded.
  f.close();
  const auto sdk = TPlatformSDK::LoadFromFile(f.fileName());
  EXPECT_EQ(sdk->GetLibPaths(), "$(SDK)\\usr\\lib;$(SDK)\\lib");
  EXPECT_EQ(sdk->GetFrameworkPaths(), "$(SDK)\\System");
}

}  // namespace
