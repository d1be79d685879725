/*
 * Drives the Robocopy actions and their options against a fake tool and checks the arguments it
 * receives, how its exit code is judged and what is logged. A fixture registers the options in a
 * test host and points them at the fake; a test then creates an action, sets properties by name,
 * runs it and reads the result back from the fake or the log. The path must be set before the run,
 * because an action whose tool is not found fails. The options tests at the end need no run: they
 * load and save through a store in memory or a stored text.
 */
#include "OrvStoredOptions.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyAction.h"

#include "Core/Host/OrvOptionsStore.h"
#include "Core/Platform/OrvSystemFolder.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvCopyToolFake.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using OrvTest::PrintTo;

std::string Str(const QString& s) { return s.toStdString(); }

// Registers the class, then looks the options up by category and name. What comes back is the
// object the host's actions consult, so a path set through it takes effect for the next run. It is
// null if the object found is of another class.
TOrvRobocopyOptions* RegisterOptions(TOrvTestHost& host) {
  host.Host().OptionsService().RegisterOptionsClass(&TOrvRobocopyOptions::staticMetaObject,
                                                    QStringLiteral("ROBOCOPYICON"));
  return qobject_cast<TOrvRobocopyOptions*>(
      host.Host().OptionsService().FindOptions(QStringLiteral("Archivers"), QStringLiteral("Robocopy")));
}

// A host whose Robocopy options name the fake robocopy.exe.
struct TRobocopyFixture {
  // The order of these members matters: options is initialised from host, so host has to be
  // declared before it.
  TOrvCopyToolFake fake;
  TOrvTestHost host;
  TOrvRobocopyOptions* options = RegisterOptions(host);

  // The fake ends with exitCode; extra holds further switches for it, such as the sleep used by
  // the stop test. SetRobocopyPath comes last because it needs the path that Install returns.
  explicit TRobocopyFixture(int exitCode = 0, const QString& extra = {}) {
    options->SetRobocopyPath(fake.Install(QStringLiteral("robocopy.exe"), exitCode, extra));
  }
  // The default folders are not created here; they only have to come out again in the argument
  // list.
  template <class T>
  std::unique_ptr<T> Create(const QString& source = QStringLiteral("/in"),
                            const QString& dest = QStringLiteral("/out")) {
    auto action = host.Create<T>();
    action->setProperty("SourceDir", source);
    action->setProperty("DestDir", dest);
    return action;
  }
};

// The start shared by the expected lines: both folders, then the fixed switch and the retry
// values. 10 and 30 are the action's defaults, as rows that set neither Retries nor RetryWaitSec
// expect them.
const QStringList kCore = {"/in", "/out", "/NP", "/R:10", "/W:30"};

QStringList Core(const QStringList& rest) { return kCore + rest; }

// --- command lines --------------------------------------------------------------------

enum Kind : int { kCopy, kMove, kMirror, kJob };

// settings is a map sorted by key, so properties are applied in alphabetical order, whatever the
// order in the row. The order in args therefore comes from the action alone.
struct LineCase {
  const char* name;
  Kind kind;
  QVariantMap settings;
  QStringList args;
};

using A = TOrvRobocopyAction;

// The fold starts from 0, so an empty call gives 0. The cast to int lets enum flags be combined
// and stored in a QVariant as a plain number.
template <class... T>
int Bits(T... flags) {
  return (0 | ... | int(flags));
}

