// The NUnit action in a real orvrun: Debian's nunit-console 2.6 on assemblies
// built with mcs against its nunit.framework, and a fake NUnit 3 console.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

namespace {

// Test assemblies are compiled on the spot and run through orvrun, whose metrics are then compared
// with a separate count of the XML result file. The fixture's SetUp builds one passing and one
// failing assembly and writes the options file; Prop and Items make the XML that Project wraps
// into an action, and Run starts orvrun on it. OrvRunFakeConsole adds a shell script that stands
// in for the console, to check the exact arguments and to feed in results of the test's choosing.
// Everything lives in the fixture's temporary tree, so files must be written before Run.
const char* const kFramework = "/usr/lib/cli/nunit.framework-2.6.3/nunit.framework.dll";

// The counts in the tests follow from these four methods: One, Two and Slow pass and Later is
// ignored. Excluding the category Slow leaves 2 successful and 1 not run.
const QByteArray kPassing =
    "using NUnit.Framework;\n[TestFixture] public class Passing {\n"
    "  [Test] public void One() { Assert.AreEqual(2, 1 + 1); }\n  [Test] public void Two() { Assert.IsTrue(true); }\n"
    "  [Test, Ignore(\"later\")] public void Later() {}\n  [Test, Category(\"Slow\")] public void Slow() {}\n}\n";
// Bad fails an assertion and Throws ends with an exception. Both count as failed, which gives the
// 2 that the tests expect, beside one success.
const QByteArray kFailing =
    "using NUnit.Framework;\n[TestFixture] public class Failing {\n  [Test] public void Good() {}\n"
    "  [Test] public void Bad() { Assert.AreEqual(2, 3); }\n"
    "  [Test] public void Throws() { throw new System.InvalidOperationException(\"boom\"); }\n}\n";

struct RunResult {
  int exitCode = -1;
  QString out;
};

// The six metrics as the result file gives them, counted here without our reader.
QStringList MetricsOf(const QByteArray& xml) {
  // Elements and attributes are picked out with regular expressions, so a fault in orvrun's own
  // XML reading cannot repeat itself here. It understands the NUnit 2 attributes executed, success
  // and time, not the NUnit 3 form used with the fake console.
  int passed = 0, failed = 0, notRun = 0;
  double ms = 0;
  static const QRegularExpression testCase(QStringLiteral("<test-case ([^>]*)>"));
  static const QRegularExpression attr(QStringLiteral("(\\w+)=\"([^\"]*)\""));
  for (auto m = testCase.globalMatch(QString::fromUtf8(xml)); m.hasNext();) {
    QMap<QString, QString> a;
    for (auto n = attr.globalMatch(m.next().captured(1)); n.hasNext();) {
      const auto hit = n.next();
      a[hit.captured(1)] = hit.captured(2);
    }
    // An absent attribute reads as an empty string and so counts as not run too. Skipping the rest
    // keeps such a test out of the passed and failed counts and out of the run time.
    if (a.value("executed") != QLatin1String("True")) {
      ++notRun;
      continue;
    }
    (a.value("success") == QLatin1String("True") ? passed : failed)++;
    // Each time is rounded to whole milliseconds before it is added. Two tests of 0.0004 s
    // therefore give 0, whereas rounding their sum of 0.8 ms would give 1, and the metric would no
    // longer match.
    ms += std::round(a.value("time").toDouble() * 1000);
  }
  return {QStringLiteral("metric: Unit_Tests.Tests_Successful = %1").arg(passed),
          QStringLiteral("metric: Unit_Tests.Tests_Failed = %1").arg(failed),
          QStringLiteral("metric: Unit_Tests.Tests_Not_Run = %1").arg(notRun),
          QStringLiteral("metric: Unit_Tests.Tests_Run_Time = %1").arg(qint64(ms))};
}

class OrvRunNUnit : public ::testing::Test {
protected:
  void SetUp() override {
    const QString console = QStandardPaths::findExecutable(QStringLiteral("nunit-console"));
    const QString mcs = QStandardPaths::findExecutable(QStringLiteral("mcs"));
    // The check comes before the compile loop, so an absent tool is reported with the way to
    // install it and not as a failed compilation.
    ASSERT_FALSE(console.isEmpty() || mcs.isEmpty() || !QFileInfo::exists(QLatin1String(kFramework)))
        << "nunit-console, mcs and nunit.framework are needed (bash scripts/setup.sh installs them)";
    tree.Add(QStringLiteral("tests/pass.cs"), kPassing);
    tree.Add(QStringLiteral("tests/fail.cs"), kFailing);
    // Each name turns tests/NAME.cs into tests/NAME.dll, a library that the console can load. An
    // assertion that fails in here stops the test before its body runs.
    for (const char* name : {"pass", "fail"}) {
      QProcess p;
      p.start(mcs, {QStringLiteral("-nologo"), QStringLiteral("-target:library"),
                    QStringLiteral("-r:") + QLatin1String(kFramework),
                    QStringLiteral("-out:") + tree.Path(QStringLiteral("tests/%1.dll").arg(QLatin1String(name))),
                    tree.Path(QStringLiteral("tests/%1.cs").arg(QLatin1String(name)))});
      p.waitForFinished(60000);
      ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    tree.Add(QStringLiteral("tools/"));
    // The NUnit 3 location names a script that does not exist yet. Only tests that call
    // WriteConsole with that name put it there.
    tree.Add(QStringLiteral("options.ini"), "[NUnit]\nNUnitLocation=" + console.toUtf8() + "\nNUnit30Location=" +
                                                tree.Path(QStringLiteral("tools/nunit3-console.exe")).toUtf8() + "\n");
  }
  // The properties are inserted as they are, so they should come from Prop and Items, which escape
  // their values. A second call replaces the project, since the file name is fixed.
  QString Project(const QByteArray& properties) {
    tree.Add(QStringLiteral("p.orvproj"),
             "<project><actions><action type=\"action.nunit.execute\">" + properties + "</action></actions></project>\n");
    return tree.Path(QStringLiteral("p.orvproj"));
  }
  // Escaping lets paths and expressions hold characters that XML reserves: a value of a<b is
  // written as a&lt;b.
  static QByteArray Prop(const char* name, const QString& value) {
    return "<property name=\"" + QByteArray(name) + "\">" + value.toHtmlEscaped().toUtf8() + "</property>";
  }
  // A list becomes one item element per entry inside a single property, in the order given, and
  // that order shows up again in the console's arguments.
  static QByteArray Items(const char* name, const QStringList& items) {
    QByteArray out = "<property name=\"" + QByteArray(name) + "\">";
    for (const QString& item : items) out += "<item>" + item.toHtmlEscaped().toUtf8() + "</item>";
    return out + "</property>";
  }
  // The options argument is a name inside the tree, not a full path.
  RunResult Run(const QString& project, bool agent = false, const QString& options = QStringLiteral("options.ini")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    // The variable is removed when no agent is wanted, so a value inherited from the surrounding
    // environment cannot switch on the service messages.
    if (agent)
      env.insert(QStringLiteral("ORV_QUENWICK_AGENT"), QStringLiteral("1"));
    else
      env.remove(QStringLiteral("ORV_QUENWICK_AGENT"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), {project, QStringLiteral("--options"), tree.Path(options)});
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  // Only the file name of the given path is used, so the result file must lie directly in the root
  // of the tree. The assertion on an empty file leaves just this helper; the calling test goes on
  // with its other checks.
  void ExpectMetricsOfFile(const RunResult& r, const QString& file) {
    const QByteArray xml = tree.Read(QFileInfo(file).fileName());
    ASSERT_FALSE(xml.isEmpty()) << file.toStdString();
    for (const QString& metric : MetricsOf(xml)) EXPECT_TRUE(r.out.contains(metric)) << metric.toStdString() << "\n" << r.out.toStdString();
  }
  TOrvTempTree tree;
};

TEST_F(OrvRunNUnit, PassingAssemblyWithAnExcludedCategory) {
  const QString result = tree.Path(QStringLiteral("pass.xml"));
  // Slow would pass if it ran, so only the count, 2 and not 3, shows that the exclusion reached
  // the console.
  const RunResult r = Run(Project(Prop("UseProjectFile", "False") + Items("Assemblies", {tree.Path("tests/pass.dll")}) +
                                  Prop("XMLOutputFile", result) + Prop("NoLogo", "True") +
                                  Prop("CategoryMaskType", "Exclude") + Prop("CategoryMask", "Slow")));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  ExpectMetricsOfFile(r, result);
  // The excluded test is not listed at all, the ignored one is not run.
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Successful = 2")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Not_Run = 1")) << r.out.toStdString();
  // The logged command line fixes the order as well: the assemblies first, then the result file,
  // the logo switch and the category.
  EXPECT_TRUE(r.out.contains("info: Command Line: " + tree.Path("tests/pass.dll") + " -xml=" + result +
                             " -nologo -Exclude:Slow"))
      << r.out.toStdString();
}

// No location set anywhere: the console Debian installs is found on its own.
TEST_F(OrvRunNUnit, DebiansConsoleIsFoundWhenNoLocationIsSet) {
  // The section is there but holds no location, and this file is passed in place of the one SetUp
  // wrote.
  tree.Add(QStringLiteral("no-location.ini"), "[NUnit]\n");
  const QString result = tree.Path(QStringLiteral("pass.xml"));
  const RunResult r = Run(Project(Prop("UseProjectFile", "False") + Items("Assemblies", {tree.Path("tests/pass.dll")}) +
                                  Prop("XMLOutputFile", result)),
                          false, QStringLiteral("no-location.ini"));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QLatin1String("Path to nunit-console.exe not defined"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Successful = ")) << r.out.toStdString();
  ExpectMetricsOfFile(r, result);
}

TEST_F(OrvRunNUnit, FailingAssemblyFailsWithItsCounts) {
  const QString result = tree.Path(QStringLiteral("fail.xml"));
  const RunResult r = Run(Project(Prop("UseProjectFile", "False") + Items("Assemblies", {tree.Path("tests/fail.dll")}) +
                                  Prop("XMLOutputFile", result)));
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  ExpectMetricsOfFile(r, result);
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Failed = 2")) << r.out.toStdString();
}

TEST_F(OrvRunNUnit, NUnitProjectRunsTheChosenConfigurationAndRegistersUnderTheAgent) {
  // The active configuration is Debug, which holds the passing assembly. Two failures can
  // therefore only come from Release, the one the action names. The assembly paths are relative to
  // this file's folder, where SetUp put the libraries.
  tree.Add(QStringLiteral("tests/all.nunit"),
           "<NUnitProject><Settings activeconfig=\"Debug\" />"
           "<Config name=\"Debug\" binpathtype=\"Auto\"><assembly path=\"pass.dll\" /></Config>"
           "<Config name=\"Release\" binpathtype=\"Auto\"><assembly path=\"fail.dll\" /></Config></NUnitProject>\n");
  const QString result = tree.Path(QStringLiteral("proj.xml"));
  const RunResult r = Run(Project(Prop("ProjectFile", tree.Path("tests/all.nunit")) + Prop("XMLOutputFile", result) +
                                  Prop("ProjectConfig", "Release") + Prop("QuenwickRegisterResults", "True") +
                                  Prop("QuenwickVerbose", "True")),
                          true);
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  ExpectMetricsOfFile(r, result);
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Failed = 2")) << r.out.toStdString();
  // The newlines on both sides require the service message to have a line to itself. The verbose
  // flag follows the QuenwickVerbose property, while quiet, which is not set here, comes out as
  // false.
  EXPECT_TRUE(r.out.contains("\n@@quenwick[importUnitTestResults type='nunit' filePatterns='" + result +
                             "' failIfTestFails='true' failIfTestErrors='true' quiet='false' verbose='true']\n"))
      << r.out.toStdString();
}

TEST_F(OrvRunNUnit, TemporaryResultsAreWarnedAboutUnderTheAgentAndRemoved) {
  // No XMLOutputFile is given, so orvrun has to choose a temporary file for the results.
  const RunResult r = Run(Project(Prop("UseProjectFile", "False") + Items("Assemblies", {tree.Path("tests/pass.dll")}) +
                                  Prop("QuenwickRegisterResults", "True")),
                          true);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("warning: Action using temporary file for results, cannot register with Quenwick CI"))
      << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("@@quenwick"));
  // The temporary path is known only from the logged command line. It has to be found before its
  // removal is checked, because an empty path would not exist either and the last check would then
  // prove nothing.
  static const QRegularExpression xml(QStringLiteral(" -xml=(\\S+OrvN\\S+)"));
  const QString temp = xml.match(r.out).captured(1);
  ASSERT_FALSE(temp.isEmpty()) << r.out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(temp));
}

