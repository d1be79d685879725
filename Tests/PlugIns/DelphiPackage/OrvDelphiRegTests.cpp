// The package's registration without a designer and what scripts see of it.
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvSerialization.h"
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvEurekaLogPaths.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QImage>

// The package's entry point, declared here by hand. The C linkage and the signature must match its
// definition, because the tests pass its address to RegisterPackage.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Runs text as its one event script and gives back "Result".
class TScriptProbe : public TOrvAction {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TScriptProbe(QObject* parent = nullptr) : TOrvAction(parent) {
    // The base constructor cannot reach this class's override, since virtual calls made there stop
    // at the base. The script added here therefore gets its parameters by a direct call from this
    // constructor.
    InitialiseScriptParams(AddScript(QStringLiteral("OnTest")));
  }
  // Handles one script at a time, so it asks for the name before adding "Result". The base class
  // comes first and may add parameters of its own.
  void InitialiseScriptParams(TOrvScript& script) override {
    TOrvAction::InitialiseScriptParams(script);
    if (script.Name() == QLatin1String("OnTest")) script.AddParam(QStringLiteral("Result"), spdOut, sptString);
  }
  // The text must be set before the script is executed, and the output parameter read after it.
  // The result is read even when the script fails, so a caller should look at the returned flag
  // before using it.
  bool Run(const QString& text, QString& result) {
    GetScriptByName(QStringLiteral("OnTest"))->SetText(text);
    const bool ok = ExecuteScript(QStringLiteral("OnTest"));
    result = GetScriptByName(QStringLiteral("OnTest"))->ParamValue(QStringLiteral("Result")).toString();
    return ok;
  }
};

class DelphiRegistration : public testing::Test {
protected:
  // Runs after the members are built, so both registry variables already point into the test's
  // folder when the package registers. The scripting service is a global pointer to an object
  // inside this fixture's host.
  void SetUp() override {
    host.Host().RegisterPackage(&OrvRegister);
    SetOrvScriptingService(&host.Host().CoreScriptingService());
  }
  // Called before the members are destroyed, so the global pointer is taken back while the host it
  // points into still exists.
  void TearDown() override { SetOrvScriptingService(nullptr); }

  // The order of these members matters. The tree must exist before its paths are used for the two
  // environment variables, and the host comes last so that it is created after them and destroyed
  // before them.
  TOrvTempTree tree;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvTestHost host;
};

