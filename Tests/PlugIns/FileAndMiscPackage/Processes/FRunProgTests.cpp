/*
 * Drives the program-running action and its DOS command variant through a test host, judging each
 * by the result of Run, the host's log and ReturnCode. Many tests get their action from FakeRun,
 * which points it at a helper tool whose switches choose the exit code, output, delay or argument
 * dump. Properties are set between that call and Run, and the log is read afterwards. Cases that
 * differ only in data sit in tables feeding parameterized tests, while others inspect properties,
 * validation and command lines without starting a program. Each test builds its own host, so log
 * entries do not carry over.
 */
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"

#include "Core/Sdk/OrvCommandLine.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMetaProperty>

#include <chrono>
#include <memory>
#include <thread>

#include <signal.h>

namespace {

using Cmp = TCustomRunProgramAction;

std::string Str(const QString& s) { return s.toStdString(); }

using OrvTest::PrintTo;

// Spelling and blanks matter, since QStringList::contains compares whole messages. The placeholder
// takes the exit code, so arg(3) gives the line ending in ": 3".
const QString kReturned = QStringLiteral("Program returned code  : %1");

// Returns the action configured but not started, so a test can still change properties before Run.
// Tests declare the host first, which means the action is destroyed before it.
std::unique_ptr<TRunProgramAction> FakeRun(TOrvTestHost& host, const QString& params) {
  auto action = host.Create<TRunProgramAction>();
  action->setProperty("ProgramName", QStringLiteral(ORV_FAKE_TOOL));
  action->SetParams(params);
  return action;
}

// A file that cannot be opened gives an empty list, so callers have to check the size before they
// index into the result.
QStringList ReadLines(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromLocal8Bit(f.readAll()).split(u'\n');
  // Text ending in a newline splits into one empty part too many: "a\nb\n" gives a, b and an empty
  // string. Only that last part is dropped; blank lines in between stay.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// --- exit codes ------------------------------------------------------------------------

struct ExitCase {
  const char* name;
  int exitCode;
  bool check;
  // Held as an int rather than the enum so that rows can pass 6, a value outside the comparator's
  // range.
  int comparator;
  uint value;
  bool capture;
  bool ok;
  int returnedTag;  // tag of the "Program returned code" line; -1: no such line
};

// The exit code stands on the left of the comparison: 2 against 3 passes rcLessThan, 3 against 3
// does not. A passing check logs no code line while output is captured, but a success line when
// capture is off. With the check off the line is plain information, and a comparator of 6 fails
// only while the check is on.
const ExitCase kExitCases[] = {
    {"defaults_zero_succeeds_quietly", 0, true, Cmp::rcEqualTo, 0, true, true, -1},
    {"defaults_one_fails", 1, true, Cmp::rcEqualTo, 0, true, false, stError},
    {"check_off_any_code_succeeds", 5, false, Cmp::rcEqualTo, 0, true, true, stInformation},
    {"capture_off_success_is_logged", 0, true, Cmp::rcEqualTo, 0, false, true, stSuccess},
    {"less_than_below", 2, true, Cmp::rcLessThan, 3, true, true, -1},
    {"less_than_equal_fails", 3, true, Cmp::rcLessThan, 3, true, false, stError},
    {"less_or_equal_equal", 3, true, Cmp::rcLessThanEqualTo, 3, true, true, -1},
    {"not_equal", 4, true, Cmp::rcNotEqual, 0, true, true, -1},
    {"not_equal_same_fails", 0, true, Cmp::rcNotEqual, 0, true, false, stError},
    {"greater_or_equal", 2, true, Cmp::rcGreaterThanEqualTo, 2, true, true, -1},
    {"greater_or_equal_below_fails", 1, true, Cmp::rcGreaterThanEqualTo, 2, true, false, stError},
    {"greater_than_equal_fails", 2, true, Cmp::rcGreaterThan, 2, true, false, stError},
    {"comparator_out_of_range_fails", 0, true, 6, 0, true, false, stError},
    {"comparator_out_of_range_ignored_when_check_off", 0, false, 6, 0, true, true, stInformation},
};

class ExitCodeTest : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodeTest, ComparesTheExitCode) {
  const ExitCase& c = GetParam();
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--exit %1").arg(c.exitCode));
  action->setProperty("EnableReturnCodeCheck", c.check);
  action->setProperty("ReturnCodeComparator", c.comparator);
  action->setProperty("ReturnCodeToCheck", c.value);
  action->SetCaptureOutput(c.capture);
  EXPECT_EQ(host.Run(*action), c.ok) << Str(host.Log().Dump());
  // The code must be readable after a failed check as well, so this is compared for every row,
  // whatever Run returned.
  EXPECT_EQ(action->ReturnCode(), static_cast<uint>(c.exitCode));
  const QString line = kReturned.arg(c.exitCode);
  // A row with -1 demands that the line is absent under every tag; the other rows demand it under
  // exactly the given tag.
  if (c.returnedTag < 0)
    EXPECT_FALSE(host.Log().Messages().contains(line)) << Str(host.Log().Dump());
  else
    EXPECT_TRUE(host.Log().Has(line, static_cast<TStatusTag>(c.returnedTag))) << Str(host.Log().Dump());
  // filter matches substrings, so any error containing these words would be caught, whatever else
  // the message says.
  EXPECT_TRUE(host.Log().Messages(stError).filter(QStringLiteral("Program failed")).isEmpty())
      << "the host's own failure line is not added";
}

// The row name becomes part of the test name, so it has to be unique in its table and made of
// letters, digits and underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, ExitCodeTest, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunProgram, SuccessRCMeansAtMostThatCode) {
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--exit 3"));
  // Switched off first so that the next check can show SuccessRC turning it back on.
  action->setProperty("EnableReturnCodeCheck", false);
  // One write changes three things: the check goes on, the comparator becomes rcLessThanEqualTo
  // and the value becomes 3. Exit code 3 therefore passes and 4 fails.
  action->setProperty("SuccessRC", 3u);
  EXPECT_TRUE(action->property("EnableReturnCodeCheck").toBool());
  EXPECT_EQ(action->property("ReturnCodeComparator").value<TOrvRunReturnCodeComparator>(), Cmp::rcLessThanEqualTo);
  EXPECT_EQ(action->property("SuccessRC").toUInt(), 3u);
  EXPECT_TRUE(host.Run(*action));
  action->SetParams(QStringLiteral("--exit 4"));
  EXPECT_FALSE(host.Run(*action));
}

