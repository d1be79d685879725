// The help-authoring actions in a real orvrun: HelpMan.exe is a fake at the
// configured location, or at the one the current user's registry names.
#include "OrvHelpManFake.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

// Runs orvrun on projects with one help-authoring action and checks what the fake tool received
// and how orvrun reported the outcome. Project writes the project file, an options file or a
// registry file tells orvrun where the tool is, and RunOrv starts the process. Afterwards the fake
// is asked for its arguments and the options file it was given. Each test has its own fake and
// tree, and the path of the fake must be known before the options or registry file can be written.
struct RunResult {
  int exitCode = -1;
  QString out;
};

// Only standard output is returned, so the messages the tests look for must be printed there. The
// settings folder is also where orvrun looks for its registry files, which the last test relies
// on.
RunResult RunOrv(const QStringList& args, const QString& configHome) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORVRUN_PATH), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// The values go into the XML unescaped, so callers must pass text that needs no escaping. %OUT% is
// left for orvrun to expand from the --var argument, which makes the expected options independent
// of the tree's path.
QByteArray Project(const char* type, const QByteArray& version, const QByteArray& project) {
  return "<project><actions><action type=\"" + QByteArray(type) + "\"><property name=\"HMVersion\">" + version +
         "</property><property name=\"ProjectFile\">" + project +
         "</property><property name=\"CompileHTMLHelp\">True</property><property name=\"HTMLHelpFile\">%OUT%/"
         "h.chm</property></action></actions></project>\n";
}

struct VersionRow {
  const char* version;
  const char* key;
  const char* type;
  QByteArray options;  // what the tool finds in its options file
};

// hm5 and hm53 share one location setting, though they differ in how the tool's output is read.
// Version 3 has an action and option names of its own; the others use the second action and expect
// the same three lines.
const VersionRow kVersions[] = {
    {"hm3", "HM3Location", "action.helpandmanual.3", "chm=/out/h.chm\r\nI=4\r\n"},
    {"hm4", "HM4Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm5", "HM5Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm53", "HM5Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm6", "HM6Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm7", "HM7Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm8", "HM8Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm9", "HM9Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
    {"hm10", "HM10Location", "action.helpandmanual.4", "CHM=/out/h.chm\r\nI=CHM\r\nO=\r\n"},
};

TEST(OrvRunHelpAuthoring, EachVersionRunsItsToolWithTheProjectAndTheOptionsFile) {
  for (const VersionRow& row : kVersions) {
    SCOPED_TRACE(row.version);
    TOrvHelpManFake fake;
    const QString tool = fake.Install(0, {"--out", "[Warning] Topic has no keywords"});
    TOrvTempTree tree;
    // The space in the name checks that the project path reaches the tool as one argument.
    tree.Add(QStringLiteral("help/User Guide.hmxz"), "x");
    // The section is HM3 for each version; only the key within it changes.
    tree.Add(QStringLiteral("options.ini"), "[HM3]\n" + QByteArray(row.key) + "=" + tool.toUtf8() + "\n");
    tree.Add(QStringLiteral("p.orvproj"),
             Project(row.type, row.version, tree.Path(QStringLiteral("help/User Guide.hmxz")).toUtf8()));
    const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj")), QStringLiteral("--var"),
                                QStringLiteral("OUT=/out"), QStringLiteral("--options"),
                                tree.Path(QStringLiteral("options.ini"))},
                               tree.Path(QStringLiteral("config")));
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    // The options file lies beside the project and is named after it, with the ending replaced:
    // User Guide.hmxz gives User GuideOrv.ini.
    EXPECT_EQ(fake.Args(), (QStringList{tree.Path(QStringLiteral("help/User Guide.hmxz")),
                                        tree.Path(QStringLiteral("help/User GuideOrv.ini"))}));
    EXPECT_EQ(fake.OptionsFile(), row.options);
    // The console is read from 5.3 on; before, only the log file, and none is set here.
    const bool console = QByteArray(row.version) != "hm3" && QByteArray(row.version) != "hm4" &&
                         QByteArray(row.version) != "hm5";
    // The comparison works both ways: the metric must appear for hm53 and later, and must be
    // missing for hm3, hm4 and hm5, although the fake is set up alike for all of them.
    EXPECT_EQ(r.out.contains(QStringLiteral("metric: Help_Compilers.Warnings = 1")), console) << r.out.toStdString();
  }
}

TEST(OrvRunHelpAuthoring, ExitCodesAndWarningsDecideTheOutcome) {
  TOrvHelpManFake fake;
  const QString tool = fake.Install(2, {"--out", "[Warning] dead link"});
  TOrvTempTree tree;
  tree.Add(QStringLiteral("Manual.hmxz"), "x");
  tree.Add(QStringLiteral("options.ini"), "[HM3]\nHM10Location=" + tool.toUtf8() + "\n");
  tree.Add(QStringLiteral("p.orvproj"),
           Project("action.helpandmanual.4", "hm10", tree.Path(QStringLiteral("Manual.hmxz")).toUtf8()));
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj")), QStringLiteral("--var"),
                              QStringLiteral("OUT=/o"), QStringLiteral("--options"),
                              tree.Path(QStringLiteral("options.ini"))},
                             tree.Path(QStringLiteral("config")));
  // The run fails here, unlike the one above where the fake was installed with 0, and the warning
  // from the console is still counted.
  EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("warning: A serious warning occurred"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("metric: Help_Compilers.Warnings = 1"))) << r.out.toStdString();
}

TEST(OrvRunHelpAuthoring, AnUnsetLocationComesFromTheRegistryAndAScriptEditsTheFile) {
  TOrvHelpManFake fake;
  QString tool = fake.Install(0);
  TOrvTempTree tree;
  // This lies below the folder that RunOrv passes as the settings home, so orvrun reads this file
  // and not the user's own.
  tree.Add(QStringLiteral("config/orvanto/registry/"));
  tree.Add(QStringLiteral("Manual.hmxz"), "x");
  // The registry file as a user would import it.
  tree.Add(QStringLiteral("config/orvanto/registry/HKEY_CURRENT_USER.reg"),
           "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help+Manual 9]\r\n"
           "\"APP\"=\"" + tool.toUtf8() + "\"\r\n");
  // The key is present but empty, which must count as unset and send orvrun to the registry for
  // the path.
  tree.Add(QStringLiteral("options.ini"), "[HM3]\nHM9Location=\n");
  QByteArray project = Project("action.helpandmanual.4", "hm9", tree.Path(QStringLiteral("Manual.hmxz")).toUtf8());
  // The project has a single closing action tag, so the script lands in that action and nowhere
  // else.
  project.replace("</action>", "<script event=\"OnGenerateParametersFile\">Settings.Add('/extra');</script></action>");
  tree.Add(QStringLiteral("p.orvproj"), project);
  const RunResult r = RunOrv({tree.Path(QStringLiteral("p.orvproj")), QStringLiteral("--var"),
                              QStringLiteral("OUT=/o"), QStringLiteral("--options"),
                              tree.Path(QStringLiteral("options.ini"))},
                             tree.Path(QStringLiteral("config")));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  // The script's line comes after the three regular ones, so it was added to settings that were
  // already filled in. That the tool ran at all shows that its path was found in the registry.
  EXPECT_EQ(fake.OptionsFile(), QByteArray("CHM=/o/h.chm\r\nI=CHM\r\nO=\r\n/extra\r\n"));
}

}  // namespace