TEST_F(DelphiRegistration, RunTimeRegistersTheIteratorConstantsEnumerationsAndGlobalObjectButNoPage) {
  TOrvHost& h = host.Host();
  // The catalogue's order: Build Delphi (step 2), the resource compiler (step 3), Pascal Analyzer (step 5),
  // the iterator (step 6), DUnit and Ostrak (steps 7 and 8).
  ASSERT_EQ(h.ActionService().Actions().size(), 6u);
  EXPECT_EQ(TOrvAction::TypeIdOf(*h.ActionService().Actions()[0].actionClass), "action.delphi.build");
  EXPECT_EQ(h.ActionService().Actions()[0].category, "Compilers");
  EXPECT_EQ(TOrvAction::TypeIdOf(*h.ActionService().Actions()[1].actionClass), "action.brcc32.execute");
  EXPECT_NE(h.OptionsService().FindOptions("Compilers", "Embarcadero Delphi"), nullptr);
  const TOrvRegisteredAction& pal = h.ActionService().Actions()[2];
  EXPECT_EQ(TOrvAction::TypeIdOf(*pal.actionClass), "action.pascal.analyzer.execute");
  EXPECT_EQ(pal.category, "Source Code Tools");
  EXPECT_EQ(pal.image, "PAL");
  // Without a designer the actions are registered but have no property pages. The designer test
  // further down expects one for this same action.
  EXPECT_TRUE(h.ActionService().PropertyPages(pal.actionClass).isEmpty());
  EXPECT_NE(h.OptionsService().FindOptions("Source Code Tools", "Pascal Analyzer"), nullptr);
  const TOrvRegisteredAction& bpg = h.ActionService().Actions()[3];
  EXPECT_EQ(bpg.category, "Compilers");
  EXPECT_EQ(bpg.image, "BPG");
  EXPECT_EQ(TOrvAction::TypeIdOf(*bpg.actionClass), "action.bpg.iterator");
  EXPECT_TRUE(h.ActionService().PropertyPages(bpg.actionClass).isEmpty());
  EXPECT_EQ(h.ActionService().Actions()[0].image, "DELPHI");
  EXPECT_EQ(h.ActionService().Actions()[1].image, "BRCC");
  for (const char* icon : {"BPG", "DELPHI", "BRCC", "PAL"})
    EXPECT_EQ(QImage(QStringLiteral(":/OrvRadActions/%1.png").arg(QLatin1String(icon))).size(), QSize(16, 16)) << icon;

  QStringList names;
  for (const TOrvScriptConstant& c : h.CoreScriptingService().Constants()) names << c.name;
  // Eleven compiler option constants come first, at indexes 0 to 10, followed by one cv constant
  // for each of the 31 generations. That is why cvDelphi3 is at index 11 and cvBCB3, with ordinal
  // 5, at index 16.
  ASSERT_EQ(names.size(), 11 + 31);
  EXPECT_EQ(names.mid(0, 4), (QStringList{"mfNone", "mfSegments", "mfPublics", "mfDetailed"}));
  EXPECT_EQ(names[10], "loGenerateCPlusObj");
  EXPECT_EQ(names[11], "cvDelphi3");
  EXPECT_EQ(names[16], "cvBCB3");
  EXPECT_EQ(names.last(), "cvDelphi13");
  EXPECT_EQ(h.CoreScriptingService().Constants().back().value.toInt(), 30);
  ASSERT_EQ(h.CoreScriptingService().EnumTypes().size(), 3u);
  EXPECT_STREQ(h.CoreScriptingService().EnumTypes()[2].name(), "TOrvUseProjectSetting");
  EXPECT_EQ(h.CoreScriptingService().GlobalWrappers().size(), 1u);
  // A project file's option model can be made by the host from its type id.
  EXPECT_EQ(TSerializationRegistry::FindClass("delphi.compileroptions"), &TDelphiCompilerOptions::staticMetaObject);
}

// Existing scripts refer to these names and compare their numbers, so the list is written out in
// full instead of being derived from the enumeration, where a renamed or moved member would go
// unnoticed.
TEST_F(DelphiRegistration, EveryCompilerVersionConstantHasItsNameAndOrdinal) {
  // The 10.x generations go by their numbers, not by the members' names.
  const char* const expected[] = {
      "cvDelphi3",    "cvDelphi4",    "cvDelphi5",    "cvDelphi6",    "cvDelphi7",    "cvBCB3",
      "cvBCB4",       "cvBCB5",       "cvBCB6",       "cvBCB7",       "cvDelphi2005", "cvDelphi2006",
      "cvDelphi2007", "cvDelphi2009", "cvDelphi2010", "cvDelphiXE",   "cvDelphiXE2",  "cvDelphiXE3",
      "cvDelphiXE4",  "cvDelphiXE5",  "cvDelphiXE6",  "cvDelphiXE7",  "cvDelphiXE8",  "cvDelphi10",
      "cvDelphi10_1", "cvDelphi10_2", "cvDelphi10_3", "cvDelphi10_4", "cvDelphi11",   "cvDelphi12",
      "cvDelphi13",
  };
  QList<std::pair<QString, int>> versions;
  for (const TOrvScriptConstant& c : host.Host().CoreScriptingService().Constants())
    if (c.name.startsWith(QLatin1String("cv"))) versions.append({c.name, c.value.toInt()});
  // Stops the test on a wrong count, because the loop below indexes versions by the length of the
  // expected list.
  ASSERT_EQ(versions.size(), qsizetype(std::size(expected)));
  for (int ordinal = 0; ordinal < int(std::size(expected)); ++ordinal) {
    EXPECT_EQ(versions[ordinal].first, QLatin1String(expected[ordinal]));
    EXPECT_EQ(versions[ordinal].second, ordinal) << expected[ordinal];
  }
  // And a script sees them so.
  auto probe = host.Create<TScriptProbe>();
  QString result;
  ASSERT_TRUE(probe->Run(QStringLiteral("Result = [cvDelphi10, cvDelphi10_1, cvDelphi10_2, cvDelphi10_3].join()"),
                         result))
      << host.Log().Dump().toStdString();
  EXPECT_EQ(result, "23,24,25,26");
}

