// The Delphi package in a real orvrun and in the probe that loads packages the
// same way: installed generations come from registry files the tests write.
#include "OrvDelphiDetectionFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// What one finished child process left behind: its exit code and its two output streams, kept
// apart so that a test can check which stream a message went to.
struct RunResult {
  // RunProgram also returns -1 for a process that crashed, so a test expecting 0 fails for a crash
  // too.
  int exitCode = -1;
  QString out;
  QString err;
};

// Starts from the test's own environment, so PATH and the like still reach the child, then points
// settings and machine registry at the test's files. ORV_OPTIONS_FILE is removed so that a value
// set on the developer's machine cannot reach the run.
QProcessEnvironment Environment(const TDelphiRegistryFiles& files) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), files.ConfigHome());
  env.insert(QStringLiteral("ORV_MACHINE_REGISTRY"), files.MachineFolder());
  env.insert(QStringLiteral("ORV_COMMON_DOCUMENTS"), QStringLiteral("/srv/shared"));
  env.remove(QStringLiteral("ORV_OPTIONS_FILE"));
  return env;
}

// Runs the program to its end, giving it up to 60 seconds, and reads both streams only afterwards.
// It does not write the registry files, so a caller that does not go through RunProject has to do
// that first.
RunResult RunProgram(const char* program, const QStringList& args, const TDelphiRegistryFiles& files,
              const QByteArray& input = {}) {
  QProcess p;
  p.setProcessEnvironment(Environment(files));
  p.start(QString::fromUtf8(program), args);
  p.write(input);
  // Without this a child that reads standard input to its end would wait for more; it is closed
  // even when the input is empty.
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// One action writing a line to out.txt; inside an iterator it runs once per entry.
QByteArray WriteLine(const QByteArray& content) {
  // The content goes in unescaped, so it has to be valid XML text already. Writing to the end
  // makes repeated runs add lines, which is how the iterator test can count them.
  return "<action type=\"action.textfile.write\"><property name=\"FileName\">%OUT%/out.txt</property>"
         "<property name=\"NewContent\">" + content + "</property><property name=\"CreateIfNotExists\">True"
         "</property><property name=\"WriteToPosition\">toEnd</property></action>";
}

// The variables argument is a complete variables element, not just its entries, and is placed
// ahead of the actions.
QByteArray Project(const QByteArray& actions, const QByteArray& variables = {}) {
  return "<project>" + variables + "<actions>" + actions + "</actions></project>\n";
}

// GoogleTest builds a new fixture for each test, so installed generations never carry over. A test
// first describes its installations in files, then calls RunProject, then reads Out.
class OrvRunDelphi : public testing::Test {
protected:
  RunResult RunProject(const QByteArray& project, const QByteArray& options = {}) {
    // Has to come after the test's Installed and User calls and before the program starts, because
    // the child reads the registry from the files.
    files.Write();
    files.Tree().Add(QStringLiteral("p.orvproj"), project);
    files.Tree().Add(QStringLiteral("options.ini"), options);
    // OUT is given the tree's folder, so %OUT% in a project leads to files the test can read back.
    // The options file is passed even when a test leaves it empty.
    return RunProgram(ORVRUN_PATH,
               {files.Tree().Path(QStringLiteral("p.orvproj")), QStringLiteral("--var"),
                QStringLiteral("OUT=") + files.Tree().Path(), QStringLiteral("--options"),
                files.Tree().Path(QStringLiteral("options.ini"))},
               files);
  }
  QString Out() { return QString::fromUtf8(files.Tree().Read(QStringLiteral("out.txt"))); }

  TDelphiRegistryFiles files;
};

TEST_F(OrvRunDelphi, ProjectsSeeTheSystemVariablesEnvironmentAndLangdirOfAnInstalledGeneration) {
  files.Installed("Embarcadero\\BDS\\22.0", "/opt/rad/22.0\\");
  files.User("Software\\Embarcadero\\BDS\\22.0\\Environment Variables", "\"LIBS\"=\"/libs\"\r\n");
  files.User("Software\\Embarcadero\\BDS\\22.0\\MUI", "\"Translated Library Directory\"=\"/lang/fr\"\r\n");
  const RunResult r = RunProject(Project(WriteLine("%DELPHI11DIR%|%DELPHI11WIN64%|%LIBS%|%LANGDIR%")),
                                 "[BorlandDelphi]\nReadD11EnvVars=True\n");
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(Out().trimmed(), "/opt/rad/22.0|/opt/rad/22.0/bin/dcc64.exe|/libs|/lang/fr");
}

TEST_F(OrvRunDelphi, WithoutTheFlagTheIdesEnvironmentStaysOut) {
  files.Installed("Embarcadero\\BDS\\22.0", "/rad");
  files.User("Software\\Embarcadero\\BDS\\22.0\\Environment Variables", "\"LIBS\"=\"/libs\"\r\n");
  // The brackets show where each value ends. The first must be exactly /rad; for the second only
  // the absence of /libs is checked, not what stands there instead.
  const RunResult r = RunProject(Project(WriteLine("[%DELPHI11DIR%][%LIBS%]")), "[BorlandDelphi]\nReadD11EnvVars=False\n");
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(Out().startsWith(QStringLiteral("[/rad]"))) << Out().toStdString();
  EXPECT_FALSE(Out().contains(QStringLiteral("/libs"))) << Out().toStdString();
}

TEST_F(OrvRunDelphi, TheIteratorRunsItsChildrenOncePerProjectOfARealGroup) {
  // The PROJECTS list continues over a line break, so Common.bpl is found only if the trailing
  // backslash is honoured. The source paths come from the rules further down, such as Server.exe:
  // Server\Server.dpr.
  files.Tree().Add(QStringLiteral("group/Group.bpg"),
                   "#------\r\nVERSION = BWS.01\r\n#------\r\n!ifndef ROOT\r\nROOT = $(MAKEDIR)\\..\r\n!endif\r\n"
                   "#------\r\nMAKE = $(ROOT)\\bin\\make.exe -$(MAKEFLAGS) -f$**\r\nDCC = $(ROOT)\\bin\\dcc32.exe "
                   "$**\r\n#------\r\nPROJECTS = Server.exe Client.exe \\\r\n  Common.bpl\r\n#------\r\n"
                   "default: $(PROJECTS)\r\n#------\r\n\r\nServer.exe: Server\\Server.dpr\r\n  $(DCC)\r\n\r\n"
                   "Client.exe: Client\\Client.dpr\r\n  $(DCC)\r\n\r\nCommon.bpl: Common.dpk\r\n  $(DCC)\r\n\r\n");
  // The group's path mixes the tree's own separators with backslashes, and the iterator has to
  // open it all the same.
  const QByteArray iterator = "<action type=\"action.bpg.iterator\"><property name=\"BPGFile\">%OUT%\\group\\"
                              "Group.bpg</property><property name=\"Variable\">Project</property><actions>" +
                              WriteLine("%Project%") + "</actions></action>";
  const RunResult r = RunProject(Project(iterator, "<variables><variable name=\"Project\"></variable></variables>"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QString g = files.Tree().Path(QStringLiteral("group"));
  // Order counts: the entries follow the PROJECTS list, with paths made absolute from the group's
  // folder and backslashes turned into slashes. Skipping empty parts drops the piece after the
  // last line break.
  EXPECT_EQ(Out().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
            (QStringList{g + "/Server/Server.dpr", g + "/Client/Client.dpr", g + "/Common.dpk"}));
}

TEST_F(OrvRunDelphi, ADamagedRegistryFileIsReportedAndThePackageIsNotLoaded) {
  files.Tree().Add(QStringLiteral("machine/HKEY_LOCAL_MACHINE.reg"),
                   "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\nRootDir=\"bad\"\r\n");
  files.Tree().Add(QStringLiteral("options.ini"));
  const RunResult r = RunProgram(ORVRUN_PATH, {QStringLiteral("--list-actions")}, files);
  EXPECT_TRUE(r.err.contains(QStringLiteral("package not loaded")) && r.err.contains(QStringLiteral("OrvRadActions")) &&
              r.err.contains(QStringLiteral("HKEY_LOCAL_MACHINE.reg is damaged, line 4")))
      << r.err.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("action.bpg.iterator")));
}

// Requests and replies are one JSON object per line, in the same order. The probe keeps state
// between them: the variable set by the first request shows up in the reply to the third.
TEST_F(OrvRunDelphi, TheProbeAnswersTheDelphiVariables) {
  files.Installed("Embarcadero\\BDS\\22.0", "/rad");
  files.Write();
  const QByteArray requests =
      "{\"call\": \"RegisterOrSetVariable\", \"Version\": \"Delphi11\", \"Name\": \"TarvelCache\", \"Value\": \"/c\"}\n"
      "{\"call\": \"ExpandVariables\", \"Version\": \"Delphi11\", \"Value\": \"$(bds)/lib;$(Tarvel)\"}\n"
      "{\"call\": \"DelphiVariables\", \"Version\": \"Delphi11\"}\n"
      "{\"call\": \"DelphiVariables\", \"Version\": \"Delphi99\"}\n";
  const RunResult r = RunProgram(ORV_DELPHI_PROBE, {}, files, requests);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_EQ(lines[0], "{}");
  // $(bds) finds BDS despite its case. $(Tarvel) is replaced once and the references inside its
  // value stay as they are, even $(TarvelCache), which was set just before.
  EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object().value("Result").toString(),
            "/rad/lib;$(TarvelCache)/$(TarvelCompiler)/$(Platform)");
  const QJsonArray variables = QJsonDocument::fromJson(lines[2].toUtf8()).object().value("Result").toArray();
  // Guards the index 7 read below.
  ASSERT_GE(variables.size(), 8);
  EXPECT_EQ(variables[0].toString(), "DELPHI=%DELPHI11DIR%");
  EXPECT_EQ(variables[1].toString(), "BDS=/rad");
  EXPECT_EQ(variables[7].toString(), "TarvelCache=/c");
  // A failed call answers with an Exception in place of a Result, and the probe still exits with
  // 0.
  EXPECT_EQ(QJsonDocument::fromJson(lines[3].toUtf8()).object().value("Exception").toString(),
            "Unknown compiler version \"Delphi99\"");
}