// A row sets only what it is about. Mirror adds just /MIR to the core, while copy also brings /S
// and /COPY:DAT. Some pairs mark limits: a maximum size of 0 writes no switch, but a maximum age
// of 0 days writes /MAXAGE:0. Dates become eight digits, so 9 April 2023 gives 20230409. An empty
// extra line is dropped, and a log file brings /TEE with it. The encrypted flag gives /IA:E as a
// filter but nothing among the attributes set on copied files.
const LineCase kLineCases[] = {
    {"copy_defaults", kCopy, {}, Core({"/S", "/COPY:DAT"})},
    {"copy_no_flags_still_writes_copy", kCopy, {{"CopyFlags", 0}}, Core({"/S", "/COPY:"})},
    {"copy_all_flags", kCopy, {{"CopyFlags", 0x3F}}, Core({"/S", "/COPY:DATSOU"})},
    {"empty_dirs_without_subdirs", kCopy, {{"IncludeSubDirs", false}, {"IncludeEmptyDirs", true}}, Core({"/COPY:DAT"})},
    {"empty_dirs_with_subdirs", kCopy, {{"IncludeEmptyDirs", true}}, Core({"/S", "/E", "/COPY:DAT"})},
    {"retries_and_extra_lines",
     kMirror,
     {{"Retries", 3}, {"RetryWaitSec", 0}, {"ExtraCmdLine", QStringList{"/MT:8", "", "/SL"}}},
     {"/in", "/out", "/NP", "/R:3", "/W:0", "/MT:8", "/SL", "/MIR"}},
    {"logging_switches_in_order",
     kMirror,
     {{"ReportExtraFiles", true},
      {"SuppressFileDirSizes", true},
      {"DisableLoggingJobHeader", true},
      {"DisableLoggingFileNames", true},
      {"DisableLoggingDirNames", true},
      {"DisableLoggingJobSummary", true},
      {"DisplayFileTimestamps", true},
      {"SuppressFileClasses", true},
      {"VerboseOutput", true},
      {"DisplayFullPathnames", true}},
     Core({"/NS", "/NJH", "/NFL", "/NDL", "/NJS", "/TS", "/NC", "/V", "/FP", "/X", "/MIR"})},
    {"log_file", kMirror, {{"LogFile", "/logs/a b.log"}}, Core({"/LOG:/logs/a b.log", "/TEE", "/MIR"})},
    {"log_file_appended",
     kMirror,
     {{"LogFile", "/l.log"}, {"AppendToLogFile", true}},
     Core({"/LOG+:/l.log", "/TEE", "/MIR"})},
    {"include_attribs_need_the_switch",
     kMirror,
     {{"IncludeFilesAttrib", Bits(A::aHidden, A::aReadOnly)}},
     Core({"/MIR"})},
    {"include_attribs_in_letter_order",
     kMirror,
     {{"DoIncludeUsingAttrib", true}, {"IncludeFilesAttrib", Bits(A::aEncrypted, A::aHidden, A::aReadOnly)}},
     Core({"/IA:R", "/IA:H", "/IA:E", "/MIR"})},
    {"exclude_attribs_system_then_hidden",
     kMirror,
     {{"ExcludeFilesAttrib", Bits(A::aHidden, A::aSystem)}},
     Core({"/XA:S", "/XA:H", "/MIR"})},
    {"tags_in_order",
     kMove,
     {{"OnlyArchiveFilesAndClearArchiveBit", true},
      {"ExcludeJunctionPoints", true},
      {"ExcludeTaggedChanged", true},
      {"ExcludeTaggedNewer", true},
      {"ExcludeTaggedOlder", true},
      {"ExcludeTaggedExtra", true},
      {"ExcludeTaggedLonely", true},
      {"IncludeTaggedSame", true},
      {"IncludeTaggedTweaked", true},
      {"OnlyListFiles", true},
      {"WaitForSharesToBeDefined", true},
      {"DelayToFreeUpBandwidth", 50u}},
     Core({"/M", "/XJ", "/XC", "/XN", "/XO", "/XX", "/XL", "/IS", "/IT", "/L", "/TBD", "/IPG:50", "/MOVE"})},
    {"sizes_only_when_not_zero",
     kMove,
     {{"ExcludeLargeFiles", true}, {"MaxFileSizeBytes", 0u}, {"ExcludeSmallFiles", true}, {"MinFileSizeBytes", 7u}},
     Core({"/MIN:7", "/MOVE"})},
    {"max_age_zero_days", kMirror, {{"ExcludeOldFiles", true}, {"UseMaxAgeDays", true}}, Core({"/MAXAGE:0", "/MIR"})},
    {"ages_days_and_dates",
     kMirror,
     {{"ExcludeOldFiles", true},
      {"MaxAgeDate", QDate(2023, 4, 9)},
      {"ExcludeNewFiles", true},
      {"UseMinAgeDays", true},
      {"MinAgeDays", 5u},
      {"ExcludeLADOldFiles", true},
      {"UseMaxLADDays", true},
      {"MaxLADDays", 30u},
      {"ExcludeLADNewFiles", true},
      {"MinLADDate", QDate(2024, 12, 31)},
      {"UseMinLADDays", false}},
     Core({"/MAXAGE:20230409", "/MINAGE:5", "/MAXLAD:30", "/MINLAD:20241231", "/MIR"})},
    {"age_flags_off_write_nothing", kMirror, {{"UseMaxAgeDays", true}, {"MaxAgeDays", 3u}}, Core({"/MIR"})},
    {"exclude_files_and_dirs",
     kMirror,
     {{"ExcludeFiles", QStringList{"a.txt", "b c.txt"}}, {"ExcludeDirs", QStringList{"/tmp/Temp/", "/my dir/"}}},
     Core({"/XF", "a.txt", "b c.txt", "/XD", "/tmp/Temp", "/my dir", "/MIR"})},
    {"include_files_after_the_folders",
     kMirror,
     {{"IncludeFiles", QStringList{"*.cpp", "say \"hi\".h"}}},
     {"/in", "/out", "*.cpp", "say \"hi\".h", "/NP", "/R:10", "/W:30", "/MIR"}},
    {"copy_attribute_changes",
     kCopy,
     {{"SetAttribInCopiedFiles", Bits(A::aReadOnly, A::aTemporary)},
      {"TurnOffAttribInCopiedFiles", A::aArchive},
      {"FATFileTimes", true},
      {"FATFileNames", true},
      {"RestartableMode", true}},
     Core({"/S", "/COPY:DAT", "/A+:R", "/A+:T", "/A-:A", "/FFT", "/FAT", "/Z"})},
    {"copy_attribute_changes_drop_the_last_three",
     kCopy,
     {{"SetAttribInCopiedFiles", Bits(A::aEncrypted, A::aHidden)}},
     Core({"/S", "/COPY:DAT", "/A+:H"})},
    {"move_keeping_folders", kMove, {{"PreserveSourceDirTree", true}}, Core({"/MOV"})},
    {"move", kMove, {}, Core({"/MOVE"})},
};

