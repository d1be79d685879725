/*
 * Checks how a .NET tool action settles on a framework or SDK version, finds its tool in that
 * version's folders and runs it, together with the registry lookups for type libraries and
 * assemblies. The action tests lay out a version tree with TOrvDotNetFake, then build an action
 * through Tool and run or validate it in a TOrvTestHost. The action settles its version while it
 * is constructed, so the tree is filled first. The Mono tests use environment variables and a PATH
 * of small shell scripts in place of the fake, and the registry tests write to a store in a
 * temporary tree.
 */
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvDotNetFramework.h"
#include "OrvDotNetFake.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

using OrvTest::PrintTo;

// A tool action whose kind and minimum a test chooses.
class TTestToolAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  TTestToolAction(int kind, QString minimum, QString tool = QStringLiteral("tool.exe"))
      : m_kind(kind), m_minimum(std::move(minimum)), m_tool(std::move(tool)) {
    // Called here and not left to the base constructor, because virtual calls made there would not
    // reach this class's kind and minimum. The members it depends on are already set at this
    // point.
    InitialiseSDKVersion();
  }
  int GetDotNetToolType() override { return m_kind; }
  QString GetDotNetTool() override { return m_tool; }
  QString GetMinimumSDKVersion() override { return m_minimum; }

private:
  int m_kind;
  QString m_minimum;
  QString m_tool;
};

// The context belongs to host, so host must outlive the returned action. The default minimum,
// v1.0, is below the versions these tests install, so the minimum plays no part unless a test
// passes its own.
std::unique_ptr<TTestToolAction> Tool(TOrvTestHost& host, int kind, const QString& minimum = QStringLiteral("v1.0")) {
  auto action = std::make_unique<TTestToolAction>(kind, minimum);
  action->SetContext(&host.Context());
  return action;
}

TEST(OrvDotNetFramework, ListsVersionsInVersionOrderWithTheirFolders) {
  TOrvDotNetFake fake;
  // Added out of order on purpose. Sorted as text, v12.0 would come before v2.0, so the order
  // checked below shows that the numbers are compared.
  fake.AddVersion(QStringLiteral("v12.0"), {QStringLiteral("Framework")});
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("SDK64")});
  fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("SDK")});
  fake.Tree().Add(QStringLiteral("dotnet/notes/"));  // no version: not listed
  const auto service = DotNetFrameWorkInfoService();
  ASSERT_EQ(service->GetVersionCount(), 3);
  EXPECT_EQ(service->GetVersionItem(0)->GetVersionName(), QStringLiteral("v2.0"));
  EXPECT_EQ(service->GetVersionItem(2)->GetVersionName(), QStringLiteral("v12.0"));
  // The capital V shows that the lookup ignores case.
  const auto* v4 = service->FindVersion(QStringLiteral("V4.0"));
  ASSERT_NE(v4, nullptr);
  const QString root = fake.Tree().Path(QStringLiteral("dotnet/v4.0"));
  EXPECT_EQ(v4->GetFrameworkPath32(), root + QStringLiteral("/Framework"));
  // The version has no Framework64 folder, so the path is empty and does not fall back to the
  // 32-bit one.
  EXPECT_EQ(v4->GetFrameworkPath64(), QString());
  EXPECT_EQ(v4->GetSDKPath64(), root + QStringLiteral("/SDK64"));
  // Folder + "/" + tool whether or not the tool is there; empty where the folder is absent.
  EXPECT_EQ(v4->GetToolPath(QStringLiteral("csc.exe"), dtkFramework, daX86), root + QStringLiteral("/Framework/csc.exe"));
  EXPECT_EQ(v4->GetToolPath(QStringLiteral("sn.exe"), dtkSDK, daX64), root + QStringLiteral("/SDK64/sn.exe"));
  EXPECT_EQ(v4->GetToolPath(QStringLiteral("sn.exe"), dtkSDK, daX86), QString());
  EXPECT_EQ(service->FindVersion(QStringLiteral("v3.5")), nullptr);
  // The default: the newest, unless the CLR options name one.
  EXPECT_EQ(CLROptions()->GetDefaultVersion(), QStringLiteral("v12.0"));
  TOrvScopedEnv chosen("ORV_DOTNET_DEFAULT", QByteArray("v2.0"));
  // The next call already sees the variable, so the default is not fixed by the first reading.
  EXPECT_EQ(CLROptions()->GetDefaultVersion(), QStringLiteral("v2.0"));
}