// Build Delphi through orvrun: the detected generation's compiler (played by
// the fake tool) gets the project and reads the generated configuration file,
// which is gone again afterwards; the kept copy and the counted warning remain.
TEST_F(OrvRunDelphi, BuildDelphiRunsTheDetectedCompilerAndRestoresTheProjectFolder) {
  files.Tree().Add(QStringLiteral("src/App.dpr"), "program App;\r\nbegin\r\nend.\r\n");
  // The script stores its arguments one per line, copies App.cfg and then becomes the fake tool.
  // The copy uses a relative name, so it works only when the compiler is started in the project's
  // folder. The %s is left alone by arg, which replaces only numbered markers.
  files.Tree().Add(QStringLiteral("ide/bin/dcc32.exe"),
                   QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args.txt'\ncp App.cfg '%1/cfg.txt'\n"
                                  "exec '%2' --out 'App.dpr(2) Warning: W1000 x' --exit 0\n")
                       .arg(files.Tree().Path(), QStringLiteral(ORV_FAKE_TOOL))
                       .toUtf8());
  // The script can be started only with the execute permission.
  QFile::setPermissions(files.Tree().Path(QStringLiteral("ide/bin/dcc32.exe")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  files.Installed("Embarcadero\\BDS\\22.0", files.Tree().Path(QStringLiteral("ide")).toUtf8() + "\\");
  const RunResult r = RunProject(
      Project("<action type=\"action.delphi.build\"><property name=\"DelphiVersion\">Delphi11</property>"
              "<property name=\"ProjectFile\">%OUT%/src/App.dpr</property>"
              "<property name=\"RegenerateResource\">False</property>"
              "<property name=\"KeepCFG\">True</property></action>"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(files.Tree().Read(QStringLiteral("args.txt"))),
            "/B\n" + files.Tree().Path(QStringLiteral("src/App.dpr")) + "\n/Q\n");
  const QByteArray cfg = files.Tree().Read(QStringLiteral("cfg.txt"));
  // Without this check the comparison with App.used would also pass for two empty files.
  EXPECT_FALSE(cfg.isEmpty());
  EXPECT_FALSE(files.Tree().Exists(QStringLiteral("src/App.cfg")));
  EXPECT_EQ(files.Tree().Read(QStringLiteral("src/App.used")), cfg);
  EXPECT_TRUE(r.out.contains("App.dpr(2) Warning: W1000 x")) << r.out.toStdString();
}


}  // namespace
