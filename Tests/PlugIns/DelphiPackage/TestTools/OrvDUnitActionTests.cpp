/*
 * Tests the DUnit and Ostrak actions, from reading single attributes of a report up to whole runs
 * against a fake test program. A run starts the program with the report path, judges its exit
 * code, reads the report it wrote, then sets variables and sends metrics before test failures
 * decide the outcome. Most action tests go through DUnitFixture, which ties the fake program, the
 * host and one action together. The order of steps is part of what is checked: a report left from
 * before must not count, and the CI import line has to come before an exit code is rejected.
 */
#include "PlugIns/DelphiPackage/TestTools/OrvDUnitAction.h"

#include "OrvDUnitFake.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTimeZone>

namespace {

// Two passed, one failed with its message and trace padded, one not run.
const QByteArray kMixed = OrvDUnitReport(
    "<test-case name=\"TCalcTests.TestAdd\" executed=\"True\" success=\"True\" time=\"0.0025\"/>\n"
    "<test-case name=\"TCalcTests.TestSub\" executed=\"true\" success=\"FALSE\" time=\"0.0115\">"
    "<failure name=\"ETestFailure\"><message>\n  expected: &lt;3&gt; but was: &lt;4&gt;  \n</message>"
    "<stack-trace>  TCalcTests.TestSub\n</stack-trace></failure></test-case>\n"
    "<test-case name=\"TCalcTests.TestMul\" executed=\"1\" success=\"-1\" time=\"1.5\"/>\n"
    "<test-case name=\"TCalcTests.TestDiv\" executed=\"False\" success=\"True\" time=\"9\"/>\n");

// Case does not matter and a number is true unless it is zero, so "-1" and "2.5" are true while
// "0.0" is false. Text that is neither, including an empty string or a leading space, gives no
// value, so the caller can tell it from false.
TEST(DUnitReport, BooleansReadAsTheRuntimeReadsThem) {
  const struct {
    const char* text;
    std::optional<bool> value;
  } rows[] = {{"True", true},  {"tRUE", true},  {"FALSE", false}, {"1", true},          {"-1", true},
              {"2.5", true},   {"0", false},    {"0.0", false},   {"", std::nullopt},   {"yes", std::nullopt},
              {" True", std::nullopt}};
  for (const auto& row : rows) EXPECT_EQ(OrvDUnitBool(QString::fromLatin1(row.text)), row.value) << row.text;
}

// Exact halves go to the even neighbour: 0.0015 s is 1.5 ms and gives 2, and 0.0025 s is 2.5 ms
// and gives 2 as well, while 2.6 ms rounds up to 3. Text that is not a finite number counts as 0
// and raises no error; a decimal comma falls under that too.
TEST(DUnitReport, DurationsRoundHalfToEven) {
  const struct {
    const char* seconds;
    qint64 ms;
  } rows[] = {{"0.0005", 0}, {"0.0015", 2}, {"0.0025", 2}, {"0.0035", 4}, {"0.0026", 3},   {"1.5", 1500},
              {"12", 12000}, {"", 0},       {"fast", 0},   {"1,5", 0},    {"inf", 0},      {"-0.0025", -2}};
  for (const auto& row : rows) EXPECT_EQ(OrvDUnitDurationMs(QString::fromLatin1(row.seconds)), row.ms) << row.seconds;
}

TEST(DUnitReport, ReadsEveryTestCaseInDocumentOrderLaidEndToEnd) {
  TOrvTempTree tree;
  tree.Add("r.xml", kMixed);
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(1798430400000, QTimeZone::utc());
  // The reader takes the clock by reference and moves it forward by each duration, so one test
  // starts where the one before it ended.
  QDateTime clock = start;
  TOrvArrayOfNUnitTestResult results;
  ASSERT_EQ(OrvReadDUnitReport(tree.Path("r.xml"), clock, results), TDUnitReportStatus::Loaded);
  ASSERT_EQ(results.size(), 4);
  EXPECT_EQ(results[0].Name, "TCalcTests.TestAdd");
  EXPECT_TRUE(results[0].Executed && results[0].Success);
  EXPECT_EQ(results[0].DurationMs, 2);
  EXPECT_EQ(results[0].StartTime, start);
  // The first test takes 2 ms and the second 11.5 ms, which rounds to 12, so the second ends 14 ms
  // after the start.
  EXPECT_EQ(results[1].EndTime, start.addMSecs(2 + 12));
  EXPECT_FALSE(results[1].Success);
  // The entities are decoded, and the padding and line breaks around the text are trimmed.
  EXPECT_EQ(results[1].FailureMessage, "expected: <3> but was: <4>");
  EXPECT_EQ(results[1].StackTrace, "TCalcTests.TestSub");
  EXPECT_TRUE(results[2].Success);
  EXPECT_TRUE(results[2].FailureMessage.isEmpty());
  // Not executed: the name and nothing else, whatever the other attributes say.
  EXPECT_EQ(results[3].Name, "TCalcTests.TestDiv");
  EXPECT_FALSE(results[3].Executed || results[3].Success);
  EXPECT_EQ(results[3].DurationMs, 0);
  EXPECT_FALSE(results[3].StartTime.isValid());
  // The test that did not run claims 9 seconds, but none of it reaches the clock.
  EXPECT_EQ(clock, start.addMSecs(2 + 12 + 1500));
}

TEST(DUnitReport, MissingUnreadableAndBadBooleans) {
  TOrvTempTree tree;
  tree.Add("cut.xml", "<test-results>\n<test-case name=\"a\"\n");
  tree.Add("bad.xml", OrvDUnitReport("<test-case name=\"a\" executed=\"True\" success=\"maybe\"/>"));
  // A missing attribute reads as empty text, which is not a boolean, so it throws just as a bad
  // word does.
  tree.Add("none.xml", OrvDUnitReport("<test-case name=\"a\"/>"));
  // The slash at the end makes a folder. A folder with the report's name counts as not found,
  // since there is no file to read.
  tree.Add("folder.xml/");
  QDateTime clock = QDateTime::currentDateTimeUtc();
  TOrvArrayOfNUnitTestResult results;
  EXPECT_EQ(OrvReadDUnitReport(tree.Path("gone.xml"), clock, results), TDUnitReportStatus::NotFound);
  EXPECT_EQ(OrvReadDUnitReport(tree.Path("folder.xml"), clock, results), TDUnitReportStatus::NotFound);
  TOrvXmlError error;
  EXPECT_EQ(OrvReadDUnitReport(tree.Path("cut.xml"), clock, results, &error), TDUnitReportStatus::NotXml);
  EXPECT_FALSE(error.reason.isEmpty());
  // Broken XML comes back as a status, while a bad boolean is thrown. Catching it by hand gives
  // access to the message, which has to quote the offending text.
  try {
    OrvReadDUnitReport(tree.Path("bad.xml"), clock, results);
    ADD_FAILURE() << "no exception";
  } catch (const EDUnitReportError& e) {
    EXPECT_EQ(e.Message(), "'maybe' is not a valid boolean value");
  }
  EXPECT_THROW(OrvReadDUnitReport(tree.Path("none.xml"), clock, results), EDUnitReportError);
}

// One action against the fake test program, with its report in the project's folder.
template <class TAction>
struct DUnitFixture {
  explicit DUnitFixture(int exitCode = 0, const QByteArray& report = kMixed) {
    action = host.Create<TAction>();
    action->setProperty("TestExecutable", fake.Install(exitCode, report));
    // The path holds a variable and a space, so a run has to expand it and still pass it as one
    // argument. OUT can be set after the property because expansion waits for the run.
    action->setProperty("XMLReportFile", QStringLiteral("%OUT%/my report.xml"));
    host.SetVar("OUT", fake.Tree().Path("out"));
    // The folder must exist before the run, as the fake program writes its report there.
    fake.Tree().Add("out/");
  }
  QString Report() { return fake.Tree().Path("out/my report.xml"); }
  bool Run() { return host.Run(*action); }
  // Leaves out the results metric, which is a long XML text; tests look at parts of that through
  // ResultsMetric.
  QStringList Metrics() {
    QStringList out;
    for (const auto& l : host.Log().Lines())
      if (l.kind == TOrvRecordingLog::kMetric && !l.text.startsWith("Unit_Tests.Test_Results=")) out << l.text;
    return out;
  }
  QString ResultsMetric() {
    // The prefix "Unit_Tests.Test_Results=" is 24 characters long, so mid(24) leaves the XML
    // alone.
    for (const auto& l : host.Log().Lines())
      if (l.kind == TOrvRecordingLog::kMetric && l.text.startsWith("Unit_Tests.Test_Results=")) return l.text.mid(24);
    return {};
  }
  QString Dump() { return host.Log().Dump(); }
  // Members are destroyed in reverse order, so the action goes first, while the host and the
  // temporary folder still exist. Keep it declared last.
  TOrvDUnitFake fake;
  TOrvTestHost host;
  std::unique_ptr<TAction> action;
};

TEST(DUnitAction, PassesTheReportAsItsOnlyArgumentAndCountsTheReport) {
  DUnitFixture<TDUnitAction> f;
  // The variables are set to empty values beforehand so that the action has something to fill in.
  f.host.SetVar("Passed", QString());
  f.host.SetVar("Failed", QString());
  f.host.SetVar("Time", QString());
  f.action->setProperty("PassedVariableName", "Passed");
  f.action->setProperty("FailedVariableName", "Failed");
  f.action->setProperty("TestTimeVariable", "Time");
  // The report holds one failed test, and with the default setting that would fail the run.
  f.action->setProperty("FailIfTestFailures", false);
  ASSERT_TRUE(f.Run()) << f.Dump().toStdString();
  EXPECT_EQ(f.fake.Args(), QStringList{f.Report()});
  // Run means passed plus failed, 2 + 1; the fourth test did not run and is counted apart.
  EXPECT_EQ(f.action->property("TestsRun").toInt(), 3);
  EXPECT_EQ(f.action->property("TestsPassed").toInt(), 2);
  EXPECT_EQ(f.action->property("TestsNotRun").toInt(), 1);
  // The sum of the rounded durations: 2 + 12 + 1500.
  EXPECT_EQ(f.action->property("TestTimeMS").toInt(), 1514);
  EXPECT_EQ(f.host.Var("Passed").toString(), "2");
  EXPECT_EQ(f.host.Var("Failed").toString(), "1");
  EXPECT_EQ(f.host.Var("Time").toString(), "1514");
  EXPECT_EQ(f.Metrics(), (QStringList{"Unit_Tests.Test_Run_Name=DUnit [ Tests.exe ]", "Unit_Tests.Tests_Successful=2",
                                      "Unit_Tests.Tests_Failed=1", "Unit_Tests.Tests_Not_Run=1",
                                      "Unit_Tests.Tests_Run_Time=1514"}));
  // The run's total is passed plus failed, the not-run test listed beside them.
  EXPECT_TRUE(f.ResultsMetric().startsWith("<test-run name=\"DUnit [ Tests.exe ]\" passed=\"2\" failed=\"1\" "
                                           "not-run=\"1\" total=\"3\" time-ms=\"1514\">"))
      << f.ResultsMetric().toStdString();
  EXPECT_TRUE(f.ResultsMetric().contains("<message>expected: &lt;3&gt; but was: &lt;4&gt;</message>"));
}

TEST(DUnitAction, FailedTestsFailTheActionOnlyWhenAskedAfterTheVariablesAreSet) {
  for (const bool failIf : {true, false}) {
    SCOPED_TRACE(failIf);
    DUnitFixture<TDUnitAction> f;
    f.host.SetVar("Failed", QString());
    f.action->setProperty("FailedVariableName", "Failed");
    f.action->setProperty("FailIfTestFailures", failIf);
    EXPECT_EQ(f.Run(), !failIf) << f.Dump().toStdString();
    EXPECT_EQ(f.host.Log().Has("Fail if Failures is set and 1 tests failed", stError), failIf);
    // The variable and the metric are there in both cases, so later steps can use the count even
    // when the action itself fails.
    EXPECT_EQ(f.host.Var("Failed").toString(), "1");
    EXPECT_TRUE(f.Metrics().contains("Unit_Tests.Tests_Failed=1"));
  }
}

TEST(DUnitAction, AnEmptyReportSucceedsWithZeros) {
  DUnitFixture<TDUnitAction> f(0, OrvDUnitReport(""));
  // Starting from "x" shows that a zero is really written and not just left unset.
  f.host.SetVar("Passed", QStringLiteral("x"));
  f.action->setProperty("PassedVariableName", "Passed");
  ASSERT_TRUE(f.Run()) << f.Dump().toStdString();
  EXPECT_EQ(f.host.Var("Passed").toString(), "0");
  // The first metric is the name of the run, so mid(1) leaves the four numbers.
  EXPECT_EQ(f.Metrics().mid(1), (QStringList{"Unit_Tests.Tests_Successful=0", "Unit_Tests.Tests_Failed=0",
                                             "Unit_Tests.Tests_Not_Run=0", "Unit_Tests.Tests_Run_Time=0"}));
}

TEST(OstrakAction, PassesTheReportAsTheXmlSwitchAndSendsTheMetricsToo) {
  DUnitFixture<TOstrakAction> f;
  f.action->setProperty("FailIfTestFailures", false);
  ASSERT_TRUE(f.Run()) << f.Dump().toStdString();
  // The switch and the path form one argument, although the path contains a space.
  EXPECT_EQ(f.fake.Args(), QStringList{"--xml:" + f.Report()});
  EXPECT_EQ(f.action->property("TestsRun").toInt(), 3);
  EXPECT_EQ(f.Metrics().first(), "Unit_Tests.Test_Run_Name=Ostrak [ Tests.exe ]");
  EXPECT_TRUE(f.ResultsMetric().contains("start-ms=")) << f.ResultsMetric().toStdString();
}

// DUnit accepts 0 only; Ostrak also 1, the code of a run with failures, and decides by the counts.
TEST(DUnitAction, ExitCodeRules) {
  const struct {
    const char* name;
    bool ostrak;
    int exitCode;
    bool ok;
    // Null for an accepted run; otherwise the error that the log must hold.
    const char* message;
  } rows[] = {
      {"dunit_0", false, 0, true, nullptr},
      {"dunit_1", false, 1, false, "Test executable returned non Zero [1]"},
      {"dunit_255", false, 255, false, "Test executable returned non Zero [255]"},
      {"ostrak_0", true, 0, true, nullptr},
      {"ostrak_1", true, 1, true, nullptr},
      {"ostrak_2", true, 2, false, "Test executable returned exit code [2]"},
  };
  // The report has no failures, so the exit code alone decides each row.
  const QByteArray passing = OrvDUnitReport("<test-case name=\"a\" executed=\"True\" success=\"True\" time=\"0.1\"/>");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The two fixtures are different types, so one pointer of each is kept and the row fills one
    // of them. They stand outside the if because action and host point into them and are used
    // after it.
    std::unique_ptr<DUnitFixture<TDUnitAction>> d;
    std::unique_ptr<DUnitFixture<TOstrakAction>> o;
    TCustomDUnitAction* action;
    TOrvTestHost* host;
    if (row.ostrak) {
      o = std::make_unique<DUnitFixture<TOstrakAction>>(row.exitCode, passing);
      action = o->action.get();
      host = &o->host;
    } else {
      d = std::make_unique<DUnitFixture<TDUnitAction>>(row.exitCode, passing);
      action = d->action.get();
      host = &d->host;
    }
    EXPECT_EQ(host->Run(*action), row.ok) << host->Log().Dump().toStdString();
    if (row.message) {
      EXPECT_TRUE(host->Log().Has(row.message, stError)) << host->Log().Dump().toStdString();
      EXPECT_EQ(action->TestsRun(), 0);  // a rejected run leaves the counters
    } else {
      EXPECT_EQ(action->TestsPassed(), 1);
    }
  }
}