// Restoring the stored properties in declaration order must give back the same check.
TEST(RunProgram, StoredPropertiesRestoreTheCheck) {
  TRunProgramAction saved;
  saved.setProperty("ReturnCodeComparator", Cmp::rcGreaterThan);
  saved.setProperty("ReturnCodeToCheck", 7);
  saved.setProperty("EnableReturnCodeCheck", false);
  TRunProgramAction loaded;
  const QMetaObject* meta = saved.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    // Writes follow the order of the meta-object. A setter with side effects, as SuccessRC has,
    // could overwrite a value restored earlier, so reordering the properties or changing which are
    // stored can break loading.
    if (p.isWritable() && p.isStored()) p.write(&loaded, p.read(&saved));
  }
  EXPECT_EQ(loaded.property("ReturnCodeComparator").value<TOrvRunReturnCodeComparator>(), Cmp::rcGreaterThan);
  EXPECT_EQ(loaded.property("ReturnCodeToCheck").toUInt(), 7u);
  EXPECT_FALSE(loaded.property("EnableReturnCodeCheck").toBool());
}

TEST(RunProgram, NotWaitingSucceedsWhenStarted) {
  TOrvTestHost host;
  // The delay keeps the tool alive past the return of Run, so the result has to come from the
  // start alone and not from an exit code.
  auto action = FakeRun(host, QStringLiteral("--sleep 2000"));
  action->SetWaitForCompletion(false);
  EXPECT_TRUE(host.Run(*action)) << Str(host.Log().Dump());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Program started."), stInformation));
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("WARNING: To Capture Output you must enable Wait For Completion. No output will be captured."),
      stWarning));
  EXPECT_EQ(action->ReturnCode(), 259u);
  // The id is negated in the kill below, which makes it address a process group instead of a
  // single process, so the sleeping tool is not left behind by the test.
  EXPECT_GT(action->ProcessID(), 0u);
  ::kill(-static_cast<pid_t>(action->ProcessID()), SIGKILL);
}

