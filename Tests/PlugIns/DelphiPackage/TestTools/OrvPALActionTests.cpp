// Pascal Analyzer: the compiler table, the options, the command line and a run against a fake palcmd.
#include "PlugIns/DelphiPackage/TestTools/OrvPALAction.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALConst.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALOptions.h"

#include "Core/Host/OrvHost.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvTestHost.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace OrvPALTypes;

namespace {

// The enumerators serve as indexes into the name list, so the spot checks spread over it catch an
// entry added to or dropped from only one of the two, which would shift the names after it.
TEST(PALCompilers, EveryValueHasANameAndTheOldestHaveCodesOfTheirOwn) {
  ASSERT_EQ(kPALCompilerCount, 107);
  const QStringList& names = PALCompilerNames();
  ASSERT_EQ(names.size(), 107);
  EXPECT_EQ(names[cvBP], "Borland Pascal 7 (or earlier)");
  EXPECT_EQ(names[cvCD10N], "Delphi 2006 for .NET   (also Turbo Delphi for .NET)");
  EXPECT_EQ(names[CXDXE3OSX], "Delphi XE3 for OSX");
  EXPECT_EQ(names[CDXE4IOSSIM], "Delphi XE4 for iOS Simulator");
  EXPECT_EQ(names[CDXE8IOSDEV], "Delphi XE8 for iOS Device 32-bits");
  EXPECT_EQ(names[CD102LINUX64], "Delphi 10.2 for Linux 64-bits");
  EXPECT_EQ(names[CD103OSX], "Delphi 10.3 for OSX 32-bits");
  EXPECT_EQ(names[CD11W32], "Delphi 11 for Win32");
  EXPECT_EQ(names[CD11OSXARM64], "Delphi 11 for OSX ARM 64-bits");
  // The number is pinned as well as the name, because the options store a compiler by its number:
  // a renumbered enumerator would give saved settings another meaning.
  EXPECT_EQ(CD11W32, 96);

  // cvD8 shares CD7 with cvD7; the other compilers in this table each have a code of their own.
  const std::pair<TPALCompilerVersion, const char*> codes[] = {
      {cvBP, "CBP"}, {cvD1, "CD1"}, {cvD7, "CD7"}, {cvD8, "CD7"}, {cvCD9W, "CD9W"}, {cvCD10N, "CD10N"},
      {CD11W, "CD11W"}, {CXDXE3OSX, "CXDXE3OSX"}, {CD11W32, "CD11W32"}, {CD11OSXARM64, "CD11OSXARM64"}};
  for (const auto& [compiler, code] : codes) EXPECT_EQ(PalCompilerToString(compiler), code) << code;
}

// Follows one store through an empty load, a save and a second load by a new object. The order
// matters: the modified mark is checked after the load, after a setter that changes nothing and
// after real changes.
TEST(PALOptions, AbsentKeysGiveTheDefaultsAndASaveWritesTheFiveKeys) {
  TMemoryOptionsStore store;
  TPALOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.GetPALLocation(), QString());
  EXPECT_TRUE(options.GetPALDebugLogging());
  EXPECT_FALSE(options.GetQuiet());
  EXPECT_EQ(options.GetPALVersion(), 9);
  EXPECT_EQ(options.GetDefaultCompiler(), CD11W32);
  EXPECT_FALSE(options.Modified());
  EXPECT_EQ(options.GetOptionKey(), "PAL");
  EXPECT_EQ(options.GetOptionType(), 1);

  options.SetPALVersion(9);
  EXPECT_FALSE(options.Modified());  // no change, no mark
  options.SetPALLocation(QStringLiteral("C:\\PAL"));
  options.SetDefaultCompiler(cvD5);
  EXPECT_TRUE(options.Modified());
  ASSERT_TRUE(options.Save());
  const QMap<QString, QString> saved = store.keys.value("PAL");
  // QMap returns its keys sorted, hence the alphabetical list. All five keys are written though
  // only the path and the compiler were changed.
  EXPECT_EQ(saved.keys(), (QStringList{"DefaultCompiler", "PALDebugLogging", "PALPath", "PALVersion", "Quiet"}));
  EXPECT_EQ(saved.value("PALPath"), "C:\\PAL");
  EXPECT_EQ(saved.value("DefaultCompiler"), "5");

  // A number beyond the table would index past it.
  store.keys["PAL"]["DefaultCompiler"] = "500";
  // A new object has to take its values from the store. 500 lies outside the table of 107, so the
  // compiler falls back to CD11W32, while the path saved beside it still loads.
  TPALOptions again;
  again.SetStore(&store);
  again.Load();
  EXPECT_EQ(again.GetPALLocation(), "C:\\PAL");
  EXPECT_EQ(again.GetDefaultCompiler(), CD11W32);
}

// A host with the options registered and palcmd.exe played by the fake tool.
struct PALFixture {
  // Sets up a run that succeeds as it stands: a registered options object, an executable script
  // named palcmd.exe in the configured folder, and an action with a project. Tests then change one
  // thing at a time; exitCode is what the fake tool will end with.
  explicit PALFixture(int exitCode = 0) {
    // Registration comes first because the next line dereferences the options it looks up.
    host.Host().OptionsService().RegisterOptionsClass(&TPALOptions::staticMetaObject, QStringLiteral("PAL"));
    options = static_cast<TPALOptions*>(PALOptions(&host.Services())->GetImplementation());
    // The blank in the folder name, like the one in the project name below, makes quoting mistakes
    // show up in the tests.
    tree.Add("PAL bin/");
    QFile f(tree.Path("PAL bin/palcmd.exe"));
    f.open(QIODevice::WriteOnly);
    // The script hands over to the fake tool, which records the call in dump.txt, prints one line
    // and exits with the given code. Quoting "$@" after the "--" passes each original argument on
    // whole, so "C:\src\My App.dpr" stays one argument.
    f.write(QStringLiteral("#!/bin/sh\nexec '%1' --dump '%2' --out 'Analysing...' --exit %3 -- \"$@\"\n")
                .arg(QStringLiteral(ORV_FAKE_TOOL), tree.Path("dump.txt"))
                .arg(exitCode)
                .toUtf8());
    f.close();
    // Without the execute permission the script could not be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    options->SetPALLocation(tree.Path("PAL bin"));
    action = host.Create<TOrvPALAction>();
    action->setProperty("ProjectFile", QStringLiteral("C:\\src\\My App.dpr"));
  }
  // Builds the parameters without starting the tool. The preparation step is expected to succeed
  // even where expansion later fails; the result of GetCommandLine goes into ok, so a test can
  // examine a refusal.
  QString CommandLine() {
    action->SetContext(&host.Context());
    TCommandLine builder;
    EXPECT_TRUE(action->BeforeGetCommandLine());
    ok = action->GetCommandLine(builder);
    return builder.ParametersText();
  }
  // What the fake received: its working folder, then the arguments after "--".
  QStringList Dump() const {
    QStringList lines = QString::fromUtf8(tree.Read("dump.txt")).split('\n');
    // Drops the empty entry that split leaves after the closing newline.
    lines.removeLast();
    const qsizetype end = lines.indexOf("--");
    return QStringList{lines.value(0)} + lines.mid(end + 1);
  }
  // Members are destroyed in reverse order: the action goes before the host that created it, and
  // the temporary folder goes last.
  TOrvTempTree tree;
  TOrvTestHost host;
  TPALOptions* options = nullptr;
  std::unique_ptr<TOrvPALAction> action;
  bool ok = false;
};

// One row of settings laid over the fixture's defaults, with the switches they should produce.
struct CommandRow {
  const char* name;
  std::vector<std::pair<const char*, QVariant>> properties;
  int palVersion;
  const char* expected;  // after the project file
};

const CommandRow kCommandRows[] = {
    {"Defaults", {}, 9, "/A- /FA /CD11W32"},
    {"FormFilesQuietAndAnOldCompiler", {{"IncludeFormFiles", true}, {"Quiet", true}, {"Compiler", int(cvD8)}}, 9,
     "/A+ /FA /Q /CD7"},
    {"MainFileOnly", {{"ParseFiles", int(poMain)}}, 3, "/A- /FM /CD11W32"},
    {"UsedUnits", {{"ParseFiles", int(poUsed)}}, 3, "/A- /FR /CD11W32"},
    {"VersionTwoUsedUnits", {{"ParseFiles", int(poUsed)}}, 2, "/A- /F+ /CD11W32"},
    {"VersionTwoMainFile", {{"ParseFiles", int(poMain)}}, 2, "/A- /F- /CD11W32"},
    {"ReportFolderAndFormat", {{"ReportRoot", "C:\\Reports\\"}, {"ReportFormat", int(HTML)}}, 9,
     "/A- /FA /CD11W32 /R=\"C:\\Reports\\\\\" /F=H"},
    {"LimitsAndFolders",
     {{"LimitsFile", "%SRC%\\limits.txt"}, {"SearchFolders", "C:\\a;C:\\b"}, {"ExcludeFolders", "C:\\x"}}, 9,
     "/A- /FA /CD11W32 /L=\"C:\\src\\limits.txt\" /S=\"C:\\a;C:\\b\" /X=\"C:\\x\""},
    {"ExcludedWithoutSearch", {{"ExcludeFolders", "C:\\x"}, {"ReportFormat", int(XML)}}, 9,
     "/A- /FA /CD11W32 /F=X /X=\"C:\\x\""},
    {"ConditionalsAreNotWritten", {{"Conditionals", "DEBUG;TRIAL"}, {"ReportFormat", int(Text)}}, 9,
     "/A- /FA /CD11W32 /F=T"},
    // A quote in a value stays inside its argument.
    {"QuoteInAFolder", {{"ReportRoot", "C:\\R\" /Q \"x"}}, 9, "/A- /FA /CD11W32 /R=\"C:\\R\\\" /Q \\\"x\""},
};

TEST(PALCommandLine, SwitchesComeInOrderAfterTheQuotedProject) {
  for (const CommandRow& row : kCommandRows) {
    SCOPED_TRACE(row.name);
    // A new fixture for each row keeps the properties of one row out of the next.
    PALFixture f;
    // Lets %SRC%\limits.txt in the LimitsAndFolders row expand to C:\src\limits.txt.
    f.host.SetVar("SRC", QStringLiteral("C:\\src"));
    f.options->SetPALVersion(row.palVersion);
    for (const auto& [name, value] : row.properties) f.action->setProperty(name, value);
    EXPECT_EQ(f.CommandLine(), QStringLiteral("\"C:\\src\\My App.dpr\" ") + QLatin1String(row.expected));
    EXPECT_TRUE(f.ok);
  }
}

TEST(PALCommandLine, AFailedExpansionRefusesTheCommandLine) {
  for (const char* property : {"ReportRoot", "LimitsFile", "SearchFolders", "ExcludeFolders", "ProjectFile"}) {
    SCOPED_TRACE(property);
    PALFixture f;
    // A variable that refers to itself fails even a lenient expansion.
    f.host.SetVar(QStringLiteral("Loop"), QStringLiteral("$(Loop)"));
    f.action->setProperty(property, QStringLiteral("$(Loop)"));
    f.CommandLine();
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.host.Run(*f.action));
    // The fake tool writes dump.txt when it runs, so its absence shows that the run stopped before
    // the tool was started.
    EXPECT_FALSE(f.tree.Exists("dump.txt"));
  }
}

TEST(PALAction, NewActionsTakeTheDefaultsOfTheRegisteredOptions) {
  TOrvTestHost host;
  host.Host().OptionsService().RegisterOptionsClass(&TPALOptions::staticMetaObject, QStringLiteral("PAL"));
  auto* options = static_cast<TPALOptions*>(PALOptions(&host.Services())->GetImplementation());
  options->SetDefaultCompiler(CDXE2W64);
  options->SetQuiet(true);
  // The constructor reads its defaults through this shared pointer, so the options must be filled
  // in before the action is created. The pointer is cleared straight afterwards, so that it does
  // not outlive the local host and the next action is built without a service.
  SetPALOptionsService(&host.Host().OptionsService());
  TOrvPALAction action;
  SetPALOptionsService(nullptr);
  EXPECT_EQ(action.property("Compiler").toInt(), CDXE2W64);
  EXPECT_TRUE(action.property("Quiet").toBool());
  // With no service set, the constructor falls back to CD11W32 and a quiet setting of false.
  TOrvPALAction unregistered;
  EXPECT_EQ(unregistered.property("Compiler").toInt(), CD11W32);
  EXPECT_FALSE(unregistered.property("Quiet").toBool());
}

