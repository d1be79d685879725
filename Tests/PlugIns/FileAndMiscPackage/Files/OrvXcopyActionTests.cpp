/*
 * Runs the xcopy action against a fake xcopy.exe and checks what the tool was given, what was
 * logged and what was left on disk. The fixture points ORV_SYSTEM_FOLDER at the folder of the
 * fake, so the action finds it there; a test then sets properties by name, runs the action through
 * the host and reads the arguments back from the fake. Tests about the exclude list also point
 * TMPDIR at a folder they can inspect, because the action writes that list to a temporary file
 * which must be gone afterwards. The last tests start no tool and check validation, the
 * description text and the folder lookup.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvXcopyAction.h"

#include "Core/Platform/OrvSystemFolder.h"
#include "OrvCopyToolFake.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace {

using OrvTest::PrintTo;

// Google Test prints failure messages through a standard stream, which has no operator for
// QString.
std::string Str(const QString& s) { return s.toStdString(); }

// A host with a system folder holding the fake xcopy.exe and a source folder.
struct TXCopyFixture {
  TOrvCopyToolFake fake;
  TOrvTestHost host;
  // The host creates the action, so it is declared first; members are destroyed in reverse order,
  // which lets the action go before its host.
  std::unique_ptr<TOrvXCopyAction> action = host.Create<TOrvXCopyAction>();
  // Optional because the value is the folder of the fake, which is put in place in the constructor
  // body.
  std::optional<TOrvScopedEnv> env;

  // The exit code and the extra text are handed to the fake, so a test can choose how the tool
  // ends or make it linger. The defaults give a tool that succeeds.
  explicit TXCopyFixture(int exitCode = 0, const QString& extra = {}) {
    fake.Install(QStringLiteral("xcopy.exe"), exitCode, extra);
    env.emplace("ORV_SYSTEM_FOLDER", fake.Folder().toUtf8());
    fake.Tree().Add(QStringLiteral("src/a.txt"), "A");
    action->setProperty("Source", Src());
    // Given without a trailing slash on purpose: the tool is expected to receive "/out/B/".
    action->setProperty("Destination", QStringLiteral("/out/B"));
  }
  QString Src() { return fake.Tree().Path(QStringLiteral("src")); }
};

// --- command lines --------------------------------------------------------------------

struct LineCase {
  const char* name;
  // Property names and values applied on top of the defaults; a property that is not listed keeps
  // its default.
  QVariantMap settings;
  QStringList switches;  // after source, destination, /Y and /I
};

// Some settings have no effect alone. CopyEmptyDirectories gives /E only together with the
// recursive or structure mode, and TurnOffArchiveBit changes /A into /M but gives nothing without
// OnlyArchiveFiles. The date is written month-day-year without leading zeros, so 5 January 2024
// becomes /D:1-5-2024. CopyNewerFiles adds a plain /D of its own, so both forms can stand side by
// side. The last case fixes the order of sixteen switches at once.
const LineCase kLineCases[] = {
    {"all_off", {}, {}},
    {"quiet", {{"XCopyLogMode", TOrvXCopyAction::logQuiet}}, {"/Q"}},
    {"verbose_recursive",
     {{"XCopyLogMode", TOrvXCopyAction::logVerbose}, {"XCopyMode", TOrvXCopyAction::mdRecursive}},
     {"/F", "/S"}},
    {"test_mode", {{"XCopyMode", TOrvXCopyAction::mdTest}}, {"/L"}},
    {"empty_dirs_need_recursion", {{"CopyEmptyDirectories", true}}, {}},
    {"empty_dirs_recursive",
     {{"CopyEmptyDirectories", true}, {"XCopyMode", TOrvXCopyAction::mdRecursive}},
     {"/S", "/E"}},
    {"empty_dirs_structure",
     {{"CopyEmptyDirectories", true}, {"XCopyMode", TOrvXCopyAction::mdDirStructure}},
     {"/T", "/E"}},
    {"archive_only", {{"OnlyArchiveFiles", true}}, {"/A"}},
    {"archive_and_turn_off", {{"OnlyArchiveFiles", true}, {"TurnOffArchiveBit", true}}, {"/M"}},
    {"turn_off_alone", {{"TurnOffArchiveBit", true}}, {}},
    {"changed_after", {{"CopyFilesChnagedAfter", true}, {"ChangedAfterDate", QDate(2024, 1, 5)}}, {"/D:1-5-2024"}},
    {"newer_and_changed_after",
     {{"CopyNewerFiles", true}, {"CopyFilesChnagedAfter", true}, {"ChangedAfterDate", QDate(2024, 11, 23)}},
     {"/D", "/D:11-23-2024"}},
    {"every_flag_in_order",
     {{"XCopyLogMode", TOrvXCopyAction::logQuiet},
      {"XCopyMode", TOrvXCopyAction::mdRecursive},
      {"CopyEmptyDirectories", true},
      {"OnlyArchiveFiles", true},
      {"CopyHiddenAndSys", true},
      {"OverwriteReadOnly", true},
      {"CopyAttributes", true},
      {"OnlyFilesThatAlreadyExist", true},
      {"CopyNetworkedFiles", true},
      {"Verify", true},
      {"IgnoreErrors", true},
      {"CopyNewerFiles", true},
      {"CopyUsingShortNames", true},
      {"CopyFileAuditSettings", true},
      {"CopyEncryptedIfNotSupportedInDest", true},
      {"CopyOwnershipAndACL", true}},
     {"/Q", "/S", "/E", "/A", "/H", "/R", "/K", "/U", "/Z", "/V", "/C", "/D", "/N", "/X", "/G", "/O"}},
};

class XCopyLine : public testing::TestWithParam<LineCase> {};

TEST_P(XCopyLine, ToolReceivesTheSwitchesInOrder) {
  const LineCase& c = GetParam();
  TXCopyFixture f;
  // setProperty returns false for a name the action does not declare, so a misspelt key in the
  // table fails here instead of silently testing the defaults.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
    ASSERT_TRUE(f.action->setProperty(it.key().toLatin1(), it.value())) << Str(it.key());
  ASSERT_TRUE(f.host.Run(*f.action)) << Str(f.host.Log().Dump());
  // These four arguments come first in each case, and the destination has gained its slash.
  QStringList expected = {f.Src(), QStringLiteral("/out/B/"), QStringLiteral("/Y"), QStringLiteral("/I")};
  expected << c.switches;
  EXPECT_EQ(f.fake.Args(), expected);
  // The log shows the same arguments joined by blanks, after the bare name xcopy without its
  // extension.
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Using command line: xcopy ") + expected.join(u' '), stInformation))
      << Str(f.host.Log().Dump());
}

INSTANTIATE_TEST_SUITE_P(Table, XCopyLine, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XCopy, RunsInTheSourcesFolderAndKeepsBlanksInOneArgument) {
  TXCopyFixture f;
  f.fake.Tree().Add(QStringLiteral("my src/"));
  const QString source = f.fake.Tree().Path(QStringLiteral("my src")) + QStringLiteral("/*.txt");
  f.action->setProperty("Source", QStringLiteral("%SRC%"));
  f.host.SetVar(QStringLiteral("SRC"), source);
  f.action->setProperty("Destination", QStringLiteral("/out dir/"));
  ASSERT_TRUE(f.host.Run(*f.action)) << Str(f.host.Log().Dump());
  // This destination already ends in a slash, and no second one is added.
  EXPECT_EQ(f.fake.Args().mid(0, 2), (QStringList{source, QStringLiteral("/out dir/")}));
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link, and the two sides could then be spelt differently.
  EXPECT_EQ(QDir(f.fake.WorkingDir()).canonicalPath(),
            QDir(f.fake.Tree().Path(QStringLiteral("my src"))).canonicalPath());
}

// --- exclude list ---------------------------------------------------------------------

TEST(XCopy, ExcludeListReachesTheToolAsAsciiLinesAndIsRemovedAfterwards) {
  TXCopyFixture f;
  // Five entries that must become four lines: the one that expands to nothing is dropped, the
  // wildcard is kept but warned about, the quotes stay, and characters outside ASCII are replaced.
  f.action->setProperty("ExcludeFiles",
                        QStringList{QStringLiteral("obj\\"), QStringLiteral("%EMPTY%"), QStringLiteral("*.tmp"),
                                    QStringLiteral("say \"hi\" now"), QStringLiteral("caf\u00e9 \U0001F600.txt")});
  f.host.SetVar(QStringLiteral("EMPTY"), QString());
  // The fake copies the exclude file before the action removes it.
  f.fake.Install(QStringLiteral("xcopy.exe"));
  QFile script(f.fake.Folder() + QStringLiteral("/xcopy.exe"));
  script.open(QIODevice::ReadOnly);
  QByteArray text = script.readAll();
  script.close();
  // The loop goes in front of the exec line because exec replaces the shell and nothing after it
  // would run. It strips the /EXCLUDE: prefix from the matching argument and copies the file that
  // is left to seen.txt.
  text.replace("exec ", "for a in \"$@\"; do case \"$a\" in /EXCLUDE:*) cp \"${a#/EXCLUDE:}\" \"" +
                            f.fake.Tree().Path(QStringLiteral("seen.txt")).toUtf8() + "\";; esac; done\nexec ");
  // Truncating rewrites the script in place, which keeps its permission to be executed.
  script.open(QIODevice::WriteOnly | QIODevice::Truncate);
  script.write(text);
  script.close();

  ASSERT_TRUE(f.host.Run(*f.action)) << Str(f.host.Log().Dump());
  const QStringList args = f.fake.Args();
  // Source, destination, /Y, /I and the exclude switch. The size is asserted because the checks
  // below index into the list.
  ASSERT_EQ(args.size(), 5) << Str(args.join(u'|'));
  EXPECT_EQ(args.mid(2, 2), (QStringList{QStringLiteral("/Y"), QStringLiteral("/I")}));
  ASSERT_TRUE(args.at(4).startsWith(QStringLiteral("/EXCLUDE:"))) << Str(args.at(4));
  // Nine is the length of "/EXCLUDE:", so what remains is the path.
  const QString excludeFile = args.at(4).mid(9);
  EXPECT_TRUE(QFileInfo(excludeFile).fileName().startsWith(QStringLiteral("xcp")));
  EXPECT_FALSE(QFile::exists(excludeFile));
  EXPECT_TRUE(f.action->ExcludeFileName().isEmpty());
  // Each line ends in CR LF, the last one included. The accented letter becomes one question mark,
  // and so does the emoji, although it takes two UTF-16 units in a QString.
  EXPECT_EQ(f.fake.Tree().Read(QStringLiteral("seen.txt")),
            QByteArray("obj\\\r\n*.tmp\r\nsay \"hi\" now\r\ncaf? ?.txt\r\n"));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Warning: Excluded file list contains wildcard characters. XCopy "
                                              "exclude list does not support wildcards, substring matching only."),
                               stWarning));
}

// One entry is empty from the start and the other becomes empty on expansion, so emptiness has to
// be judged after variables are replaced.
TEST(XCopy, ExcludeEntriesAllEmptyGiveNoFileAndNoSwitch) {
  TXCopyFixture f;
  f.action->setProperty("ExcludeFiles", QStringList{QString(), QStringLiteral("%NONE%")});
  f.host.SetVar(QStringLiteral("NONE"), QString());
  // A folder of its own for temporary files, so anything found in it later was left by the run.
  TOrvTempTree temp;
  const TOrvScopedEnv tmp("TMPDIR", temp.Path().toUtf8());
  ASSERT_TRUE(f.host.Run(*f.action)) << Str(f.host.Log().Dump());
  // Just source, destination, /Y and /I.
  EXPECT_EQ(f.fake.Args().size(), 4);
  EXPECT_TRUE(temp.Files().isEmpty());
}

TEST(XCopy, TemporaryFolderWithBlanksStillGivesOneExcludeArgument) {
  TXCopyFixture f;
  f.fake.Tree().Add(QStringLiteral("temp dir/"));
  // The exclude file now lands in a path with a blank, which would break the switch in two if the
  // command line were split at blanks.
  const TOrvScopedEnv tmp("TMPDIR", f.fake.Tree().Path(QStringLiteral("temp dir")).toUtf8());
  f.action->setProperty("ExcludeFiles", QStringList{QStringLiteral("obj")});
  ASSERT_TRUE(f.host.Run(*f.action)) << Str(f.host.Log().Dump());
  const QStringList args = f.fake.Args();
  ASSERT_EQ(args.size(), 5);
  EXPECT_TRUE(args.at(4).startsWith(QStringLiteral("/EXCLUDE:") + f.fake.Tree().Path(QStringLiteral("temp dir/xcp"))))
      << Str(args.at(4));
  EXPECT_TRUE(f.fake.Tree().Files().filter(QStringLiteral("temp dir/")).isEmpty());
}

TEST(XCopy, ExcludeFileThatCannotBeMadeEndsTheActionBeforeTheTool) {
  TXCopyFixture f;
  // A temporary "folder" that is a file cannot hold the exclude file, even for root.
  f.fake.Tree().Add(QStringLiteral("not-a-folder"), "x");
  const TOrvScopedEnv tmp("TMPDIR", f.fake.Tree().Path(QStringLiteral("not-a-folder")).toUtf8());
  f.action->setProperty("ExcludeFiles", QStringList{QStringLiteral("obj")});
  EXPECT_FALSE(f.host.Run(*f.action));
  // Without its exclude list the tool would copy files the user wanted left out, so it must not
  // start at all.
  EXPECT_FALSE(f.fake.Ran());
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << Str(f.host.Log().Dump());
  // Only the start is compared, as the reason that follows is not fixed by this test.
  EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("Could not create temporary file for exclude list. ")));
}

struct ExitCase {
  const char* name;
  int exitCode;
  bool ok;
};

// Two different nonzero codes show that failure is not tied to the value 1.
const ExitCase kExitCases[] = {{"zero_succeeds", 0, true}, {"one_fails", 1, false}, {"four_fails", 4, false}};

class XCopyExit : public testing::TestWithParam<ExitCase> {};

// No setting about exit codes is touched, so the default rule applies. The temporary folder must
// be empty after a failure as well as after a success.
TEST_P(XCopyExit, DefaultRuleDecidesAndTheExcludeFileGoes) {
  TXCopyFixture f(GetParam().exitCode);
  TOrvTempTree temp;
  const TOrvScopedEnv tmp("TMPDIR", temp.Path().toUtf8());
  f.action->setProperty("ExcludeFiles", QStringList{QStringLiteral("obj")});
  EXPECT_EQ(f.host.Run(*f.action), GetParam().ok) << Str(f.host.Log().Dump());
  // Tells a failure reported by the tool from one that happened before it was started.
  EXPECT_TRUE(f.fake.Ran());
  EXPECT_TRUE(temp.Files().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, XCopyExit, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XCopy, StopEndsTheToolAndRemovesTheExcludeFile) {
  // The fake is told to sleep so that it is still busy when the stop arrives.
  TXCopyFixture f(0, QStringLiteral("--sleep 30000"));
  TOrvTempTree temp;
  const TOrvScopedEnv tmp("TMPDIR", temp.Path().toUtf8());
  f.action->setProperty("ExcludeFiles", QStringList{QStringLiteral("obj")});
  // Run blocks the calling thread, so the stop has to come from another one. The short wait gives
  // the action time to start the tool first.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.host.Context().Stop().Signal();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(f.host.Run(*f.action));
  // The thread refers to the fixture and must be joined before the test returns; destroying a
  // thread that is still joinable ends the program. That is why the check above is an EXPECT,
  // which does not leave the test.
  stopper.join();
  // The limit is generous for slow machines; its purpose is to show that the run did not wait for
  // the tool to finish sleeping.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(temp.Files().isEmpty());
}

// Works without the fixture, since no fake may be installed: the system folder points to a path
// that is not created.
TEST(XCopy, MissingToolNamesThePathAndTheSettingAndLeavesNoExcludeFile) {
  TOrvTestHost host;
  TOrvTempTree temp;
  const TOrvScopedEnv tmp("TMPDIR", temp.Path().toUtf8());
  const TOrvScopedEnv folder("ORV_SYSTEM_FOLDER", temp.Path(QStringLiteral("none")).toUtf8());
  auto action = host.Create<TOrvXCopyAction>();
  action->setProperty("Source", QStringLiteral("/"));
  action->setProperty("Destination", QStringLiteral("/out"));
  action->setProperty("ExcludeFiles", QStringList{QStringLiteral("obj")});
  EXPECT_FALSE(host.Run(*action));
  const QString log = host.Log().Dump();
  // The user needs the full path that was tried and the name of the variable that can change it.
  EXPECT_TRUE(log.contains(temp.Path(QStringLiteral("none/xcopy.exe")))) << Str(log);
  EXPECT_TRUE(log.contains(QStringLiteral("ORV_SYSTEM_FOLDER"))) << Str(log);
  EXPECT_TRUE(temp.Files().isEmpty()) << Str(temp.Files().join(u' '));
}

// --- checks and description -----------------------------------------------------------

TEST(XCopy, ValidateNamesEachMissingFolder) {
  TOrvTestHost host;
  auto action = host.Create<TOrvXCopyAction>();
  // With both folders missing there are two messages, source first. Later, plain "a" and "b" are
  // enough, so validation does not ask whether the folders exist.
  EXPECT_EQ(host.Validate(*action), (QStringList{QStringLiteral("Source: A source must be specified"),
                                                 QStringLiteral("Destination: A destination must be specified")}));
  action->setProperty("Source", QStringLiteral("a"));
  action->setProperty("Destination", QStringLiteral("b"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
}

// The description shows the settings as entered: %S% stays unexpanded and the destination gets no
// slash.
TEST(XCopy, DescriptionFollowsTheMode) {
  TOrvTestHost host;
  auto action = host.Create<TOrvXCopyAction>();
  action->setProperty("Source", QStringLiteral("%S%"));
  action->setProperty("Destination", QStringLiteral("/b"));
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("XCopy [ Copy %S% to /b ]"));
  action->setProperty("XCopyMode", TOrvXCopyAction::mdDirStructure);
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("XCopy [ Create dir structure of %S% in /b ]"));
}

TEST(XCopy, SystemFolderDefaultsUnderTheUsersDataFolder) {
  // An empty optional stands for a variable that is not set, which brings the fallback under
  // XDG_DATA_HOME into play.
  const TOrvScopedEnv folder("ORV_SYSTEM_FOLDER", std::nullopt);
  const TOrvScopedEnv xdg("XDG_DATA_HOME", QByteArray("/data/home"));
  EXPECT_EQ(TOrvSystemFolder::Path(), QStringLiteral("/data/home/orvanto/system"));
  // Set in the same scope as the first case, so this also shows that the earlier answer is not
  // kept. The trailing slash must not be doubled in the file name.
  const TOrvScopedEnv set("ORV_SYSTEM_FOLDER", QByteArray("/opt/tools/"));
  EXPECT_EQ(TOrvSystemFolder::FileName(QStringLiteral("xcopy.exe")), QStringLiteral("/opt/tools/xcopy.exe"));
}

}  // namespace
