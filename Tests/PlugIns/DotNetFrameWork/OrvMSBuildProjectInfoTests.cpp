/*
 * Reads target and property names from a sample project through the external helper program and
 * checks the lists, the errors raised and the time limit. The fixture needs that helper to be
 * built, and sets up a v4.0 framework folder with a project and a file of imports beside it.
 * Constructing the info object does the reading, so failures come out of the constructor as
 * exceptions.
 */
#include "OrvDotNetFake.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildProjectInfo.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

using TInfo = TMSBuildProjectInfo;

class OrvMSBuildProjectInfo : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing helper shows up as
    // this one message.
    ASSERT_TRUE(QFileInfo::exists(TInfo::HelperPath()))
        << TInfo::HelperPath().toStdString() << " is missing: Mono's mcs builds it (bash scripts/setup.sh)";
    fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
    fake.Tree().Add(QStringLiteral("p/app.proj"), kOrvSampleProject);
    fake.Tree().Add(QStringLiteral("p/common.targets"), kOrvSampleImport);
  }
  TOrvScopedEnv loggers{"ORV_MSBUILD_LOGGERS", std::nullopt};
  TOrvDotNetFake fake;
};

TEST_F(OrvMSBuildProjectInfo, ListsOwnNamesAndImportedOnesOnRequest) {
  const TInfo info(QStringLiteral("v4.0"), fake.Tree().Path(QStringLiteral("p/app.proj")));
  EXPECT_EQ(info.GetTargetNames(false), QStringLiteral("Build\r\nDeploy"));
  EXPECT_EQ(info.GetTargetNames(true), QStringLiteral("Build\r\nDeploy\r\nShared"));
  EXPECT_EQ(info.GetPropertyNames(false), QStringLiteral("Configuration\r\nOutDir"));
  const QStringList all = info.GetPropertyNames(true).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(all.contains(QStringLiteral("SharedSetting")));
  // Own names come first. The rest is only searched for SharedSetting, so other imported names may
  // come and go.
  EXPECT_EQ(all.mid(0, 2), (QStringList{"Configuration", "OutDir"}));
}

TEST_F(OrvMSBuildProjectInfo, FailuresAreRaisedWithTheirReason) {
  try {
    TInfo info(QStringLiteral("v4.0"), fake.Tree().Path(QStringLiteral("p/none.proj")));
    // Without this line the test would pass if no exception came at all.
    FAIL() << "no error";
  } catch (const TInfo::EProjectInfoError& e) {
    EXPECT_STREQ(e.what(), "File not found at project path.");
  }
  fake.Tree().Add(QStringLiteral("p/broken.proj"), "<Project><Target");
  EXPECT_THROW(TInfo(QStringLiteral("v4.0"), fake.Tree().Path(QStringLiteral("p/broken.proj"))),
               TInfo::EProjectInfoError);
}

TEST_F(OrvMSBuildProjectInfo, AReaderThatHangsIsStoppedAtTheTimeLimit) {
  // A mono that never answers, first on the path.
  fake.Tree().Add(QStringLiteral("slow/"));
  const QString mono = fake.Tree().Path(QStringLiteral("slow/mono"));
  QFile script(mono);
  script.open(QIODevice::WriteOnly);
  // exec puts sleep in the place of the shell, so stopping the process stops the sleep as well and
  // leaves no child behind.
  script.write("#!/bin/sh\nexec sleep 30\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The old path is kept after the new folder, so sh still finds sleep.
  TOrvScopedEnv path("PATH", (fake.Tree().Path(QStringLiteral("slow")) + u':' + qEnvironmentVariable("PATH")).toUtf8());
  QElapsedTimer timer;
  timer.start();
  try {
    TInfo info(QStringLiteral("v4.0"), fake.Tree().Path(QStringLiteral("p/app.proj")), 300);
    FAIL() << "no error";
  } catch (const TInfo::EProjectInfoError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Reading the project took too long: ")));
  }
  // Far below the script's 30 seconds, so the test passes only if the reader was really cut off,
  // yet loose enough for a busy machine.
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(OrvMSBuildProjectInfo, MSBuildFolderOfAVersion) {
  EXPECT_EQ(TInfo::GetMSBuildDir(QStringLiteral("v4.0")), fake.Tree().Path(QStringLiteral("dotnet/v4.0/Framework")));
  EXPECT_EQ(TInfo::GetMSBuildDir(QStringLiteral("v3.5")), QString());
}

}  // namespace
