#include "OrvAnalysisFixture.h"
#include "OrvRowName.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvObfuscatorOptions.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using OrvTest::PrintTo;
using TDemeanor = TOrvDemeanorAction;
using TDotfuscator = TOrvDotfuscatorAction;

struct TDotfuscatorFixture : TOrvToolFixture<TOrvDotfuscatorOptions> {
  QString config;
  explicit TDotfuscatorFixture(const QStringList& output = {}, int exitCode = 0) {
    Options().SetDotfuscatorExe(Tool(QStringLiteral("Dotfuscator.exe"), output, exitCode));
    // The folder name has a space, so an argument split at spaces would show.
    fake.Tree().Add(QStringLiteral("cfg dir/app.xml"), "<dotfuscator/>");
    config = Path(QStringLiteral("cfg dir/app.xml"));
  }
  // Hides the base template, which is why the call below is qualified. A test's own
  // ConfigurationFile wins over the prepared one.
  std::unique_ptr<TDotfuscator> Create(QVariantMap settings) {
    if (!settings.contains(QStringLiteral("ConfigurationFile"))) settings[QStringLiteral("ConfigurationFile")] = config;
    return TOrvToolFixture::Create<TDotfuscator>(settings);
  }
};

TEST(OrvDotfuscatorAction, PassesThePropertiesAsOneSwitchAndRunsInTheConfigurationsFolder) {
  TDotfuscatorFixture f;
  // "xy" has no "=" and is left out, so the switch is /p=a=1,b=two words. It travels as one
  // argument without quotes; the quoted form appears in the log line.
  auto action = f.Create({{"Properties", QStringList{"a=1", "b=two words", "xy"}}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), (QStringList{"/p=a=1,b=two words", f.config}));
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QStringLiteral("cfg dir")));
  EXPECT_TRUE(f.host.Log().Has(
      QStringLiteral("Using commandline: /p=a=\"1\",b=\"two words\" \"") + f.config + u'"', stInformation));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Return value is: $00000000"), stSuccess));
}

struct DotfuscatorCase {
  const char* name;
  QVariantMap settings;
  int exitCode;
  QStringList args;  // "$C" the configuration file
  const char* resultLine;
  TStatusTag tag;
};

// A quiet success logs Done in place of the return value, but a quiet failure still gives the
// code, in eight hex digits: 171 is 0xAB and reads $000000AB.
const DotfuscatorCase kDotfuscatorCases[] = {
    {"quiet_says_done", {{"Verbosity", QVariant::fromValue(TDotfuscator::dvQuiet)}}, 0, {"/q", "$C"}, "Done", stSuccess},
    {"verbose_investigation",
     {{"Verbosity", QVariant::fromValue(TDotfuscator::dvVerbose)}, {"InvestigateOnly", true}},
     0,
     {"/v", "/i", "$C"},
     "Return value is: $00000000",
     stSuccess},
    {"failing_code_in_hex", {}, 1, {"$C"}, "Return value is: $00000001", stError},
    {"quiet_failure_is_still_reported",
     {{"Verbosity", QVariant::fromValue(TDotfuscator::dvQuiet)}},
     0xAB,
     {"/q", "$C"},
     "Return value is: $000000AB",
     stError},
};

class OrvDotfuscatorRun : public ::testing::TestWithParam<DotfuscatorCase> {};

TEST_P(OrvDotfuscatorRun, GivesTheSwitchesAndTheResultLine) {
  const DotfuscatorCase& c = GetParam();
  TDotfuscatorFixture f({}, c.exitCode);
  auto action = f.Create(c.settings);
  // The run succeeds exactly when the tool returns 0.
  EXPECT_EQ(f.host.Run(*action), c.exitCode == 0) << f.Dump();
  QStringList args;
  for (const QString& a : c.args) args << (a == QLatin1String("$C") ? f.config : a);
  EXPECT_EQ(f.fake.Args(), args) << f.ArgsText();
  EXPECT_TRUE(f.host.Log().Has(QLatin1String(c.resultLine), c.tag)) << f.Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvDotfuscatorRun, ::testing::ValuesIn(kDotfuscatorCases));