// One script, and the text its "Result" must hold afterwards.
struct ScriptRow {
  const char* name;
  const char* script;
  const char* result;
};

// The leading '' makes + join text instead of adding numbers. "30331" is thus 30 for cvDelphi13
// followed by 3, 3 and 1, and "2764" is 27 for Delphi10_4, 6 for OSXARM64 and 4 for usVersionInfo.
// A result given as an array becomes text joined with commas, as in the library path row, where
// Delphi 3 has no Win64 property and so yields "undefined".
const ScriptRow kScripts[] = {
    {"Constants", "Result = '' + cvDelphi13 + fa8 + mfDetailed + loGenerateCOBJ", "30331"},
    {"Enumerations", "Result = '' + Delphi10_4 + OSXARM64 + usVersionInfo", "2764"},
    {"ToTarvel", "Result = DelphiToTarvelCompilerVersionString('Delphi10_4')", "10.4"},
    {"NoMemberGivesEmpty", "Result = '[' + DelphiToTarvelCompilerVersionString('Kylix3') + ']'", "[]"},
    {"FromTarvel", "Result = '' + TarvelCompilerToDelphiCompilerVersion('10.2') + ',' + "
                   "TarvelCompilerToDelphiCompilerVersion('XE2')", "25,16"},
    {"ByName", "Result = '' + StringToDelphiCompilerVersion('delphi11') + ',' + StringToDelphiCompilerVersion('x')"
               " + ',' + StringToDelphiPlatform('Linux64')", "28,-1,4"},
    {"ErrorIsThrown", "try { DelphiToTarvelCompilerVersionString('DelphiXE'); Result = 'no error' }"
                      " catch (e) { Result = e.message }", "Invalid Delphi Compiler Version : DelphiXE"},
    {"OptionsByEachOfTheirScriptNames", "Result = '' + (GetOptions('Delphi') === GetOptions('borland delphi')) + "
                                        "(GetOptions('Embarcadero Delphi') === GetOptions('DELPHI')) + "
                                        "(GetOptions('Delphi|Borland Delphi') === null) + (GetOptions('Kylix') === null)",
     "truetruetruetrue"},
    {"LibraryPathKeysArePublished", "var o = GetOptions('Delphi'); o.D11LibraryPathOSXArm64 = 'c:/arm';"
                                    "o.D12LibraryPathOSX32 = 'x'; Result = [o.D11LibraryPathOSXArm64, "
                                    "o.D12LibraryPathOSX32, typeof o.D13LibraryPathLinux64, typeof o.D3LibraryPathWin64]",
     "c:/arm,x,string,undefined"},
    {"EnvironmentFlags", "var o = GetOptions('Delphi'); o.SetReadEnvironmentVars(cvDelphi11, true);"
                         "Result = '' + o.GetReadEnvironmentVars(cvDelphi11) + o.GetReadEnvironmentVars(cvDelphi12)",
     "truefalse"},
    {"EnvironmentFlagOfNoGeneration", "try { GetOptions('Delphi').SetReadEnvironmentVars(31, true); Result = 'no error' }"
                                      " catch (e) { Result = e.name + ': ' + e.message }",
     "RangeError: Invalid compiler version : 31"},
};

