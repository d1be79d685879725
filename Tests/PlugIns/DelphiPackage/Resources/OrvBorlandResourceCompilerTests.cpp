/*
 * Runs the resource compiler action against small shell scripts that stand in the place of brcc32,
 * rc and cgrc, then checks the command line builders as plain text. The fixture lays out a
 * temporary tree, points the host's variables at it and creates the action; a test sets
 * properties, runs the action through the host and looks at the files the script recorded and at
 * the host's log. When no compiler should start, the proof is that the recorded arguments file
 * does not exist. The last test starts no process and compares complete strings.
 */
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include "OrvTestHost.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Plays the generation's resource compilers: records its arguments and
// working folder, prints a chosen line and exits as told.
struct ResourceCompilerFixture {
  explicit ResourceCompilerFixture(int exitCode = 0) {
    tree.Add("IDE Root/bin/");
    tree.Add("runs/");
    tree.Add("my src/App.rc", "1 24 \"app.manifest\"\r\n");
    for (const char* name : {"brcc32.exe", "rc.exe", "cgrc.exe"}) {
      QFile f(tree.Path(QStringLiteral("IDE Root/bin/") + QLatin1String(name)));
      f.open(QIODevice::WriteOnly);
      // The script writes its own name first and then one argument per line, so the tests can tell
      // which compiler was chosen and that an argument with blanks arrived in one piece. The exec
      // hands the process over to the helper tool, whose exit code therefore becomes the
      // compiler's.
      f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' %1 \"$@\" > '%2/args.txt'\npwd > '%2/pwd.txt'\nexec '%3' --out 'compiled %1' --exit %4\n")
                  .arg(QLatin1String(name), tree.Path("runs"), QStringLiteral(ORV_FAKE_TOOL))
                  .arg(exitCode)
                  .toUtf8());
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    action = host.Create<TBorlandResourceCompilerAction>();
    // Both variables name brcc32, even where rc.exe is expected to run: the action looks for
    // rc.exe in the folder of the detected brcc32.
    host.SetVar("DELPHI10RIO_BRCC32", tree.Path("IDE Root/bin/brcc32.exe"));
    host.SetVar("DELPHI7_BRCC32", tree.Path("IDE Root/bin/brcc32.exe"));
    action->setProperty("ScriptFile", tree.Path("my src/App.rc"));
  }
  QStringList Args() const {
    QStringList lines = QString::fromUtf8(tree.Read("runs/args.txt")).split('\n');
    // Each recorded line ends with a line feed, so the split leaves an empty last entry:
    // "rc.exe\n-m\n" gives "rc.exe", "-m" and "".
    lines.removeLast();
    return lines;
  }
  // The order matters: the action is created from the host and so is declared after it. Members
  // are destroyed in reverse order, so the action goes before the host and the tree.
  TOrvTempTree tree;
  TOrvTestHost host;
  std::unique_ptr<TBorlandResourceCompilerAction> action;
};

TEST(BorlandResourceCompiler, EveryOptionInItsPlaceAndTheScriptsFolderAsWorkingFolder) {
  ResourceCompilerFixture f;
  // The blanks around the name must be trimmed: the compiler receives "-foout/App.res". The path
  // stays relative, and the compiler's working folder is the script's folder.
  f.action->setProperty("OutputFileName", " out/App.res ");
  f.action->setProperty("VerboseOutput", true);
  f.action->setProperty("IncludePath", "inc");
  f.action->setProperty("EnableMBCS", true);
  f.action->setProperty("ExtraParams", "-dRELEASE");
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  // Delphi 10.3's compiler of choice is rc.exe, beside the detected brcc32.
  EXPECT_EQ(f.Args(), (QStringList{"rc.exe", "-m", "-foout/App.res", "-v", "-iinc", "-dRELEASE",
                                   f.tree.Path("my src/App.rc")}));
  EXPECT_EQ(QString::fromUtf8(f.tree.Read("runs/pwd.txt")).trimmed(), f.tree.Path("my src"));
  const QString compiler = f.tree.Path("IDE Root/bin/rc.exe");
  EXPECT_TRUE(f.host.Log().Has("Running Resource compiler : \"" + compiler + "\"", stInformation));
  // The log shows the command line with its quotes, while the recorded arguments above have none,
  // because the quotes are used up when the line is split into arguments.
  EXPECT_TRUE(f.host.Log().Has("with :  -m  -fo\"out/App.res\"  -v  -i\"inc\"  -dRELEASE  \"" +
                                   f.tree.Path("my src/App.rc") + "\"",
                               stInformation))
      << f.host.Log().Dump().toStdString();
  EXPECT_TRUE(f.host.Log().Has("compiled rc.exe", stInformation));
}

TEST(BorlandResourceCompiler, OlderGenerationsKeepBrcc32AndAFailingCompilerFails) {
  ResourceCompilerFixture f(3);
  f.action->setProperty("CompilerVersion", 4);  // Delphi7
  EXPECT_FALSE(f.host.Run(*f.action));
  // The arguments were recorded, so the compiler did start and the failure comes from its exit
  // code 3. Options that were not set add nothing, not even an empty argument.
  EXPECT_EQ(f.Args(), (QStringList{"brcc32.exe", f.tree.Path("my src/App.rc")}));
}