TEST(OrvDotNetFramework, VersionToBigIntOrdersVersionsAndPutsNamesAboveAll) {
  EXPECT_LT(VersionToBigInt(QStringLiteral("v1.0")), VersionToBigInt(QStringLiteral("v1.2")));
  EXPECT_LT(VersionToBigInt(QStringLiteral("v3.5")), VersionToBigInt(QStringLiteral("v4.0")));
  // Compared as text, v12.0 would be the smaller one; the parts have to be compared as numbers.
  EXPECT_LT(VersionToBigInt(QStringLiteral("v4.8")), VersionToBigInt(QStringLiteral("v12.0")));
  // A missing minor part counts as zero.
  EXPECT_EQ(VersionToBigInt(QStringLiteral("v4")), VersionToBigInt(QStringLiteral("v4.0")));
  // Ranked this high, None is below no minimum. That fits the next test, where an action at None
  // stops because nothing is installed and not because its version is too low.
  EXPECT_GT(VersionToBigInt(QStringLiteral("None")), VersionToBigInt(QStringLiteral("v99.0")));
}

TEST(OrvDotNetAction, NothingInstalledFailsTheRunNamingNoneAndSDKToolsFailValidation) {
  TOrvDotNetFake fake;
  TOrvTestHost host;
  auto framework = Tool(host, dtkFramework);
  EXPECT_EQ(framework->GetSDKVersion(), QStringLiteral("None"));
  EXPECT_FALSE(host.Run(*framework));
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("The .NET Framework version you are trying to use (None) is not installed. Change the version in "
                     "the action properties or the default in the Orvanto Options."),
      stError))
      << host.Log().Dump().toStdString();
  // With nothing at all installed, the user is told where the versions are looked for and how to get one.
  EXPECT_TRUE(host.Log().Has(OrvDotNetNotFoundHint(), stError)) << host.Log().Dump().toStdString();
  EXPECT_TRUE(OrvDotNetNotFoundHint().contains(QLatin1String("$ORV_DOTNET_ROOT")));
  EXPECT_TRUE(OrvDotNetNotFoundHint().contains(QLatin1String("scripts/dotnet-mono-tree.sh")));
  auto sdk = Tool(host, dtkSDK);
  // The list has exactly one entry, so nothing else is reported. Here the hint is joined to the
  // message, while the run above is checked for the two texts separately.
  EXPECT_EQ(host.Validate(*sdk),
            QStringList{QStringLiteral(".NET SDK: No .NET SDKs are currently installed. You will need to install at "
                                       "least one .NET Framework SDK in order to use this action. ") +
                        OrvDotNetNotFoundHint()});
  // Validation reports the missing framework before a run would stop on it.
  EXPECT_EQ(host.Validate(*framework),
            QStringList{QStringLiteral(".NET Framework: The .NET Framework version you are trying to use (None) is not "
                                       "installed. Change the version in the action properties or the default in the "
                                       "Orvanto Options. ") +
                        OrvDotNetNotFoundHint()});
}