TEST_F(DelphiRegistration, ScriptsSeeConstantsEnumerationsAndTheGlobalFunctions) {
  // One probe serves all rows, and each run replaces its script text. Changes made to the options
  // object do stay from row to row, because the scripts all reach the same one through the
  // fixture's host.
  auto probe = host.Create<TScriptProbe>();
  for (const ScriptRow& row : kScripts) {
    SCOPED_TRACE(row.name);
    QString result;
    EXPECT_TRUE(probe->Run(QString::fromLatin1(row.script), result)) << host.Log().Dump().toStdString();
    EXPECT_EQ(result, QLatin1String(row.result));
  }
  QString result;
  // The same kind of error as in the ErrorIsThrown row, but not caught by the script. The run then
  // reports failure, and the message goes to the log with the script's name and line.
  EXPECT_FALSE(probe->Run(QStringLiteral("DelphiToTarvelCompilerVersionString('Delphi7')"), result));
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("Script \"OnTest\" failed at line 1: Error: Invalid Delphi Compiler Version : Delphi7"), stError))
      << host.Log().Dump().toStdString();
}

TEST_F(DelphiRegistration, AScriptsChangesReachTheOptionsObject) {
  auto probe = host.Create<TScriptProbe>();
  auto* options =
      qobject_cast<TOrvDelphiOptions*>(host.Host().OptionsService().FindOptions("Compilers", "Embarcadero Delphi"));
  ASSERT_NE(options, nullptr);
  // Cleared first, so that the flag checked at the end can only come from the script's
  // assignments.
  options->SetModified(false);
  QString result;
  ASSERT_TRUE(probe->Run(QStringLiteral("var o = GetOptions('Borland Delphi'); o.UseRegForLibraryPath = false;"
                                        "o.D10RioLibraryPathOSX64 = 'rio'; o.SetReadEnvironmentVars(cvDelphi2007, true);"),
                         result))
      << host.Log().Dump().toStdString();
  EXPECT_FALSE(options->GetUseReg());
  // Read through the free function and not through the pointer, which shows that it works on the
  // same options object the script changed. The script's D10Rio name stands for the generation
  // Delphi10_3.
  EXPECT_EQ(GetDelphiLibraryPath(Delphi10_3, OSX64), "rio");
  EXPECT_TRUE(options->GetReadEnvironmentVars(Delphi2007));
  EXPECT_TRUE(options->Modified());
}

// Loading the package and its options reads no registry key that no one has
// asked for: what the registry says when first asked is what counts, however
// large it is at load.
TEST_F(DelphiRegistration, OptionsAndEurekaLogReadTheRegistryWhenFirstAskedNotAtLoad) {
  auto* options =
      qobject_cast<TOrvDelphiOptions*>(host.Host().OptionsService().FindOptions("Compilers", "Embarcadero Delphi"));
  ASSERT_NE(options, nullptr);
  TMemoryOptionsStore store;
  // Load reads from this store in memory, which is still empty, so no stored location or path can
  // stand in for what the registry says.
  options->SetStore(&store);
  options->Load();
  // Export files write a backslash inside a quoted value as two, so paths are escaped before they
  // go into the text.
  const auto escaped = [&](const char* relative) { return TDelphiRegistryFiles::Escaped(tree.Path(relative).toUtf8()); };
  tree.Add("vs9/Tools/Bin/RC.exe", "rc");
  tree.Add("el7/Bin/process.exe", "x");
  // Written only after the package was registered and the options loaded. Had either step read and
  // kept these keys, the values expected below would be missing.
  tree.Add("machine/HKEY_LOCAL_MACHINE.reg",
           "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\VisualStudio\\9.0\\Setup\\VS]\r\n"
           "\"VS7CommonDir\"=\"" + escaped("vs9") + "\"\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\EurekaLab\\EurekaLog\\7.0]\r\n"
           "\"AppDir\"=\"" + escaped("el7") + "\"\r\n\r\n");
  tree.Add("config/orvanto/registry/HKEY_CURRENT_USER.reg",
           "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0\\Library\\Win32]\r\n"
           "\"Search Path\"=\"d11lib\"\r\n\r\n");
  EXPECT_EQ(options->GetResourceCompilerLocation(), tree.Path("vs9/Tools/Bin/RC.exe"));
  EXPECT_EQ(options->GetLibraryPath(Delphi11, Win32), "d11lib");
  EXPECT_TRUE(ELExists(7));
  // Filling in detected values is not a change by the user, so it must not mark the options as
  // needing to be saved.
  EXPECT_FALSE(options->Modified());
  // A stored location is not replaced by the detected one.
  store.keys["BorlandDelphi"]["ResCompiler"] = "/mine/rc.exe";
  options->Load();
  EXPECT_EQ(options->GetResourceCompilerLocation(), "/mine/rc.exe");
  // The EurekaLog paths are reached through free functions, not through the fixture, so they are
  // cleared here to keep this test's temporary folder out of later tests.
  ClearEurekaLogPaths();
}

