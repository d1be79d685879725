/*
 * Runs the FxCop action against a fake command-line tool and checks what reaches the tool, what is
 * logged and when the action fails. A fixture supplies the tool's scripted output and exit code
 * and stores its path in the options before an action is created. Running an action then leaves
 * the arguments and working folder in the fake and the messages in the host's log. Tables of cases
 * cover the switches, the exit codes and the validation, which is checked both with the host's
 * error list and without it.
 */
#include "OrvAnalysisFixture.h"
#include "OrvRowName.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopAction.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// Derives from the fixture that has no tool path set, so a test that needs the path to be missing
// uses the base directly.
struct TFxCopFixture : TOrvToolFixture<TOrvFxCopOptions> {
  QString exe;
  // By default the tool prints nothing and exits with 0, which is a successful run.
  explicit TFxCopFixture(const QStringList& output = {}, int exitCode = 0) {
    exe = Tool(QStringLiteral("FxCopCmd.exe"), output, exitCode);
    Options().SetFxCopExe(exe);
  }
  std::unique_ptr<TOrvFxCopAction> Create(const QVariantMap& settings) { return TOrvToolFixture::Create<TOrvFxCopAction>(settings); }
  // "$D" in a text: the tool's folder with its delimiter.
  QString Dir(QString text) { return text.replace(QStringLiteral("$D"), Path(QStringLiteral("Tool Folder/"))); }
};

// One set of action properties and the exact arguments, in order, that the tool must receive for
// it.
struct LineCase {
  const char* name;
  QVariantMap settings;
  QStringList expect;
};

// List properties are comma-separated text in which quotes protect an item and a doubled quote
// stands for one: "say ""x"".dll" becomes the single argument /f:say "x".dll. A blank inside an
// item never splits it, so "CA2 /o:evil" stays within its /rid: argument. AnalyzeTypes is passed
// whole in one /t: switch, whereas AdditionalCommandLineArgs is split at blanks into /x and /y.
// The /c switch is expected unless CaptureOutput is false.
const LineCase kLineCases[] = {
    {"lists_give_one_quoted_switch_per_item",
     {{"Targets", "a.dll,b.dll"}, {"Rules", "$(FxCopDir)Rules"}, {"Directories", "lib"}, {"ImportReports", "old.xml"}},
     {"/f:a.dll", "/f:b.dll", "/r:$DRules", "/directory:lib", "/i:old.xml", "/c"}},
    {"items_with_blanks_commas_and_quotes_stay_one_argument",
     {{"Targets", "\"My App.dll\",\"a,b.dll\",\"say \"\"x\"\".dll\""}, {"Rules", "r.dll"}},
     {"/f:My App.dll", "/f:a,b.dll", "/f:say \"x\".dll", "/r:r.dll", "/c"}},
    {"excluded_rules_are_bare_and_a_blank_cannot_add_a_switch",
     {{"Targets", "a.dll"}, {"ExludeRules", "CA1000,\"CA2 /o:evil\""}},
     {"/f:a.dll", "/rid:-CA1000", "/rid:-CA2 /o:evil", "/c"}},
    {"every_switch_in_its_order",
     {{"ProjectFile", "$(FxCopDir)my.FxCop"}, {"OutputFilename", "out put.xml"}, {"PlatformFolder", "C:\\fw"},
      {"AnalyzeTypes", "A.B,C.D"}, {"TransformationXSL", "t.xsl"}, {"ApplyXSLToReport", true}, {"OutXSL", "o.xsl"},
      {"CaptureOutput", false}, {"SummaryReport", true}, {"VerboseReport", true}, {"UpdateProjectFile", true},
      {"SearchGac", true}, {"Culture", "en"}, {"IgnoreGenerated", true}, {"AdditionalCommandLineArgs", "/x /y"}},
     {"/p:$Dmy.FxCop", "/o:out put.xml", "/plat:C:\\fw", "/t:A.B,C.D", "/cXsl:t.xsl", "/aXsl", "/oXsl:o.xsl", "/s",
      "/v", "/u", "/searchgac", "/culture:en", "/igc", "/x", "/y"}},
};

class OrvFxCopCommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OrvFxCopCommandLine, ReachesTheToolAsArguments) {
  TFxCopFixture f;
  auto action = f.Create(GetParam().settings);
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  QStringList expect;
  // The expected list is built here because the folder behind "$D" is known only once the fixture
  // exists.
  for (const QString& e : GetParam().expect) expect << f.Dir(e);
  EXPECT_EQ(f.fake.Args(), expect) << f.ArgsText();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvFxCopCommandLine, ::testing::ValuesIn(kLineCases));