TEST(BorlandResourceCompiler, MissingCompilerOrVersionStopsWithAMessage) {
  struct Case {
    int version;
    const char* message;
  };
  const Case cases[] = {{Delphi2009, "Unable to Execute resource compiler"},
                        {99, "Invalid compiler version 99: Unknown Delphi Version to Name"}};
  for (const Case& c : cases) {
    ResourceCompilerFixture f;
    // Defined but empty, which is a different case from a variable that does not exist; that one
    // is covered by the next test.
    f.host.SetVar("DELPHI2009_BRCC32", "");
    f.action->setProperty("CompilerVersion", c.version);
    EXPECT_FALSE(f.host.Run(*f.action));
    EXPECT_TRUE(f.host.Log().Has(c.message, stError)) << f.host.Log().Dump().toStdString();
    EXPECT_FALSE(f.tree.Exists("runs/args.txt"));
  }
}

TEST(BorlandResourceCompiler, AVersionNeverDetectedOrAFailedExpansionIsLoggedNotThrown) {
  struct Case {
    const char* name;
    bool defined;        // the generation's _BRCC32 variable exists
    const char* extra;   // ExtraParams
    QStringList errors;  // %1 stands for the compiler found
  };
  const Case cases[] = {
      {"never detected", false, "", {"Unable to Execute resource compiler"}},
      {"expansion fails", true, "%ORV_NO_SUCH_VAR%",
       {"Unable to Execute Resource Compiler (%1) : %1", "--> Variable \"ORV_NO_SUCH_VAR\" is not defined"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResourceCompilerFixture f;
    f.action->setProperty("CompilerVersion", Delphi12);
    if (c.defined) f.host.SetVar("DELPHI12_BRCC32", f.tree.Path("IDE Root/bin/brcc32.exe"));
    f.action->setProperty("ExtraParams", QString::fromLatin1(c.extra));
    EXPECT_FALSE(f.host.Run(*f.action));
    QStringList expected;
    for (const QString& e : c.errors) expected << QString(e).replace("%1", f.tree.Path("IDE Root/bin/rc.exe"));
    // The whole list of errors is compared, so an additional message or another order fails too.
    // The expansion error names the compiler twice, and replace fills both places with rc.exe
    // although the variable names brcc32.
    EXPECT_EQ(f.host.Log().Messages(stError), expected) << f.host.Log().Dump().toStdString();
    EXPECT_FALSE(f.tree.Exists("runs/args.txt"));
  }
}

TEST(BorlandResourceCompiler, ValidationNeedsTheScript) {
  ResourceCompilerFixture f;
  f.action->setProperty("ScriptFile", "");
  EXPECT_EQ(f.host.Validate(*f.action), QStringList{"Script File: Script file has not been set"});
  EXPECT_EQ(f.action->GetFormattedDescription(), "Embarcadero Resource Compiler [  ]");
}

}  // namespace

#include "PlugIns/DelphiPackage/Resources/OrvDelphiResourceCompilers.h"

namespace {

TEST(DelphiResourceCompilerParameters, EachKindBuildsItsCommandLine) {
  struct Case {
    const char* name;
    QString actual;
    const char* expected;
  };
  const QString rc = "C:\\My App\\App.rc";
  // The locale is written as four hexadecimal digits: 3081 is 0C09 and 1033 is 0409. An output
  // path is cut down to its file name, so "C:\out\App.res" becomes "-foApp.res"; the Borland form
  // puts it after the script and the Microsoft form before. In templates %1% is the script and %2%
  // the output.
  const Case cases[] = {
      {"borland", BorlandResourceParameters(Delphi11, 1252, 3081, rc, {}), "-v -c1252 -l0C09 \"C:\\My App\\App.rc\""},
      {"borland out", BorlandResourceParameters(Delphi11, 1250, 1033, rc, "C:\\out\\App.res"),
       "-v -c1250 -l0409 \"C:\\My App\\App.rc\" -foApp.res"},
      {"borland 13", BorlandResourceParameters(Delphi13, 1252, 3081, rc, {}),
       "-v -c1252 -l0C09  -= ..\\bin64\\resinator.exe \"C:\\My App\\App.rc\""},
      {"microsoft", MicrosoftResourceParameters("%1%", 1252, 3081, rc, {}), "-c1252 -l0C09 -v \"C:\\My App\\App.rc\""},
      {"microsoft empty template adds -fo", MicrosoftResourceParameters("", 1252, 3081, rc, "App.res"),
       "-c1252 -l0C09 -foApp.res  -v \"C:\\My App\\App.rc\""},
      {"custom loses -fo%2%", ResourceTemplateParameters("-fo%2% -r %1%", rc, {}, false),
       "-v  -r \"C:\\My App\\App.rc\""},
      {"custom with out", ResourceTemplateParameters("-o %2% %1%", rc, "x\\App.res", false),
       "-v -o App.res \"C:\\My App\\App.rc\""},
  };
  // Blanks count in this comparison. Without an output file the whole "-fo%2%" is removed but the
  // blank after it stays, hence the two blanks in "-v  -r".
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace
