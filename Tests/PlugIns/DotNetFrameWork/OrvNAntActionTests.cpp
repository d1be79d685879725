/*
 * Runs the NAnt action against small programs that print their arguments and folder, then reads
 * those lines back from the host's log. Two are compiled once per suite with different file
 * versions, because the action chooses its framework switch by that version; a third is a plain
 * shell script. SetLocation tells the options which one to use and has to be called before the
 * action runs. The refusal cases reuse the same fixture with a file missing.
 */
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntAction.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QVariant>

namespace {

using OrvTest::PrintTo;
using A = TNAntAction;

// A stand-in nant.exe that mcs compiles: it prints its arguments and folder, and its
// file version gives the version resource the action reads.
QString CompileNAnt(TOrvTempTree& tree, const char* version) {
  // The version is part of the folder name, so the two programs can both be called nant.exe in one
  // tree.
  const QString folder = QStringLiteral("nant-") + QLatin1String(version);
  tree.Add(folder + QStringLiteral("/nant.cs"),
           "using System; using System.Reflection;\n[assembly: AssemblyFileVersion(\"" + QByteArray(version) +
               ".0.0\")]\nclass P { static int Main(string[] a) { Console.WriteLine(\"CWD:\" + "
               "Environment.CurrentDirectory); foreach (var s in a) Console.WriteLine(\"ARG:\" + s); return 0; } }\n");
  QProcess mcs;
  mcs.setWorkingDirectory(tree.Path(folder));
  mcs.start(QStringLiteral("mcs"),
            {QStringLiteral("-nologo"), QStringLiteral("-out:nant.exe"), QStringLiteral("nant.cs")});
  // Waits up to a minute, since nothing may use the program before the compiler has written it. A
  // failed compile is only recorded as an error here, and the path is returned all the same.
  mcs.waitForFinished(60000);
  EXPECT_EQ(mcs.exitCode(), 0) << "mcs is needed (bash scripts/setup.sh installs Mono): "
                               << mcs.readAllStandardOutput().toStdString();
  return tree.Path(folder + QStringLiteral("/nant.exe"));
}

class OrvNAntAction : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Must come before the compile calls, which write into this tree. It is shared by the tests of
    // a suite, so they must not change the programs in it.
    s_tree = new TOrvTempTree;
    s_nant085 = CompileNAnt(*s_tree, "0.85");
    s_nant084 = CompileNAnt(*s_tree, "0.84");
  }
  static void TearDownTestSuite() { delete s_tree; }
  void SetUp() override {
    host.Host().OptionsService().RegisterOptionsClass(&TOrvNAntOptions::staticMetaObject, QStringLiteral("NANTICON"));
    tree.Add(QStringLiteral("src/my project/default.build"), "<project/>");
    build = tree.Path(QStringLiteral("src/my project/default.build"));
  }
  void SetLocation(const QString& location) { NAntOptions(&host.Services())->SetNAntLocation(location); }
  std::unique_ptr<A> Create(const QVariantMap& settings) {
    auto action = host.Create<A>();
    action->setProperty("BuildFile", build);
    // Applied after BuildFile, so a test can override that too.
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  // What the stand-in printed: its arguments, or its folder.
  QStringList Printed(const char* prefix) {
    QStringList out;
    // Strips the prefix and skips other log lines, so "ARG:-nologo" comes back as "-nologo" and
    // the action's own messages do not disturb the comparison.
    for (const QString& line : host.Log().Messages(stInformation))
      if (line.startsWith(QLatin1String(prefix))) out << line.mid(int(qstrlen(prefix)));
    return out;
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }

  static inline TOrvTempTree* s_tree = nullptr;
  static inline QString s_nant085, s_nant084;
  TOrvTestHost host;
  TOrvTempTree tree;
  QString build;
};

TEST_F(OrvNAntAction, FrameworkSwitchFollowsTheVersionResource) {
  // Version 0.85 gets -targetframework and 0.84 gets -defaultframework, so the switch changes
  // between the two.
  for (const auto& [nant, expected] :
       {std::pair{s_nant085, "-targetframework:net-2.0"}, std::pair{s_nant084, "-defaultframework:net-2.0"}}) {
    SetLocation(nant);
    auto action = Create({{"Framework", "net-2.0"}});
    ASSERT_TRUE(host.Run(*action)) << Dump();
    EXPECT_EQ(Printed("ARG:"), (QStringList{"-buildfile:" + build, QLatin1String(expected)}));
    // Both rounds share one host, and Printed reads the whole log, so the first round's arguments
    // would otherwise turn up in the second.
    host.Log().Clear();
  }
  EXPECT_DOUBLE_EQ(A::NAntVersion(s_nant085), 0.85);
  EXPECT_DOUBLE_EQ(A::NAntVersion(s_nant084), 0.84);
}