// A PATH of fake Mono programs (each prints its name and arguments) and fresh data and cache
// folders, with $ORV_DOTNET_ROOT unset: what a Debian with Mono and no setting looks like.
class OrvDotNetMonoFallback : public ::testing::Test {
protected:
  OrvDotNetMonoFallback()
      : m_root("ORV_DOTNET_ROOT", std::nullopt),
        m_default("ORV_DOTNET_DEFAULT", std::nullopt),
        m_data("XDG_DATA_HOME", m_tree.Path(QStringLiteral("data")).toUtf8()),
        m_cache("XDG_CACHE_HOME", m_tree.Path(QStringLiteral("cache")).toUtf8()),
        m_path("PATH", m_tree.Path(QStringLiteral("bin")).toUtf8()) {
    // The trailing slash makes a folder, so PATH names an existing but empty one until AddProgram
    // fills it. As PATH holds nothing else, a Mono installed on the machine cannot be found
    // through it.
    m_tree.Add(QStringLiteral("bin/"));
  }
  void AddProgram(const QString& name) {
    const QString path = m_tree.Path(QStringLiteral("bin/") + name);
    // The shell is named by its full path and printf is built into it, so the script runs although
    // PATH holds only the test folder. Each argument is printed on its own line, which keeps one
    // with spaces in one piece.
    m_tree.Add(QStringLiteral("bin/") + name, "#!/bin/sh\nprintf '%s\\n' " + name.toUtf8() + " \"$@\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Returns one item per output line. Skipping empty parts drops the piece after the last newline,
  // but would also hide an empty argument. A program that does not start gives an empty list, so a
  // comparison with expected arguments fails.
  static QStringList RunTool(const QString& path, const QStringList& args) {
    QProcess p;
    p.start(path, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
  // Declared before the environment members because their initialisers ask it for paths. Members
  // are destroyed in reverse, so the tree also outlives them.
  TOrvTempTree m_tree;
  TOrvScopedEnv m_root, m_default, m_data, m_cache, m_path;
};

TEST_F(OrvDotNetMonoFallback, MonosToolsAreOfferedAsVersion4UnderTheWindowsNames) {
  for (const char* program : {"mcs", "xbuild", "resgen"}) AddProgram(QLatin1String(program));
  const auto service = DotNetFrameWorkInfoService();
  ASSERT_EQ(service->GetVersionCount(), 1);
  const auto* v4 = service->GetVersionItem(0);
  EXPECT_EQ(v4->GetVersionName(), QStringLiteral("v4.0"));
  const QStringList folders = {v4->GetFrameworkPath32(), v4->GetFrameworkPath64(), v4->GetSDKPath32(),
                            v4->GetSDKPath64()};
  const QString cache = m_tree.Path(QStringLiteral("cache/orvanto/"));
  // All four folders lie in the cache, so the wrappers are kept apart from the data folder where a
  // user's own tree would be.
  for (const QString& folder : folders) EXPECT_TRUE(folder.startsWith(cache)) << folder.toStdString();
  const QString csc = v4->GetToolPath(QStringLiteral("csc.exe"), dtkFramework, daX86);
  // A space and $(x) would be split or run by a shell that does not quote them. Getting both back
  // unchanged shows that the wrapper passes its arguments on as they are.
  const QStringList cscArgs{QStringLiteral("/out:a b.exe"), QStringLiteral("$(x)")};
  EXPECT_EQ(RunTool(csc, cscArgs), QStringList{QStringLiteral("mcs")} + cscArgs);
  // xbuild refuses the node switches MSBuild is given; the wrapper leaves them out.
  const QString msbuild = v4->GetToolPath(QStringLiteral("msbuild.exe"), dtkFramework, daX64);
  const QStringList buildArgs{QStringLiteral("/nr:false"), QStringLiteral("/m:4"), QStringLiteral("p.proj")};
  const QStringList passed{QStringLiteral("xbuild"), QStringLiteral("p.proj")};
  EXPECT_EQ(RunTool(msbuild, buildArgs), passed);
  EXPECT_TRUE(QFileInfo::exists(v4->GetToolPath(QStringLiteral("resgen.exe"), dtkSDK, daX86)));
  // A tool Mono lacks here is not offered.
  EXPECT_FALSE(QFileInfo::exists(v4->GetToolPath(QStringLiteral("al.exe"), dtkSDK, daX86)));
}

TEST_F(OrvDotNetMonoFallback, ATreeInTheDefaultFolderWinsAndNoMonoMeansNothingInstalled) {
  // Asked before any program or tree exists. The later call has to look again, or it would still
  // find nothing.
  EXPECT_EQ(DotNetFrameWorkInfoService()->GetVersionCount(), 0);
  AddProgram(QStringLiteral("mcs"));
  m_tree.Add(QStringLiteral("data/orvanto/dotnet/v2.0/Framework/"));
  const auto service = DotNetFrameWorkInfoService();
  // mcs is on the PATH as well, yet only v2.0 is listed: a tree in the data folder replaces the
  // Mono version and is not merged with it.
  ASSERT_EQ(service->GetVersionCount(), 1);
  EXPECT_EQ(service->GetVersionItem(0)->GetVersionName(), QStringLiteral("v2.0"));
}

TEST(OrvDotNetAction, DefaultSDKIsTheLastListedVersionWithOneWhenTheDefaultHasNone) {
  TOrvDotNetFake fake("v4.0");
  fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("SDK")});
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  fake.AddVersion(QStringLiteral("v12.0"), {QStringLiteral("SDK")});
  // The default v4.0 has only a Framework folder, so the SDK is sought elsewhere. Both v2.0 and
  // v12.0 have one, and the later in the list is taken.
  EXPECT_EQ(GetDefaultSDKVersion(), QStringLiteral("v12.0"));
  EXPECT_EQ(GetDefaultFrameworkVersion(), QStringLiteral("v4.0"));
  TOrvScopedEnv missing("ORV_DOTNET_DEFAULT", QByteArray("v9.9"));
  // A default that names a version that is not installed gives None, not the newest one that is.
  EXPECT_EQ(GetDefaultFrameworkVersion(), QStringLiteral("None"));
}

TEST(OrvDotNetAction, ConstructionTakesTheDefaultOrFallsBackToTheMinimum) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("Framework")});
  TOrvTestHost host;
  auto plain = Tool(host, dtkFramework, QStringLiteral("v1.0"));
  EXPECT_FALSE(plain->OverrideSDKDefault());
  EXPECT_EQ(plain->GetSDKVersion(), QStringLiteral("v2.0"));
  // The default is below this tool's minimum: the minimum is stored and used.
  auto newer = Tool(host, dtkFramework, QStringLiteral("v3.5"));
  EXPECT_TRUE(newer->OverrideSDKDefault());
  // v3.5 is not installed here, so the minimum is taken by name without looking for its folder.
  EXPECT_EQ(newer->GetSDKVersion(), QStringLiteral("v3.5"));
  // Without the override a written version is neither used nor kept.
  plain->SetSDKVersion(QStringLiteral("v9.0"));
  plain->SetOverrideSDKDefault(true);
  EXPECT_NE(plain->GetSDKVersion(), QStringLiteral("v9.0"));
  QStringList hidden;
  plain->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains(QStringLiteral("SDKVersion")));
}