TEST(OrvFxCopAction, StartsInTheProjectFilesFolderElseInTheRunnersAndLogsTheCommandLine) {
  TFxCopFixture f;
  f.fake.Tree().Add(QStringLiteral("proj/"));
  // The working folder is taken from the project file's path. RunFolder keeps the closing
  // delimiter, while the folder the process reports has none.
  auto action = f.Create({{"ProjectFile", f.Path(QStringLiteral("proj/a.FxCop"))}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QStringLiteral("proj")));
  EXPECT_EQ(action->RunFolder(), f.Path(QStringLiteral("proj/")));
  // The log holds the command line as text, with quotes around the path; the tool gets the same
  // value without them, as the argument cases show.
  EXPECT_EQ(OrvLogLines(f.host.Log()).first(), QStringLiteral("I:Calling FxCop with command line: /p:\"") +
                                                   f.Path(QStringLiteral("proj/a.FxCop")) + QStringLiteral("\" /c"));

  // The second action has no project file to take a folder from, so it must fall back to the
  // current directory and not keep the one from the run before.
  auto plain = f.Create({{"Targets", "a.dll"}});
  ASSERT_TRUE(f.host.Run(*plain));
  EXPECT_EQ(f.fake.WorkingFolder(), QDir::currentPath());
}

TEST(OrvFxCopAction, ReadsTheMessageCountFromTheToolsOutput) {
  // Two lines hold a number and one does not. Each line with the "Messages" label gives its own
  // metric directly after it: "12 " gives 12, "7" gives 7 and "many" gives 0 instead of being
  // skipped.
  TFxCopFixture f({"FxCop report", "Messages  : 12 ", "Messages  : 7", "Messages  : many"});
  auto action = f.Create({{"Targets", "a.dll"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The first entry is the logged command line, which is left out of the comparison.
  const QStringList log = OrvLogLines(f.host.Log()).mid(1);
  // The count ends at a blank or at the line's end: a bare "7" is still 7.
  EXPECT_EQ(log, (QStringList{"I:FxCop report", "I:Messages  : 12 ", "#Static_Analysis.Messages=12",
                              "I:Messages  : 7", "#Static_Analysis.Messages=7", "I:Messages  : many",
                              "#Static_Analysis.Messages=0"}));
}

TEST(OrvFxCopAction, WithoutCaptureASuccessfulRunLogsNoOutputAndNoMetric) {
  TFxCopFixture f({"Messages  : 12 "});
  auto action = f.Create({{"Targets", "a.dll"}, {"CaptureOutput", false}, {"OutputFilename", "r.xml"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The one remaining entry is the command line; the tool's "Messages" line is neither logged nor
  // counted.
  EXPECT_EQ(OrvLogLines(f.host.Log()).size(), 1);
}

struct ExitCase {
  const char* name;
  // A set of bits, so one exit code can report several errors at once.
  int code;
  QStringList errors;
};

// The errors start with a heading, followed by one line per set bit from the lowest up. 0x84 is
// 0x80 + 0x04, so it gives the eighth and the third of the texts listed for 0xFF, with the third
// first.
const ExitCase kExitCases[] = {
    {"known_bits_are_explained_in_order", 0x84,
     {"FXCOP ERROR(S):", "Could not load the project file", "Invalid command-line"}},
    {"every_low_bit", 0xFF,
     {"FXCOP ERROR(S):", "No analysis performed", "An exception occurred", "Could not load the project file",
      "Could not load an assembly", "Could not load a rules library", "Could not import a report",
      "Could not create the output", "Invalid command-line"}},
};

class OrvFxCopExitCode : public ::testing::TestWithParam<ExitCase> {};

TEST_P(OrvFxCopExitCode, FailsTheRunAndLogsTheOutputAfterTheErrors) {
  // Without capture a failing run still shows what the tool printed.
  TFxCopFixture f({"tool says"}, GetParam().code);
  auto action = f.Create({{"Targets", "a.dll"}, {"CaptureOutput", false}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_EQ(f.host.Log().Messages(stError), GetParam().errors);
  // The unfiltered log is read here: the tool's text must come after the error lines, and it is
  // not itself an error.
  EXPECT_EQ(f.host.Log().Messages().last(), QStringLiteral("tool says"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvFxCopExitCode, ::testing::ValuesIn(kExitCases));

TEST(OrvFxCopAction, HighBitsWithoutALineStillFail) {
  TFxCopFixture f;
  // SendErrorMessage is called directly, so no tool has to run.
  auto action = f.Create({});
  // 0x400 has no text of its own, so even the heading is left out, yet the result is still false.
  // The empty log also lets the next check compare the whole list.
  EXPECT_FALSE(action->SendErrorMessage(0x400));
  EXPECT_TRUE(f.host.Log().Messages(stError).isEmpty());
  // 0x1000200 is 0x1000000 + 0x200, two bits that each have a line.
  EXPECT_FALSE(action->SendErrorMessage(0x1000200));
  EXPECT_EQ(f.host.Log().Messages(stError),
            (QStringList{"FXCOP ERROR(S):", "Assembly reference error", "Unknown error"}));
  EXPECT_TRUE(action->SendErrorMessage(0));
}

TEST(OrvFxCopAction, AFailedExpansionEndsTheActionBeforeTheToolStarts) {
  for (const char* property : {"AdditionalCommandLineArgs", "ExludeRules", "OutXSL", "Targets", "ProjectFile"}) {
    // A new fixture for each property keeps Ran() from reporting an earlier pass.
    TFxCopFixture f;
    // A variable that refers to itself fails even a lenient expansion.
    f.host.SetVar(QStringLiteral("Loop"), QStringLiteral("$(Loop)"));
    // The tested property comes last because a later entry replaces an earlier one with the same
    // key: for "Targets" the map ends up with $(Loop), not a.dll.
    auto action = f.Create({{"Rules", "r.dll"}, {"Targets", "a.dll"}, {property, "$(Loop)"}});
    EXPECT_FALSE(f.host.Run(*action)) << property;
    EXPECT_FALSE(f.fake.Ran()) << property;
  }
}

TEST(OrvFxCopAction, AMissingToolPathFailsTheRunAndTheValidation) {
  TOrvToolFixture<TOrvFxCopOptions> f;
  // The settings locations are moved into the fixture's folder, so a tool path configured on the
  // machine cannot change the outcome.
  TOrvScopedEnv registry("XDG_CONFIG_HOME", f.Path(QStringLiteral("config")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", f.Path(QStringLiteral("machine")).toUtf8());
  auto action = f.Create<TOrvFxCopAction>({{"Targets", "a.dll"}, {"Rules", "r.dll"}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_EQ(f.host.Log().Messages(stError),
            QStringList{"The path to the FxCop executable has not been set under Tools->Options->.NET Tools"});
  EXPECT_EQ(f.host.Validate(*action),
            QStringList{"FxCop Options: The path to FxCopCmd.exe has not been set in the options"});
  // Without the error list the run's own message is left to the run.
  const int before = int(f.host.Log().Messages(stError).size());
  // The missing path does not make this call fail or log again. The count is compared with the
  // earlier one because the run above has already logged an error.
  EXPECT_TRUE(action->ExecuteValidate(false));
  EXPECT_EQ(f.host.Log().Messages(stError).size(), before);
}

struct ValidateCase {
  const char* name;
  QVariantMap settings;
  // Expected in the host's error list, each text led by the name of the property or options it
  // concerns.
  QStringList errors;
  QStringList logged;  // the same checks without the host's error list
};

// Two rules are checked independently, so the last case reports both, output first. There must be
// an OutputFilename or CaptureOutput, and there must be a ProjectFile or both Targets and Rules.
// SearchGac removes the need for Rules, which also changes the message. The logged form drops the
// property name and ends with an exclamation mark.
const ValidateCase kValidateCases[] = {
    {"targets_and_rules", {{"Targets", "a.dll"}, {"Rules", "r.dll"}}, {}, {}},
    {"project_alone", {{"ProjectFile", "p.FxCop"}}, {}, {}},
    {"targets_without_rules",
     {{"Targets", "a.dll"}},
     {"ProjectFile: Either ProjectFile or both Targets and Rules must be specified"},
     {"Either ProjectFile or both Targets and Rules must be specified!"}},
    {"gac_search_needs_only_targets", {{"Targets", "a.dll"}, {"SearchGac", true}}, {}, {}},
    {"gac_search_without_targets",
     {{"SearchGac", true}, {"Rules", "r.dll"}},
     {"ProjectFile: Either ProjectFile or Targets must be specified"},
     {"Either ProjectFile or Targets must be specified!"}},
    {"no_output_at_all",
     {{"ProjectFile", "p.FxCop"}, {"CaptureOutput", false}},
     {"OutputFilename: Either OutputFilename or CaptureOutput must be set"},
     {"Either OutputFilename or CaptureOutput must be set!"}},
    {"no_output_and_nothing_to_check",
     {{"CaptureOutput", false}},
     {"OutputFilename: Either OutputFilename or CaptureOutput must be set",
      "ProjectFile: Either ProjectFile or both Targets and Rules must be specified"},
     {"Either OutputFilename or CaptureOutput must be set!",
      "Either ProjectFile or both Targets and Rules must be specified!"}},
};

class OrvFxCopValidation : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(OrvFxCopValidation, ListsTheProblems) {
  TFxCopFixture f;
  auto action = f.Create(GetParam().settings);
  EXPECT_EQ(f.host.Validate(*action), GetParam().errors);
}

TEST_P(OrvFxCopValidation, WithoutAnErrorListLogsTheProblems) {
  TFxCopFixture f;
  auto action = f.Create(GetParam().settings);
  // The result is true exactly when the case expects nothing in the log.
  EXPECT_EQ(action->ExecuteValidate(false), GetParam().logged.isEmpty());
  EXPECT_EQ(f.host.Log().Messages(stError), GetParam().logged) << f.Dump();
  // Problems that were logged must not also be kept for a later caller to collect.
  EXPECT_TRUE(action->TakeValidationErrors().isEmpty());
}

// Each case goes through both tests above, so a new one needs its errors in both forms.
INSTANTIATE_TEST_SUITE_P(Cases, OrvFxCopValidation, ::testing::ValuesIn(kValidateCases));

}  // namespace
