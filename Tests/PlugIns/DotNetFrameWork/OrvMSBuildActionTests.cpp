/*
 * Runs the MSBuild action against a fake msbuild.exe and checks the arguments the fake received,
 * the log and the metrics. TMSBuildFixture builds a temporary framework tree with logger
 * assemblies and a project, and its Create gives an action that the test host then runs. Tables of
 * cases drive the command line, the inputs that must stop the action early and the tagged line
 * protocol, whose helper is fed lines directly with no process behind it. The fixture clears the
 * locator's cache at both ends, because a found path would outlive the tree it points into.
 */
#include "OrvDotNetFake.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace {

using OrvTest::PrintTo;
using L = TMSBuildLocator;
using A = TMSBuildAction;

// The log as short lines: "I:text", "W:text", "E:text", "+title", "-S"/"-E", "#Compiler.Warnings=1".
QStringList Compact(const TOrvRecordingLog& log) {
  // The line's tag is the index, so the letters must stay in the order of the tag's values, and a
  // further value needs a letter here or the lookup reads past the end.
  static const char* tags[] = {"I", "S", "W", "E"};
  QStringList out;
  for (const auto& l : log.Lines()) {
    switch (l.kind) {
      case TOrvRecordingLog::kMessage: out << QLatin1String(tags[l.tag]) + u':' + l.text; break;
      case TOrvRecordingLog::kGroupStart: out << u'+' + l.text; break;
      case TOrvRecordingLog::kGroupEnd: out << u'-' + QLatin1String(tags[l.tag]); break;
      case TOrvRecordingLog::kMetric: out << u'#' + l.text; break;
      // Kinds without a short form leave nothing behind, so a test that compares the whole list
      // does not notice them.
      default: break;
    }
  }
  return out;
}

// A framework tree with a fake msbuild.exe in v4.0 (and v3.0), logger assemblies and a project.
struct TMSBuildFixture {
  // Must stay the first member: the initializer of loggers below already asks it for a path, and
  // members are built in the order they are declared.
  TOrvDotNetFake fake;
  TOrvScopedEnv loggers{"ORV_MSBUILD_LOGGERS", fake.Tree().Path(QStringLiteral("bin")).toUtf8()};
  TOrvTestHost host;
  QString project;