class RobocopyLine : public testing::TestWithParam<LineCase> {};

// The cases return different classes through their common base pointer. With no default label, a
// compiler can warn about a new Kind that is not handled; the null return is reached only by a
// value outside the enum.
std::unique_ptr<TOrvRobocopyAction> CreateKind(TRobocopyFixture& f, Kind kind) {
  switch (kind) {
    case kCopy: return f.Create<TOrvRobocopyCopyAction>();
    case kMove: return f.Create<TOrvRobocopyMoveAction>();
    case kMirror: return f.Create<TOrvRobocopyMirrorAction>();
    case kJob: return f.Create<TOrvRobocopyJobAction>();
  }
  return nullptr;
}

// Compares the whole list, so a missing, extra or misplaced switch fails. An argument with a
// blank, such as /LOG:/logs/a b.log, must reach the tool as one entry, which also tests the
// quoting.
TEST_P(RobocopyLine, ToolReceivesTheArgumentsInOrder) {
  const LineCase& c = GetParam();
  TRobocopyFixture f;
  auto action = CreateKind(f, c.kind);
  // A property name that the action does not declare makes setProperty() return false and ends the
  // row, so a misspelt key cannot pass as a default.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
    ASSERT_TRUE(action->setProperty(it.key().toLatin1(), it.value())) << Str(it.key());
  ASSERT_TRUE(f.host.Run(*action)) << Str(f.host.Log().Dump());
  EXPECT_EQ(f.fake.Args(), c.args) << Str(f.fake.Args().join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(Table, RobocopyLine, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The blank decides about the slash: /My Data/ becomes /My Data, while /Out/ keeps its own. The
// log shows both in quotes, but the tool receives them without, since the quotes only serve to
// split the command line.
TEST(Robocopy, FolderWithABlankLosesItsTrailingSlashAndBothAreQuoted) {
  TRobocopyFixture f;
  auto action = f.Create<TOrvRobocopyMirrorAction>(QStringLiteral("/My Data/"), QStringLiteral("/Out/"));
  ASSERT_TRUE(f.host.Run(*action)) << Str(f.host.Log().Dump());
  EXPECT_EQ(f.fake.Args().mid(0, 2), (QStringList{QStringLiteral("/My Data"), QStringLiteral("/Out/")}));
  EXPECT_TRUE(f.host.Log().Has(
      QStringLiteral("Calling Robocopy with command line: \"/My Data\" \"/Out/\" /NP /R:10 /W:30 /MIR"), stInformation))
      << Str(f.host.Log().Dump());
  EXPECT_TRUE(f.fake.WorkingDir().isEmpty() == false);
}

TEST(Robocopy, JobFilesAreQuotedAndAMissingOneIsNamed) {
  TRobocopyFixture f;
  f.fake.Tree().Add(QStringLiteral("jobs/my job.rcj"), "x");
  const QString job = f.fake.Tree().Path(QStringLiteral("jobs/my job.rcj"));
  auto action = f.Create<TOrvRobocopyJobAction>();
  // The empty second entry must be skipped; otherwise the tool would get a bare /JOB: as well.
  action->setProperty("JobFiles", QStringList{job, QString()});
  ASSERT_TRUE(f.host.Run(*action)) << Str(f.host.Log().Dump());
  EXPECT_EQ(f.fake.Args(), Core({QStringLiteral("/JOB:") + job}));

  // A second fixture brings a fake that has not run yet, so Ran() speaks only for the missing job
  // file. The path is checked before the tool starts.
  TRobocopyFixture g;
  auto missing = g.Create<TOrvRobocopyJobAction>();
  missing->setProperty("JobFiles", QStringList{QStringLiteral("/nowhere/a.rcj")});
  EXPECT_FALSE(g.host.Run(*missing));
  EXPECT_FALSE(g.fake.Ran());
  EXPECT_TRUE(g.host.Log().Has(QStringLiteral("Error : The Robocopy job file does not exist: /nowhere/a.rcj"), stError))
      << Str(g.host.Log().Dump());
}

// An empty list is an error of its own, unlike an empty entry beside a real job file, which is
// passed over.
TEST(Robocopy, JobWithoutJobFilesFailsBeforeTheRun) {
  TRobocopyFixture f;
  auto action = f.Create<TOrvRobocopyJobAction>();
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Error : No Robocopy jobs have been specified. To run Robocopy without "
                                              "jobs, use the \"Robocopy\" action."),
                               stError));
}