// NUnit 3 is not in Debian: a console that records its arguments and writes a canned result file
// where "--result=" (or, standing in for 2.6, "-xml=") points.
class OrvRunFakeConsole : public OrvRunNUnit {
protected:
  // The script writes each argument on a line of its own to args.txt, then copies the canned
  // result to the path in the result switch. For --result=/tmp/r3.xml;transform=t.xslt it cuts at
  // the first semicolon and writes /tmp/r3.xml. It exits with 0 in any case, so a failing run has
  // to come from how orvrun reads the results. The returned path is meant for the options file.
  QString WriteConsole(const QString& name, const QByteArray& result) {
    tree.Add(QStringLiteral("tools/result.xml"), result);
    const QString tools = tree.Path(QStringLiteral("tools"));
    QFile f(tree.Path(QStringLiteral("tools/") + name));
    f.open(QIODevice::WriteOnly);
    f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + tools + "/args.txt'\nfor a in \"$@\"; do case \"$a\" in "
             "--result=*) r=\"${a#--result=}\"; cp '" + tools + "/result.xml' \"${r%%;*}\";; "
             "-xml=*) cp '" + tools + "/result.xml' \"${a#-xml=}\";; esac; done\nexit 0\n")
                .toUtf8());
    // Closing flushes the buffered text, so the script is complete before it is made executable
    // and started.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return f.fileName();
  }
};