TEST(DUnitAction, AReportNeverWrittenIsNamedEvenWhenAnOldOneWasThere) {
  // An empty byte array makes the fake program run without writing a report.
  DUnitFixture<TDUnitAction> f(0, QByteArray());
  f.fake.Tree().Add("out/my report.xml", kMixed);
  EXPECT_FALSE(f.Run());
  EXPECT_TRUE(f.fake.Ran());
  // The old report has to be gone before the program starts. Removing it afterwards would also
  // delete a fresh one.
  EXPECT_FALSE(f.fake.SawStaleReport());
  EXPECT_FALSE(QFileInfo::exists(f.Report()));
  EXPECT_EQ(f.host.Log().Messages(stError), QStringList{"Report File : [" + f.Report() + "] not found."});
  EXPECT_TRUE(f.Metrics().isEmpty());
}

// An old report that cannot be removed is read only when the program wrote it again.
class TStuckReportAction : public TDUnitAction {
protected:
  // Claims that the file could not be removed, which leaves the old report in place while the
  // program runs.
  bool RemoveStaleReport(const QString&) override { return false; }
};

TEST(DUnitAction, AnOldReportThatCannotBeRemovedNeverPassesForThisRun) {
  for (const bool writes : {false, true}) {
    SCOPED_TRACE(writes);
    DUnitFixture<TStuckReportAction> f(0, writes ? kMixed : QByteArray());
    // The old report holds one passed test and kMixed has three that ran, so a count above 1
    // proves that the new one was read.
    f.fake.Tree().Add("out/my report.xml", "<test-results><test-case name=\"old\" executed=\"True\" "
                                           "success=\"True\" time=\"1\"/></test-results>");
    // The result is checked only when nothing was written. With kMixed the run fails anyway,
    // because of its failed test and the default FailIfTestFailures.
    const bool ok = f.Run();
    EXPECT_TRUE(f.fake.Ran());
    if (writes) {
      EXPECT_GT(f.action->TestsRun(), 1) << "the new report is read: " << f.Dump().toStdString();
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(f.host.Log().Messages(stError), QStringList{"Report File : [" + f.Report() + "] not found."});
      EXPECT_TRUE(f.Metrics().isEmpty());
    }
  }
}