// The path is set but names no file, so the action itself has to check for it before it starts the
// tool.
TEST(OrvDotfuscatorAction, AMissingConfigurationFileStopsTheRunBeforeTheToolStarts) {
  TDotfuscatorFixture f;
  auto action = f.Create({{"ConfigurationFile", f.Path(QStringLiteral("none.xml"))}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_EQ(f.host.Log().Messages(stError),
            QStringList{"Error: Configuration file does not exists or not specified"});
}

TEST(OrvDotfuscatorAction, ValidationNeedsTheToolAndTheConfiguration) {
  // The plain base fixture, since TDotfuscatorFixture would set the very tool and configuration
  // that have to be missing.
  TOrvToolFixture<TOrvDotfuscatorOptions> f;
  auto action = f.Create<TDotfuscator>({});
  EXPECT_EQ(f.host.Validate(*action), (QStringList{"Dotfuscation Option: Dotfuscator Executable path not set",
                                                   "Configuration File: Configuration file is not set"}));
}

// --- Demeanor --------------------------------------------------------------------------------

struct TDemeanorFixture : TOrvToolFixture<TOrvDemeanorOptions> {
  explicit TDemeanorFixture(int exitCode = 0) {
    Options().SetDemeanorExe(Tool(QStringLiteral("Demeanor.exe"), {}, exitCode));
  }
  std::unique_ptr<TDemeanor> Create(QVariantMap settings) {
    if (!settings.contains(QStringLiteral("AssemblyName"))) settings[QStringLiteral("AssemblyName")] = "My App.exe";
    return TOrvToolFixture::Create<TDemeanor>(settings);
  }
};

struct DemeanorCase {
  const char* name;
  QVariantMap settings;
  QStringList args;  // "$T/" the fixture's folder
};

const DemeanorCase kDemeanorCases[] = {
    {"defaults", {}, {"/names:alpha", "My App.exe"}},
    {"a_category_left_out",
     {{"ObfuscateCategories", QVariant::fromValue(TDemeanor::TDemeanorCategories(0x7F))}},
     {"/names:alpha", "/noResources", "My App.exe"}},
    {"everything_in_order",
     {{"ObfuscateAll", true}, {"CompilerControlled", true}, {"InSitu", true}, {"Verbose", true},
      {"Exclude", QStringList{"A.B", "C D", "E,F"}}, {"RegularExpressions", QStringList{"^X.*", "Y Z"}},
      {"Naming", QVariant::fromValue(TDemeanor::dnoNumeric)}, {"OutputFolder", "$(T)/out put"},
      {"ReportFile", "$(T)/reports/r.xml"},
      {"ObfuscateCategories", QVariant::fromValue(TDemeanor::TDemeanorCategories(0xFF & ~0x02 & ~0x40))},
      {"ForceParameters", true}},
     {"/all", "/cc", "/insitu", "/v", "/x:A.B,C D,E,F", "/xr:^X.*", "/xr:Y Z", "/names:numeric",
      "/out:$T/out put", "/report:$T/reports/r.xml", "/noEvents", "/noTypes", "/forceparameters", "My App.exe"}},
    {"unicode_names", {{"Naming", QVariant::fromValue(TDemeanor::dnoUnicode)}}, {"/names:unicode", "My App.exe"}},
    // A name cannot end the switch and add switches of its own.
    {"exclude_names_stay_in_their_switch",
     {{"Exclude", QStringList{"a\" /all \"b", "C\\D\t/v", "-x @f;$(X)`y`"}}},
     {"/x:a\" /all \"b,C\\D\t/v,-x @f;$(X)`y`", "/names:alpha", "My App.exe"}},
};

class OrvDemeanorCommandLine : public ::testing::TestWithParam<DemeanorCase> {};

TEST_P(OrvDemeanorCommandLine, ReachesTheToolAsArguments) {
  TDemeanorFixture f;
  // The settings write the folder as $(T), which is expanded in the run; the expected arguments
  // write $T, which is replaced below with the same path.
  f.host.SetVar(QStringLiteral("T"), f.Path(QStringLiteral("t")));
  auto action = f.Create(GetParam().settings);
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  QStringList args;
  for (QString a : GetParam().args) args << a.replace(QStringLiteral("$T"), f.Path(QStringLiteral("t")));
  EXPECT_EQ(f.fake.Args(), args) << f.ArgsText();
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvDemeanorCommandLine, ::testing::ValuesIn(kDemeanorCases));

// The output folder is made with its parents, but for the report just the folder that will hold
// it: writing the file is left to the tool, and the fake writes none. The logged line has the
// paths in quotes.
TEST(OrvDemeanorAction, CreatesTheOutputAndReportFoldersAndLogsTheLineWhenVerbose) {
  TDemeanorFixture f;
  auto action = f.Create({{"OutputFolder", f.Path(QStringLiteral("a/b/out"))},
                          {"ReportFile", f.Path(QStringLiteral("c/d/report.xml"))}, {"Verbose", true}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(QDir(f.Path(QStringLiteral("a/b/out"))).exists());
  EXPECT_TRUE(QDir(f.Path(QStringLiteral("c/d"))).exists());
  EXPECT_FALSE(f.fake.Tree().Exists(QStringLiteral("c/d/report.xml")));
  // Unlike the Dotfuscator action, this one stays in the current folder of the process.
  EXPECT_EQ(f.fake.WorkingFolder(), QDir::currentPath());
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Using commandline: /v /names:alpha /out:\"") +
                                   f.Path(QStringLiteral("a/b/out")) + QStringLiteral("\" /report:\"") +
                                   f.Path(QStringLiteral("c/d/report.xml")) + QStringLiteral("\" \"My App.exe\""),
                               stInformation))
      << f.Dump();
}

TEST(OrvDemeanorAction, AnOutputFolderThatCannotBeMadeStopsTheRun) {
  TDemeanorFixture f;
  // A file in the place of the parent folder makes creating blocker/out fail.
  f.fake.Tree().Add(QStringLiteral("blocker"), "a file");
  auto action = f.Create({{"OutputFolder", f.Path(QStringLiteral("blocker/out"))}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_EQ(f.host.Log().Messages(stError),
            QStringList{QStringLiteral("Cannot create the folder ") + f.Path(QStringLiteral("blocker/out"))});
}

// The wording differs from the Dotfuscator action's "Return value is: ", so the two can't share
// one check.
TEST(OrvDemeanorAction, AFailingCodeIsLoggedInHex) {
  TDemeanorFixture f(1);
  auto action = f.Create({});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("ReturnValue is $00000001"), stError)) << f.Dump();
}

TEST(OrvDemeanorAction, ValidationNeedsAnExistingToolAndAnAssembly) {
  TOrvToolFixture<TOrvDemeanorOptions> f;
  // A path is set but no tool stands there; one message covers both this and an unset path.
  f.Options().SetDemeanorExe(f.Path(QStringLiteral("nowhere/Demeanor.exe")));
  auto action = f.Create<TDemeanor>({});
  EXPECT_EQ(f.host.Validate(*action), (QStringList{"Demeanor Options: Path to demeanor.exe not specified or not found",
                                                   "Assembly Name: Assembly name has not been set"}));
  // The order matters as well as the count: IsEnterprise has to come first among eight names.
  QStringList hidden;
  action->GetHiddenProperties(hidden);
  EXPECT_EQ(hidden.size(), 8);
  EXPECT_EQ(hidden.first(), QStringLiteral("IsEnterprise"));
}

}  // namespace