TEST(RunProgram, NotWaitingAnyOtherCodeFails) {
  TOrvTestHost host;
  auto action = FakeRun(host, QString());
  action->SetWaitForCompletion(false);
  // Calls the interpretation directly, with no program started. Without waiting, even 0 counts as
  // a failure, although the same code is a success for a run that was waited for.
  EXPECT_FALSE(action->InterpretResult(0));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Program execution failed with error code 0"), stError));
}

TEST(RunProgram, UserStopFailsAsTerminatedByUser) {
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--sleep 30000"));
  // Run blocks this thread, so the stop signal has to come from another one. The pause gives the
  // run time to start, and the tool's sleep is far longer, so a normal exit cannot be what ends
  // it.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    host.Context().Stop().Signal();
  });
  // EXPECT rather than ASSERT matters here: an early return would destroy the thread before join,
  // and destroying a joinable std::thread ends the whole process.
  EXPECT_FALSE(host.Run(*action));
  stopper.join();
  EXPECT_TRUE(host.Log().Has(kReturned.arg(999), stError)) << Str(host.Log().Dump());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Terminated by user"), stError));
}

// After a time-out the returned-code line is the only thing said: no "Terminated by user", no host warning.
TEST(RunProgram, TimeOutLogsOnlyTheReturnedCode) {
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--sleep 30000"));
  action->setProperty("EnableTimeout", true);
  action->setProperty("TimeoutLength", 1);
  EXPECT_FALSE(host.Run(*action));
  // Comparing the complete list also rules out extra errors. A user stop reports the same code
  // 999, so GetTimedOut below is what tells the two cases apart.
  EXPECT_EQ(host.Log().Messages(stError), QStringList{kReturned.arg(999)}) << Str(host.Log().Dump());
  EXPECT_TRUE(host.Log().Messages(stWarning).isEmpty()) << Str(host.Log().Dump());
  EXPECT_TRUE(action->GetTimedOut());
}

// --- program, parameters and folder ------------------------------------------------------