// The run has to end here and not go on without the entry: /MIR deletes from the target what the
// source lacks, so a lost exclusion changes which folders are touched.
TEST(Robocopy, FailedExpansionEndsBeforeTheRun) {
  TRobocopyFixture f;
  auto action = f.Create<TOrvRobocopyMirrorAction>();
  // A variable that refers to itself fails even the lenient expansion of list entries.
  f.host.SetVar(QStringLiteral("LOOP"), QStringLiteral("%LOOP%"));
  action->setProperty("ExcludeDirs", QStringList{QStringLiteral("%LOOP%")});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
}

// --- exit codes -----------------------------------------------------------------------

struct ExitCase {
  const char* name;
  int exitCode;
  bool ok;
  const char* line;  // nullptr: no line of its own
  // The status under which line is logged; the test reads it only when line is set.
  TStatusTag tag;
};

// The code is a bit mask: 1 copied, 2 extra files, 4 mismatches, 8 failed copies, 16 fatal error.
// So 3 is 1 + 2 and still a success, while 5 is 4 + 1 and fails because of the 4. Only a single
// bit, or 0, has a line of its own; the combined codes 3 and 5 log none.
const ExitCase kExitCases[] = {
    {"no_changes", 0, true, "Done - No changes", stSuccess},
    {"copied", 1, true, "Done - Copy successful", stSuccess},
    {"extra", 2, true, "Done - Extra files", stSuccess},
    {"copied_and_extra", 3, true, nullptr, stSuccess},
    {"mismatches", 4, false, "Done - Mismatches", stError},
    {"mismatches_and_copied", 5, false, nullptr, stError},
    {"failed_copies", 8, false, "Done - Failed Copies", stError},
    {"fatal", 16, false, "Done - Fatal Error", stError},
};

