/*
 * Checks how Locate finds MSBuild for a version and an architecture, where 0 asks for the 32-bit
 * program and 1 for the 64-bit one. Depending on the version, the answer comes from environment
 * variables, Visual Studio folders, the registry or the framework tree, and the tests give each
 * source its own temporary data. Found paths are cached for the whole process, so the fixture
 * clears the cache before and after each test.
 */
#include "Core/Platform/OrvRegistryStore.h"
#include "OrvDotNetFake.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildLocator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using L = TMSBuildLocator;

class OrvMSBuildLocator : public ::testing::Test {
protected:
  void SetUp() override { L::ClearCacheForTests(); }
  void TearDown() override { L::ClearCacheForTests(); }
  // Drive C: is a fresh folder, so "Program Files" starts empty.
  TOrvTempTree drive;
  // Needs drive to exist already, so it has to stay below it. Files added with Put later are still
  // seen, since only the folder's path is passed on.
  TOrvScopedEnv c{"ORV_DRIVE_C", drive.Path().toUtf8()};
  TOrvTempTree regTree;
  // Both hives live under regTree, so entries in the real registry cannot change a result.
  TOrvRegistryStore registry{regTree.Path(QStringLiteral("user")), regTree.Path(QStringLiteral("machine"))};
  QString Put(const QString& relative) {
    drive.Add(relative, "exe");
    return drive.Path(relative);
  }
};

TEST_F(OrvMSBuildLocator, VersionNamesBothWays) {
  EXPECT_EQ(L::GetMSBuildVersionName(L::v35), QStringLiteral("v3.5"));
  EXPECT_EQ(L::GetMSBuildVersionName(L::v18), QStringLiteral("v18.0"));
  EXPECT_EQ(L::GetMSBuildVersionName(L::vUnknown), QString());
  EXPECT_EQ(L::GetMSBuildVersionFromName(QStringLiteral("v3.5")), L::v35);
  // Names are matched by case, and one that is not recognised gives v4, as an empty name does.
  // Thus v4 alone does not tell that the name was valid.
  EXPECT_EQ(L::GetMSBuildVersionFromName(QStringLiteral("V3.5")), L::v4);
  EXPECT_EQ(L::GetMSBuildVersionFromName(QString()), L::v4);
  EXPECT_EQ(L::Locate(0, L::vUnknown, registry), QString());
}

TEST_F(OrvMSBuildLocator, EnvironmentVariablesAnswerUncachedAndPerArchitecture) {
  {
    TOrvScopedEnv folder("MSBuild16Path", QByteArray("D:\\Tools\\MSB"));
    // The variable may name a folder, and then the file name is appended with the kind of
    // separator the value uses. No test creates this folder, so the answer rests on the text
    // alone.
    EXPECT_EQ(L::Locate(0, L::v16, registry), QStringLiteral("D:\\Tools\\MSB\\MSBuild.exe"));
    EXPECT_EQ(L::Locate(1, L::v16, registry), QString());  // 64-bit reads MSBuild16Path64
  }
  TOrvScopedEnv full("MSBuild16Path", QByteArray("/opt/msb/MSBUILD.EXE"));
  // The same version and architecture as above now give another answer, so the first was not
  // cached. A value that already ends in the program's name, in whatever case, is returned
  // unchanged.
  EXPECT_EQ(L::Locate(0, L::v16, registry), QStringLiteral("/opt/msb/MSBUILD.EXE"));
  TOrvScopedEnv unix64("MSBuild16Path64", QByteArray("/opt/msb64"));
  EXPECT_EQ(L::Locate(1, L::v16, registry), QStringLiteral("/opt/msb64/MSBuild.exe"));
}

TEST_F(OrvMSBuildLocator, VisualStudioFoldersByEditionFirstThenRootAndCached) {
  Put(QStringLiteral("Program Files/Microsoft Visual Studio/2019/Professional/MSBuild/Current/Bin/MSBuild.exe"));
  const QString enterprise =
      Put(QStringLiteral("Program Files (x86)/Microsoft Visual Studio/2019/Enterprise/MSBuild/Current/Bin/MSBuild.exe"));
  // Enterprise wins although Professional lies under the other root: editions are compared first,
  // and roots only within an edition.
  EXPECT_EQ(L::Locate(0, L::v16, registry), enterprise);
  EXPECT_EQ(L::Locate(1, L::v16, registry), QString());  // amd64 folder missing
  // Version 18 has its folder under "18" instead of a year, and version 15 below keeps MSBuild
  // under "15.0" instead of "Current".
  const QString x64 =
      Put(QStringLiteral("Program Files/Microsoft Visual Studio/18/BuildTools/MSBuild/Current/Bin/amd64/MSBuild.exe"));
  EXPECT_EQ(L::Locate(1, L::v18, registry), x64);
  const QString v15 =
      Put(QStringLiteral("Program Files/Microsoft Visual Studio/2017/Community/MSBuild/15.0/Bin/MSBuild.exe"));
  EXPECT_EQ(L::Locate(0, L::v15, registry), v15);
  QFile::remove(enterprise);
  EXPECT_EQ(L::Locate(0, L::v16, registry), enterprise);  // a found path is not looked at again
}

TEST_F(OrvMSBuildLocator, RegistryOverridePathThroughTheViewAndMissesRepeated) {
  const QString key = QStringLiteral("SOFTWARE\\Microsoft\\MSBuild\\14.0");
  // This miss must not be remembered, or the entry written later for the 32-bit view would not be
  // found at the end of the test.
  EXPECT_EQ(L::Locate(0, L::v14, registry), QString());
  registry.WriteValue(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw64, key,
                      QStringLiteral("MSBuildOverrideTasksPath"), TOrvRegValue::String(QStringLiteral("C:\\MSB14")),
                      true);
  EXPECT_EQ(L::Locate(0, L::v14, registry), QString());  // the 32-bit view sees WOW6432Node
  EXPECT_EQ(L::Locate(1, L::v14, registry), QStringLiteral("C:\\MSB14\\msbuild.exe"));
  // The value ends in a slash, so no second separator may be put before the file name.
  registry.WriteValue(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw32, key,
                      QStringLiteral("MSBuildOverrideTasksPath"), TOrvRegValue::String(QStringLiteral("/opt/m14/")),
                      true);
  EXPECT_EQ(L::Locate(0, L::v14, registry), QStringLiteral("/opt/m14/msbuild.exe"));
}

TEST_F(OrvMSBuildLocator, FrameworkVersionsThroughTheFrameworkTreeAndCached) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("Framework64")});
  const QString root = fake.Tree().Path(QStringLiteral("dotnet/v4.0"));
  // There is no fallback to a neighbouring version: v4.0 is installed, yet asking for v3.5 finds
  // nothing.
  EXPECT_EQ(L::Locate(0, L::v35, registry), QString());
  EXPECT_EQ(L::Locate(1, L::v4, registry), root + QStringLiteral("/Framework64/msbuild.exe"));
  EXPECT_EQ(L::Locate(0, L::v4, registry), root + QStringLiteral("/Framework/msbuild.exe"));
  // With the tree gone, only the cache can still supply the path.
  QDir(root).removeRecursively();
  EXPECT_EQ(L::Locate(0, L::v4, registry), root + QStringLiteral("/Framework/msbuild.exe"));
}

}  // namespace
