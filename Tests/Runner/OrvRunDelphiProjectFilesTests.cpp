// The project-file readers through the probe, as orvrun's package load leaves
// them: one small file of every generation family, answers as JSON.
#include "OrvDelphiDetectionFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

class OrvProbeProjectFiles : public testing::Test {
protected:
  // One answer per request, in order.
  QList<QJsonObject> Ask(const QList<QJsonObject>& requests) {
    files.Write();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", files.ConfigHome());
    env.insert("ORV_MACHINE_REGISTRY", files.MachineFolder());
    env.insert("ORV_PROBE_COMPANY", "Env Ltd");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(ORV_DELPHI_PROBE, {});
    for (const QJsonObject& request : requests) p.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + "\n");
    p.closeWriteChannel();
    p.waitForFinished(60000);
    QList<QJsonObject> answers;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
      if (!line.isEmpty()) answers << QJsonDocument::fromJson(line).object();
    EXPECT_EQ(answers.size(), requests.size()) << p.readAllStandardError().toStdString();
    while (answers.size() < requests.size()) answers << QJsonObject();
    return answers;
  }
  QString Add(const QString& name, const QByteArray& content) {
    files.Tree().Add(name, content);
    return files.Tree().Path(name);
  }
  static QJsonObject LoadSettings(const char* version, const QString& project, const char* config = "Debug",
                                  const char* platform = "Win32") {
    return {{"call", "LoadSettings"}, {"Version", version}, {"ProjectFile", project},
            {"Settings", QJsonArray{"usPackages", "usCompiler", "usLinker", "usDirectories"}},
            {"ConfigName", config}, {"Platform", platform}, {"ErrorMsg", ""}};
  }

  TDelphiRegistryFiles files;
};

const QByteArray kMsBuild = "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n";

TEST_F(OrvProbeProjectFiles, OptionsComeOutOfEveryFamilysFile) {
  const QString dof = Add("d7/p.dpr", {});
  Add("d7/p.dof", "[Compiler]\r\nA=2\r\nSymbolLibrary=0\r\n[Linker]\r\nMapFile=3\r\n[Directories]\r\nPackages=VCL\r\n");
  const QString bds = Add("d2006/p.bdsproj",
                          "<BorlandProject><Delphi.Personality><Compiler><Compiler Name=\"O\">False</Compiler>"
                          "</Compiler></Delphi.Personality></BorlandProject>");
  const QString d2007 = Add("d2007/p.dproj", kMsBuild + "<PropertyGroup Condition=\" '$(Configuration)|$(Platform)' "
                                                        "== 'Debug|AnyCPU' \"><DCC_ImageBase>00800000</DCC_ImageBase>"
                                                        "</PropertyGroup></Project>");
  const QString d11 = Add("d11/p.dproj",
                          kMsBuild + "<ItemGroup><BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>"
                                     "<BuildConfiguration Include=\"Debug\"><Key>Cfg_1</Key><CfgParent>Base</CfgParent>"
                                     "</BuildConfiguration></ItemGroup>"
                                     "<PropertyGroup Condition=\"'$(Base)'!=''\"><DCC_UnitSearchPath>c:\\a"
                                     "</DCC_UnitSearchPath><DCC_Inlining>Auto</DCC_Inlining></PropertyGroup>"
                                     "<PropertyGroup Condition=\"'$(Cfg_1)'!=''\"><DCC_UnitSearchPath>..\\lib;"
                                     "$(DCC_UnitSearchPath)</DCC_UnitSearchPath></PropertyGroup>"
                                     "<PropertyGroup><PlatformSDK Condition=\"'$(Platform)'=='Linux64'\">Ubuntu"
                                     "</PlatformSDK></PropertyGroup></Project>");
  const QList<QJsonObject> a = Ask({LoadSettings("Delphi7", dof), LoadSettings("Delphi2006", bds),
                                    LoadSettings("Delphi2007", d2007), LoadSettings("Delphi11", d11),
                                    LoadSettings("BCB5", dof)});
  const QJsonObject o7 = a[0]["Options"].toObject();
  EXPECT_TRUE(a[0]["Result"].toBool());
  EXPECT_EQ(o7["RecordFieldAlign"], "fa2");
  EXPECT_EQ(o7["Mapfile"], 3);
  EXPECT_EQ(o7["Packages"], "vcl");
  EXPECT_EQ(o7["CompilerWarnings"].toArray(), QJsonArray{"-w-SYMBOL_LIBRARY=0"});
  EXPECT_EQ(a[1]["Options"]["Optimisation"], false);
  EXPECT_EQ(a[2]["Options"]["ImageBase"], 8388608);
  const QJsonObject o11 = a[3]["Options"].toObject();
  EXPECT_EQ(o11["SearchPath"], "c:\\a;..\\lib");
  EXPECT_EQ(o11["Inlining"], "inAuto");
  EXPECT_EQ(o11["WarningsLevel"], "wsTrue");
  EXPECT_EQ(o11["PlatformSDK"]["Linux64"], "Ubuntu");
  EXPECT_EQ(o11["ProjectIcon"], "$(BDS)\\bin\\delphi_PROJECTICON.ico");
  EXPECT_EQ(o11.size(), 61 + 5);
  EXPECT_EQ(a[4], (QJsonObject{{"Created", false}}));
}