TEST_F(OrvNAntAction, EverySettingReachesNAntInItsPlaceAndRunsInTheBuildFilesFolder) {
  SetLocation(s_nant085);
  // Holds the awkward values together: a path with a blank and a closing backslash, quotes
  // followed by what looks like another switch, a repeated name that takes its first value again,
  // and a blank name that is dropped. The targets are split at the blank into two arguments.
  auto action = Create({{"LogLevel", QVariant::fromValue(A::llDebug)},
                        {"Properties", QStringList{"out=C:\\my out\\", "q=say \"hi\" -D:x=y", "out=second", " =skip"}},
                        {"OutputToLog", true},
                        {"LogFile", tree.Path(QStringLiteral("nant log.txt"))},
                        {"NoLogo", true},
                        {"IndentLevel", QVariant::fromValue(A::i0)},
                        {"Targets", "clean build"}});
  ASSERT_TRUE(host.Run(*action)) << Dump();
  EXPECT_EQ(Printed("ARG:"),
            (QStringList{"-debug", "-buildfile:" + build, "-D:out=C:\\my out\\", "-D:q=say \"hi\" -D:x=y",
                         "-D:out=C:\\my out\\", "-logfile:" + tree.Path(QStringLiteral("nant log.txt")), "-nologo",
                         "-indent:0", "clean", "build"}));
  EXPECT_EQ(Printed("CWD:"), QStringList{tree.Path(QStringLiteral("src/my project"))});
}

TEST_F(OrvNAntAction, AScriptRunsAsItIsAndCountsAsVersion0) {
  tree.Add(QStringLiteral("bin/nant"), "#!/bin/sh\nfor a in \"$@\"; do echo \"ARG:$a\"; done\n");
  // The script needs the right to execute, because it is started directly and not handed to a
  // shell by name.
  QFile::setPermissions(tree.Path(QStringLiteral("bin/nant")), QFile::ReadOwner | QFile::ExeOwner);
  host.SetVar(QStringLiteral("NANTDIR"), tree.Path(QStringLiteral("bin")));
  // The location is expanded, and the expanded file is the one that runs.
  SetLocation(QStringLiteral("%NANTDIR%/nant"));
  auto action = Create({{"Framework", "mono-4.5"}});
  ASSERT_TRUE(host.Run(*action)) << Dump();
  // A script has no version resource, so it counts as older than 0.85 and gets the older switch.
  EXPECT_EQ(Printed("ARG:"), (QStringList{"-buildfile:" + build, "-defaultframework:mono-4.5"}));
}

struct RefusalCase {
  const char* name;
  bool locationExists;
  bool buildExists;
  // The placeholders are filled in by the test, as both paths lie in temporary folders.
  const char* message;  // %1: the location, %2: the build file
};

const RefusalCase kRefusals[] = {
    {"missing_nant", false, true, "[%1] not found, check location in Options"},
    {"missing_build_file", true, false, "Build file does not exist : %2"},
};

// Takes over the whole fixture but is a suite of its own, so both programs are compiled again for
// it.
class OrvNAntRefusal : public OrvNAntAction, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OrvNAntRefusal, NamesTheMissingFileAndRunsNothing) {
  const RefusalCase& c = GetParam();
  const QString location = c.locationExists ? s_nant085 : tree.Path(QStringLiteral("none/nant.exe"));
  SetLocation(location);
  // Has to happen before Create, which copies build into the action.
  if (!c.buildExists) build = tree.Path(QStringLiteral("src/missing.build"));
  auto action = Create({});
  EXPECT_FALSE(host.Run(*action));
  // Had the program started, it would have printed at least its -buildfile argument.
  EXPECT_TRUE(Printed("ARG:").isEmpty());
  EXPECT_TRUE(host.Log().Messages(stError).contains(
      QString::fromLatin1(c.message).replace(QLatin1String("%1"), location).replace(QLatin1String("%2"), build)))
      << Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvNAntRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvNAntAction, ValidateNamesTheOptionsAndTheBuildFile) {
  // Goes round the fixture's Create, which would fill in the build file. With no location set
  // either, both messages appear, the options first.
  auto action = host.Create<A>();
  EXPECT_EQ(host.Validate(*action),
            (QStringList{"NAnt Options: Path to nant.exe not defined", "Build File: Build file has not been set"}));
}

}  // namespace