TEST(RunProgram, ParametersWithBlanksAndQuotesArriveAsTheProgramsArguments) {
  TOrvTestHost host;
  TOrvTempTree tree;
  const QString dump = tree.Path(QStringLiteral("argv.txt"));
  // The raw string holds the backslashes as typed, so the action has to parse the quoting itself.
  // The part after the bare dashes should arrive as three arguments: a b, then say "hi", then
  // plain.
  auto action = FakeRun(host, QStringLiteral(R"(--dump "%1" -- "a b" "say \"hi\"" plain)").arg(dump));
  action->setProperty("StartInDir", tree.Path());
  ASSERT_TRUE(host.Run(*action)) << Str(host.Log().Dump());
  const QStringList lines = ReadLines(dump);
  // Seven lines are the working folder plus the six arguments: the dump switch, its path, the
  // dashes and the three under test. That is why the comparison below starts at index 4.
  ASSERT_EQ(lines.size(), 7);
  // Both sides are made canonical because a temporary folder may be reached through a symbolic
  // link, which would make equal folders differ as text.
  EXPECT_EQ(Str(QDir(lines.at(0)).canonicalPath()), Str(QDir(tree.Path()).canonicalPath()));
  EXPECT_EQ(lines.mid(4), (QStringList{QStringLiteral("a b"), QStringLiteral(R"(say "hi")"), QStringLiteral("plain")}));
}

TEST(RunProgram, OutputGoesToTheLogWithStandardError) {
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--out hello --err oops"));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("hello"), stInformation)) << Str(host.Log().Dump());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("oops"), stInformation)) << "standard error joins the output";
}

struct ProgramNameCase {
  const char* name;
  const char* programName;  // %TOOL% stands for the fake tool
  bool runs;
};

// Surrounding quotes are taken off before the program is started. A lone quote leaves nothing to
// run, and an unknown variable likewise ends without a start.
const ProgramNameCase kProgramNames[] = {
    {"plain_path", "%TOOL%", true},
    {"path_in_double_quotes", "\"%TOOL%\"", true},
    {"single_double_quote_is_empty", "\"", false},
    {"failed_expansion_is_empty", "%ORV_NO_SUCH_VARIABLE%", false},
};

class ProgramNameTest : public testing::TestWithParam<ProgramNameCase> {};

TEST_P(ProgramNameTest, RunsTheNamedProgram) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("TOOL"), QStringLiteral(ORV_FAKE_TOOL));
  auto action = host.Create<TRunProgramAction>();
  action->setProperty("ProgramName", QString::fromUtf8(GetParam().programName));
  action->SetParams(QStringLiteral("--out ran"));
  EXPECT_EQ(host.Run(*action), GetParam().runs) << Str(host.Log().Dump());
  // The printed word proves that the tool itself ran, which the result of Run alone would not
  // show. In the failing rows its absence proves that nothing was started.
  EXPECT_EQ(host.Log().Messages().contains(QStringLiteral("ran")), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramNameTest, testing::ValuesIn(kProgramNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunProgram, MissingStartFolderFailsBeforeTheRun) {
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--out ran"));
  action->setProperty("StartInDir", QStringLiteral("/nonexistent/start"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_FALSE(host.Log().Messages().contains(QStringLiteral("ran")));
}

TEST(RunProgram, FailedParameterExpansionEndsBeforeTheRun) {
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--out %ORV_NO_SUCH_VARIABLE%"));
  EXPECT_FALSE(host.Run(*action));
  const QStringList errors = host.Log().Messages(stError);
  // The size is asserted before indexing. The first error is a heading with nothing after its
  // colon, and the second carries the reason behind an arrow and names the variable that could not
  // be expanded.
  ASSERT_EQ(errors.size(), 2) << Str(host.Log().Dump());
  EXPECT_EQ(Str(errors.at(0)), "Unable to Execute Program  : ");
  EXPECT_TRUE(errors.at(1).startsWith(QStringLiteral("--> "))) << Str(errors.at(1));
  EXPECT_TRUE(errors.at(1).contains(QStringLiteral("ORV_NO_SUCH_VARIABLE"))) << Str(errors.at(1));
  // The program never started, so there is no exit code to report and the unknown marker has to be
  // found instead of a 0 that would look like success.
  EXPECT_EQ(action->ReturnCode(), TCustomRunProgramAction::kReturnCodeUnknown);
}

struct CodePageCase {
  const char* name;
  int codePage;
  // Hex digits as text, passed to the tool's bytes switch; c3a9 means two bytes.
  const char* bytes;
  const char16_t* expected;
};

// Three rows expect the same accented letter from different bytes, 82, e9 and c3a9, so decoding
// with the wrong page gives other text and fails. The last row names a page by number and expects
// a Cyrillic letter.
const CodePageCase kCodePages[] = {
    {"default_oem", 1, "82", u"\u00e9"},
    {"ansi", 0, "e9", u"\u00e9"},
    {"utf8", 65001, "c3a9", u"\u00e9"},
    {"custom", 1251, "e0", u"\u0430"},
};

class CodePageTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTest, DecodesTheOutputByItsCodePage) {
  // Both variables are cleared before the host is built, so settings inherited from the
  // environment cannot influence the decoding. They stay unset for later tests in the same
  // process.
  qunsetenv("ORV_OEM_CODEPAGE");
  qunsetenv("ORV_ANSI_CODEPAGE");
  TOrvTestHost host;
  auto action = FakeRun(host, QStringLiteral("--bytes %1").arg(QLatin1String(GetParam().bytes)));
  action->setProperty("OutputCodePage", GetParam().codePage);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_TRUE(host.Log().Messages().contains(QString::fromUtf16(GetParam().expected))) << Str(host.Log().Dump());
}

INSTANTIATE_TEST_SUITE_P(Table, CodePageTest, testing::ValuesIn(kCodePages),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValidateCase {
  const char* name;
  bool dos;
  const char* problem;
};

const ValidateCase kValidateCases[] = {
    {"program_not_set", false, "Program: The program to execute has not been set"},
    {"command_not_set", true, "DOS Command: The DOS command has not been set"},
};

class ValidateTest : public testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateTest, NamesTheMissingSetting) {
  TOrvTestHost host;
  // The base pointer lets both action types go through the same checks below.
  std::unique_ptr<TCustomRunProgramAction> action;
  if (GetParam().dos)
    action = host.Create<TRunDosCMDAction>();
  else
    action = host.Create<TRunProgramAction>();
  EXPECT_EQ(host.Validate(*action), QStringList{QString::fromUtf8(GetParam().problem)});
  // The DOS action declares no ProgramName, so for it Qt merely stores a dynamic property of that
  // name and the Params call is what cures the problem. For the other action this line does.
  action->setProperty("ProgramName", QStringLiteral("x"));
  action->SetParams(QStringLiteral("x"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ValidateTest, testing::ValuesIn(kValidateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Run DOS Command -----------------------------------------------------------------

TEST(RunDosCommand, PublishesCommandInPlaceOfTheProgram) {
  TRunDosCMDAction dos;
  // indexOfProperty returns a negative number for a name that is not declared, which shows that
  // the derived action really drops the property.
  EXPECT_LT(dos.metaObject()->indexOfProperty("ProgramName"), 0);
  // Command is another way to reach Params: the text written here comes back from both, and the
  // description shows it too.
  dos.setProperty("Command", QStringLiteral("dir"));
  EXPECT_EQ(Str(dos.Params()), "dir");
  EXPECT_EQ(Str(dos.property("Command").toString()), "dir");
  EXPECT_EQ(Str(dos.GetFormattedDescription()), "Run DOS Command / Batch File [ dir ]");
  TRunProgramAction run;
  run.setProperty("ProgramName", QStringLiteral("make"));
  EXPECT_EQ(Str(run.GetFormattedDescription()), "Execute Program [ make ]");
}

// The inspector lists: the inherited entries first, then the action's own, word for word.
TEST(RunProgram, InspectorListsFollowTheInheritedOnes) {
  const QStringList runHidden = {"ReturnCode", "CaptureOutput", "SuccessRC"};
  const QStringList runAlias = {"[Program]",
                                "ProgramName=Program File",
                                "Params=Parameters",
                                "StartInDir=Start In Directory",
                                "WaitForCompletion=Wait For Completion",
                                "LogOutput=Log Output",
                                "EnableLiveCapture=Live Output Capture",
                                "HideWindow=Hide Window",
                                "[Return Code]",
                                "EnableReturnCodeCheck=Check Return Code",
                                "ReturnCodeToCheck=Value",
                                "ReturnCodeComparator=Comparator"};
  const QStringList runHelp = {
      "ProgramName=Fully qualified path to the Program File",
      "Params=Command line Parameters to pass to the program",
      "StartInDir=Start In Directory",
      "LogOutput=Capture Output and send to action log. (Wait For Completion must be enabled for this option to work.)",
      "HideWindow=Hide program's Window while running",
      "WaitForCompletion=Wait For program to terminate before continuing build.",
      "EnableReturnCodeCheck=Enable this option to check the return code from the program (Wait For Completion must "
      "be enabled.)",
      "EnableLiveCapture=Enable this option to capture output \"Live\" from the program. (Both Wait For Completion and "
      "Capture Output must be enabled for this option to work.)"};
  // SuccessRC is already in runHidden and is repeated on purpose, because the comparison below
  // counts duplicates. Removing the repeat here would break the match.
  const QStringList dosHidden = runHidden + QStringList{"ProgramName", "Params", "SuccessRC"};
  // The DOS entries follow the complete program list, so some names occur twice, at times with
  // another caption: LogOutput is first Log Output and then Capture Output.
  const QStringList dosAlias = runAlias + QStringList{"[Dos Command]",
                                                      "StartInDir=Start In Directory",
                                                      "LogOutput=Capture Output",
                                                      "HideWindow=Hide Window",
                                                      "Command=DOS Command or batch file to run (including parameters)",
                                                      "WaitForCompletion=Wait For Completion",
                                                      "EnableLiveCapture=Live Output Capture"};
  const QStringList dosHelp = runHelp + QStringList{"Command=DOS Command to execute",
                                                    "SuccessRC=Minimum return code to be considered a successfull "
                                                    "execution"};

  // The inherited part is read from a real base object, so a change to the base lists needs no
  // edit here; only the entries added by the two actions are spelled out.
  TOrvExecuteAbstractAction base;
  QStringList baseHidden, baseAlias, baseHelp;
  base.GetHiddenProperties(baseHidden);
  base.GetPropertyAlias(baseAlias);
  base.GetPropertyHelp(baseHelp);
  const auto check = [&](TOrvAction& action, const QStringList& hidden, const QStringList& alias,
                         const QStringList& help) {
    QStringList h, a, p;
    action.GetHiddenProperties(h);
    action.GetPropertyAlias(a);
    action.GetPropertyHelp(p);
    // List equality covers order and count as well as text, so an entry that is moved or doubled
    // fails just like a misspelled one.
    EXPECT_EQ(h, baseHidden + hidden) << Str(h.join(u'|'));
    EXPECT_EQ(a, baseAlias + alias) << Str(a.join(u'|'));
    EXPECT_EQ(p, baseHelp + help) << Str(p.join(u'|'));
  };
  TRunProgramAction run;
  check(run, runHidden, runAlias, runHelp);
  TRunDosCMDAction dos;
  check(dos, dosHidden, dosAlias, dosHelp);
}

struct BatchCase {
  const char* name;
  const char* params;
  const char* commandLine;
};

// Quotes are added only if the whole text names an existing file with the lower-case extension and
// contains no quote of either kind. build.bat alone becomes /c "build.bat", while build.bat fast
// stays as typed.
const BatchCase kBatchCases[] = {
    {"batch_file_in_start_folder_quoted", "build.bat", R"(/c "build.bat")"},
    {"upper_case_extension_unchanged", "build.BAT", "/c build.BAT"},
    {"batch_with_parameter_unchanged", "build.bat fast", "/c build.bat fast"},
    {"text_with_quote_unchanged", R"("build.bat")", R"(/c "build.bat")"},
    {"text_with_single_quote_unchanged", "'build.bat'", "/c 'build.bat'"},
    {"missing_batch_unchanged", "other.bat", "/c other.bat"},
    {"command_unchanged", "echo a && echo b", "/c echo a && echo b"},
};

class BatchRuleTest : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchRuleTest, QuotesOnlyABareBatchFile) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add(QStringLiteral("build.bat"), "echo batch\n");
  // Present so that the upper-case row is decided by its extension and not by a missing file.
  tree.Add(QStringLiteral("build.BAT"), "echo batch\n");
  auto action = host.Create<TRunDosCMDAction>();
  action->setProperty("StartInDir", tree.Path());
  action->SetParams(QString::fromUtf8(GetParam().params));
  TCommandLine builder;
  // Builds the command line without running anything. The resulting text starts at /c, so the
  // interpreter's own name is not part of it.
  ASSERT_TRUE(action->GetCommandLine(builder));
  EXPECT_EQ(Str(builder.GetCommandLineText()), GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(Table, BatchRuleTest, testing::ValuesIn(kBatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DosRunCase {
  const char* name;
  const char* command;
  const char* expected;  // output lines joined with "|"
  int exitCode;
};

// The two blanks in the quoted row show that the quotes reach the interpreter: without them echo
// would print the words with a single blank between them.
const DosRunCase kDosRuns[] = {
    {"commands_chain", "echo a && echo b", "a|b", 0},
    {"quotes_kept", R"(echo "x  y")", "x  y", 0},
    {"batch_file_by_name", "build.bat", "batch", 0},
    {"exit_code_checked", "exit 3", "", 3},
};

class DosRunTest : public testing::TestWithParam<DosRunCase> {};

TEST_P(DosRunTest, RunsThroughTheInterpreter) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add(QStringLiteral("build.bat"), "echo batch\n");
  auto action = host.Create<TRunDosCMDAction>();
  action->setProperty("StartInDir", tree.Path());
  action->SetParams(QString::fromUtf8(GetParam().command));
  EXPECT_EQ(host.Run(*action), GetParam().exitCode == 0) << Str(host.Log().Dump());
  EXPECT_EQ(action->ReturnCode(), static_cast<uint>(GetParam().exitCode));
  QStringList output = host.Log().Messages(stInformation);
  // A returned-code line logged as information would otherwise be counted as program output.
  output.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Program returned")); });
  // Joining shows order and line breaks at once: a|b means two separate messages. With no output
  // the join is empty, which fits the exit code row.
  EXPECT_EQ(Str(output.join(u'|')), GetParam().expected) << Str(host.Log().Dump());
}

INSTANTIATE_TEST_SUITE_P(Table, DosRunTest, testing::ValuesIn(kDosRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