TEST(PALAction, ValidateRefusesAnUnsetOrWrongLocationAndAMissingProject) {
  PALFixture f;
  EXPECT_TRUE(f.host.Validate(*f.action).isEmpty());
  // This folder was never created, so the location is set but holds no binary, which gives a
  // different message from an empty location.
  f.options->SetPALLocation(f.tree.Path("elsewhere"));
  EXPECT_EQ(f.host.Validate(*f.action),
            QStringList{"PAL Location: PAL binary file not found at path specified in options"});
  f.options->SetPALLocation(QString());
  f.action->setProperty("ProjectFile", QString());
  // Both problems are reported in one pass, the location before the project.
  EXPECT_EQ(f.host.Validate(*f.action), (QStringList{"PAL Location: PAL binary file location has not been set",
                                                      "Project File: Project File has not been set"}));
}

TEST(PALAction, RunsPalcmdInItsFolderAndLogsTheCommandWhenAsked) {
  PALFixture f;
  f.action->setProperty("ReportRoot", QStringLiteral("C:\\Reports"));
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  // The tool receives its arguments without the quotes that the logged command below shows, and
  // its working folder is the PAL folder.
  EXPECT_EQ(f.Dump(), (QStringList{f.tree.Path("PAL bin"), "C:\\src\\My App.dpr", "/A-", "/FA", "/CD11W32",
                                   "/R=C:\\Reports"}));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Pascal Analyzer Command = ") + f.tree.Path("PAL bin") +
                                   "/palcmd.exe \"C:\\src\\My App.dpr\" /A- /FA /CD11W32 /R=\"C:\\Reports\"",
                               stInformation))
      << f.host.Log().Dump().toStdString();
  EXPECT_TRUE(f.host.Log().Has("Analysing...", stInformation));
  EXPECT_TRUE(f.host.Log().Has("Pascal Analyzer successful", stSuccess));

  f.options->SetPALDebugLogging(false);
  // Clearing the log keeps the command logged by the first run from being found after the second.
  f.host.Log().Clear();
  ASSERT_TRUE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Messages(stInformation).filter("Pascal Analyzer Command").isEmpty());
}

TEST(PALAction, OnlyExitCode99Fails) {
  // 98 and 100 are the neighbours of the failing code, so a range check in place of an exact
  // comparison would be caught. Even the usual failure code 1 counts as success.
  for (int code : {0, 1, 98, 100}) {
    PALFixture f(code);
    EXPECT_TRUE(f.host.Run(*f.action)) << code;
  }
  PALFixture f(99);
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Has("Pascal Analyzer Error: 99", stError)) << f.host.Log().Dump().toStdString();
  EXPECT_TRUE(f.host.Log().Has("Parms: \"C:\\src\\My App.dpr\" /A- /FA /CD11W32", stError));
}

TEST(PALAction, AMissingAnalyserIsNamed) {
  PALFixture f;
  // The folder exists but is empty, so the error names the full path of the executable that was
  // looked for.
  f.options->SetPALLocation(f.tree.Path("empty"));
  f.tree.Add("empty/");
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Has("Error executing " + f.tree.Path("empty") + "/palcmd.exe - file does not exist!",
                               stError))
      << f.host.Log().Dump().toStdString();
  EXPECT_TRUE(f.host.Log().Has("Please make sure you have Peganze Pascal Analyzer installed, and that the PAL "
                               "binaries path is configured correctly under Tools | Options | ???",
                               stError));
}

}  // namespace