TEST(DUnitAction, AReportThatIsNotXmlGivesThreeErrors) {
  DUnitFixture<TDUnitAction> f(0, "<test-results>\n<test-case name=\"a\" executed=\"True\"\n");
  EXPECT_FALSE(f.Run());
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 3) << f.Dump().toStdString();
  EXPECT_EQ(errors[0], "Error loading report file : " + f.Report());
  // This text comes from the XML parser, so the test asks that there is one and does not fix its
  // wording.
  EXPECT_FALSE(errors[1].isEmpty());
  EXPECT_TRUE(f.Metrics().isEmpty());
}

TEST(DUnitAction, ABooleanThatDoesNotReadFailsTheInterpretation) {
  // The first case fails on the executed attribute. The second gets past that and fails on the
  // absent success attribute, which is why the quoted text in its error is empty.
  for (const QByteArray& testCase : {QByteArray("<test-case name=\"a\" executed=\"sometimes\"/>"),
                                     QByteArray("<test-case name=\"a\" executed=\"True\"/>")}) {
    SCOPED_TRACE(testCase.constData());
    DUnitFixture<TOstrakAction> f(0, OrvDUnitReport(testCase));
    EXPECT_FALSE(f.Run());
    const QString text = testCase.contains("sometimes") ? "sometimes" : "";
    EXPECT_EQ(f.host.Log().Messages(stError),
              (QStringList{"Could not interpret DUnit results: '" + text + "' is not a valid boolean value",
                           "DUnit test results file: " + f.Report()}));
    EXPECT_TRUE(f.Metrics().isEmpty());
  }
}