TEST(OrvDotNetAction, BelowTheMinimumStopsWithTheVersionMessage) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("Framework")});
  TOrvTestHost host;
  auto strict = std::make_unique<TTestToolAction>(dtkFramework, QStringLiteral("v2.0"));
  strict->SetContext(&host.Context());
  // The override has to be on before the version is written. A version written while it is off is
  // dropped, and v1.1 would never reach the check.
  strict->SetOverrideSDKDefault(true);
  strict->SetSDKVersion(QStringLiteral("v1.1"));
  EXPECT_FALSE(host.Run(*strict));
  // v1.1 is not installed either, but the expected message is about the minimum, so the comparison
  // needs only the version's name.
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("The current SDK version (v1.1) is less than the minimum version required (v2.0)"), stError));
}

// One row of the table below. expectFolder picks the branch of the test: with a folder the run
// must succeed from there, and without one it must stop with message, which is not looked at
// otherwise.
struct KindCase {
  const char* name;
  int kind;
  QStringList leaves;   // folders of v4.0
  QString toolIn;       // where the tool file is written ("" none)
  // Holds daX86 or daX64 as an int; the test casts it to the action's own enum.
  int architecture;
  QString expectFolder; // where the tool is run from; "" when the run stops
  QString message;      // the error when it stops
};

// The two al rows have the same folders and differ only in where the tool file lies, so the file
// and not the folder decides between Framework and SDK. In sixty_four_bit_missing a 32-bit
// Framework folder exists, yet the run stops instead of using it.
const KindCase kKindCases[] = {
    {"framework_tool", dtkFramework, {"Framework", "SDK"}, "Framework", daX86, "Framework", ""},
    {"sdk_tool", dtkSDK, {"Framework", "SDK"}, "SDK", daX86, "SDK", ""},
    {"al_from_framework_when_there", dtkFrameworkThenSDK, {"Framework", "SDK"}, "Framework", daX86, "Framework", ""},
    {"al_from_sdk_when_not_in_framework", dtkFrameworkThenSDK, {"Framework", "SDK"}, "SDK", daX86, "SDK", ""},
    {"sixty_four_bit_folder", dtkFramework, {"Framework", "Framework64"}, "Framework64", daX64, "Framework64", ""},
    {"sixty_four_bit_missing", dtkFramework, {"Framework"}, "", daX64, "",
     "The .NET Framework version you are trying to use (v4.0 64-bit) is not installed. Change the version in the "
     "action properties or the default in the Orvanto Options."},
    {"sdk_missing", dtkSDK, {"Framework"}, "", daX86, "",
     "The .NET SDK version you are trying to use (v4.0) is not installed. Change the version in the action properties "
     "or the default in the Orvanto Options."},
    {"neither_folder", dtkFrameworkThenSDK, {}, "", daX86, "",
     "The .NET Framework or SDK version you are trying to use (v4.0) is not installed. Change the version in the "
     "action properties or the default in the Orvanto Options."},
};

class OrvDotNetKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(OrvDotNetKinds, ResolveTheToolAndRunItFromItsFolder) {
  const KindCase& c = GetParam();
  TOrvDotNetFake fake;
  // The placeholder folder keeps v4.0 in place when a row has no folders of its own, so
  // neither_folder tests missing tool folders and not a missing version.
  fake.AddVersion(QStringLiteral("v4.0"), c.leaves + QStringList{QStringLiteral("placeholder")});
  if (!c.toolIn.isEmpty()) fake.AddTool(QStringLiteral("v4.0"), c.toolIn, QStringLiteral("tool.exe"));
  TOrvTestHost host;
  auto action = Tool(host, c.kind);
  action->SetOverrideSDKDefault(true);
  action->SetSDKVersion(QStringLiteral("v4.0"));
  action->SetArchitecture(static_cast<TOrvDotNetAction::TOrvDotNetArchitectureVer>(c.architecture));
  const bool ok = host.Run(*action);
  if (c.expectFolder.isEmpty()) {
    EXPECT_FALSE(ok);
    // The action has to stop before a process is started, not fail because of one.
    EXPECT_FALSE(fake.Ran());
    EXPECT_TRUE(host.Log().Has(c.message, stError)) << host.Log().Dump().toStdString();
    return;
  }
  EXPECT_TRUE(ok) << host.Log().Dump().toStdString();
  // The folder the tool was started in tells which one was chosen: for v4.0/SDK, the path must end
  // in dotnet/v4.0/SDK.
  EXPECT_EQ(fake.WorkingFolder(), fake.Tree().Path(QStringLiteral("dotnet/v4.0/") + c.expectFolder));
}

// No name generator is given, so the tests are numbered by row, from 0 to 7. A row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Kinds, OrvDotNetKinds, ::testing::ValuesIn(kKindCases));

TEST(OrvDotNetAction, ANonZeroExitFailsTheAction) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  // The tool prints "bad" and exits with 3. The line is still logged as plain information, so the
  // exit code is what fails the action.
  fake.AddTool(QStringLiteral("v4.0"), QStringLiteral("Framework"), QStringLiteral("tool.exe"), {"bad"}, 3);
  TOrvTestHost host;
  auto action = Tool(host, dtkFramework);
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("bad"), stInformation));
}

// --- registry lookups ------------------------------------------------------------------

struct TRegistryFixture {
  TOrvTempTree tree;
  // Initialised from tree's paths, so tree must stay declared above it.
  TOrvRegistryStore registry{tree.Path(QStringLiteral("user")), tree.Path(QStringLiteral("machine"))};
  // Writes a string to the 32-bit view, the same one the CreateKey calls further down use. An
  // empty name sets the key's default value.
  void Set(quint32 root, const QString& key, const QString& name, const QString& value) {
    registry.WriteValue(root, TOrvRegistryStore::vw32, key, name, TOrvRegValue::String(value), true);
  }
};