class RobocopyExit : public testing::TestWithParam<ExitCase> {};

TEST_P(RobocopyExit, BitMaskDecides) {
  const ExitCase& c = GetParam();
  TRobocopyFixture f(c.exitCode);
  auto action = f.Create<TOrvRobocopyCopyAction>();
  EXPECT_EQ(f.host.Run(*action), c.ok) << Str(f.host.Log().Dump());
  // Keeps just the result lines, so other messages of the run do not disturb the comparison, and a
  // second result line would make it fail.
  QStringList done = f.host.Log().Messages().filter(QStringLiteral("Done - "));
  if (c.line) {
    EXPECT_EQ(done, QStringList{QLatin1String(c.line)});
    EXPECT_TRUE(f.host.Log().Has(QLatin1String(c.line), c.tag));
  } else {
    EXPECT_TRUE(done.isEmpty());
  }
  // This is the case of code 5: the action fails through its return value alone, with no message
  // of error status.
  if (!c.ok && !c.line) { EXPECT_TRUE(f.host.Log().Messages(stError).isEmpty()) << Str(f.host.Log().Dump()); }
}

INSTANTIATE_TEST_SUITE_P(Table, RobocopyExit, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fake is told to sleep far beyond the ten-second limit below, so the run can end in time only
// if the stop signal ends the tool.
TEST(Robocopy, StopEndsTheToolsProcessGroup) {
  TRobocopyFixture f(0, QStringLiteral("--sleep 30000"));
  auto action = f.Create<TOrvRobocopyMirrorAction>();
  // Run() blocks this thread, so the signal has to come from another one. The 300 ms give the tool
  // time to start.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.host.Context().Stop().Signal();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(f.host.Run(*action));
  // The thread uses the fixture by reference and must be joined before f goes out of scope;
  // destroying a thread that is still joinable would also terminate the program.
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// --- options, checks, description -----------------------------------------------------

TEST(Robocopy, MissingToolNamesThePathAndTheSetting) {
  TRobocopyFixture f;
  // Replaces the path of the fake that the fixture installed, so the action looks for a tool that
  // is not there.
  f.options->SetRobocopyPath(QStringLiteral("/nowhere/robocopy.exe"));
  auto action = f.Create<TOrvRobocopyMirrorAction>();
  EXPECT_FALSE(f.host.Run(*action));
  const QString log = f.host.Log().Dump();
  EXPECT_TRUE(log.contains(QStringLiteral("/nowhere/robocopy.exe"))) << Str(log);
  // Location is the name under which the path is stored, so the message leads the user to the
  // setting to change.
  EXPECT_TRUE(log.contains(QStringLiteral("Location"))) << Str(log);
}

// Starts with a host that has no Robocopy options registered, which counts as a path that is not
// set. All three problems are reported in one pass and in this order. The same action validates
// without messages once the options exist, so they are looked up at each call and not kept from
// creation.
TEST(Robocopy, ValidateChecksTheOptionsAndBothFolders) {
  TOrvTestHost host;
  auto action = host.Create<TOrvRobocopyCopyAction>();
  const QStringList all = {QStringLiteral("Robocopy Options: The Robocopy.exe file path has not been specified"),
                           QStringLiteral("Source Directory: The source directory must be specified"),
                           QStringLiteral("Destination Directory: The destination directory must be specified")};
  EXPECT_EQ(host.Validate(*action), all);
  TOrvRobocopyOptions* options = RegisterOptions(host);
  // The test creates no such file: validation asks only that a path is given, and whether the tool
  // exists matters at the run.
  options->SetRobocopyPath(QStringLiteral("/x/robocopy.exe"));
  action->setProperty("SourceDir", QStringLiteral("a"));
  action->setProperty("DestDir", QStringLiteral("b"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
}

// The job action has a title of its own but shares the verb Copy with the plain copy action.
TEST(Robocopy, DescriptionsNameTheVerb) {
  TRobocopyFixture f;
  EXPECT_EQ(f.Create<TOrvRobocopyCopyAction>()->GetFormattedDescription(),
            QStringLiteral("Robocopy [ Copy /in to /out ]"));
  EXPECT_EQ(f.Create<TOrvRobocopyMoveAction>()->GetFormattedDescription(),
            QStringLiteral("Robocopy Move [ Move /in to /out ]"));
  EXPECT_EQ(f.Create<TOrvRobocopyMirrorAction>()->GetFormattedDescription(),
            QStringLiteral("Robocopy Mirror [ Mirror /in to /out ]"));
  EXPECT_EQ(f.Create<TOrvRobocopyJobAction>()->GetFormattedDescription(),
            QStringLiteral("Run Robocopy Job [ Copy /in to /out ]"));
}

// Keeps the settings in memory, as one map of names to values per key. An unknown key reads as an
// empty map, which is how options meet a store that has never been written. WriteKey replaces the
// whole map of its key, so names left out of values are gone afterwards.
class TMemoryStore : public IOrvOptionsStore {
public:
  QMap<QString, QString> ReadKey(const QString& key) override { return keys.value(key); }
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override {
    keys[key] = values;
    return true;
  }
  QMap<QString, QMap<QString, QString>> keys;
};

TEST(RobocopyOptions, LocationIsStoredAndFoundInTheSystemFolderWhenAbsent) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("system/robocopy.exe"), "x");
  // The variable needs a name: an unnamed object would be destroyed at the end of this statement
  // and the setting would end before Load() reads it.
  const TOrvScopedEnv folder("ORV_SYSTEM_FOLDER", tree.Path(QStringLiteral("system")).toUtf8());
  // Declared before the options that hold a pointer to it, so it is destroyed after them.
  TMemoryStore store;
  TOrvRobocopyOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.GetRobocopyPath(), tree.Path(QStringLiteral("system/robocopy.exe")));
  // A path found by searching is not a change by the user, and neither is setting the same path
  // again; only a different value marks the options as modified.
  EXPECT_FALSE(options.Modified());

  options.SetRobocopyPath(options.GetRobocopyPath());
  EXPECT_FALSE(options.Modified());
  options.SetRobocopyPath(QStringLiteral("/opt/rc/robocopy.exe"));
  EXPECT_TRUE(options.Modified());
  ASSERT_TRUE(options.Save());
  EXPECT_EQ(store.keys.value(QStringLiteral("Robocopy")).value(QStringLiteral("Location")),
            QStringLiteral("/opt/rc/robocopy.exe"));
  // A second object on the same store shows that the path was really saved. The tool in the system
  // folder is still there, so this also proves that a stored path wins over the search.
  TOrvRobocopyOptions again;
  again.SetStore(&store);
  again.Load();
  EXPECT_EQ(again.GetRobocopyPath(), QStringLiteral("/opt/rc/robocopy.exe"));
  EXPECT_EQ(again.GetOptionType(), 1);
}

TEST(RobocopyOptions, NoLocationAndNoToolGiveAnEmptyPath) {
  TOrvTempTree tree;
  // Points the system folder at an empty tree, so that a tool installed on the machine cannot be
  // found and change the result.
  const TOrvScopedEnv folder("ORV_SYSTEM_FOLDER", tree.Path().toUtf8());
  TMemoryStore store;
  TOrvRobocopyOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_TRUE(options.GetRobocopyPath().isEmpty());
}

// Written by the hand-coded reads and writes the options had before their settings were stored as properties.
TEST(OrvRobocopyOptions, AFileWrittenByEarlierVersionsLoadsAndSavesUnchanged) {
  TOrvRobocopyOptions options;
  // The stored name is Location while the property is called RobocopyPath. Both names have to stay
  // tied together, or existing files would load with no path.
  OrvExpectStoredOptionsUnchanged(options, "[Robocopy]\nLocation=/opt/tools/robocopy.exe\n",
                                  {{"RobocopyPath", "/opt/tools/robocopy.exe"}});
}

}  // namespace
