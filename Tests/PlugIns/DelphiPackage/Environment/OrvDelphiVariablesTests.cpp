/*
 * Runs the detection of installed Delphi versions against registry export files written to a
 * temporary folder, and checks the variables it produces. InitSystemVariables feeds two places:
 * the host's system variables, such as DELPHI11DIR, and the per-generation lists held statically
 * by TDelphiVariables, such as BDS. The tests describe installations in the fixture's files, call
 * Detect, then compare names, values, order and descriptions. Since the static lists outlive a
 * test, they are cleared before each one that fills them. The last test works on those lists
 * directly, without a registry.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiUtils.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"

#include "Core/Base/OrvVariables.h"
#include "Core/Platform/OrvDocumentFolders.h"
#include "Core/Sdk/OrvVariableNameSpace.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Holds one simulated machine per test: the registry files, the options kept in memory, the host
// that receives the system variables and the folder for common documents.
class DelphiDetection : public testing::Test {
protected:
  // TDelphiVariables is static, so without this the generations found by one test would still be
  // defined in the next.
  void SetUp() override { TDelphiVariables::Clear(); }

  // Runs detection; the system variables it defined as "Name=Value" lines in definition order.
  QStringList Detect() {
    // The files must be written before the store is used, so a test has to describe all its
    // installations before it calls Detect.
    files.Write();
    const TOrvRegistryStore store(files.UserFolder(), files.MachineFolder());
    TDelphiRegistry registry(store);
    // The host brings variables of its own. Counting them first lets the loop below start at the
    // first one that detection appended.
    const size_t hostsOwn = host.SystemVariables().Entries().size();
    InitSystemVariables(host, registry, &options);
    QStringList lines;
    for (size_t i = hostsOwn; i < host.SystemVariables().Entries().size(); ++i) {
      const auto& e = host.SystemVariables().Entries()[i];
      lines << e.name + QLatin1Char('=') + e.value.toString();
    }
    return lines;
  }
  // Matches by prefix with regard to case, so a short start can take in more than one generation:
  // "DELPHI1" would match both DELPHI11 and DELPHI12.
  QStringList Named(const QStringList& lines, const QString& start) {
    QStringList out;
    for (const QString& l : lines)
      if (l.startsWith(start)) out << l;
    return out;
  }

  TDelphiRegistryFiles files;
  TMemoryOptionsStore options;
  TOrvHost host;
  // Fixes the common documents folder for the test's lifetime, so that values like BDSCOMMONDIR do
  // not depend on the machine running it.
  TOrvScopedEnv common{"ORV_COMMON_DOCUMENTS", QByteArray("/srv/shared")};
};

TEST_F(DelphiDetection, OnlyDelphi11InstalledDefinesItsVariablesAndNothingElse) {
  // The root is stored with a trailing backslash, while the expected paths have a single slash
  // after 22.0: the closing delimiter must be dropped before file names are joined on.
  files.Installed("Embarcadero\\BDS\\22.0", "/opt/rad/22.0\\");
  const QStringList lines = Detect();
  const QString r = QStringLiteral("/opt/rad/22.0");
  // The whole list is compared, so an extra variable or a changed order fails as surely as a
  // missing one. Detection does not need the compilers on disk: no such files are created here.
  EXPECT_EQ(lines, (QStringList{"DELPHI11DIR=" + r, "DELPHI11=" + r + "/bin/dcc32.exe",
                                "DELPHI11WIN32=" + r + "/bin/dcc32.exe", "DELPHI11_BRCC32=" + r + "/bin/cgrc.exe",
                                "DELPHI11WIN64=" + r + "/bin/dcc64.exe", "DELPHI11OSX32=" + r + "/bin/dccosx.exe",
                                "DELPHI11LINUX64=" + r + "/bin/dcclinux64.exe",
                                "DELPHI11OSX64=" + r + "/bin/dccosx64.exe",
                                "DELPHI11OSXARM64=" + r + "/bin/dccosxarm64.exe"}));
  EXPECT_EQ(host.SystemVariableDescription(QStringLiteral("DELPHI11OSXARM64")),
            "The path to the Delphi 11 OSX ARM 64 command line compiler");
  EXPECT_EQ(host.SystemVariableDescription(QStringLiteral("DELPHI11DIR")), "The directory where Delphi 11 is installed");
  EXPECT_TRUE(TDelphiVariables::Lines(Delphi10_4).isEmpty());
}

// The resource compiler's file name depends on the generation: brcc32.exe for Delphi 5, rc.exe for
// 2010 and cgrc.exe for 11. Delphi 12 adds a second pair of compilers from bin64, marked _x64,
// beside those in bin.
TEST_F(DelphiDetection, EachGenerationGetsTheCompilersOfItsTime) {
  files.Installed("Borland\\Delphi\\5.0", "/d5");
  files.Installed("CodeGear\\BDS\\7.0", "/d2010");
  files.Installed("Embarcadero\\BDS\\23.0", "/d12");
  files.Installed("Embarcadero\\BDS\\21.0", "");  // an empty root: not installed
  const QStringList lines = Detect();
  EXPECT_EQ(Named(lines, "DELPHI5"),
            (QStringList{"DELPHI5DIR=/d5", "DELPHI5=/d5/bin/dcc32.exe", "DELPHI5WIN32=/d5/bin/dcc32.exe",
                         "DELPHI5_BRCC32=/d5/bin/brcc32.exe"}));
  EXPECT_EQ(Named(lines, "DELPHI2010_BRCC32"), QStringList{"DELPHI2010_BRCC32=/d2010/bin/rc.exe"});
  EXPECT_EQ(Named(lines, "DELPHI12WIN"),
            (QStringList{"DELPHI12WIN32=/d12/bin/dcc32.exe", "DELPHI12WIN64=/d12/bin/dcc64.exe",
                         "DELPHI12WIN32_x64=/d12/bin64/dcc32.exe", "DELPHI12WIN64_x64=/d12/bin64/dcc64.exe"}));
  EXPECT_EQ(host.SystemVariableDescription(QStringLiteral("DELPHI12WIN64_x64")),
            "The path to the Delphi 12 Win64 command line compiler(x64 binary)");
  // 21.0 is Delphi 10.4, whose prefix this is. Its key exists but the root is empty, so it must
  // leave no variable behind.
  EXPECT_TRUE(Named(lines, "DELPHI10SYDNEY").isEmpty());
}

TEST_F(DelphiDetection, InstallationVariablesInTheirOrderUnexpanded) {
  files.Installed("Embarcadero\\BDS\\22.0", "/opt/rad");
  files.User("Software\\Embarcadero\\BDS\\22.0\\Environment Variables", "\"BDSCatalogRepository\"=\"/cat\"\r\n");
  Detect();
  const QString docs = TOrvDocumentFolders::UserPath();
  // Values keep their references, such as %DELPHI11DIR% or $(TarvelCache), as text; only BDS holds
  // the real root. BDSCatalogRepository comes from the user's registry key, whereas the AllUsers
  // variant is built from the common documents folder.
  EXPECT_EQ(TDelphiVariables::Lines(Delphi11),
            (QStringList{"DELPHI=%DELPHI11DIR%", "BDS=/opt/rad", "BCB=%DELPHI11DIR%", "BDSLIB=%DELPHI11DIR%/lib",
                         "BDSBIN=%DELPHI11DIR%/bin", "BDSINCLUDE=%DELPHI11DIR%/include", "TarvelCompiler=11.0",
                         "TarvelCache=$(APPDATA)/.tarvel/packages", "Tarvel=$(TarvelCache)/$(TarvelCompiler)/$(Platform)",
                         "TarvelSearch=", "BDSPLATFORMSDKSDIR=" + docs + "Embarcadero/Studio/SDKs",
                         "BDSUSERDIR=" + docs + "Embarcadero/Studio/22.0",
                         "BDSPROJECTSDIR=" + docs + "Embarcadero/Studio/Projects",
                         "BDSCOMMONDIR=/srv/shared/Embarcadero/Studio/22.0", "BDSCatalogRepository=/cat",
                         "BDSCatalogRepositoryAllUsers=/srv/shared/Embarcadero/Studio/22.0/CatalogRepository",
                         "LANGDIR="}));
}

TEST_F(DelphiDetection, OlderGenerationsUseTheRadStudioFoldersAndTheBoostOfTheirTime) {
  files.Installed("Embarcadero\\BDS\\15.0", "/xe7");
  files.Installed("Borland\\BDS\\3.0", "/d2005");
  Detect();
  const QString docs = TOrvDocumentFolders::UserPath();
  EXPECT_EQ(TDelphiVariables::GetVariable(DelphiXE7, "CG_BOOST_ROOOT"), "%DELPHIXE7DIR%/include/boost_1_55");
  EXPECT_EQ(TDelphiVariables::GetVariable(DelphiXE7, "BDSUSERDIR"), docs + "Embarcadero/Studio/15.0");
  // Delphi 2005 gets a much shorter list: no library, binary or package manager variables, and
  // "Rad Studio" instead of "Embarcadero/Studio" in its folders. XE7 already uses the newer folder
  // name.
  EXPECT_EQ(TDelphiVariables::Lines(Delphi2005),
            (QStringList{"DELPHI=%DELPHI2005DIR%", "BDS=/d2005", "BDSUSERDIR=" + docs + "Rad Studio/3.0",
                         "BDSPROJECTSDIR=" + docs + "Rad Studio/Projects", "BDSCOMMONDIR=/srv/shared/Rad Studio/3.0",
                         "LANGDIR="}));
}

TEST_F(DelphiDetection, EnvironmentVariablesOnlyWithTheFlagAndNeverPath) {
  files.Installed("Borland\\Delphi\\5.0", "/d5");
  files.Installed("Embarcadero\\BDS\\22.0", "/d11");
  files.Installed("Embarcadero\\BDS\\23.0", "/d12");
  files.User("Software\\Borland\\Delphi\\5.0\\Environment Variables", "\"FIVE\"=\"5\"\r\n");
  // Holds PATH in two spellings next to an ordinary name, to show that the exclusion ignores case
  // and does not stop the other variables from being read.
  const QByteArray env = "\"LIBS\"=\"/libs\"\r\n\"PATH\"=\"/x\"\r\n\"path\"=\"/y\"\r\n";
  files.User("Software\\Embarcadero\\BDS\\22.0\\Environment Variables", env);
  files.User("Software\\Embarcadero\\BDS\\23.0\\Environment Variables", "\"TWELVE\"=\"12\"\r\n");
  // The flags use the options' Boolean form; anything else reads as False.
  options.keys[QStringLiteral("BorlandDelphi")] = {{"ReadD11EnvVars", "True"}, {"ReadD12EnvVars", "yes"}};
  const QStringList lines = Detect();
  // A variable read under the flag goes to both places: the host's system variables, with a
  // description naming the generation, and the Delphi 11 list.
  EXPECT_TRUE(lines.contains("LIBS=/libs"));
  EXPECT_EQ(host.SystemVariableDescription(QStringLiteral("LIBS")), "Delphi 11 Environment variable: LIBS");
  EXPECT_EQ(TDelphiVariables::GetVariable(Delphi11, "LIBS"), "/libs");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(Delphi11, "Path"));
  EXPECT_TRUE(Named(lines, "PATH=").isEmpty() && Named(lines, "path=").isEmpty());
  // "yes" is not a Boolean form the options know, so Delphi 12 counts as switched off although it
  // is installed and has a variable to offer.
  EXPECT_FALSE(lines.contains("TWELVE=12"));
  EXPECT_FALSE(lines.contains("FIVE=5"));
}

TEST_F(DelphiDetection, FlagsAreReadAfterDelphi3To5AreProbed) {
  // "1" switches the flag on just as "True" does in the test above.
  options.keys[QStringLiteral("BorlandDelphi")] = {{"ReadD6EnvVars", "1"}};
  files.Installed("Borland\\Delphi\\6.0", "/d6");
  files.User("Software\\Borland\\Delphi\\6.0\\Environment Variables", "\"SIX\"=\"6\"\r\n");
  EXPECT_TRUE(Detect().contains("SIX=6"));
  // The flags are fetched by a single read of the store, however many generations are probed.
  EXPECT_EQ(options.reads, 1);
}

// An empty registry value is treated as absent for the system variable LANGDIR and for the SDK
// entries. Delphi 2010 has a translated folder and defines LANGDIR; XE5 has an empty one, so it
// adds no second system variable and its own LANGDIR reads as empty.
TEST_F(DelphiDetection, TranslatedLibraryAndPlatformSdks) {
  files.Installed("CodeGear\\BDS\\7.0", "/d2010");
  files.Installed("Embarcadero\\BDS\\12.0", "/xe5");
  files.User("Software\\CodeGear\\BDS\\7.0\\MUI", "\"Translated Library Directory\"=\"/lang/de\"\r\n");
  files.User("Software\\Embarcadero\\BDS\\12.0\\MUI", "\"Translated Library Directory\"=\"\"\r\n");
  files.User("Software\\Embarcadero\\BDS\\12.0\\PlatformSDKs",
             "\"Default_iOSDevice\"=\"iPhoneOS7.0.sdk\"\r\n\"Default_OSX\"=\"\"\r\n");
  const QStringList lines = Detect();
  EXPECT_EQ(Named(lines, "LANGDIR"), QStringList{"LANGDIR=/lang/de"});
  EXPECT_EQ(host.SystemVariableDescription(QStringLiteral("LANGDIR")), "Delphi 2010 RTL Language");
  EXPECT_EQ(TDelphiVariables::GetVariable(Delphi2010, "LANGDIR"), "/lang/de");
  EXPECT_EQ(TDelphiVariables::GetVariable(DelphiXE5, "LANGDIR"), QString());
  EXPECT_EQ(TDelphiVariables::GetVariable(DelphiXE5, "SDK_Default_iOSDevice"), "iPhoneOS7.0.sdk");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(DelphiXE5, "SDK_Default_OSX"));
}

TEST_F(DelphiDetection, ADamagedRegistryFileFailsNamingItsLine) {
  // Keys the detection reads are parsed whole; elsewhere a large file gets the checks of its lines' shape.
  const struct {
    const char* name;
    QByteArray text;
    const char* line;
  } rows[] = {
      {"BadDataInAnIdeKeyAfterOtherKeys",
       "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n\"a\"=hex:01,\\\r\n  02\r\n\r\n"
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Embarcadero\\BDS\\22.0]\r\n\"RootDir\"=oops\r\n",
       "line 8: "},
      {"AnUnquotedNameElsewhere", "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\nRootDir=\"x\"\r\n", "line 4: "},
      {"AnOpenKeyLineElsewhere", "[HKEY_LOCAL_MACHINE\\Software\\Other\r\n\"a\"=\"b\"\r\n", "line 3: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Replaces the file of the previous row. The store and registry are then built anew inside the
    // loop, so that nothing read for an earlier row is carried over.
    files.Tree().Add(QStringLiteral("machine/HKEY_LOCAL_MACHINE.reg"),
                     "Windows Registry Editor Version 5.00\r\n\r\n" + row.text);
    const TOrvRegistryStore store(files.UserFolder(), files.MachineFolder());
    TDelphiRegistry registry(store);
    try {
      InitSystemVariables(host, registry, &options);
      // Reached only if no exception came. It records the failure without leaving the test, so the
      // remaining rows still run.
      ADD_FAILURE() << "a damaged registry was taken as nothing installed";
    } catch (const std::runtime_error& e) {
      const QString message = QString::fromUtf8(e.what());
      EXPECT_TRUE(message.contains(QStringLiteral("HKEY_LOCAL_MACHINE.reg is damaged, ") + QLatin1String(row.line)))
          << e.what();
    }
  }
}

// Neither folder exists, and there is no options store: both must be accepted and leave the host's
// variables as they were, unlike a damaged file, which raises an error.
TEST_F(DelphiDetection, NoRegistryFilesMeanNothingInstalled) {
  const TOrvRegistryStore store(files.Tree().Path("none"), files.Tree().Path("none"));
  TDelphiRegistry registry(store);
  const size_t hostsOwn = host.SystemVariables().Entries().size();
  InitSystemVariables(host, registry, nullptr);
  EXPECT_EQ(host.SystemVariables().Entries().size(), hostsOwn);
}

TEST(DelphiVariables, SetReplacesInPlaceAndExpansionIsOnePassWithoutCase) {
  TDelphiVariables::Clear();
  // Registers the four names empty first, which settles their order. The calls below then replace
  // values without moving the entries.
  for (const char* name : {"BDS", "TarvelCache", "TarvelCompiler", "Tarvel"})
    TDelphiVariables::RegisterOrSetVariable(Delphi11, name, QString());
  TDelphiVariables::RegisterOrSetVariable(Delphi11, "bds", "/rad");
  TDelphiVariables::RegisterOrSetVariable(Delphi11, "TarvelCache", "/cache");
  TDelphiVariables::RegisterOrSetVariable(Delphi11, "TarvelCompiler", "11.0");
  TDelphiVariables::RegisterOrSetVariable(Delphi11, "Tarvel", "$(TarvelCache)/$(TarvelCompiler)/$(Platform)");
  // Setting "bds" finds the entry "BDS" without regard to case, takes over the new spelling and
  // keeps first place, so the count stays at four.
  EXPECT_EQ(TDelphiVariables::Lines(Delphi11).first(), "bds=/rad");
  EXPECT_EQ(TDelphiVariables::Lines(Delphi11).size(), 4);
  // $(TARVEL) is replaced by its stored value, and the references inside that value are not
  // expanded in turn. A caller that needs the final path has to expand again.
  EXPECT_EQ(TDelphiVariables::ExpandVariables(Delphi11, "$(bds)/lib;$(TARVEL)"),
            "/rad/lib;$(TarvelCache)/$(TarvelCompiler)/$(Platform)");
  // Lists are kept per generation: Delphi 12 does not see the Delphi 11 value, and an unknown
  // reference stays in the text as it was.
  EXPECT_EQ(TDelphiVariables::ExpandVariables(Delphi12, "$(BDS)"), "$(BDS)");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(Delphi12, "BDS"));

  QStringList names;
  TDelphiVariables::CollectVariableNames(Delphi11, names, false, true);
  EXPECT_EQ(names.first(), "bds=Rad Studio Environment Variable");
  TOrvVariableNameSpace space;
  // Put in before the update, so that one of the four variables meets an existing entry while the
  // other three are new.
  space.SetVariable("TarvelCache", "old", "kept");
  TDelphiVariables::UpdateVariableNameSpace(Delphi11, space);
  // An existing variable gets the new default and value and keeps its description.
  const TOrvVariableNameSpace::Variable* cache = space.Find("tarvelcache");
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->defaultValue, "/cache");
  EXPECT_EQ(cache->value, "/cache");
  EXPECT_EQ(cache->description, "kept");
  ASSERT_NE(space.Find("BDS"), nullptr);
  EXPECT_EQ(space.Find("BDS")->value, "/rad");
  EXPECT_EQ(space.Find("BDS")->description, "Delphi");
  // The existing variable keeps its place at the front, and the new ones follow in the order they
  // were registered for the generation.
  EXPECT_EQ(space.Names(), (QStringList{"TarvelCache", "bds", "TarvelCompiler", "Tarvel"}));
}

}  // namespace