TEST_F(OrvRunFakeConsole, EveryNUnit3SwitchReachesTheConsole) {
  // SetUp's options already point to a console of this name, so the returned path is not needed.
  // The result uses the NUnit 3 form: A passes in 0.2 s, which becomes a run time of 200 ms, and B
  // is skipped and counts as not run.
  WriteConsole("nunit3-console.exe",
               "<test-run start-time=\"2026-12-28 03:50:07Z\"><test-case name=\"A\" runstate=\"Runnable\" "
               "result=\"Passed\" duration=\"0.2\"/><test-case name=\"B\" runstate=\"Ignored\" result=\"Skipped\"/>"
               "</test-run>");
  const QString result = tree.Path(QStringLiteral("r3.xml"));
  const RunResult r = Run(Project(
      Prop("NUnitVersion", "Version30") + Prop("UseProjectFile", "False") +
      Items("Assemblies", {tree.Path("tests/pass.dll"), tree.Path("tests/fail.dll")}) + Prop("Fixture", "Passing") +
      Prop("XMLOutputFile", result) + Prop("TransformFile", "t.xslt") + Prop("ProjectConfig", "Debug") +
      Prop("NoLogo", "True") + Prop("SetFrameworkVer", "True") + Prop("FrameworkVer", "v4.5") +
      Prop("CategoryMaskType", "Include") + Prop("CategoryMask", "Fast") + Prop("WhereExpression", "cat != Slow")));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
  // The lists are compared whole, so an extra, absent or reordered argument fails the test. The
  // where expression keeps its spaces as one argument, v4.5 becomes net-4.5, and the transform is
  // attached to the result switch and gets no switch of its own. The shadow copy and trace
  // arguments appear although no property here sets them.
  EXPECT_EQ(QString::fromUtf8(tree.Read(QStringLiteral("tools/args.txt"))).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{tree.Path("tests/pass.dll"), tree.Path("tests/fail.dll"), "--framework:net-4.5",
                         "--test=Passing", "--result=" + result + ";transform=t.xslt", "--config=Debug", "--noheader",
                         "--shadowcopy", "--where=cat != Slow", "--trace=Verbose"}));
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Successful = 1")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Not_Run = 1")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("metric: Unit_Tests.Tests_Run_Time = 200")) << r.out.toStdString();
}