TEST(OrvDotNetUtils, FindTypLibTriesHexadecimalThenDecimal) {
  TRegistryFixture f;
  const QString guid = QStringLiteral("{00020430-0000-0000-C000-000000000046}");
  f.Set(TOrvRegistryStore::HKCR, QStringLiteral("TypeLib\\") + guid + QStringLiteral("\\10.0\\9\\win32"), {},
        QStringLiteral("C:\\dec.tlb"));
  // Major version 10 is A in hexadecimal. Only the key 10.0 exists at this point, so the decimal
  // attempt finds it.
  EXPECT_EQ(FindTypLib(f.registry, guid, 10, 0, 9), QStringLiteral("C:\\dec.tlb"));
  f.Set(TOrvRegistryStore::HKCR, QStringLiteral("TypeLib\\") + guid + QStringLiteral("\\A.0\\9\\win32"), {},
        QStringLiteral("C:\\hex.tlb"));
  // Now A.0 and 10.0 both exist, and the hexadecimal one wins. Version 11 has neither B.0 nor
  // 11.0, so the last lookup gives an empty path.
  EXPECT_EQ(FindTypLib(f.registry, guid, 10, 0, 9), QStringLiteral("C:\\hex.tlb"));
  EXPECT_EQ(FindTypLib(f.registry, guid, 11, 0, 9), QString());
}

TEST(OrvDotNetUtils, GACFolderFromFusionElseMonosCache) {
  TRegistryFixture f;
  f.tree.Add(QStringLiteral("gac/"));
  TOrvScopedEnv gac("ORV_MONO_GAC", f.tree.Path(QStringLiteral("gac/")).toUtf8());
  // The registry has no CacheLocation yet, so the folder from the environment is used. Once the
  // value is written below, it wins although that folder still exists.
  EXPECT_EQ(GetGACFolder(f.registry), f.tree.Path(QStringLiteral("gac/")));
  f.Set(TOrvRegistryStore::HKLM, QStringLiteral("Software\\Microsoft\\Fusion"), QStringLiteral("CacheLocation"),
        QStringLiteral("D:\\Cache"));
  EXPECT_EQ(GetGACFolder(f.registry), QStringLiteral("D:\\Cache"));
  TOrvScopedEnv none("ORV_MONO_GAC", f.tree.Path(QStringLiteral("missing/")).toUtf8());
  // An empty CacheLocation counts as none, and the folder now named by the variable does not
  // exist, so both sources fail and the result is empty.
  f.Set(TOrvRegistryStore::HKLM, QStringLiteral("Software\\Microsoft\\Fusion"), QStringLiteral("CacheLocation"), {});
  EXPECT_EQ(GetGACFolder(f.registry), QString());
}

TEST(OrvDotNetUtils, AssemblyFoldersAndPaths) {
  TRegistryFixture f;
  f.Set(TOrvRegistryStore::HKLM, QStringLiteral("SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders\\Office"), {},
        QStringLiteral("C:\\Office\\PIA"));
  // The part after the backslash names the subkey of AssemblyFolders, so X\Office looks up Office
  // and the X plays no part.
  EXPECT_EQ(FindAssemblyKeyFolder(f.registry, QStringLiteral("X\\Office")), QStringLiteral("C:\\Office\\PIA"));
  EXPECT_EQ(FindAssemblyKeyFolder(f.registry, QStringLiteral("Office")), QString());  // no backslash
  TOrvScopedEnv c("ORV_DRIVE_C", QByteArray("/winc"));
  // No registry key is written for this name. It leads to a fixed folder on drive C, which the
  // variable maps to /winc, and it is matched although the case differs.
  EXPECT_EQ(FindAssemblyKeyFolder(f.registry, QStringLiteral("A\\primary interop assemblies")),
            QStringLiteral("/winc/Program Files/Microsoft.NET/Primary Interop Assemblies/"));
  // A backslash would separate keys, so the path inside a key name is written with | instead.
  // Other.dll is there to show that the search does not just take any subkey it meets.
  f.registry.CreateKey(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw32, QStringLiteral("Asm\\c:|libs|Other.dll"));
  f.registry.CreateKey(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw32, QStringLiteral("Asm\\c:|libs|MyLib.dll"));
  // mylib matches MyLib.dll without regard to case or extension. The result turns each | back into
  // a backslash and keeps the stored spelling.
  EXPECT_EQ(FindAssemblyPath(f.registry, QStringLiteral("mylib"), TOrvRegistryStore::HKLM, QStringLiteral("Asm")),
            QStringLiteral("c:\\libs\\MyLib.dll"));
  EXPECT_EQ(FindAssemblyPath(f.registry, QStringLiteral("none"), TOrvRegistryStore::HKLM, QStringLiteral("Asm")),
            QString());
}

}  // namespace

#include "OrvDotNetActionTests.moc"
