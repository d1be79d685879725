/*
 * Runs the NUnit action with a fake runner and checks the command line for versions 2.6 and 3.0,
 * the reading of the result file, the metrics and CI line made from it, and the fate of a
 * temporary result file. The result constants are what the fake leaves behind as the runner's
 * output, so no real tests are executed. Further tests cover validation, the description and
 * starting folder, and the options, including how a runner is found through the registry or $PATH.
 * Environment variables and the registry are replaced per test to keep the machine's own settings
 * out.
 */
#include "Core/Platform/OrvRegistryStore.h"
#include "OrvNUnitFake.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

using OrvTest::PrintTo;
using A = TOrvNUnitAction;

const QByteArray kPassing30 =
    "<test-run start-time=\"2026-12-28 03:50:07Z\"><test-case name=\"P.One\" runstate=\"Runnable\" result=\"Passed\" "
    "duration=\"0.25\"/><test-case name=\"P.Two\" runstate=\"Runnable\" result=\"Failed\" duration=\"0.5\"/>"
    "<test-case name=\"P.Off\" runstate=\"Ignored\" result=\"Skipped\"/></test-run>";
// Neither test was executed, so this gives two tests not run and none passed or failed.
const QByteArray kNotRun26 =
    "<test-results><test-case name=\"Q.A\" executed=\"False\"/><test-case name=\"Q.B\" executed=\"False\"/>"
    "</test-results>";
// The executed value is neither true nor false, so the results cannot be interpreted.
const QByteArray kBad26 = "<test-results><test-case name=\"Q.A\" executed=\"sometimes\"/></test-results>";

// Collects the metrics in the order logged. Unit_Tests.Test_Results is left out, which is why the
// test for six metrics compares a list of five.
QStringList Metrics(const TOrvRecordingLog& log) {
  QStringList out;
  for (const auto& l : log.Lines())
    if (l.kind == TOrvRecordingLog::kMetric && !l.text.startsWith(QLatin1String("Unit_Tests.Test_Results=")))
      out << l.text;
  return out;
}

// --- the command line as the runner receives it ------------------------------------------

struct LineRow {
  const char* name;
  QVariantMap settings;
  QStringList expect;  // "$R" the result file, "$P" the project
};