TEST_F(OrvProbeProjectFiles, BadInputIsAMessageNeverACrash) {
  files.Tree().Add("folder/p.dproj/x", {});
  const QString broken = Add("broken/p.dproj", kMsBuild + "<PropertyGroup>\n</Project>\n");
  const QList<QJsonObject> a =
      Ask({LoadSettings("Delphi11", files.Tree().Path("folder/p.dpr")), LoadSettings("Delphi11", broken),
           {{"call", "GetRIDLFileName"}, {"Version", "Delphi2007"}, {"ProjectFile", broken}},
           {{"call", "LoadFromFile"}, {"FileName", broken}}});
  EXPECT_FALSE(a[0]["Result"].toBool());
  EXPECT_TRUE(a[0]["ErrorMsg"].toString().contains("folder/p.dproj")) << a[0]["ErrorMsg"].toString().toStdString();
  EXPECT_FALSE(a[1]["Result"].toBool());
  EXPECT_TRUE(a[1]["ErrorMsg"].toString().startsWith("Error loading settings file : line 3"))
      << a[1]["ErrorMsg"].toString().toStdString();
  EXPECT_EQ(a[2]["Exception"], "No RIDL Locator registered for Delphi version");
  EXPECT_TRUE(a[3]["Exception"].toString().startsWith("Error loading sdk file : line 3"));
}

TEST_F(OrvProbeProjectFiles, PackageManagerResourcesRidlAndSdk) {
  const QString d11 = Add("p.dproj", kMsBuild +
                                         "<PropertyGroup><Tarvel>c:\\t</Tarvel><TarvelCache Condition=\"'$(A)'==''\">"
                                         "c:\\c</TarvelCache><TarvelSearch Condition=\"'$(Platform)'=='Win64'\">s"
                                         "</TarvelSearch></PropertyGroup><ItemGroup><RcItem Include=\"a\\b.png\">"
                                         "<ResourceType>RCDATA</ResourceType><ResourceId>B</ResourceId></RcItem>"
                                         "<RidlCompile Include=\"p.ridl\"/></ItemGroup></Project>");
  const QString sdk = Add("m.sdk", kMsBuild + "<PropertyGroup><Profile_sdkname>MacOSX</Profile_sdkname>"
                                              "<Profile_sysroot>c:\\r</Profile_sysroot></PropertyGroup></Project>");
  const QList<QJsonObject> a =
      Ask({{{"call", "LoadTarvelSettings"}, {"Version", "Delphi12"}, {"ProjectFile", d11}, {"Platform", "Win64"}},
           {{"call", "GetProjectResources"}, {"Version", "Delphi12"}, {"ProjectFile", d11}},
           {{"call", "GetRIDLFileName"}, {"Version", "Delphi12"}, {"ProjectFile", d11}},
           {{"call", "LoadFromFile"}, {"FileName", sdk}}});
  EXPECT_EQ(a[0]["Variables"].toArray(), (QJsonArray{"TarvelCache=c:\\c", "Tarvel=c:\\t", "TarvelSearch=s"}));
  EXPECT_EQ(a[1]["List"].toArray(), QJsonArray{"B RCDATA \"a\\\\b.png\""});
  EXPECT_EQ(a[2]["RIDLFile"], "p.ridl");
  EXPECT_EQ(a[3]["Result"].toObject(), (QJsonObject{{"Name", "MacOSX"}, {"SystemRoot", "c:\\r"}, {"LibPaths", ""},
                                                    {"FrameworkPaths", ""}}));
}