TEST_F(OrvRunFakeConsole, UnreadableResultsFailWithNoMetricAndNoCILine) {
  // The value perhaps is neither true nor false, so the file is well-formed XML that still cannot
  // be interpreted.
  const QString console =
      WriteConsole("nunit-console.exe", "<test-results><test-case name=\"A\" executed=\"perhaps\"/></test-results>");
  // This replaces the options from SetUp, so that the 2.6 location leads to the script and not to
  // the installed console.
  tree.Add(QStringLiteral("options.ini"), "[NUnit]\nNUnitLocation=" + console.toUtf8() + "\n");
  const QString result = tree.Path(QStringLiteral("bad.xml"));
  // No x.nunit is written to the tree. The script does not open it and copies its canned result
  // whatever project it is given.
  const RunResult r = Run(Project(Prop("ProjectFile", "x.nunit") + Prop("XMLOutputFile", result) +
                                  Prop("QuenwickRegisterResults", "True")),
                          true);
  // The script itself ends with 0, so the failure comes from the unreadable results alone.
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("error: Could not interpret NUnit results: 'perhaps' is not a valid boolean value"))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("error: NUnit test results file: " + result)) << r.out.toStdString();
  // Nothing may be published from a file that could not be read: neither counts nor the import
  // message, although registration is switched on and the agent is present.
  EXPECT_FALSE(r.out.contains("metric: Unit_Tests")) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("@@quenwick")) << r.out.toStdString();
}

}  // namespace