// Builds its own host instead of using the fixture, because a host is told at construction whether
// it serves a designer. The variables are again set before the package is registered.
TEST(DelphiRegistrationDesigner, TheDesignerGetsThePagesAndOptionPagesFromTheCompanion) {
  TOrvTempTree tree;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  ASSERT_EQ(host.ActionService().Actions().size(), 6u);
  // Gives the class names of the pages registered for a type id, in order. An unknown id gives an
  // empty list, so a missing action shows up as a failed comparison and not as a crash.
  const auto pagesOf = [&host](const char* typeId) {
    QStringList names;
    for (const TOrvRegisteredAction& action : host.ActionService().Actions())
      if (TOrvAction::TypeIdOf(*action.actionClass) == QLatin1String(typeId))
        for (TOrvClass page : host.ActionService().PropertyPages(action.actionClass))
          names << QLatin1String(page->className());
    return names;
  };
  EXPECT_EQ(pagesOf("action.bpg.iterator"), QStringList{"TBPGFileIteratorFrame"});
  EXPECT_EQ(pagesOf("action.pascal.analyzer.execute"), QStringList{"TPALActionFrame"});
  EXPECT_EQ(pagesOf("action.dunit.execute"), QStringList{"TDUnitFrame"});
  EXPECT_EQ(pagesOf("action.ostrak.execute"), QStringList{"TOstrakFrame"});
  // Looks up option pages in the same way. A null options object is passed over and gives an empty
  // list.
  const auto optionPagesOf = [&host](const char* category, const char* name) {
    QStringList names;
    TOrvOptionsObject* options = host.OptionsService().FindOptions(category, name);
    if (options)
      for (TOrvClass page : host.OptionsService().OptionPages(options->metaObject()))
        names << QLatin1String(page->className());
    return names;
  };
  // The general page comes first, then six pages for the library paths; the comparison fixes their
  // order as well as their presence.
  EXPECT_EQ(optionPagesOf("Compilers", "Embarcadero Delphi"),
            (QStringList{"TOrvDelphiOptFrame", "TOrvDelphiLibPathOptFrame1", "TOrvDelphiLibPathOptFrame2",
                         "TOrvDelphiLibPathOptFrame3", "TOrvDelphiLibPathOptFrame4", "TOrvDelphiLibPathOptFrame5",
                         "TOrvDelphiLibPathOptFrame6"}));
  EXPECT_EQ(optionPagesOf("Source Code Tools", "Pascal Analyzer"), QStringList{"TPALOptionsFrame"});
}

TEST(DelphiRegistrationFailure, ADamagedMachineRegistryEndsTheRegistration) {
  TOrvTempTree tree;
  // The key line has no closing bracket, which makes the file damaged in its shape, whichever keys
  // are asked for.
  tree.Add("machine/HKEY_LOCAL_MACHINE.reg", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\r\n");
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvHost host(false);
  EXPECT_ANY_THROW(host.RegisterPackage(&OrvRegister));
  // The error must arrive before any action is added, so that a failed registration does not leave
  // a host with part of the package.
  EXPECT_TRUE(host.ActionService().Actions().empty());
}

}  // namespace

#include "OrvDelphiRegTests.moc"