// UseProjectFile is false, so the assemblies take the project's place on the line. A category mask
// is set together with the where expression, and the expected 3.0 line carries only the latter.
const QVariantMap kEverySwitch30 = {
    {"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)},
    {"UseProjectFile", false},
    {"Assemblies", QStringList{"a.dll", "my tests/b.dll"}},
    {"SetFrameworkVer", true},
    {"FrameworkVer", "v4.0"},
    {"Fixture", "NS.T"},
    {"TransformFile", "t.xslt"},
    {"ProjectConfig", "Release"},
    {"NoLogo", true},
    {"CategoryMaskType", QVariant::fromValue(A::Include)},
    {"CategoryMask", "Fast"},
    {"WhereExpression", "cat == Fast"}};

// The versions differ in more than their dashes. For 3.0 the transform is part of --result, and
// --shadowcopy is present unless NoShadow is set; 2.6 has a separate -transform and adds -noshadow
// on request. A leading "v" is cut from the framework, so "v2.0" gives "net-2.0" and a bare "v"
// leaves no switch at all. An exclude type with an empty mask still yields "-Exclude:".
const LineRow kLineRows[] = {
    {"v30_every_switch",
     kEverySwitch30,
     {"a.dll", "my tests/b.dll", "--framework:net-4.0", "--test=NS.T", "--result=$R;transform=t.xslt",
      "--config=Release", "--noheader", "--shadowcopy", "--where=cat == Fast", "--trace=Verbose"}},
    {"v30_no_shadow_drops_shadowcopy",
     {{"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)}, {"NoShadow", true}},
     {"$P", "--result=$R", "--trace=Verbose"}},
    {"v26_every_switch_with_dashes",
     {{"Fixture", "NS.T"}, {"TransformFile", "t.xslt"}, {"ProjectConfig", "Release"}, {"NoLogo", true},
      {"XMLToConsole", true}, {"NoThread", true}, {"NoShadow", true},
      {"CategoryMaskType", QVariant::fromValue(A::Exclude)}},
     {"$P", "-fixture=NS.T", "-xml=$R", "-transform=t.xslt", "-config=Release", "-nologo", "-xmlConsole",
      "-nothread", "-noshadow", "-Exclude:"}},
    {"v26_framework_and_include",
     {{"SetFrameworkVer", true}, {"FrameworkVer", "v2.0"}, {"CategoryMaskType", QVariant::fromValue(A::Include)},
      {"CategoryMask", "A,B"}},
     {"$P", "-framework:net-2.0", "-xml=$R", "-Include:A,B"}},
    {"v26_framework_left_out_when_empty", {{"SetFrameworkVer", true}, {"FrameworkVer", "v"}}, {"$P", "-xml=$R"}},
    // The version stays inside its switch, whatever it holds.
    {"v26_framework_with_blanks_and_dashes", {{"SetFrameworkVer", true}, {"FrameworkVer", "UTF-8 -EVIL2"}},
     {"$P", "-framework:net-UTF-8 -EVIL2", "-xml=$R"}},
    {"v30_framework_that_looks_quoted",
     {{"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)}, {"NoShadow", true},
      {"SetFrameworkVer", true}, {"FrameworkVer", "\"4.0\" \"--where=x\""}},
     {"$P", "--framework:net-\"4.0\" \"--where=x\"", "--result=$R", "--trace=Verbose"}},
    {"v26_framework_with_backslashes_and_a_quote",
     {{"SetFrameworkVer", true}, {"FrameworkVer", "4\\\" @f `x` ;\\"}},
     {"$P", "-framework:net-4\\\" @f `x` ;\\", "-xml=$R"}},
};

class OrvNUnitCommandLine : public ::testing::TestWithParam<LineRow> {};

// Both paths contain a blank, so a quoting mistake would split them into further arguments and
// break the comparison.
TEST_P(OrvNUnitCommandLine, ReachesTheRunnerArgumentByArgument) {
  const LineRow& row = GetParam();
  TOrvNUnitFake f;
  f.Tree().Add(QStringLiteral("proj/my tests.nunit"), "<NUnitProject/>");
  const QString project = f.Tree().Path(QStringLiteral("proj/my tests.nunit"));
  const QString result = f.Tree().Path(QStringLiteral("out/my results.xml"));
  f.Tree().Add(QStringLiteral("out/"));
  QVariantMap settings = row.settings;
  // Inserted for all rows, even the one that uses assemblies; the expected list there shows that
  // the project is then not passed.
  settings.insert(QStringLiteral("ProjectFile"), project);
  settings.insert(QStringLiteral("XMLOutputFile"), result);
  auto action = f.Create(settings);
  // The outcome is not checked because no result file was prepared; the arguments are what counts.
  f.Host().Run(*action);
  QStringList expect;
  for (QString e : row.expect) expect << e.replace(QLatin1String("$R"), result).replace(QLatin1String("$P"), project);
  EXPECT_EQ(f.Args(), expect) << f.Host().Log().Dump().toStdString();
  // value(0) gives an empty string when nothing matches, so a missing line fails the next check
  // without an index error.
  const QString logged = f.Host().Log().Messages(stInformation).filter(QStringLiteral("Command Line: ")).value(0);
  EXPECT_TRUE(logged.startsWith(QLatin1String("Command Line: "))) << logged.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvNUnitCommandLine, ::testing::ValuesIn(kLineRows));

// A line break stays inside the switch too (the fake's one-argument-a-line dump cannot show it).
TEST(OrvNUnitAction, AFrameworkVersionWithALineBreakStaysOneArgument) {
  TOrvNUnitFake f;
  auto action = f.Create({{"ProjectFile", "p.nunit"}, {"SetFrameworkVer", true}, {"FrameworkVer", "4.0\n-EVIL \"x\""}});
  f.Host().Run(*action);
  const QString logged = f.Host().Log().Messages(stInformation).filter(QStringLiteral("Command Line: ")).value(0);
  // The logged line is split back into arguments, so its quoting must survive the round trip. If
  // the line break or the inner quotes ended an argument, the count would exceed three.
  const QStringList args = OrvSplitCommandLine(logged.mid(QStringLiteral("Command Line: ").size()));
  EXPECT_TRUE(args.contains(QStringLiteral("-framework:net-4.0\n-EVIL \"x\""))) << logged.toStdString();
  EXPECT_EQ(args.size(), 3) << logged.toStdString();  // the project, the framework, the result file
}

// --- results, metrics and the CI line ----------------------------------------------------

TEST(OrvNUnitAction, ReportsTheSixMetricsAndTheCILineUnderTheAgent) {
  TOrvNUnitFake f;
  // The variable marks the process as running under the CI agent; the CI line is written only
  // then.
  TOrvScopedEnv agent("ORV_QUENWICK_AGENT", QByteArray("1"));
  f.SetResult(kPassing30);
  const QString result = f.Tree().Path(QStringLiteral("r.xml"));
  auto action = f.Create({{"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)},
                          {"ProjectFile", "p.nunit"},
                          {"XMLOutputFile", result},
                          {"QuenwickRegisterResults", true},
                          {"QuenwickQuiet", false},
                          {"QuenwickVerbose", true}});
  // The run succeeds although one test case failed: with exit code 0, failed tests are reported as
  // metrics and do not decide the outcome.
  EXPECT_TRUE(f.Host().Run(*action)) << f.Host().Log().Dump().toStdString();
  EXPECT_EQ(Metrics(f.Host().Log()),
            (QStringList{"Unit_Tests.Test_Run_Name=NUnit [ p.nunit ]", "Unit_Tests.Tests_Successful=1",
                         "Unit_Tests.Tests_Failed=1", "Unit_Tests.Tests_Not_Run=1", "Unit_Tests.Tests_Run_Time=750"}));
  // The quiet and verbose values come from the settings above, and the two failIf values show what
  // the action uses when they are not set.
  const QString line = QStringLiteral("@@quenwick[importUnitTestResults type='nunit' filePatterns='") + result +
                       QStringLiteral("' failIfTestFails='true' failIfTestErrors='true' quiet='false' verbose='true']");
  EXPECT_TRUE(f.Host().Log().Has(line, stInformation)) << f.Host().Log().Dump().toStdString();
  EXPECT_TRUE(QFileInfo::exists(result));  // the user's file stays
  // Without the agent no line.
  TOrvScopedEnv away("ORV_QUENWICK_AGENT", std::nullopt);
  // Without clearing, the CI line of the first run would still be in the log and the last check
  // would fail.
  f.Host().Log().Clear();
  EXPECT_TRUE(f.Host().Run(*action));
  EXPECT_TRUE(f.Host().Log().Messages().filter(QStringLiteral("@@quenwick")).isEmpty());
}

// No XMLOutputFile is set, so the action makes its own file. The CI server would have to read it
// after the run, when it is already deleted, hence a warning takes the place of the line.
TEST(OrvNUnitAction, TemporaryResultFileIsReadThenDeletedAndOnlyWarnedAbout) {
  TOrvNUnitFake f;
  TOrvScopedEnv agent("ORV_QUENWICK_AGENT", QByteArray("yes"));
  f.SetResult(kPassing30);
  auto action = f.Create({{"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)},
                          {"ProjectFile", "p.nunit"},
                          {"QuenwickRegisterResults", true}});
  EXPECT_TRUE(f.Host().Run(*action));
  // Nine is the length of "--result=", which leaves the path alone.
  const QString passed = f.Args().filter(QStringLiteral("--result=")).value(0).mid(9);
  EXPECT_TRUE(QFileInfo(passed).fileName().startsWith(QLatin1String("OrvN"))) << passed.toStdString();
  EXPECT_FALSE(QFileInfo::exists(passed));
  EXPECT_TRUE(f.Host().Log().Has(
      QStringLiteral("Action using temporary file for results, cannot register with Quenwick CI"), stWarning));
  EXPECT_TRUE(f.Host().Log().Messages().filter(QStringLiteral("@@quenwick")).isEmpty());
  // The metrics prove that the file was read before it was deleted.
  EXPECT_TRUE(Metrics(f.Host().Log()).contains(QStringLiteral("Unit_Tests.Tests_Successful=1")));
}

TEST(OrvNUnitAction, UnreadableResultsFailWithTwoLinesAndNothingElse) {
  TOrvNUnitFake f;
  TOrvScopedEnv agent("ORV_QUENWICK_AGENT", QByteArray("1"));
  f.SetResult(kBad26);
  // With no output file named, the results land in a temporary file, so the second error must give
  // a path below the temporary folder.
  auto action = f.Create({{"ProjectFile", "p.nunit"}, {"QuenwickRegisterResults", true}});
  EXPECT_FALSE(f.Host().Run(*action));
  const QStringList errors = f.Host().Log().Messages(stError);
  // The checks below index the list, so the test must stop here if either message is absent.
  ASSERT_GE(errors.size(), 2);
  EXPECT_TRUE(errors[0].startsWith(QLatin1String("Could not interpret NUnit results: 'sometimes'")));
  EXPECT_TRUE(errors[1].startsWith(QLatin1String("NUnit test results file: ") + QDir::tempPath()));
  // Metrics and the CI line come after successful reading; a failure there must leave neither, not
  // even a partial set.
  EXPECT_TRUE(Metrics(f.Host().Log()).isEmpty());
  EXPECT_TRUE(f.Host().Log().Messages().filter(QStringLiteral("quenwick")).isEmpty());
  // The temporary file went all the same.
  EXPECT_FALSE(QFileInfo::exists(action->ResultFile()));
}

TEST(OrvNUnitAction, TemporaryFileGoesWhenTheRunnerCannotStart) {
  TOrvNUnitFake f;
  f.Options().SetNUnitLocation(f.Tree().Path(QStringLiteral("nowhere/nunit-console.exe")));
  auto action = f.Create({{"ProjectFile", "p.nunit"}});
  EXPECT_FALSE(f.Host().Run(*action));
  // Without this assertion the next check could pass merely because a named result file was never
  // written.
  ASSERT_TRUE(action->ResultFileIsTemporary());
  EXPECT_FALSE(QFileInfo::exists(action->ResultFile()));
}

// One run with its result file, exit code and switch, and whether the action should succeed.
struct NoTestsRow {
  const char* name;
  QByteArray result;  // empty: the runner writes nothing
  int exitCode;
  bool failIfNoTests;
  bool expect;
};

// Tests that were not run do not count as tests, so kNotRun26 fails when the switch is on. A
// missing result file counts as zero tests. The last row has the switch off and still fails, since
// exit code 2 is enough by itself.
const NoTestsRow kNoTestsRows[] = {
    {"all_not_run_fails_with_the_switch", kNotRun26, 0, true, false},
    {"all_not_run_passes_without_it", kNotRun26, 0, false, true},
    {"no_result_file_counts_as_zero_tests", "", 0, true, false},
    {"exit_code_fails_whatever_the_results", kNotRun26, 2, false, false},
};

class OrvNUnitNoTests : public ::testing::TestWithParam<NoTestsRow> {};

TEST_P(OrvNUnitNoTests, FailIfNoTestsCountsOnlyPassedAndFailed) {
  const NoTestsRow& row = GetParam();
  TOrvNUnitFake f;
  f.WriteRunner(row.exitCode);
  if (!row.result.isEmpty()) f.SetResult(row.result);
  auto action = f.Create({{"ProjectFile", "p.nunit"},
                          {"XMLOutputFile", f.Tree().Path(QStringLiteral("r.xml"))},
                          {"FailIfNoTests", row.failIfNoTests}});
  EXPECT_EQ(f.Host().Run(*action), row.expect) << f.Host().Log().Dump().toStdString();
  // kNotRun26 holds two unexecuted tests. With no result file the metric is still written, with
  // the value 0.
  const QString notRun = row.result.isEmpty() ? QStringLiteral("0") : QStringLiteral("2");
  EXPECT_TRUE(Metrics(f.Host().Log()).contains(QStringLiteral("Unit_Tests.Tests_Not_Run=") + notRun));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvNUnitNoTests, ::testing::ValuesIn(kNoTestsRows));

TEST(OrvNUnitAction, PathTheCILineCannotCarryIsWarnedAboutNotRegistered) {
  TOrvNUnitFake f;
  TOrvScopedEnv agent("ORV_QUENWICK_AGENT", QByteArray("1"));
  f.SetResult(kPassing30);
  // The CI line wraps the path in single quotes, so the apostrophe would end the value early. The
  // action leaves the line out and warns, but the run still succeeds.
  const QString result = f.Tree().Path(QStringLiteral("it's.xml"));
  auto action = f.Create({{"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)},
                          {"ProjectFile", "p.nunit"},
                          {"XMLOutputFile", result},
                          {"QuenwickRegisterResults", true}});
  EXPECT_TRUE(f.Host().Run(*action));
  EXPECT_TRUE(f.Host().Log().Messages().filter(QStringLiteral("@@quenwick")).isEmpty());
  EXPECT_TRUE(f.Host().Log().Has(
      QStringLiteral("Result file path holds a quote or a line break, cannot register with Quenwick CI: ") + result,
      stWarning));
}

// --- validation, description, folders, options -------------------------------------------

TEST(OrvNUnitAction, ValidationNamesTheMissingRunnerVersionAndHandsTheOptions) {
  TOrvNUnitFake f;
  // Only the 3.0 location is cleared. The message must therefore name version 3.0, and the 2.6
  // action further down has no complaint about its runner.
  f.Options().SetNUnit30Location(QString());
  auto action = f.Create({{"NUnitVersion", QVariant::fromValue(TOrvNUnitEnums::Version30)}, {"UseProjectFile", false}});
  EXPECT_FALSE(action->Validate());
  const QList<TOrvValidationError> errors = action->TakeValidationErrors();
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0].displayName, "NUnit Options");
  EXPECT_EQ(errors[0].message, "Path to nunit-console.exe not defined for [NUnit 3.0]");
  // The error about the location refers to the options object, not to the action, since that is
  // where the value is set.
  EXPECT_EQ(errors[0].object, &f.Options());
  EXPECT_EQ(errors[1].message, "No assemblies have been specified");
  auto other = f.Create({{"ProjectFile", ""}});
  EXPECT_FALSE(other->Validate());
  // The missing project comes first in the list, which shows that the runner's location passed.
  EXPECT_EQ(other->TakeValidationErrors().value(0).message, "Project file has not been set");
}

TEST(OrvNUnitAction, DescriptionAndStartingFolder) {
  TOrvNUnitFake f;
  // The two assemblies use different separators, and the description must cut both down to file
  // names. The starting folder is that of the first assembly.
  auto action = f.Create({{"UseProjectFile", false}, {"Assemblies", QStringList{"/a/b/one.dll", "C:\\x\\two.dll"}}});
  EXPECT_EQ(action->GetFormattedDescription(), "NUnit [ one.dll, two.dll ]");
  EXPECT_EQ(action->GetStartingDir(QString()), "/a/b");
  auto bare = f.Create({{"ProjectFile", "p.nunit"}});
  EXPECT_EQ(bare->GetFormattedDescription(), "NUnit [ p.nunit ]");
  // No folder in the project's name: the runner's folder.
  EXPECT_EQ(bare->GetStartingDir(QString()), f.Tree().Path(QStringLiteral("tools")));
}

// Each setter must compare with its own field. The first 3.0 value equals the other location, and
// a comparison with the wrong field would drop it without marking the options modified. Setting
// the same value again must then change nothing.
TEST(OrvNUnitOptions, SettersCompareWithTheSameLocation) {
  TOrvNUnitOptions options;
  options.SetNUnitLocation(QStringLiteral("/opt/n/nunit-console.exe"));
  options.SetModified(false);
  options.SetNUnit30Location(QStringLiteral("/opt/n/nunit-console.exe"));
  EXPECT_EQ(options.GetNUnit30Location(), "/opt/n/nunit-console.exe");
  EXPECT_TRUE(options.Modified());
  options.SetModified(false);
  options.SetNUnit30Location(QStringLiteral("/opt/n/nunit-console.exe"));
  EXPECT_FALSE(options.Modified());
}

// The values index the array of expected paths in the detection test, so their order must match
// it.
enum TFound { fNone, fBesideTheGui, fOnThePath };

// One machine layout: what the registry says, which files exist, and which location should be
// found.
struct DetectRow {
  const char* name;
  const char* key;      // under HKEY_CLASSES_ROOT, empty: none
  const char* command;  // "$D" the folder
  bool console;         // nunit-console.exe beside the GUI
  bool onPath;          // Debian's nunit-console on $PATH
  TFound expect;
};

// The registered command is a whole command line, so the program must be taken out of its quotes,
// apart from "%1" and surrounding blanks. A registered GUI wins over $PATH, but only if the file
// exists; with "gone.exe" the search moves on to $PATH, or finds nothing. The console must also
// exist beside the GUI.
const DetectRow kDetectRows[] = {
    {"application_key", "Applications\\nunit.exe\\shell\\Open\\command", "\"$D/nunit.exe\" \"%1\"", true, false,
     fBesideTheGui},
    {"project_key", "NUnitTestProject\\shell\\Open\\command", "  \"$D/nunit.exe\" \"%1\" ", true, false,
     fBesideTheGui},
    {"no_console_beside_it", "Applications\\nunit.exe\\shell\\Open\\command", "\"$D/nunit.exe\" \"%1\"", false,
     false, fNone},
    {"gui_missing", "Applications\\nunit.exe\\shell\\Open\\command", "\"$D/gone.exe\" \"%1\"", true, false,
     fNone},
    {"no_key", "", "", true, false, fNone},
    {"debian_console_on_the_path", "", "", false, true, fOnThePath},
    {"registered_gui_before_the_path", "Applications\\nunit.exe\\shell\\Open\\command", "\"$D/nunit.exe\" \"%1\"",
     true, true, fBesideTheGui},
    {"path_when_the_registered_gui_is_gone", "Applications\\nunit.exe\\shell\\Open\\command",
     "\"$D/gone.exe\" \"%1\"", true, true, fOnThePath},
};

class OrvNUnitDetection : public ::testing::TestWithParam<DetectRow> {};

TEST_P(OrvNUnitDetection, FindsTheConsoleBesideTheRegisteredGui) {
  const DetectRow& row = GetParam();
  TOrvTempTree tree;
  // The GUI file exists in all rows, so "gui_missing" depends on the command naming a different
  // file.
  tree.Add(QStringLiteral("nunit/bin/nunit.exe"), "gui");
  if (row.console) tree.Add(QStringLiteral("nunit/bin/nunit-console.exe"), "console");
  tree.Add(QStringLiteral("usr/bin/"));
  if (row.onPath) {
    tree.Add(QStringLiteral("usr/bin/nunit-console"), "#!/bin/sh\n");
    // A search of $PATH looks for executables, so the file needs the execute permission to be
    // found.
    QFile(tree.Path(QStringLiteral("usr/bin/nunit-console"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  }
  // The machine's own nunit-console stays out of it.
  TOrvScopedEnv path("PATH", tree.Path(QStringLiteral("usr/bin")).toUtf8());
  // Both registry roots lie in the temporary tree, so the test neither reads nor changes the
  // user's real entries.
  TOrvRegistryStore registry{tree.Path(QStringLiteral("user")), tree.Path(QStringLiteral("machine"))};
  // An empty key means that nothing is registered. The command is stored under an empty value
  // name, which is the key's default value.
  if (*row.key)
    registry.WriteValue(TOrvRegistryStore::HKCR, TOrvRegistryStore::vw32, QLatin1String(row.key), QString(),
                        TOrvRegValue::String(QString::fromLatin1(row.command)
                                                 .replace(QLatin1String("$D"), tree.Path(QStringLiteral("nunit/bin")))),
                        true);
  TOrvNUnitOptions options;
  // Nothing was set before, so asking for the location starts the detection.
  const QString found = options.GetNUnitLocation(registry);
  const QString expect[] = {QString(), tree.Path(QStringLiteral("nunit/bin/nunit-console.exe")),
                            tree.Path(QStringLiteral("usr/bin/nunit-console"))};
  EXPECT_EQ(found, expect[row.expect]);
  // A detected location is not an edit by the user, so the options stay unmodified. The 3.0
  // location is not filled from the same find.
  EXPECT_FALSE(options.Modified());
  EXPECT_TRUE(options.GetNUnit30Location().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvNUnitDetection, ::testing::ValuesIn(kDetectRows));

}  // namespace