TEST_F(OrvProbeProjectFiles, VersionInformationSavedReadsBack) {
  const QString dproj = Add("p.dproj", kMsBuild +
                                           "  <ProjectExtensions><BorlandProject><Delphi.Personality>\n"
                                           "    <VersionInfo><VersionInfo Name=\"Build\">1</VersionInfo></VersionInfo>\n"
                                           "    <VersionInfoKeys><VersionInfoKeys Name=\"CompanyName\"/></VersionInfoKeys>\n"
                                           "  </Delphi.Personality></BorlandProject></ProjectExtensions>\n</Project>\n");
  const QJsonObject save{{"call", "SaveVersionInfo"}, {"Version", "Delphi2010"}, {"ProjectFile", dproj},
                         {"VersionOnly", false},
                         {"VersionInfo", QJsonObject{{"BuildVersion", 5},
                                                     {"VersionInfoKeys", QJsonArray{"CompanyName=%ORV_PROBE_COMPANY%"}}}}};
  const QJsonObject load{{"call", "LoadVersionInfo"}, {"Version", "Delphi2010"}, {"ProjectFile", dproj},
                         {"VersionOnly", false}};
  const QList<QJsonObject> a = Ask({save, load, {{"call", "LoadVersionInfo"}, {"Version", "BCB6"}}});
  ASSERT_TRUE(a[0]["Result"].toBool()) << a[0]["ErrorMsg"].toString().toStdString();
  EXPECT_EQ(a[1]["VersionInfo"]["BuildVersion"], 5);
  EXPECT_EQ(a[1]["VersionInfo"]["VersionInfoKeys"].toArray(), QJsonArray{"CompanyName=Env Ltd"});
  EXPECT_EQ(a[1]["VersionInfo"]["FileVersionString"], "1.0.0.5");
  EXPECT_EQ(a[2], (QJsonObject{{"Created", false}}));
}

// The group reader the benchmark times, through the probe: the whole list, or its count and last entry.
TEST_F(OrvProbeProjectFiles, GroupItemsInFullOrAsASummary) {
  const QString bpg = Add("g/g.bpg", "PROJECTS = a.exe b.exe \\\r\n  c.exe\r\n\r\nb.exe: src\\b.dpr\r\nc.exe: c.dpr\r\n");
  const QString folder = files.Tree().Path("g");
  const QList<QJsonObject> a =
      Ask({{{"call", "GetGroupItems"}, {"FileName", bpg}},
           {{"call", "GetGroupItems"}, {"FileName", bpg}, {"Summary", true}},
           {{"call", "GetGroupItems"}, {"FileName", files.Tree().Path("missing.bpg")}}});
  EXPECT_EQ(a[0]["Result"].toArray(), (QJsonArray{"a.exe", folder + "/src/b.dpr", folder + "/c.dpr"}));
  EXPECT_EQ(a[1], (QJsonObject{{"Count", 3}, {"Last", folder + "/c.dpr"}}));
  EXPECT_TRUE(a[2].contains("Exception")) << QJsonDocument(a[2]).toJson().toStdString();
}

// Scripts reach every package's options by their script names and change them;
// the run saves what a script changed.
TEST(OrvRunDelphiOptions, AScriptReadsAndChangesOptionsByTheirScriptNames) {
  TDelphiRegistryFiles files;
  files.Write();
  files.Tree().Add("options.ini", "[BorlandDelphi]\nUseRegForLibraryPath=False\nD11LibraryPath=old\n");
  files.Tree().Add(
      "p.orvproj",
      "<project><actions><action type=\"action.script.run\"><script event=\"OnExecute\">"
      "var d = GetOptions('Embarcadero Delphi');"
      "SendMessage('seen=' + [d.D11LibraryPath, GetOptions('delphi') === d, GetOptions('Subversion (SVN)') !== null,"
      "  GetOptions('NUnit') !== null, GetOptions('Kylix')].join(','));"
      "d.D11LibraryPath = 'new'; d.SetReadEnvironmentVars(cvDelphi11, true);"
      "ActionResult = d.GetReadEnvironmentVars(cvDelphi11);</script></action></actions></project>");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", files.ConfigHome());
  env.insert("ORV_MACHINE_REGISTRY", files.MachineFolder());
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(ORVRUN_PATH, {files.Tree().Path("p.orvproj"), "--options", files.Tree().Path("options.ini")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains("seen=old,true,true,true,")) << out.toStdString();
  const QByteArray saved = files.Tree().Read("options.ini");
  EXPECT_TRUE(saved.contains("D11LibraryPath=new\n")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("ReadD11EnvVars=True\n")) << saved.toStdString();
}

}  // namespace
