/*
 * Runs the Delphi compiler action against fake tools in a temporary project tree and checks files,
 * arguments, log and results. A typical test builds a fixture, sets properties by name and runs
 * the action through the test host. The fake compiler records what it sees under runs, because the
 * action restores or removes its working files before the test can look at them. A missing
 * runs/args.txt therefore shows that the compiler was not started. Further tests check settings,
 * variable namespaces, scripts and serialization, partly without a run.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvDynamicProperties.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "Core/Sdk/OrvScripting.h"
#include "OrvTestHost.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A project folder with a blank in its name and a fake dcc32 that records its
// arguments, working folder and the configuration file and package source of
// the moment, prints chosen lines and exits as told.
struct CompilerFixture {
  // The text in lines is pasted unquoted into a shell script, so it may hold several switches, and
  // an argument with blanks needs its own single quotes.
  explicit CompilerFixture(int exitCode = 0, const QString& lines = "--out compiled") {
    tree.Add("IDE/bin/");
    // The folder must exist beforehand, since the shell redirections in the fake tools create
    // files but not folders.
    tree.Add("runs/");
    tree.Add("my src/App.dpr", "program App;\r\nbegin\r\nend.\r\n");
    tree.Add("my src/Pkg.dpk", "package Pkg;\r\n{$R *.res}\r\n{$OPTIMIZATION OFF}\r\nend.\r\n");
    QFile f(tree.Path("IDE/bin/dcc32.exe"));
    f.open(QIODevice::WriteOnly);
    // The script runs in the folder the action chose, so the relative names *.cfg and Pkg.dpk pick
    // up the files as they are at that moment. The exec at the end makes the fake tool's exit code
    // the one the action receives. The first arg call fills %1 to %3 together, the second fills
    // the remaining %4.
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args.txt'\npwd > '%1/pwd.txt'\n"
                           "cat *.cfg > '%1/cfg.txt' 2>/dev/null\ncat Pkg.dpk > '%1/dpk.txt'\n"
                           "exec '%2' %3 --exit %4\n")
                .arg(tree.Path("runs"), QStringLiteral(ORV_FAKE_TOOL), lines)
                .arg(exitCode)
                .toUtf8());
    f.close();
    // Without the execute permission the action could not start the script.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Two generations share the same fake, so a test can switch between Delphi 7 and 10.3 for
    // Win32 without further setup. Any other generation or platform needs its variable set first.
    host.SetVar("DELPHI7", tree.Path("IDE/bin/dcc32.exe"));
    host.SetVar("DELPHI10RIOWIN32", tree.Path("IDE/bin/dcc32.exe"));
    action = host.Create<TDelphiCompilerAction>();
    action->setProperty("DelphiVersion", Delphi10_3);
    action->setProperty("ProjectFile", tree.Path("my src/App.dpr"));
    // Resource generation would call a resource compiler, which this fixture doesn't provide.
    // Tests of that step install one and switch the property on again.
    action->setProperty("RegenerateResource", false);
  }
  QStringList Args() const {
    QStringList lines = QString::fromUtf8(tree.Read("runs/args.txt")).split('\n');
    // Each argument is written with a line break after it, so the split leaves one empty piece at
    // the end. Removing it unconditionally relies on the compiler having run.
    lines.removeLast();
    return lines;
  }
  // Sorted by name, so the expected lists in the tests must be in that order too. Comparing the
  // whole folder also catches temporary files that were left behind.
  QStringList Files() const { return QDir(tree.Path("my src")).entryList(QDir::Files, QDir::Name); }
  // Members are destroyed in reverse order: the action goes first, then the host that created it,
  // and the folder with their files last.
  TOrvTempTree tree;
  TOrvTestHost host;
  std::unique_ptr<TDelphiCompilerAction> action;
};

TEST(DelphiCompilerSettings, ValidationDescriptionAndVersionRange) {
  CompilerFixture f;
  f.action->setProperty("ProjectFile", "");
  // A configuration name that contains the variable CONFIG would refer to itself, as CONFIG takes
  // its value from this very property.
  f.action->setProperty("ConfigName", "%CONFIG%");
  EXPECT_EQ(f.host.Validate(*f.action),
            (QStringList{"Project File: Project file has not been set",
                         "Config Name: Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a "
                         "reserved variable name in the Delphi Action"}));
  f.action->setProperty("ProjectFile", "$(Src)\\App.dpr");
  f.action->setProperty("Platform", Win64);
  EXPECT_EQ(f.action->GetFormattedDescription(), "Build Delphi Win64 [ $(Src)\\App.dpr ]");
  // The Platform property was set to Win64 above, yet the description says Win32, because this
  // generation has no other platform.
  f.action->SetDelphiVersion(Delphi7);
  EXPECT_EQ(f.action->GetFormattedDescription(), "Build Delphi Win32 [ $(Src)\\App.dpr ]");

  // 30 is accepted and 31 is not. The refused call must throw before it changes anything, which
  // the repeated version check after the catch confirms.
  f.action->SetCompilerVersion(30);
  EXPECT_EQ(f.action->GetDelphiVersion(), Delphi13);
  try {
    f.action->SetCompilerVersion(31);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Invalid compiler version : 31");
  }
  EXPECT_EQ(f.action->GetDelphiVersion(), Delphi13);
  EXPECT_EQ(f.action->GetVersionInfoKey("FileVersion"), "0.0.0.0");
  EXPECT_EQ(f.action->GetVersionInfoKey("Missing"), "");
  // Version keys are written back only while the settings file is.
  f.action->setProperty("UpdateVersionInfoKeys", true);
  EXPECT_FALSE(f.action->property("UpdateVersionInfoKeys").toBool());
  // Order matters: UpdateDofFile has to be on before the dependent switch can be set, and turning
  // it off clears the dependent switch again.
  f.action->setProperty("UpdateDofFile", true);
  f.action->setProperty("UpdateVersionInfoKeys", true);
  f.action->setProperty("UpdateDofFile", false);
  EXPECT_FALSE(f.action->property("UpdateVersionInfoKeys").toBool());
}

TEST(DelphiCompilerCommandLine, PiecesInTheirOrder) {
  CompilerFixture f;
  const QString project = "C:\\My App\\App.dpr";
  // Empty arguments add nothing, not even a blank. The project path is quoted because it contains
  // a blank, /B comes from BuildAll and /Q from the verbose switch being off.
  EXPECT_EQ(f.action->BuildCommandLine(project, {}, {}, {}), " /B \"C:\\My App\\App.dpr\" /Q");
  f.action->setProperty("BuildAll", false);
  f.action->setProperty("VerboseOutput", true);
  f.action->setProperty("NoConfig", true);
  f.action->setProperty("UseEurekaLogCompiler", true);
  f.action->setProperty("EurekalogVerboseLogging", true);
  f.action->setProperty("Platform", Win64);
  // BuildAll off gives /M, and verbose output drops /Q. The project name has no blank and stays
  // unquoted, while the path given to --el_compiler is quoted although it has none either.
  EXPECT_EQ(f.action->BuildCommandLine("App.dpr", "C:\\bin\\dcc64.exe", "-$D-", {}),
            " --no-config /M App.dpr -$D- --el_compiler=\"C:\\bin\\dcc64.exe\" --el_verbose");
  // No --no-config before XE2.
  f.action->SetDelphiVersion(DelphiXE);
  // EurekalogVerboseLogging is still on, but its switch disappears together with the EurekaLog
  // compiler. NoConfig is still on as well and has no effect for this generation.
  f.action->setProperty("UseEurekaLogCompiler", false);
  f.action->setProperty("UseFastDCCCompiler", true);
  EXPECT_EQ(f.action->BuildCommandLine("App.dpr", {}, {}, "--fast"), " /M App.dpr --fast");
}

TEST(DelphiCompilerRun, BuildsWithTheConfigurationAndRestoresTheOldOne) {
  CompilerFixture f(0, "--out 'App.dpr(3) Hint: H2164 unused' --out '12 lines, 0.1 seconds'");
  f.tree.Add("my src/App.cfg", "old\r\n");
  // The old file is read-only, so the action has to get past that to write its own configuration,
  // and afterwards has to bring back both the text and the permission.
  QFile::setPermissions(f.tree.Path("my src/App.cfg"), QFile::ReadOwner);
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  // The arguments arrive without quotes although the logged command line has them around the path;
  // the blank in the folder name must not split it in two.
  EXPECT_EQ(f.Args(), (QStringList{"/B", f.tree.Path("my src/App.dpr"), "/Q"}));
  EXPECT_EQ(QString::fromUtf8(f.tree.Read("runs/pwd.txt")).trimmed(), f.tree.Path("my src"));
  // The compiler read the generated lines, not the old file.
  const QByteArray cfg = f.tree.Read("runs/cfg.txt");
  EXPECT_TRUE(cfg.contains("\r\n")) << cfg.constData();
  EXPECT_FALSE(cfg.startsWith("old")) << cfg.constData();
  EXPECT_EQ(f.tree.Read("my src/App.cfg"), "old\r\n");
  EXPECT_EQ(QFile::permissions(f.tree.Path("my src/App.cfg")) & QFile::WriteOwner, 0);
  // Neither the generated configuration nor a backup of the old one may remain beside the sources.
  EXPECT_EQ(f.Files(), (QStringList{"App.cfg", "App.dpr", "Pkg.dpk"}));
  EXPECT_EQ(f.action->GetHintCount(), 1);
  const QString log = f.host.Log().Dump();
  // All four metrics are logged, including those that are zero, so a reader of the log can rely on
  // finding them.
  for (const char* metric : {"Compiler.Warnings=0", "Compiler.Hints=1", "Compiler.Errors=0", "Compiler.Lines=12"})
    EXPECT_TRUE(log.contains(QStringLiteral("# ") + metric)) << metric << log.toStdString();
  EXPECT_TRUE(f.host.Log().Has("Compiler selected is : " + f.tree.Path("IDE/bin/dcc32.exe"), stInformation));
  EXPECT_TRUE(f.host.Log().Has("Using Command Line :  /B \"" + f.tree.Path("my src/App.dpr") + "\" /Q", stInformation))
      << f.host.Log().Dump().toStdString();
}

TEST(DelphiCompilerRun, ExitCodeRulesAndKeptConfiguration) {
  struct Case {
    const char* name;
    int exitCode;
    const char* switchName;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {"clean", 0, nullptr, true, nullptr},
      {"failing compiler", 2, nullptr, false, nullptr},
      {"warnings as errors", 0, "WarningsAsError", false, "WarningsAsError set and Warnings found."},
      {"hints as errors", 0, "HintsAsError", false, "HintsAsError set and Hints found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row prints one warning and one hint. The clean row passes despite them, since it turns
    // on neither of the two switches.
    CompilerFixture f(c.exitCode, "--out 'App.dpr(3) Warning: W1000 x' --out 'App.dpr(4) Hint: H1 y'");
    // The stale file shows that keeping the configuration replaces an earlier copy instead of
    // failing on it or leaving the old text.
    f.tree.Add("my src/App.used", "stale");
    if (c.switchName) f.action->setProperty(c.switchName, true);
    f.action->setProperty("KeepCFG", true);
    EXPECT_EQ(f.host.Run(*f.action), c.ok) << f.host.Log().Dump().toStdString();
    if (c.message) { EXPECT_TRUE(f.host.Log().Has(c.message, stError)) << f.host.Log().Dump().toStdString(); }
    // The kept file must be byte for byte what the compiler read, and it is stored as App.used, so
    // that no App.cfg remains to affect a later build.
    EXPECT_EQ(f.tree.Read("my src/App.used"), f.tree.Read("runs/cfg.txt"));
    EXPECT_EQ(f.Files(), (QStringList{"App.dpr", "App.used", "Pkg.dpk"}));
    EXPECT_EQ(f.action->GetWarningCount(), 1);
  }
}

TEST(DelphiCompilerRun, RewrittenPackageSourceIsPutBack) {
  // The compiler fails here on purpose: the package source has to be restored on the failure path
  // too.
  CompilerFixture f(1);
  const QByteArray original = f.tree.Read("my src/Pkg.dpk");
  f.action->setProperty("ProjectFile", f.tree.Path("my src/Pkg.dpk"));
  f.action->setProperty("UpdatePackageSource", true);
  EXPECT_FALSE(f.host.Run(*f.action));
  // The compiler saw a rewritten source, which is then kept as Pkg.dpk.modified, while the
  // original bytes return to Pkg.dpk.
  EXPECT_NE(f.tree.Read("runs/dpk.txt"), original);
  EXPECT_EQ(f.tree.Read("my src/Pkg.dpk"), original);
  EXPECT_EQ(f.tree.Read("my src/Pkg.dpk.modified"), f.tree.Read("runs/dpk.txt"));
  EXPECT_EQ(f.Files(), (QStringList{"App.dpr", "Pkg.dpk", "Pkg.dpk.modified"}));
}

TEST(DelphiCompilerRun, BadInputStopsBeforeTheCompiler) {
  struct Case {
    const char* name;
    const char* property;
    QVariant value;
    const char* message;
  };
  // Each row spoils one property of a fixture that would otherwise build, so the expected message
  // can have only that cause. The Delphi 11 row works because the fixture defines no compiler
  // variable for that generation.
  const Case cases[] = {
      {"extension", "ProjectFile", "App.exe", "Invalid file extension: .exe"},
      {"missing project", "ProjectFile", "nowhere/App.dpr", "Error : Project file not found : nowhere/App.dpr"},
      {"empty configuration", "ConfigName", "", "No configuration specified, unable to load settings from project."},
      {"blank output folder", "OutputDir", "%EMPTY%", "Error: Output directory variable is blank [%EMPTY%]."},
      {"no compiler", "DelphiVersion", int(Delphi11),
       "Delphi compiler not found. Please make sure you have specified the correct Delphi compiler version"},
      {"FastDCC platform", "Platform", int(OSX64), "FastDCC only supported on Win32 & Win64 Platforms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompilerFixture f;
    // The variable exists but is blank, so the output folder expands to nothing; the action must
    // report this instead of building into a default folder.
    f.host.SetVar("EMPTY", "");
    // The fast compiler is switched on only for the platform row, because it would change the
    // checks that the other rows go through.
    f.action->setProperty("UseFastDCCCompiler", QByteArray(c.name) == "FastDCC platform");
    f.action->setProperty(c.property, c.value);
    EXPECT_FALSE(f.host.Run(*f.action));
    EXPECT_TRUE(f.host.Log().Has(c.message, stError)) << f.host.Log().Dump().toStdString();
    EXPECT_FALSE(f.tree.Exists("runs/args.txt"));
    EXPECT_EQ(f.Files(), (QStringList{"App.dpr", "Pkg.dpk"}));
  }
}

}  // namespace

namespace {

TEST(DelphiCompilerScripts, EventsSkipChangeTheResultAndTheConfiguration) {
  {
    CompilerFixture f;
    f.action->GetScriptByName("OnBeforeCompile")->SetText("SkipCompile = true;");
    // A skip requested by the script counts as success. The generated files are still cleaned up,
    // as the folder listing below shows.
    EXPECT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
    EXPECT_TRUE(f.host.Log().Has("Compile Skipped due to OnBeforeCompile script", stInformation));
    EXPECT_FALSE(f.tree.Exists("runs/args.txt"));
    EXPECT_EQ(f.Files(), (QStringList{"App.dpr", "Pkg.dpk"}));
  }
  {
    // The rule's 998 reaches the script, which may forgive it.
    CompilerFixture f(0, "--out 'App.dpr(3) Warning: W1000 x'");
    f.action->setProperty("WarningsAsError", true);
    // The script copies the result into ExtraCommandline only so that the test can read it
    // afterwards. Setting CompilerResult to 0 then turns the failed rule into a successful run.
    f.action->GetScriptByName("OnAfterCompile")->SetText("Action.ExtraCommandline = '' + CompilerResult; CompilerResult = 0;");
    // The script runs after the configuration lines are generated and before the compiler reads
    // them, so its line ends up last in the file.
    f.action->GetScriptByName("OnCFGGenerated")->SetText("CFGStrings.Add('-$EXTRA');");
    // The script assigns plain variables, and the action copies them back into its own properties
    // of the same names.
    f.action->GetScriptByName("OnSetVersionNumbers")->SetText("BuildVersion = 41; MajorVersion = 3;");
    EXPECT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
    EXPECT_EQ(f.action->property("ExtraCommandline").toString(), "998");
    EXPECT_TRUE(f.tree.Read("runs/cfg.txt").endsWith("-$EXTRA\r\n")) << f.tree.Read("runs/cfg.txt").constData();
    EXPECT_EQ(f.action->property("BuildVersion").toInt(), 41);
    EXPECT_EQ(f.action->property("MajorVersion").toInt(), 3);
  }
}

}  // namespace

namespace {

TEST(DelphiCompilerScripts, AFailingScriptStopsTheBuildAndTheFolderIsRestored) {
  CompilerFixture f;
  // An exception in a script must count as a failed run and not be ignored, and it must not keep
  // the cleanup from happening.
  f.action->GetScriptByName("OnBeforeCompile")->SetText("throw new Error('no');");
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_FALSE(f.tree.Exists("runs/args.txt"));
  EXPECT_EQ(f.Files(), (QStringList{"App.dpr", "Pkg.dpk"}));
}

}  // namespace

namespace {

TEST(DelphiCompilerVersionInfo, AGoodBuildIncrementsTheBuildNumberInTheSettingsFile) {
  for (const int exitCode : {0, 1}) {
    SCOPED_TRACE(exitCode);
    CompilerFixture f(exitCode);
    // The file holds version 2.1.0.7. The first three numbers must stay as they are, and the last
    // one moves only after a successful build.
    f.tree.Add("my src/App.dof", "[Version Info]\r\nMajorVer=2\r\nMinorVer=1\r\nRelease=0\r\nBuild=7\r\n");
    f.action->SetDelphiVersion(Delphi7);
    f.action->setProperty("UseVersionFromDOF", true);
    f.action->setProperty("IncludeVerInfo", true);
    f.action->setProperty("AutoIncBuild", true);
    EXPECT_EQ(f.host.Run(*f.action), exitCode == 0) << f.host.Log().Dump().toStdString();
    EXPECT_EQ(f.action->property("MajorVersion").toInt(), 2);
    // Exit code 0 raises the build number from 7 to 8 in the action and in the file. With exit
    // code 1 both keep 7, so a failed build uses up no number.
    EXPECT_EQ(f.action->property("BuildVersion").toInt(), exitCode == 0 ? 8 : 7);
    EXPECT_EQ(f.tree.Read("my src/App.dof").contains("Build=8"), exitCode == 0) << f.tree.Read("my src/App.dof").constData();
  }
}

}  // namespace

namespace {

TEST(DelphiCompilerResources, TheGeneratedScriptIsCompiledBeforeTheCompilerAndAFailureStops) {
  for (const int exitCode : {0, 1}) {
    SCOPED_TRACE(exitCode);
    CompilerFixture f;
    // This fake writes its arguments to a file of its own, so they can be told apart from those of
    // the compiler.
    f.tree.Add("IDE/bin/brcc32.exe",
               QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/rc-args.txt'\nexec '%2' --out 'rc ran' --exit %3\n")
                   .arg(f.tree.Path("runs"), QStringLiteral(ORV_FAKE_TOOL))
                   .arg(exitCode)
                   .toUtf8());
    QFile::setPermissions(f.tree.Path("IDE/bin/brcc32.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f.host.SetVar("DELPHI10RIO_BRCC32", f.tree.Path("IDE/bin/brcc32.exe"));
    f.action->setProperty("RegenerateResource", true);
    EXPECT_EQ(f.host.Run(*f.action), exitCode == 0) << f.host.Log().Dump().toStdString();
    // The arguments are checked for both exit codes, since the tool is started in either case and
    // only its result differs.
    EXPECT_EQ(QString::fromUtf8(f.tree.Read("runs/rc-args.txt")),
              "-v\n-c1252\n-l0C09\n" + f.tree.Path("my src/App.rc") + "\n");
    EXPECT_TRUE(f.host.Log().Has("rc ran", stInformation));
    // The compiler may start only after the resource step succeeded; otherwise it would link
    // missing or old resources.
    EXPECT_EQ(f.tree.Exists("runs/args.txt"), exitCode == 0);
    if (exitCode != 0) { EXPECT_TRUE(f.host.Log().Has("Resource Compile Failed.", stError)); }
    // The generated App.rc stays in the folder whether or not its compilation worked, unlike the
    // temporary configuration.
    EXPECT_EQ(f.Files(), (QStringList{"App.dpr", "App.rc", "Pkg.dpk"}));
  }
}

}  // namespace

namespace {

TEST(DelphiCompilerRun, Delphi5WorkAroundMakesASecondRunWithOnlyMake) {
  CompilerFixture f;
  f.host.SetVar("DELPHI5", f.tree.Path("IDE/bin/dcc32.exe"));
  f.action->SetDelphiVersion(Delphi5);
  f.action->setProperty("WorkAroundD5Bug", true);
  f.action->setProperty("ExtraCommandline", "-$D-");
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  // The fake overwrites its record on each start, so this shows the second run only: /M has
  // replaced /B, and the extra command line is left out.
  EXPECT_EQ(f.Args(), (QStringList{"/M", f.tree.Path("my src/App.dpr"), "/Q"}));
  EXPECT_TRUE(f.host.Log().Has("Working around D5 Compiler Bug", stInformation));
}

}  // namespace

namespace {

TEST(DelphiCompilerVariables, ConfigPlatformAndIdeVariablesReachTheCommandLine) {
  CompilerFixture f;
  // MYLIB refers to a variable that is defined only on the next line. This works because the
  // reference is resolved on use: %MYLIB% becomes $(BDSX)/lib and then /ide/lib.
  f.action->SetDelphiVariable(Delphi10_3, "MYLIB", "$(BDSX)/lib");
  f.action->SetDelphiVariable(Delphi10_3, "BDSX", "/ide");
  f.action->setProperty("ConfigName", "Debug");
  // Both notations, $(Name) and %Name%, must work, and names match regardless of case, as in
  // $(platform). Each piece reaches the compiler as a separate argument ahead of /Q.
  f.action->setProperty("ExtraCommandline", "-a$(Config) -b$(platform) -c%CONFIG% -d%MYLIB%");
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.Args(), (QStringList{"/B", f.tree.Path("my src/App.dpr"), "-aDebug", "-bWin32", "-cDebug",
                                   "-d/ide/lib", "/Q"}));
}

}  // namespace

namespace {

TEST(DelphiCompilerSettings, ReloadPackageListTakesOnlyThePackages) {
  CompilerFixture f;
  // The file also turns the optimisation off, which must not reach the action when only the
  // package list is reloaded. The package names come back in lower case.
  f.tree.Add("my src/App.dof", "[Compiler]\r\nO=0\r\n[Directories]\r\nUsePackages=1\r\nPackages=Rtl;VCL\r\n");
  f.action->SetDelphiVersion(Delphi7);
  f.action->setProperty("SettingsFile", f.tree.Path("my src/App.dof"));
  f.action->ReloadPackageList();
  EXPECT_EQ(f.action->property("Packages").toString(), "rtl;vcl");
  EXPECT_TRUE(f.action->property("Optimisation").toBool());
  // A settings file that can't be loaded leaves the list unchanged and logs one error; no
  // exception reaches the caller.
  f.action->setProperty("SettingsFile", f.tree.Path("my src/None.dof"));
  f.action->ReloadPackageList();
  EXPECT_EQ(f.action->property("Packages").toString(), "rtl;vcl");
  EXPECT_EQ(f.host.Log().Messages(stError).size(), 1) << f.host.Log().Dump().toStdString();
  EXPECT_TRUE(f.host.Log().Messages(stError).value(0).startsWith("Error loading package list from projectsettings : "));
}

}  // namespace

namespace {

// Installs a fake tool in the IDE's bin folder that records its arguments under runs/<name>.txt.
void AddRecordingTool(CompilerFixture& f, const QString& name, int exitCode) {
  // The record is named after the whole tool name, for example runs/brcc32.exe.txt, so several
  // tools can be installed side by side in one test.
  f.tree.Add("IDE/bin/" + name,
             QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/%2.txt'\nexec '%3' --exit %4\n")
                 .arg(f.tree.Path("runs"), name, QStringLiteral(ORV_FAKE_TOOL))
                 .arg(exitCode)
                 .toUtf8());
  QFile::setPermissions(f.tree.Path("IDE/bin/" + name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Two resource items and one type library source. The backslash in the first path has to be
// doubled in the generated script, where it stands inside a quoted string.
const char* const kDprojWithResources =
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n  <ItemGroup>\n"
    "    <RcItem Include=\"res\\logo.png\"><ResourceType>RCDATA</ResourceType><ResourceId>LOGO</ResourceId></RcItem>\n"
    "    <RcItem Include=\"x.ico\"><ResourceType>ICON</ResourceType><ResourceId>X</ResourceId></RcItem>\n"
    "    <RidlCompile Include=\"tlb\\App.ridl\"/>\n  </ItemGroup>\n</Project>\n";

TEST(DelphiCompilerResources, ProjectResourcesAndTheTypeLibraryAreBuiltBeforeTheCompiler) {
  struct Case {
    const char* name;
    int rcExit, tlbExit;
    TPlatform platform;
    // Decides where the type library goes: beside its source as tlb\App.tlb, or into the project
    // folder as App.tlb.
    bool sameFolder;
    bool ok;
  };
  for (const Case& c : {Case{"both good", 0, 0, Win32, true, true}, Case{"win64 file name", 0, 0, Win64, false, true},
                        Case{"resources fail", 1, 0, Win32, true, false},
                        Case{"typelib fails", 0, 1, Win32, true, false}}) {
    SCOPED_TRACE(c.name);
    CompilerFixture f;
    AddRecordingTool(f, "brcc32.exe", c.rcExit);
    AddRecordingTool(f, "gentlb.exe", c.tlbExit);
    f.host.SetVar("DELPHI10RIO_BRCC32", f.tree.Path("IDE/bin/brcc32.exe"));
    f.host.SetVar("DELPHI10RIODIR", f.tree.Path("IDE"));
    // The Win64 row looks for its compiler under another variable; it may lead to the same fake,
    // since only the arguments of the type library tool are compared.
    f.host.SetVar("DELPHI10RIOWIN64", f.tree.Path("IDE/bin/dcc32.exe"));
    f.tree.Add("my src/App.dproj", kDprojWithResources);
    f.action->setProperty("CompileProjectResources", true);
    f.action->setProperty("RIDLOutputSameFolder", c.sameFolder);
    f.action->SetPlatform(c.platform);
    EXPECT_EQ(f.host.Run(*f.action), c.ok) << f.host.Log().Dump().toStdString();
    const QString src = f.tree.Path("my src");
    // Written before the resource compiler starts, so the script is there with the same text even
    // in the row where that tool fails.
    EXPECT_EQ(f.tree.Read("my src/AppResource.rc"), "LOGO RCDATA \"res\\\\logo.png\"\r\nX ICON \"x.ico\"\r\n");
    EXPECT_EQ(QString::fromUtf8(f.tree.Read("runs/brcc32.exe.txt")),
              "-v\n-c1252\n-l0C09\n" + src + "/AppResource.rc\n-foApp.dres\n");
    EXPECT_TRUE(f.host.Log().Has("Found [2] Project resources.", stInformation));
    // The steps run in a fixed order, resources, type library, compiler, and a failing step
    // prevents those after it.
    EXPECT_EQ(f.tree.Exists("runs/gentlb.exe.txt"), c.rcExit == 0);
    if (c.rcExit == 0) {
      QStringList expected{"-P", "-T" + (c.sameFolder ? QStringLiteral("tlb\\App.tlb") : QStringLiteral("App.tlb"))};
      // Only the 64-bit row carries this switch, and it stands between the output name and the
      // folder argument; the comparison depends on that position.
      if (c.platform == Win64) expected << "-E64";
      expected << "-D" + src << "tlb\\App.ridl";
      EXPECT_EQ(QString::fromUtf8(f.tree.Read("runs/gentlb.exe.txt")).split('\n', Qt::SkipEmptyParts), expected);
      EXPECT_TRUE(f.host.Log().Has(c.tlbExit == 0 ? "Type Library Generated OK." : "Type Library Generation Failed.",
                                   c.tlbExit == 0 ? stSuccess : stError));
    }
    EXPECT_EQ(f.tree.Exists("runs/args.txt"), c.ok);
  }
}

TEST(DelphiCompilerResources, NothingToBuildWithoutItemsOrBeforeDelphi2009) {
  for (const int version : {int(Delphi10_3), int(Delphi2007)}) {
    SCOPED_TRACE(version);
    CompilerFixture f;
    AddRecordingTool(f, "brcc32.exe", 0);
    AddRecordingTool(f, "gentlb.exe", 0);
    f.host.SetVar("DELPHI10RIO_BRCC32", f.tree.Path("IDE/bin/brcc32.exe"));
    f.host.SetVar("DELPHI10RIODIR", f.tree.Path("IDE"));
    f.host.SetVar("DELPHI2007", f.tree.Path("IDE/bin/dcc32.exe"));
    // Each version tests one reason alone: Delphi 2007 gets a project that does contain items, so
    // only its age stops the step, while 10.3 gets a project without any.
    f.tree.Add("my src/App.dproj", version == Delphi2007
                                       ? kDprojWithResources
                                       : "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"/>\n");
    f.action->SetDelphiVersion(TCompilerVersion(version));
    f.action->setProperty("CompileProjectResources", true);
    EXPECT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
    EXPECT_FALSE(f.tree.Exists("runs/brcc32.exe.txt"));
    EXPECT_FALSE(f.tree.Exists("runs/gentlb.exe.txt"));
    EXPECT_FALSE(f.tree.Exists("my src/AppResource.rc"));
  }
}

}  // namespace

namespace {

TEST(DelphiCompilerVersionInfo, NumbersAndKeysComeFromTheNamedPropertySet) {
  struct Case {
    const char* setName;
    bool registered;
    const char* error;  // null: the build succeeds
  };
  // The first row finds the set Ver through the name ver, so case doesn't matter. The last row
  // names the right set but offers no list, which gives the same message as an unknown name.
  for (const Case& c : {Case{"ver", true, nullptr}, Case{"", true, "PropertySet name is blank"},
                        Case{"Other", true, "Unable to find property set: Other"},
                        Case{"Ver", false, "Unable to find property set: Ver"}}) {
    SCOPED_TRACE(c.setName);
    CompilerFixture f;
    TOrvPropertySetList sets;
    auto set = std::make_unique<TOrvPropertySet>("Ver", QLatin1String(OrvDotNetAssemblyNumbersKind));
    set->SetProperty("MajorVersion", "3");
    set->SetProperty("MinorVersion", "4");
    // The names shift by one between set and action: the set's BuildVersion fills the action's
    // ReleaseVersion, and its RevisionVersion is meant for the action's BuildVersion. With these
    // values the action ends up at 3.4.5.9.
    set->SetProperty("BuildVersion", "5");
    set->SetProperty("RevisionVersion", "x");  // unreadable: the action's own build number stays
    set->SetProperty("companyname", "Acme");
    sets.Add(std::move(set));
    if (c.registered) f.host.Services().Register(&sets);
    f.action->setProperty("IncludeVerInfo", true);
    f.action->setProperty("UsePropertySet", true);
    f.action->setProperty("BuildVersion", 9);
    f.action->setProperty("VersionInfoPropertySetName", QString::fromLatin1(c.setName));
    EXPECT_EQ(f.host.Run(*f.action), c.error == nullptr) << f.host.Log().Dump().toStdString();
    // The list is a local declared after the fixture and is destroyed before it, so the registry
    // must drop its pointer while the list still exists.
    if (c.registered) f.host.Services().Unregister(&sets);
    if (c.error) {
      EXPECT_TRUE(f.host.Log().Has(c.error, stError)) << f.host.Log().Dump().toStdString();
      EXPECT_FALSE(f.tree.Exists("runs/args.txt"));
      // A failed lookup must leave the version numbers untouched; 1 is the value the action had
      // before the run.
      EXPECT_EQ(f.action->property("MajorVersion").toInt(), 1);
      continue;
    }
    EXPECT_EQ(f.action->property("MajorVersion").toInt(), 3);
    EXPECT_EQ(f.action->property("MinorVersion").toInt(), 4);
    EXPECT_EQ(f.action->property("ReleaseVersion").toInt(), 5);
    EXPECT_EQ(f.action->property("BuildVersion").toInt(), 9);
    EXPECT_EQ(f.action->GetVersionInfoKey("CompanyName"), "Acme");
  }
}

}  // namespace

namespace {

// The "Local" namespace: the generation's variables with their default value,
// value and description, CONFIG and PLATFORM, refreshed by the setters.
TEST(DelphiCompilerNameSpace, HoldsTheGenerationsVariablesAndFollowsTheSetters) {
  CompilerFixture f;
  f.action->SetDelphiVariable(Delphi10_3, "ORVNSONLY103", "a");
  f.action->SetDelphiVariable(Delphi11, "ORVNSONLY11", "b");
  // The reference is taken once and used after every setter below, so the setters have to refresh
  // this namespace in place and not exchange it for a new object.
  const TOrvVariableNameSpace& space = *f.action->GetVariableNameSpace();
  EXPECT_EQ(space.Name(), "Local");
  // Checked before the entry is used, because Find returns null for a name it doesn't hold. The
  // lower-case spelling must find it as well.
  ASSERT_NE(space.Find("orvnsonly103"), nullptr);
  EXPECT_EQ(space.Find("ORVNSONLY103")->description, "Delphi");
  EXPECT_EQ(space.Find("ORVNSONLY103")->defaultValue, "a");
  EXPECT_EQ(space.Find("ORVNSONLY103")->value, "a");
  EXPECT_EQ(space.Find("ORVNSONLY11"), nullptr);
  EXPECT_EQ(space.Find("PLATFORM")->value, "Win32");

  // Changing the generation drops the variables of the old one and brings in those of the new one,
  // so each of the two names is visible for one generation only.
  f.action->setProperty("DelphiVersion", Delphi11);
  EXPECT_EQ(space.Find("ORVNSONLY103"), nullptr);
  ASSERT_NE(space.Find("ORVNSONLY11"), nullptr);
  f.action->setProperty("Platform", Linux64);
  EXPECT_EQ(space.Find("PLATFORM")->value, "Linux64");
  f.action->setProperty("ConfigName", "Debug");
  EXPECT_EQ(space.Find("Config")->value, "Debug");
  EXPECT_EQ(f.action->GetVariableValue("CONFIG").toString(), "Debug");
  // Below XE2 the platform is always Win32.
  f.action->setProperty("DelphiVersion", Delphi7);
  EXPECT_EQ(space.Find("PLATFORM")->value, "Win32");
}

TEST(DelphiCompilerNameSpace, ValuesAreExpandedByTheHostAndASelfReferenceEnds) {
  CompilerFixture f;
  f.host.SetVar("ORVNSROOT", "/opt/ide");
  f.action->SetDelphiVariable(Delphi10_3, "ORVNSLIB", "%ORVNSROOT%/lib");
  // This value contains its own name. Defining it must be harmless as long as nothing expands it,
  // which the successful run below relies on.
  f.action->SetDelphiVariable(Delphi10_3, "ORVNSLOOP", "x%ORVNSLOOP%");
  f.action->setProperty("ExtraCommandline", "-a%ORVNSLIB% -b$(ORVNSLIB)");
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.Args(), (QStringList{"/B", f.tree.Path("my src/App.dpr"), "-a/opt/ide/lib", "-b/opt/ide/lib", "/Q"}));
  // Scripts and other callers get the value as the host expands it.
  EXPECT_EQ(f.action->GetVariableValue("ORVNSLIB").toString(), "/opt/ide/lib");
  try {
    // Expansion has to end with an exception that names the variable; without a guard against self
    // reference it would go on forever.
    f.action->ExpandExpression("%ORVNSLOOP%", false);
    ADD_FAILURE() << "a value that refers to itself expanded";
  } catch (const EExpandError& e) {
    EXPECT_TRUE(e.Message().contains("ORVNSLOOP")) << e.Message().toStdString();
  }
}

// A child of an action that keeps a namespace looks there after its own.
class TParentWithNameSpace : public TOrvAction, public IOwnsVariableNamespace {
public:
  TParentWithNameSpace() { space.SetVariable("ORVNSPARENT", "from parent"); }
  void UpdateNamespaceParent() override {}
  const TOrvVariableNameSpace* GetVariableNameSpace() const override { return &space; }
  // Public so that a test can compare its address with the parent that the child's namespace
  // reports.
  TOrvVariableNameSpace space;
};

TEST(DelphiCompilerNameSpace, TheParentActionsNamespaceComesNext) {
  TOrvTestHost host;
  auto parent = host.Create<TParentWithNameSpace>();
  auto* child = new TDelphiCompilerAction;
  parent->AddChildAction(child);
  // Adding the child is enough to link the two namespaces. The variable is defined only in the
  // parent, so the child can find it only through that link.
  EXPECT_EQ(child->GetVariableNameSpace()->Parent(), &parent->space);
  EXPECT_EQ(child->ExpandExpression("%ORVNSPARENT%", true), "from parent");
}

TEST(DelphiCompilerExecutable, CBuilderGenerationsUseTheirOwnCompilerVariables) {
  const std::pair<TCompilerVersion, const char*> cases[] = {
      {Delphi3, "DELPHI3"}, {BCB3, "BCB3DCC"}, {BCB4, "BCB4DCC"},
      {BCB5, "BCB5DCC"},    {BCB6, "BCB6DCC"}, {BCB7, "BCB7DCC"},
  };
  CompilerFixture f;
  // All variables are set before the first check, so a generation that picks the wrong one yields
  // a different path and fails visibly, not just an empty result.
  for (const auto& [version, variable] : cases) f.host.SetVar(variable, QStringLiteral("/bin/%1").arg(variable));
  for (const auto& [version, variable] : cases) {
    SCOPED_TRACE(variable);
    f.action->SetDelphiVersion(version);
    EXPECT_EQ(f.action->GetCompilerExe(), QStringLiteral("/bin/%1").arg(variable));
  }
}

TEST(DelphiCompilerScripts, CompilerOptHandsScriptsTheOptionModel) {
  CompilerFixture f;
  f.action->setProperty("Conditionals", "FIRST");
  // This script runs before the configuration is written, so the changed conditionals still reach
  // the compiler. They also stay in the action, because CompilerOpt hands out the live option
  // model and not a copy.
  f.action->GetScriptByName("OnSetVersionNumbers")
      ->SetText("Action.CompilerOpt.Conditionals = Action.CompilerOpt.Conditionals + ';SCRIPTED';");
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  EXPECT_TRUE(f.tree.Read("runs/cfg.txt").contains("-D\"FIRST;SCRIPTED\"\r\n")) << f.tree.Read("runs/cfg.txt").constData();
  EXPECT_EQ(f.action->GetConditionals(), "FIRST;SCRIPTED");
  // Read-only and not stored: the option model is stored once, as Options.
  const QMetaProperty p = f.action->metaObject()->property(f.action->metaObject()->indexOfProperty("CompilerOpt"));
  EXPECT_FALSE(p.isWritable());
  EXPECT_FALSE(p.isStored());
}

TEST(DelphiCompilerScripts, ASkippedCompileSetsTheActionState) {
  CompilerFixture f;
  EXPECT_TRUE(f.host.Run(*f.action));
  EXPECT_EQ(f.action->ActionState(), 0);
  // The same action runs again, now with a skip. The run still reports success, so the state is
  // what tells a skipped compile from a real one.
  f.action->GetScriptByName("OnBeforeCompile")->SetText("SkipCompile = true;");
  EXPECT_TRUE(f.host.Run(*f.action));
  EXPECT_EQ(f.action->ActionState(), 4);
}

// What the resource compiler prints counts with the compiler's own lines.
TEST(DelphiCompilerOutput, ResourceToolMessagesAreAddedToTheCompilersCounts) {
  CompilerFixture f(0, "--out 'App.dpr(3) Warning: W1000 x'");
  // This tool adds one warning, one hint and a plain note on standard error, which counts as an
  // error. With the compiler's own warning the totals are 2, 1 and 1, and the run succeeds because
  // both exit codes are 0.
  f.tree.Add("IDE/bin/brcc32.exe",
             QStringLiteral("#!/bin/sh\nexec '%1' --out 'App.rc(1) Warning: odd' --out 'App.rc(2) Hint: h' "
                            "--err 'brcc32: note' --exit 0\n")
                 .arg(QStringLiteral(ORV_FAKE_TOOL))
                 .toUtf8());
  QFile::setPermissions(f.tree.Path("IDE/bin/brcc32.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  f.host.SetVar("DELPHI10RIO_BRCC32", f.tree.Path("IDE/bin/brcc32.exe"));
  f.action->setProperty("RegenerateResource", true);
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.action->GetWarningCount(), 2);
  EXPECT_EQ(f.action->GetHintCount(), 1);
  EXPECT_EQ(f.action->GetErrorCount(), 1);
  QStringList metrics;
  for (const TOrvRecordingLog::Line& line : f.host.Log().Lines())
    if (line.kind == TOrvRecordingLog::kMetric) metrics << line.text;
  // Each metric appears once with the combined total, not once per tool. The line count is 0
  // because neither tool prints one.
  EXPECT_EQ(metrics, (QStringList{"Compiler.Warnings=2", "Compiler.Hints=1", "Compiler.Errors=1", "Compiler.Lines=0"}));
  // A second run starts from nothing.
  f.action->setProperty("RegenerateResource", false);
  ASSERT_TRUE(f.host.Run(*f.action));
  EXPECT_EQ(f.action->GetWarningCount(), 1);
  EXPECT_EQ(f.action->GetErrorCount(), 0);
}

TEST(DelphiCompilerSettings, MicrosoftCompilerWithoutOptionsGetsTheScriptPlaceholder) {
  struct Case {
    TOrvDelphiResourceCompiler type;
    const char* options;
    const char* expected;
  };
  // Blank options, including ones made of spaces only, are replaced when the Microsoft compiler is
  // chosen. Existing text is kept, and the other type leaves the blank as it is.
  for (const Case& c : {Case{rcMicrosoft, "", "%1%"}, Case{rcMicrosoft, "  ", "%1%"},
                        Case{rcMicrosoft, "/x %1%", "/x %1%"}, Case{rcOther, "", ""}}) {
    SCOPED_TRACE(c.options);
    CompilerFixture f;
    f.action->setProperty("ResourceCompilerOptions", QString::fromLatin1(c.options));
    // The type is set after the options, since this setter is the one that looks at them and fills
    // in the placeholder.
    f.action->setProperty("ResourceCompilerType", c.type);
    EXPECT_EQ(f.action->property("ResourceCompilerOptions").toString(), QLatin1String(c.expected));
  }
}

TEST(DelphiCompilerSettings, AutoIncBuildMakesBuildVersionADynamicProperty) {
  auto action = std::make_unique<TDelphiCompilerAction>();
  TOrvDynamicPropertyService& service = OrvDynamicPropertyService();
  EXPECT_FALSE(service.IsDynamicProperty(action.get(), "BuildVersion"));
  action->setProperty("AutoIncBuild", true);
  EXPECT_EQ(service.DynamicProperties(action.get()), QStringList{"BuildVersion"});
  // Setting the same value again must not enter the property a second time.
  action->setProperty("AutoIncBuild", true);
  EXPECT_EQ(service.DynamicProperties(action.get()), QStringList{"BuildVersion"});
  action->setProperty("AutoIncBuild", false);
  EXPECT_FALSE(service.IsDynamicProperty(action.get(), "buildversion"));
  action->setProperty("AutoIncBuild", true);
  // The address serves only as a lookup key after the action is deleted. If the entry outlived its
  // action, a later object at the same address would seem to have a dynamic property.
  const QObject* gone = action.get();
  action.reset();
  EXPECT_TRUE(service.DynamicProperties(gone).isEmpty());
  // The host offers the same service to actions at run time.
  TOrvTestHost host;
  EXPECT_EQ(host.Services().Find<TOrvDynamicPropertyService>(), &service);
}

TEST(DelphiCompilerSettings, PageHelpersReadAndSetTheContainersTexts) {
  CompilerFixture f;
  EXPECT_EQ(f.action->GetVersionInfoKeyCount(), 10);
  f.action->setProperty("MajorVersion", 2);
  f.action->setProperty("BuildVersion", 5);
  // The text is built from major, minor, release and build number in that order; the two numbers
  // not set here are 0.
  EXPECT_EQ(f.action->GetFileVersion(), "2.0.0.5");
  f.action->SetProductVersion("2.0 beta");
  EXPECT_EQ(f.action->GetProductVersion(), "2.0 beta");
  // Assigning the text replaces the whole set of keys, so the ten defaults shrink to the two given
  // here and are not merged with them.
  f.action->setProperty("VersionInfoKeys", "CompanyName=Acme\nFileVersion=1");
  EXPECT_EQ(f.action->GetVersionInfoKeyCount(), 2);
}

}  // namespace

#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvSerialization.h"

namespace {

// An option model of another class, as a later version of the package might store.
class TLaterDelphiOptions : public TDelphiCompilerOptions {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "test.delphi.laterOptions")
public:
  // Q_INVOKABLE makes the constructor available through the meta-object, so an object of this
  // class can be created from its registered type alone.
  Q_INVOKABLE explicit TLaterDelphiOptions(QObject* parent = nullptr) : TDelphiCompilerOptions(parent) {}
};

TEST(DelphiCompilerSettings, ALoadedOptionModelOfAnotherClassReplacesTheActionsOwn) {
  // The class and the action must both be registered before loading, as the project text refers to
  // them only by their type names.
  TSerializationRegistry::RegisterClass(&TLaterDelphiOptions::staticMetaObject);
  TOrvTestHost host;
  host.Host().ActionService().RegisterAction("Compilers", &TDelphiCompilerAction::staticMetaObject, "DELPHI");
  // The first type is the action's own model class, the second a derived one. Both must load the
  // conditionals, but only the second needs an object of another class.
  for (const char* type : {"delphi.compileroptions", "test.delphi.laterOptions"}) {
    SCOPED_TRACE(type);
    const QByteArray text = "<project><actions><action type=\"action.delphi.build\">"
                            "<property name=\"Options\"><object type=\"" + QByteArray(type) + "\">"
                            "<property name=\"Conditionals\">FROMFILE</property></object></property>"
                            "</action></actions></project>\n";
    TOrvProject project;
    QString error;
    ASSERT_TRUE(project.LoadFromText(text, "p.orvproj", host.Host().ActionService(), &error)) << error.toStdString();
    auto* action = qobject_cast<TDelphiCompilerAction*>(project.Actions().first());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(TSerializationRegistry::TypeIdOf(*action->GetOptions()->metaObject()), QLatin1String(type));
    EXPECT_EQ(action->GetConditionals(), "FROMFILE");
    // Exactly one model may remain as a child: the replaced one has to be removed, or it would
    // stay beside the loaded one.
    EXPECT_EQ(action->findChildren<TDelphiCompilerOptions*>().size(), 1);
  }
}

// The groups are stored by their names; a number still reads.
TEST(DelphiCompilerSettings, UseProjectSettingsIsStoredByMemberNames) {
  TDelphiCompilerAction action;
  const QMetaProperty p = action.metaObject()->property(action.metaObject()->indexOfProperty("UseProjectSettings"));
  ASSERT_TRUE(p.isFlagType());
  // 6 is 2 plus 4, so exactly two names must appear in the text, joined by a vertical bar.
  action.setProperty("UseProjectSettings", 6);
  EXPECT_EQ(OrvPropertyToText(p, p.read(&action)), "usCompiler|usLinker");
  QVariant value;
  // Reading also accepts a comma followed by a blank between the names. The two groups give 1 and
  // 16, together 17.
  ASSERT_TRUE(OrvPropertyFromText(p, "usPackages, usVersionInfo", value));
  ASSERT_TRUE(p.write(&action, value));
  EXPECT_EQ(action.property("UseProjectSettings").toInt(), 17);
}

}  // namespace

#include "OrvDelphiCompilerTests.moc"