  explicit TMSBuildFixture(const QStringList& output = {}, int exitCode = 0) {
    // The locator keeps paths it has found, and each fixture has a fresh tree, so a path kept from
    // an earlier test would name a file of another tree.
    L::ClearCacheForTests();
    for (const char* v : {"v3.0", "v4.0"}) {
      fake.AddVersion(QLatin1String(v), {QStringLiteral("Framework")});
      // The fake prints output and ends with exitCode, so a test decides what MSBuild says and
      // whether it fails. Both versions behave alike; only the arguments and the logged path tell
      // which one ran.
      fake.AddTool(QLatin1String(v), QStringLiteral("Framework"), QStringLiteral("msbuild.exe"), output, exitCode);
    }
    for (const char* dll : {"Orvanto.MSBuild.Logging.v2.0.dll", "Orvanto.MSBuild.Logging.v3.5.dll",
                            "Orvanto.MSBuild.Logging.v4.0.dll"})
      fake.Tree().Add(QStringLiteral("bin/") + QLatin1String(dll), "dll");
    // The blank in the folder name is deliberate: the project path arrives as one argument only if
    // the action quotes it.
    fake.Tree().Add(QStringLiteral("src/My App/app.csproj"), "<Project/>");
    project = fake.Tree().Path(QStringLiteral("src/My App/app.csproj"));
  }
  ~TMSBuildFixture() { L::ClearCacheForTests(); }
  std::unique_ptr<A> Create(const QVariantMap& settings = {}) {
    auto action = host.Create<A>();
    action->setProperty("BuildFile", project);
    action->setProperty("MSBuildVersion", QVariant::fromValue(L::v4));
    // Applied after the defaults, so a case can replace BuildFile or MSBuildVersion. A QVariantMap
    // is walked in key order, not in the order the case lists its settings, so no case may depend
    // on one being set before another.
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  // Gives the switch as the fake receives it, already unquoted: /logger:, the class name, a comma
  // and the full path of the assembly. The default assembly fits the v4.0 that Create picks.
  QString Logger(const char* cls, const char* dll = "Orvanto.MSBuild.Logging.v4.0.dll") {
    return QStringLiteral("/logger:") + QLatin1String(cls) + u',' + fake.Tree().Path(QStringLiteral("bin/")) +
           QLatin1String(dll);
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// --- the command line, as msbuild receives it -------------------------------------------

struct LineCase {
  const char* name;
  // Only what differs from Create's defaults. An empty map would run v4.0 with structured logging,
  // /v:normal, /nologo and /m.
  QVariantMap settings;
  QStringList expect;  // "$L" / "$N" the two loggers (v4.0), "$L2" OrvantoLogger in v2.0, "$P" the project
};

// Each row lists the complete command line in order. In the properties row Two ends in two
// backslashes: the even run is kept, and the closing quote halves it to one. Out comes up twice
// and both switches carry the first value, C:\Out\, while the entry with a blank name is dropped.
// The quotes around "x y" serve as the argument's own quotes and so do not arrive.
const LineCase kLineCases[] = {
    {"quiet_structured_defaults",
     {{"LogLevel", QVariant::fromValue(A::llQuiet)}},
     {"/v:quiet", "/nr:false", "/nologo", "$L", "$N", "/noconlog", "/m", "$P"}},
    {"v3_has_no_node_switches",
     {{"MSBuildVersion", QVariant::fromValue(L::v3)}},
     {"/v:normal", "/nologo", "$L2", "/noconlog", "$P"}},
    {"targets_split_by_semicolons", {{"Targets", "Build;Test"}},
     {"/v:normal", "/nr:false", "/nologo", "/target:Build;Test", "$L", "/noconlog", "/m", "$P"}},
    {"targets_with_a_blank_stay_one_argument", {{"Targets", "A B;C"}, {"StructuredLogging", false}},
     {"/v:normal", "/nr:false", "/nologo", "/target:A B;C", "/m", "$P"}},
    {"properties_take_the_first_value_of_a_name",
     {{"Properties", QStringList{"Out=C:\\Out\\", "Two=C:\\Two\\\\", "Out=second", " =skipped", "Q=\"x y\""}},
      {"StructuredLogging", false}},
     {"/v:normal", "/nr:false", "/p:Out=C:\\Out\\", "/p:Two=C:\\Two\\", "/p:Out=C:\\Out\\", "/p:Q=x y", "/nologo",
      "/m", "$P"}},
    {"a_quote_in_a_value_cannot_end_the_argument",
     {{"Properties", QStringList{"V=a\" /t:Evil \"b", "E="}}, {"StructuredLogging", false}},
     {"/v:normal", "/nr:false", "/p:V=a\" /t:Evil \"b", "/p:E=", "/nologo", "/m", "$P"}},
    {"plain_with_cpu_count_and_reuse",
     {{"StructuredLogging", false}, {"MaxCPUCount", 3}, {"DisableNodeReuse", false}, {"NoLogo", false},
      {"LogLevel", QVariant::fromValue(A::llDiagnostic)}},
     {"/v:diagnostic", "/m:3", "$P"}},
};

class OrvMSBuildCommandLine : public ::testing::TestWithParam<LineCase> {};

// Compares the whole list rather than looking for single switches, so an extra argument, a missing
// one or a changed order fails too.
TEST_P(OrvMSBuildCommandLine, ReachesMSBuildAsWindowsSplitsIt) {
  const LineCase& c = GetParam();
  TMSBuildFixture f;
  auto action = f.Create(c.settings);
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  // The table is built before any fixture exists, so paths in the temporary tree can only be
  // filled in for its placeholders here. Entries that match no placeholder are compared as they
  // stand.
  QStringList expect;
  for (const QString& e : c.expect) {
    if (e == QLatin1String("$L")) expect << f.Logger("OrvantoLogger");
    else if (e == QLatin1String("$N")) expect << f.Logger("NullLogger");
    else if (e == QLatin1String("$L2")) expect << f.Logger("OrvantoLogger", "Orvanto.MSBuild.Logging.v2.0.dll");
    else if (e == QLatin1String("$P")) expect << f.project;
    else expect << e;
  }
  EXPECT_EQ(f.fake.Args(), expect);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvMSBuildCommandLine, ::testing::ValuesIn(kLineCases));

// Whatever a property value holds, as written or through a variable, it reaches MSBuild as the
// one argument of its switch and the project file stays the last argument.
TEST(OrvMSBuildAction, HostileValuesStayOneArgumentEach) {
  // The rows become properties P0, P1 and so on. The distinct names matter, because a repeated
  // name would take the value of its first entry and hide the row under test.
  struct Row {
    const char* value;
    const char* arrives;  // what MSBuild reads after "/p:N="
  };
  const Row rows[] = {
      {"\\", "\\"},
      {"C:\\Out\\\\\\", "C:\\Out\\\\"},  // an odd run gains one backslash and halves
      {"x\" /t:Evil \"y", "x\" /t:Evil \"y"},
      {"a\\\" /nologo", "a\\\" /nologo"},
      {"-EVIL2", "-EVIL2"},
      {"@evil.rsp", "@evil.rsp"},
      {"a;b", "a;b"},
      {"`id` $HOME", "`id` $HOME"},
      {"$(EVIL)", "v\" /noconlog \"w\\\\"},
  };
  TMSBuildFixture f;
  // Gives the last row its text by way of a variable: quotes that try to end the argument and a
  // run of three backslashes. The run grows to four and halves to two, as it would if the value
  // were typed in directly, so quoting has to come after expansion.
  f.host.SetVar(QStringLiteral("EVIL"), QStringLiteral("v\" /noconlog \"w\\\\\\"));
  QStringList properties, expect{QStringLiteral("/v:normal"), QStringLiteral("/nr:false")};
  for (int i = 0; i < int(std::size(rows)); ++i) {
    properties << QStringLiteral("P%1=").arg(i) + QString::fromUtf8(rows[i].value);
    expect << QStringLiteral("/p:P%1=").arg(i) + QString::fromUtf8(rows[i].arrives);
  }
  // The property switches belong between /nr:false and /nologo, so the tail is added only after
  // the loop.
  expect << QStringLiteral("/nologo") << QStringLiteral("/m") << f.project;
  auto action = f.Create({{"Properties", properties}, {"StructuredLogging", false}});
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), expect);
  // Line breaks too, by the rules the command line is split with.
  for (const char* value : {"a\nb", "a\r\n/t:x", "\\\n\\"})
    EXPECT_EQ(OrvSplitCommandLine(QStringLiteral("/p:N=") + A::QuoteMSBuildArg(QString::fromUtf8(value))).size(), 1)
        << value;
}

TEST(OrvMSBuildAction, LogsWhereItRunsAndThePropertiesItSets) {
  TMSBuildFixture f;
  auto action = f.Create({{"Properties", QStringList{"Configuration=%CFG%"}}});
  // Set after the action already holds the raw %CFG%, so finding Release in the log shows that the
  // value is expanded when the action runs.
  f.host.SetVar(QStringLiteral("CFG"), QStringLiteral("Release"));
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  const QStringList log = Compact(f.host.Log());
  EXPECT_TRUE(log.contains(QStringLiteral("+Setting Project Properties")));
  EXPECT_TRUE(log.contains(QStringLiteral("I:Configuration : Release")));
  EXPECT_TRUE(log.contains(QStringLiteral("I:Using : ") + f.fake.Tree().Path(QStringLiteral("dotnet/v4.0/Framework/msbuild.exe"))));
  EXPECT_TRUE(log.contains(QStringLiteral("I:Working Folder : ") + f.fake.Tree().Path(QStringLiteral("src/My App"))));
  // The folder comes from the project file's own path, as the test sets no working folder.
  EXPECT_EQ(f.fake.WorkingFolder(), f.fake.Tree().Path(QStringLiteral("src/My App")));
  // The warning metric is sent for a count of zero as well, so a run without warnings still
  // reports a figure.
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Warnings=0")));
}

struct BadCase {
  const char* name;
  QVariantMap settings;
  // Matched as a part of an error message, so a row may give just the words that name the faulty
  // setting, such as "Targets".
  const char* message;  // the error; "$P" the missing file's path
};

const BadCase kBadCases[] = {
    {"missing_project", {{"BuildFile", "$P"}}, "Project file does not exist : $P"},
    // Targets and values expand leniently: only a reference that cannot end fails them.
    {"self_reference_in_targets", {{"Targets", "%LOOP%"}}, "Targets"},
    {"self_reference_in_a_value", {{"Properties", QStringList{"A=%LOOP%"}}}, "Value of A"},
    {"undefined_in_a_property_name", {{"Properties", QStringList{"%NOPE%=1"}}}, "Property name %NOPE%"},
    {"undefined_in_the_project", {{"BuildFile", "%NOPE%.csproj"}}, "Project File"},
    {"missing_logger_assembly", {{"MSBuildVersion", QVariant::fromValue(L::v35)}},
     "MSBuild logger assembly does not exist : $L"},
    {"blank_in_a_property_name", {{"Properties", QStringList{"A B=1"}}},
     "Property name may not hold blanks or quotes : A B"},
};

class OrvMSBuildBadInput : public ::testing::TestWithParam<BadCase> {};

// Run giving false is not enough, since a failing MSBuild would give that too; Ran shows that the
// fake was never started. The error must also name the setting or file at fault.
TEST_P(OrvMSBuildBadInput, EndsTheActionBeforeMSBuildRuns) {
  const BadCase& c = GetParam();
  TMSBuildFixture f;
  const QString missing = f.fake.Tree().Path(QStringLiteral("src/none.csproj"));
  f.fake.Tree().Add(QStringLiteral("bin35/"));
  // Only the v3.5 row asks for this assembly, so removing it for all rows leaves the others to
  // fail for their own reasons.
  QFile::remove(f.fake.Tree().Path(QStringLiteral("bin/Orvanto.MSBuild.Logging.v3.5.dll")));
  QVariantMap settings = c.settings;
  // The table cannot know the temporary path, so "$P" stands in the setting as well as in the
  // message and is replaced in both.
  if (settings.value(QStringLiteral("BuildFile")) == QLatin1String("$P")) settings[QStringLiteral("BuildFile")] = missing;
  auto action = f.Create(settings);
  // The variable's value mentions the variable itself, so each expansion yields another reference
  // and would never come to an end.
  f.host.SetVar(QStringLiteral("LOOP"), QStringLiteral("x%LOOP%"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  QString message = QString::fromUtf8(c.message);
  message.replace(QStringLiteral("$P"), missing);
  message.replace(QStringLiteral("$L"), f.fake.Tree().Path(QStringLiteral("bin/Orvanto.MSBuild.Logging.v3.5.dll")));
  bool found = false;
  for (const QString& e : f.host.Log().Messages(stError)) found = found || e.contains(message);
  EXPECT_TRUE(found) << f.Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvMSBuildBadInput, ::testing::ValuesIn(kBadCases));

TEST(OrvMSBuildAction, ValidationNamesAnEmptyProjectFile) {
  TMSBuildFixture f;
  // Create first fills in the fixture's project; the empty setting is applied after it and wins.
  auto action = f.Create({{"BuildFile", ""}});
  EXPECT_EQ(f.host.Validate(*action), QStringList{QStringLiteral("Project File: Project file has not been set")});
}

TEST(OrvMSBuildAction, AnOldActionTakesItsVersionFromTheStoredFramework) {
  TMSBuildFixture f;
  struct Row {
    const char* sdk;
    TMSBuildVersion expect;
  };
  // Loaded turns the stored framework name into an MSBuild version. Names are matched by case:
  // "v3.5" gives v35, but "V3.5" is not recognised and ends up as v4.
  for (const Row& r : {Row{"v3.5", L::v35}, Row{"v2.0", L::v2}, Row{"V3.5", L::v4}}) {
    A action;
    action.SetOverrideSDKDefault(true);
    action.SetSDKVersion(QLatin1String(r.sdk));
    action.Loaded();
    EXPECT_EQ(action.MSBuildVersion(), r.expect) << r.sdk;
  }
  // Every property is saved, so a new action's project holds vUnknown: that also means "none picked".
  struct Stored {
    TMSBuildVersion stored;
    TMSBuildVersion expect;
  };
  // A version that was really picked wins over the framework: v17 stays v17 although the stored
  // framework is v3.5. Only vUnknown lets the framework decide, which gives v35.
  for (const Stored& r : {Stored{L::v17, L::v17}, Stored{L::vUnknown, L::v35}}) {
    A stored;
    stored.SetOverrideSDKDefault(true);
    stored.SetSDKVersion(QStringLiteral("v3.5"));
    stored.setProperty("MSBuildVersion", QVariant::fromValue(r.stored));
    stored.Loaded();
    EXPECT_EQ(stored.MSBuildVersion(), r.expect) << int(r.stored);
  }
}

// Made in the designer and run at once, never loaded: no version picked still finds MSBuild.
TEST(OrvMSBuildAction, ANewActionWithNoVersionRunsTheFrameworksMSBuild) {
  TMSBuildFixture f;
  auto action = f.Create({{"MSBuildVersion", QVariant::fromValue(L::vUnknown)}, {"SDKVersion", "v3.0"},
                          {"OverrideSDKDefault", true}});
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  // A v4.0 msbuild.exe is in the tree too, so the missing /nr and /m and the v2.0 logger assembly
  // show that the stored v3.0 was followed.
  EXPECT_EQ(f.fake.Args(), (QStringList{"/v:normal", "/nologo", f.Logger("OrvantoLogger", "Orvanto.MSBuild.Logging.v2.0.dll"),
                                        "/noconlog", f.project}));
  EXPECT_EQ(action->MSBuildVersion(), L::vUnknown);  // the setting is left as it is
}

// --- the line protocol ------------------------------------------------------------------

struct ProtocolCase {
  // Names the rule that the row pins down; the lines are fed to the helper in order, each without
  // a line end.
  const char* name;
  QStringList lines;
  QStringList expect;  // the compact log
  int warnings;
  int errors;
};

// A tagged line is a bar, two characters, a bar and the text; anything else is logged whole as
// information. Tags 13, 14 and 15 open a group, and an end tag logs its text, if there is one,
// before it closes the group: "|18|failed" gives "I:failed" and then "-E". An unknown tag logs two
// warnings but leaves the warning count at 0, since only tag 11 raises it, as 12 does for errors.
const ProtocolCase kProtocolCases[] = {
    {"warning_counts", {"|11|warning MSB3245: x"}, {"W:warning MSB3245: x"}, 1, 0},
    {"error_counts", {"|12|CS0103: name not found"}, {"E:CS0103: name not found"}, 0, 1},
    {"low_tags_dropped", {"|07|x", "|01|y", "|-5|z"}, {}, 0, 0},
    {"unknown_tag_warns_twice", {"|99|x"},
     {"W:WARNING : This message was marked with unknown logging tag 99", "W:x"}, 0, 0},
    {"letters_read_as_tag_zero", {"|ab|x"},
     {"W:WARNING : This message was marked with unknown logging tag ab", "W:x"}, 0, 0},
    {"almost_tagged_lines_are_plain", {"|1|x", "||x", "", "|12"}, {"I:|1|x", "I:||x", "I:", "I:|12"}, 0, 0},
    {"project_group_failed", {"|13|Project a.csproj", "|10|hello", "|17|"}, {"+Project a.csproj", "I:hello", "-E"},
     0, 0},
    {"group_success_without_empty_message", {"|14|Target Build", "|19|"}, {"+Target Build", "-S"}, 0, 0},
    {"group_ends_with_text", {"|15|Task Csc", "|18|failed", "|13|P", "|20|done"},
     {"+Task Csc", "I:failed", "-E", "+P", "I:done", "-S"}, 0, 0},
    {"informational_tags", {"|22|a", "|23|b", "|24|c", "|21|d"}, {"I:a", "I:b", "I:c", "I:d"}, 0, 0},
    {"an_end_without_a_start_leaves_outer_groups", {"|16|", "|17|"}, {}, 0, 0},
};

class OrvMSBuildProtocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(OrvMSBuildProtocol, TurnsLinesIntoMessagesGroupsAndCounts) {
  const ProtocolCase& c = GetParam();
  TOrvTestHost host;
  auto action = host.Create<A>();
  // The helper logs through the action, and the action writes to the host's log, which is why the
  // result is read from the host. Start comes before the first line.
  TOrvMSBuildStructuredOutputHelper helper(*action);
  helper.Start();
  for (const QString& line : c.lines) helper.ProcessLine(line);
  EXPECT_EQ(Compact(host.Log()), c.expect);
  EXPECT_EQ(helper.WarningCount(), c.warnings);
  EXPECT_EQ(helper.ErrorCount(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvMSBuildProtocol, ::testing::ValuesIn(kProtocolCases));

TEST(OrvMSBuildAction, StructuredRunSendsMetricsAndNoFailureLineOfItsOwn) {
  // The fake ends with exit code 1 after a tagged warning, a tagged error and a failed project
  // group, so the run has already explained its failure in the log.
  TMSBuildFixture f({"|13|Project app.csproj", "|11|a.cs(1,2): warning CS0168: x", "|12|a.cs(3,4): error CS1002: y",
                     "|10|Café/Müller", "|17|"},
                    1);
  auto action = f.Create();
  EXPECT_FALSE(f.host.Run(*action));
  const QStringList log = Compact(f.host.Log());
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Warnings=1"))) << f.Dump();
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Errors=1")));
  EXPECT_TRUE(log.contains(QStringLiteral("I:Café/Müller")));  // the logger writes UTF-8
  // The plain run below logs such a line for the same exit code; here it would only repeat the
  // tagged error.
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("Program failed")));
}

TEST(OrvMSBuildAction, PlainRunCountsTheSummaryAndReportsTheFailure) {
  // The last line looks like a summary but has no number. It follows the real one, so if it were
  // read as a count it would replace the 2 and the check below would fail.
  TMSBuildFixture f({"Build FAILED.", "    2 Warning(s)", "    1 Error(s)", "junk Warning(s)"}, 1);
  auto action = f.Create({{"StructuredLogging", false}});
  EXPECT_FALSE(f.host.Run(*action));
  const QStringList log = Compact(f.host.Log());
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Warnings=2"))) << f.Dump();
  EXPECT_TRUE(log.contains(QStringLiteral("#Compiler.Errors=1")));
  // Counting does not use a line up: it is still logged, with its leading blanks.
  EXPECT_TRUE(log.contains(QStringLiteral("I:    2 Warning(s)")));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Program failed with exit code 1"), stError));
}

TEST(OrvMSBuildAction, QuoteMSBuildArgTable) {
  struct Row {
    const char* in;
    const char* out;
  };
  // The result is always wrapped in quotes, so an empty value still yields an argument. A
  // backslash run before the closing quote must be even, or it would escape that quote: one
  // becomes two, three become four, and two stay two. Quotes already around the text are kept
  // instead of doubled. An inner quote is escaped and the backslash before it doubled, so a\"b
  // becomes "a\\\"b".
  for (const Row& r : {Row{"", "\"\""}, Row{"\\", "\"\\\\\""}, Row{"C:\\Out\\", "\"C:\\Out\\\\\""},
                       Row{"a\\\\\\", "\"a\\\\\\\\\""},
                       Row{"C:\\Out\\\\", "\"C:\\Out\\\\\""}, Row{"\"quoted\"", "\"quoted\""},
                       Row{"a\\\"b", "\"a\\\\\\\"b\""}})
    EXPECT_EQ(A::QuoteMSBuildArg(QString::fromUtf8(r.in)), QString::fromUtf8(r.out)) << r.in;
}

}  // namespace