TEST(DUnitAction, AMissingProgramIsReportedOnItsRawLine) {
  TOrvTestHost host;
  auto action = host.Create<TDUnitAction>();
  action->setProperty("TestExecutable", "/no/such/Tests.exe");
  action->setProperty("XMLReportFile", "/tmp/r.xml");
  EXPECT_FALSE(host.Run(*action));
  ASSERT_FALSE(host.Log().Lines().empty());
  // The missing program has to be the first line logged, with the path between brackets as it was
  // set.
  EXPECT_EQ(host.Log().Lines()[0].text, "File : [/no/such/Tests.exe] - does not exist");
  EXPECT_EQ(host.Log().Lines()[0].tag, stError);
}

TEST(DUnitAction, TheCIImportLineComesBeforeTheExitCodeIsJudged) {
  const struct {
    const char* name;
    bool agent;
    bool registerResults;
    int exitCode;
    bool report;
    bool logged;
  } rows[] = {
      {"under_agent", true, true, 0, true, true},
      {"rejected_exit_code", true, true, 3, true, true},
      {"no_report", true, true, 0, false, false},
      {"outside_agent", false, true, 0, true, false},
      {"not_asked", true, false, 0, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The environment variable is what tells the action that it runs under the agent; it lasts for
    // one row.
    TOrvScopedEnv agent("ORV_QUENWICK_AGENT", row.agent ? std::optional<QByteArray>("1") : std::nullopt);
    DUnitFixture<TDUnitAction> f(row.exitCode, row.report ? kMixed : QByteArray());
    f.action->setProperty("QuenwickRegisterResults", row.registerResults);
    f.action->setProperty("QuenwickVerbose", true);
    f.action->setProperty("QuenwickQuiet", true);
    f.action->setProperty("XMLLoggerType", "JUnit");
    // The result is ignored on purpose: kMixed has a failed test and one row has a rejected exit
    // code, yet the line may still be due.
    f.Run();
    // The logger type set as JUnit appears in lower case. The two fail switches are false even
    // though the action's own FailIfTestFailures is true by default.
    const QString line = "@@quenwick[importUnitTestResults type='junit' filePatterns='" + f.Report() +
                         "' failIfTestFails='false' failIfTestErrors='false' quiet='true' verbose='true']";
    EXPECT_EQ(f.host.Log().Has(line, stInformation), row.logged) << f.Dump().toStdString();
    // With exit code 3 the run is rejected, but the agent must already have been told about the
    // report, so the import line has the lower index.
    if (row.exitCode == 3) {
      const QStringList all = f.host.Log().Messages();
      EXPECT_LT(all.indexOf(line), all.indexOf("Test executable returned non Zero [3]"));
    }
  }
}

// A quote in either text would end its attribute and let the rest pose as the agent's own.
TEST(DUnitAction, TheCIImportLineRefusesTextsThatWouldBreakIt) {
  TOrvScopedEnv agent("ORV_QUENWICK_AGENT", QByteArray("1"));
  DUnitFixture<TDUnitAction> f;
  f.action->setProperty("QuenwickRegisterResults", true);
  // Written as it stands, this text would close the type attribute after nunit and add a verbose
  // attribute of its own.
  f.action->setProperty("XMLLoggerType", "nunit' verbose='true");
  f.Run();
  EXPECT_TRUE(f.host.Log().Has("Logger type holds a quote or a line break, cannot register with Quenwick CI: "
                               "nunit' verbose='true",
                               stWarning));
  // Looks for the bare prefix, so a shortened or altered import line would fail the test too.
  for (const QString& m : f.host.Log().Messages()) EXPECT_FALSE(m.contains("@@quenwick")) << m.toStdString();
}

TEST(DUnitAction, ValidationNamesEachMissingSetting) {
  TOrvTestHost host;
  auto dunit = host.Create<TDUnitAction>();
  auto ostrak = host.Create<TOstrakAction>();
  EXPECT_EQ(host.Validate(*dunit),
            (QStringList{"TestExecutable: Please specify a DUnit test executable",
                         "XMLReportFile: Please specify the XML Report File"}));
  // A value made of spaces counts as missing.
  ostrak->setProperty("TestExecutable", "  ");
  ostrak->setProperty("XMLReportFile", "r.xml");
  EXPECT_EQ(host.Validate(*ostrak), QStringList{"TestExecutable: Please specify a Ostrak test executable"});
  ostrak->setProperty("TestExecutable", "C:\\build\\Calc Tests.exe");
  EXPECT_TRUE(host.Validate(*ostrak).isEmpty());
  // The description keeps the file name after the last backslash, so Windows paths have to be
  // split correctly on other systems as well.
  EXPECT_EQ(ostrak->GetFormattedDescription(), "Ostrak [ Calc Tests.exe ]");
}

TEST(DUnitAction, DefaultsAndTypeIds) {
  TDUnitAction dunit;
  TOstrakAction ostrak;
  EXPECT_EQ(dunit.TypeId(), "action.dunit.execute");
  EXPECT_EQ(ostrak.TypeId(), "action.ostrak.execute");
  EXPECT_EQ(dunit.GetActionName(), "DUnit");
  EXPECT_EQ(ostrak.GetActionName(), "Ostrak");
  // The properties are read by name through QObject, so this also checks that both classes expose
  // them under these names.
  for (QObject* a : {static_cast<QObject*>(&dunit), static_cast<QObject*>(&ostrak)}) {
    EXPECT_TRUE(a->property("FailIfTestFailures").toBool());
    EXPECT_EQ(a->property("XMLLoggerType").toString(), "nunit");
    EXPECT_FALSE(a->property("QuenwickRegisterResults").toBool());
  }
}

}  // namespace
