// DUnit and Ostrak in a real orvrun: the test program is a fake that writes
// the report a test gives it to the path it receives and exits as told.
#include "OrvDUnitFake.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct RunResult {
  int exitCode = -1;
  QString out;
};

// Two passed (5 ms), one failed (12 ms), one not run.
const QByteArray kReport = OrvDUnitReport(
    "<test-case name=\"T.A\" executed=\"True\" success=\"True\" time=\"0.0025\"/>\n"
    "<test-case name=\"T.B\" executed=\"True\" success=\"True\" time=\"0.0035\"/>\n"
    "<test-case name=\"T.C\" executed=\"True\" success=\"False\" time=\"0.0115\">"
    "<failure><message>boom</message></failure></test-case>\n"
    "<test-case name=\"T.D\" executed=\"False\"/>\n");

class OrvRunDUnit : public testing::Test {
protected:
  // The action, then a line with its three variables written to out.txt.
  RunResult Run(const char* type, int exitCode, const QByteArray& report, const QByteArray& properties,
                bool agent = false) {
    QString program = fake.Install(exitCode, report);
    if (!programOverride.isEmpty()) program = programOverride;
    const QByteArray project =
        "<project><variables><variable name=\"Passed\"></variable><variable name=\"Failed\"></variable>"
        "<variable name=\"Time\"></variable></variables><actions><action type=\"" + QByteArray(type) + "\">" +
        Prop("TestExecutable", program) + Prop("XMLReportFile", "%OUT%/out/my report.xml") +
        Prop("PassedVariableName", "Passed") + Prop("FailedVariableName", "Failed") + Prop("TestTimeVariable", "Time") +
        properties +
        "</action><action type=\"action.textfile.write\"><property name=\"FileName\">%OUT%/out.txt</property>"
        "<property name=\"NewContent\">%Passed% %Failed% %Time%</property>"
        "<property name=\"CreateIfNotExists\">True</property></action></actions></project>\n";
    files.Write();
    files.Tree().Add(QStringLiteral("out/"));
    files.Tree().Add(QStringLiteral("p.orvproj"), project);
    files.Tree().Add(QStringLiteral("options.ini"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), files.ConfigHome());
    env.insert(QStringLiteral("ORV_MACHINE_REGISTRY"), files.MachineFolder());
    env.remove(QStringLiteral("ORV_OPTIONS_FILE"));
    if (agent)
      env.insert(QStringLiteral("ORV_QUENWICK_AGENT"), QStringLiteral("1"));
    else
      env.remove(QStringLiteral("ORV_QUENWICK_AGENT"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {files.Tree().Path(QStringLiteral("p.orvproj")), QStringLiteral("--var"),
                                          QStringLiteral("OUT=") + files.Tree().Path(), QStringLiteral("--options"),
                                          files.Tree().Path(QStringLiteral("options.ini"))});
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
  }
  static QByteArray Prop(const char* name, const QString& value) {
    return "<property name=\"" + QByteArray(name) + "\">" + value.toHtmlEscaped().toUtf8() + "</property>";
  }
  QString Report() { return files.Tree().Path(QStringLiteral("out/my report.xml")); }
  QString Variables() { return QString::fromUtf8(files.Tree().Read(QStringLiteral("out.txt"))).trimmed(); }

  TDelphiRegistryFiles files;
  TOrvDUnitFake fake;
  QString programOverride;  // in place of the fake
};

TEST_F(OrvRunDUnit, DUnitGetsTheReportAsItsOnlyArgumentAndReportsItsCounts) {
  const RunResult r = Run("action.dunit.execute", 0, kReport, Prop("FailIfTestFailures", "False"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_EQ(fake.Args(), QStringList{Report()});
  EXPECT_EQ(Variables(), "2 1 18");
  for (const char* metric : {"metric: Unit_Tests.Test_Run_Name = DUnit [ Tests.exe ]",
                             "metric: Unit_Tests.Tests_Successful = 2", "metric: Unit_Tests.Tests_Failed = 1",
                             "metric: Unit_Tests.Tests_Not_Run = 1", "metric: Unit_Tests.Tests_Run_Time = 18"})
    EXPECT_TRUE(r.out.contains(QLatin1String(metric))) << metric << "\n" << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("@@quenwick"));
}

TEST_F(OrvRunDUnit, OstrakGetsTheXmlSwitchAndFailsOnItsFailedTests) {
  const RunResult r = Run("action.ostrak.execute", 1, kReport, {});
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_EQ(fake.Args(), QStringList{"--xml:" + Report()});
  EXPECT_TRUE(r.out.contains("error: Fail if Failures is set and 1 tests failed")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Test_Run_Name = Ostrak [ Tests.exe ]")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Failed = 1")) << r.out.toStdString();
}

TEST_F(OrvRunDUnit, ExitCodesEachRunnerRejects) {
  const struct {
    const char* type;
    int exitCode;
    const char* message;
  } rows[] = {{"action.dunit.execute", 1, "error: Test executable returned non Zero [1]"},
              {"action.ostrak.execute", 2, "error: Test executable returned exit code [2]"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    const RunResult r = Run(row.type, row.exitCode, kReport, Prop("FailIfTestFailures", "False"));
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String(row.message))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("metric: ")) << r.out.toStdString();
  }
}

TEST_F(OrvRunDUnit, UnderTheAgentTheImportLineIsLoggedEvenForARejectedExitCode) {
  const RunResult r = Run("action.dunit.execute", 3, kReport,
                          Prop("QuenwickRegisterResults", "True") + Prop("QuenwickFailIfTestsFail", "True"),
                          /*agent=*/true);
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  // Byte for byte at the start of a line of its own: the agent reads no other form.
  const QString line = "\n@@quenwick[importUnitTestResults type='nunit' filePatterns='" + Report() +
                       "' failIfTestFails='true' failIfTestErrors='false' quiet='false' verbose='false']\n";
  ASSERT_TRUE(r.out.contains(line)) << r.out.toStdString();
  EXPECT_LT(r.out.indexOf(line), r.out.indexOf("Test executable returned non Zero [3]"));
}

TEST_F(OrvRunDUnit, AStaleReportIsDeletedSoAProgramThatWritesNoneFails) {
  files.Tree().Add(QStringLiteral("out/my report.xml"), kReport);
  const RunResult r = Run("action.dunit.execute", 0, QByteArray(), {});
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_FALSE(fake.SawStaleReport());
  EXPECT_TRUE(r.out.contains("error: Report File : [" + Report() + "] not found.")) << r.out.toStdString();
}

TEST_F(OrvRunDUnit, AMissingProgramIsNamedOnItsRawLineAsAnError) {
  programOverride = QStringLiteral("%OUT%/no/Tests.exe");
  const RunResult r = Run("action.dunit.execute", 0, kReport, {});
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_FALSE(fake.Ran());
  EXPECT_TRUE(r.out.contains("error: File : [" + files.Tree().Path("no/Tests.exe") + "] - does not exist"))
      << r.out.toStdString();
}

}  // namespace
