/*
 * Checks how EurekaLog installations are found through the registry and how the compiler that
 * wraps Delphi's own is picked from them. DetectEurekaLogPaths fills state that lives outside the
 * fixtures, and ELPath, ELExists and ELCompiler answer from it. The order therefore matters:
 * create folders and registry files, detect, then query. The last tests run a whole build action,
 * with shell scripts standing in for the compilers.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvEurekaLogPaths.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvScopedEnv.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Registry files and installation folders in one temporary tree; the paths
// written into the registry are the tree's own.
struct EurekaFixture {
  // Detected paths outlive a fixture, so they are cleared at both ends; otherwise a folder found
  // by an earlier test or case could answer for this one.
  EurekaFixture() { ClearEurekaLogPaths(); }
  ~EurekaFixture() { ClearEurekaLogPaths(); }

  // Returns one complete value line in .reg syntax, with quotes and line end, to serve as the body
  // of a key.
  QByteArray AppDir(const char* folder) const {
    return "\"AppDir\"=\"" + TDelphiRegistryFiles::Escaped(files.Tree().Path(folder).toUtf8()) + "\"\r\n";
  }
  // The registry files must be on disk before detection, which reads them from the store's two
  // folders. Folders and keys therefore have to be added before this call.
  void Detect() {
    files.Write();
    DetectEurekaLogPaths(Store());
  }
  TOrvRegistryStore Store() const { return TOrvRegistryStore(files.UserFolder(), files.MachineFolder()); }
  QString Path(const char* relative) const { return files.Tree().Path(relative); }

  // Mutable so that the const helpers above can still call accessors that are not const.
  mutable TDelphiRegistryFiles files;
};

// Version 6 has its key directly under EurekaLog, while 7 and 8 sit under EurekaLab with their
// version number. The machine keys go through WOW6432Node, the 32-bit view of the registry; the
// user key does not.
const char* const kEL6Key = "SOFTWARE\\WOW6432Node\\EurekaLog";
const char* const kEL7Key = "SOFTWARE\\WOW6432Node\\EurekaLab\\EurekaLog\\7.0";
const char* const kEL8Key = "SOFTWARE\\WOW6432Node\\EurekaLab\\EurekaLog\\8.0";
const char* const kEL7UserKey = "Software\\EurekaLab\\EurekaLog\\7.0";

TEST(EurekaLogDetection, InstalledVersionsFollowTheRegistryAndTheProcessFile) {
  struct Case {
    const char* name;
    std::function<void(EurekaFixture&)> setUp;
    // Folder names below the tree; an empty string means that this version must not be found.
    const char* el6;
    const char* el7;
    const char* el8;
    // With nothing installed the expected answer is 8, the same as for a real version 8, so this
    // number alone does not prove an installation.
    int highest;
  };
  const Case cases[] = {
      {"nothing installed", [](EurekaFixture&) {}, "", "", "", 8},
      {"EurekaLog 7 with Bin/process.exe",
       [](EurekaFixture& f) {
         f.files.Tree().Add("el7/Bin/process.exe", "x");
         f.files.Machine(kEL7Key, f.AppDir("el7"));
       },
       "", "el7", "", 7},
      {"EurekaLog 6 keeps process.exe at its root; a trailing delimiter goes",
       [](EurekaFixture& f) {
         f.files.Tree().Add("el6/process.exe", "x");
         QByteArray value = f.AppDir("el6");
         // In the file, el6" becomes el6\\", which reads back as a path ending in one backslash.
         // The expected result still ends in a single slash.
         value.replace("el6\"", "el6\\\\\"");
         f.files.Machine(kEL6Key, value);
       },
       "el6", "", "", 6},
      {"EurekaLog 7 without Bin/process.exe is not installed",
       [](EurekaFixture& f) {
         // The file is placed where version 6 keeps it, which shows that version 7 accepts it only
         // below Bin.
         f.files.Tree().Add("el7/process.exe", "x");
         f.files.Machine(kEL7Key, f.AppDir("el7"));
       },
       "", "", "", 8},
      {"a folder that does not exist",
       [](EurekaFixture& f) { f.files.Machine(kEL8Key, f.AppDir("missing")); }, "", "", "", 8},
      {"the user's value comes before the machine's",
       [](EurekaFixture& f) {
         // Both folders are valid installations, so only the order of the lookup can decide
         // between them.
         f.files.Tree().Add("user7/Bin/process.exe", "x");
         f.files.Tree().Add("machine7/Bin/process.exe", "x");
         f.files.User(kEL7UserKey, f.AppDir("user7"));
         f.files.Machine(kEL7Key, f.AppDir("machine7"));
       },
       "", "user7", "", 7},
      {"a user key without the value falls to the machine",
       [](EurekaFixture& f) {
         f.files.Tree().Add("machine7/Bin/process.exe", "x");
         // The key exists but has no AppDir, so the fall to the machine must depend on the value
         // and not on the key.
         f.files.User(kEL7UserKey, "\"Other\"=\"x\"\r\n");
         f.files.Machine(kEL7Key, f.AppDir("machine7"));
       },
       "", "machine7", "", 7},
      {"a value that is no text counts as missing",
       [](EurekaFixture& f) { f.files.Machine(kEL8Key, "\"AppDir\"=dword:00000001\r\n"); }, "", "", "", 8},
      {"8 is the highest of 6 and 8",
       [](EurekaFixture& f) {
         f.files.Tree().Add("el6/process.exe", "x");
         f.files.Tree().Add("el8/Bin/process.exe", "x");
         f.files.Machine(kEL6Key, f.AppDir("el6"));
         f.files.Machine(kEL8Key, f.AppDir("el8"));
       },
       "el6", "", "el8", 8},
  };
  for (const Case& c : cases) {
    EurekaFixture f;
    c.setUp(f);
    f.Detect();
    // A found folder is reported with a trailing slash, so callers can append a file name
    // directly; a version that is not installed gives an empty string.
    const auto expected = [&](const char* folder) { return *folder ? f.Path(folder) + "/" : QString(); };
    EXPECT_EQ(ELPath(6), expected(c.el6)) << c.name;
    EXPECT_EQ(ELPath(7), expected(c.el7)) << c.name;
    EXPECT_EQ(ELPath(8), expected(c.el8)) << c.name;
    EXPECT_EQ(ELExists(7), *c.el7 != 0) << c.name;
    EXPECT_EQ(GetHighestInstalledEurekalogVersion(), c.highest) << c.name;
  }
}

TEST(EurekaLogDetection, ADamagedUserFileFallsToTheMachinesValue) {
  EurekaFixture f;
  f.files.Tree().Add("el8/Bin/process.exe", "x");
  f.files.Machine(kEL8Key, f.AppDir("el8"));
  // Detect() is not used here because it would write the registry files again after the damage is
  // done.
  f.files.Write();
  // The key header lacks its closing bracket, which makes the user file malformed while the
  // machine file stays intact.
  f.files.Tree().Add("config/orvanto/registry/HKEY_CURRENT_USER.reg",
                     "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\r\n");
  DetectEurekaLogPaths(f.Store());
  EXPECT_EQ(ELPath(8), f.Path("el8") + "/");
}

// Nothing is detected here. Versions 4 and 5 are valid questions with an empty answer, whereas 9
// lies beyond the known range and throws.
TEST(EurekaLogDetection, OlderVersionsHaveNoFolderAndNewerOnesAreRefused) {
  EurekaFixture f;
  EXPECT_EQ(ELPath(5), QString());
  EXPECT_FALSE(ELExists(4));
  EXPECT_THROW(ELPath(9), std::out_of_range);
  EXPECT_THROW(ELExists(9), std::out_of_range);
}

TEST(EurekaLogIDE, BDSNumbersAndRegistryKeys) {
  // No fixed offset links the two numbers: 12 and 13 share 6, 19 gives 12 but 20 gives 14, and 37
  // maps to itself.
  const std::pair<int, int> bds[] = {{8, 2}, {9, 3}, {12, 6}, {13, 6}, {14, 7}, {19, 12}, {20, 14}, {29, 23}, {37, 37}};
  for (auto [ide, expected] : bds) EXPECT_EQ(DelphiVerToBDSVer(ide), expected) << ide;
  try {
    // IDE 7 has no BDS number; its registry key below uses the Delphi branch instead.
    DelphiVerToBDSVer(7);
    FAIL() << "no exception";
  } catch (const EEurekaLogPathsError& e) {
    EXPECT_STREQ(e.what(), "DelphiVerToBDSVer: invalid Ver (7)");
  }
  // Both the vendor part and the number depend on the IDE. For 9, Delphi uses BDS number 3 while
  // C++Builder has its own key with the plain 9; for 14, C++Builder is under BDS too, with 7.
  const std::tuple<int, TIDEPersonality, const char*> keys[] = {
      {7, ipDelphi, "\\Software\\Borland\\Delphi\\7.0"},
      {9, ipDelphi, "\\Software\\Borland\\BDS\\3.0"},
      {9, ipCBuilder, "\\Software\\Borland\\C++Builder\\9.0"},
      {12, ipDelphi, "\\Software\\CodeGear\\BDS\\6.0"},
      {14, ipCBuilder, "\\Software\\CodeGear\\BDS\\7.0"},
      {26, ipDelphi, "\\Software\\Embarcadero\\BDS\\20.0"},
  };
  for (const auto& [ide, personality, key] : keys) EXPECT_EQ(EurekaIDERegistryKey(ide, personality), key) << key;
}

TEST(EurekaLogCompiler, PackagesFolderFileChoiceAndTheIDEFallback) {
  struct Case {
    const char* name;
    int el;
    int ide;
    TIDEPersonality personality;
    QStringList files;  // below the tree
    const char* expected;
  };
  // The fallback to the IDE's bin depends on the packages folder. For version 7 and IDE 26,
  // ide/bin/ecc32.exe alone finds nothing, but with an empty Studio26 folder present it is chosen.
  // Version 8 gives an empty result even then.
  const Case cases[] = {
      {"Studio folder from IDE 8 on", 7, 26, ipDelphi, {"el7/Packages/Studio26/ecc32.exe"},
       "el7/Packages/Studio26/ecc32.exe"},
      {"Delphi folder below IDE 8", 8, 7, ipDelphi, {"el8/Packages/Delphi7/ecc32.exe"}, "el8/Packages/Delphi7/ecc32.exe"},
      {"C++Builder prefers its own folder and emake", 7, 6, ipCBuilder,
       {"el7/Packages/CBuilder6/emake.exe", "el7/Packages/CBuilder6/ecc32.exe", "el7/Packages/Delphi6/ecc32.exe"},
       "el7/Packages/CBuilder6/emake.exe"},
      {"C++Builder takes ecc32 without emake", 7, 6, ipCBuilder, {"el7/Packages/CBuilder6/ecc32.exe"},
       "el7/Packages/CBuilder6/ecc32.exe"},
      {"C++Builder without its folder uses Delphi's", 8, 6, ipCBuilder, {"el8/Packages/Delphi6/ecc32.exe"},
       "el8/Packages/Delphi6/ecc32.exe"},
      {"a missing packages folder finds nothing", 7, 26, ipDelphi, {"ide/bin/ecc32.exe"}, ""},
      {"EurekaLog 7 falls back to the IDE's bin", 7, 26, ipDelphi, {"el7/Packages/Studio26/", "ide/bin/ecc32.exe"},
       "ide/bin/ecc32.exe"},
      {"EurekaLog 8 has no fallback", 8, 26, ipDelphi, {"el8/Packages/Studio26/", "ide/bin/ecc32.exe"}, ""},
      {"EurekaLog 6 uses its Delphi folder", 6, 26, ipDelphi, {"el6/Delphi/ecc32.exe"}, "el6/Delphi/ecc32.exe"},
      {"EurekaLog 6 C++Builder folder", 6, 26, ipCBuilder, {"el6/Cbuilder/emake.exe", "el6/Delphi/ecc32.exe"},
       "el6/Cbuilder/emake.exe"},
      {"EurekaLog 6 falls back to the IDE's bin", 6, 26, ipDelphi, {"el6/Delphi/", "ide/bin/ecc32.exe"},
       "ide/bin/ecc32.exe"},
      {"older versions look only in the IDE's bin", 5, 26, ipDelphi, {"ide/bin/ecc32.exe"}, "ide/bin/ecc32.exe"},
  };
  for (const Case& c : cases) {
    EurekaFixture f;
    // Versions 6, 7 and 8 are installed for each case, so the el argument alone decides which one
    // is used.
    for (const char* el : {"el6", "el7", "el8"}) f.files.Tree().Add(QString::fromLatin1(el) + "/");
    f.files.Tree().Add("el6/process.exe", "x");
    f.files.Tree().Add("el7/Bin/process.exe", "x");
    f.files.Tree().Add("el8/Bin/process.exe", "x");
    f.files.Machine(kEL6Key, f.AppDir("el6"));
    f.files.Machine(kEL7Key, f.AppDir("el7"));
    f.files.Machine(kEL8Key, f.AppDir("el8"));
    // IDE 26 has BDS number 20, so this key gives the IDE's root, and "ide" leads to
    // ide/bin/ecc32.exe. The cases for IDE 6 and 7 have no such root.
    f.files.Machine("SOFTWARE\\WOW6432Node\\Embarcadero\\BDS\\20.0",
                    "\"RootDir\"=\"" + TDelphiRegistryFiles::Escaped(f.Path("ide").toUtf8()) + "\"\r\n");
    // A name ending in a slash creates an empty folder, which the fallback cases need.
    for (const QString& file : c.files) f.files.Tree().Add(file, file.endsWith('/') ? QByteArray() : "x");
    f.Detect();
    const QString expected = *c.expected ? f.Path(c.expected) : QString();
    EXPECT_EQ(ELCompiler(c.el, c.ide, c.personality, f.Store()), expected) << c.name;
  }
}

// Build Delphi with the EurekaLog wrapper: no ecc32 beside the compiler, so the
// installation's compiler runs, or one found along PATH, or the build stops.
struct WrapperFixture {
  WrapperFixture() {
    files.Tree().Add("IDE/bin/dcc32.exe", "x");
    files.Tree().Add("src/App.dpr", "program App;\r\nbegin\r\nend.\r\n");
    // Points the action at the plain compiler of the chosen Delphi version; the wrapper is first
    // expected in the same folder, as IDE/bin/ecc32.exe.
    host.SetVar("DELPHI10RIOWIN32", Path("IDE/bin/dcc32.exe"));
    action = host.Create<TDelphiCompilerAction>();
    action->setProperty("DelphiVersion", Delphi10_3);
    action->setProperty("ProjectFile", Path("src/App.dpr"));
    action->setProperty("RegenerateResource", false);
    action->setProperty("UseEurekaLogCompiler", true);
    ClearEurekaLogPaths();
  }
  ~WrapperFixture() { ClearEurekaLogPaths(); }
  QString Path(const char* relative) const { return files.Tree().Path(relative); }
  // A compiler that leaves a mark of which one ran.
  void AddCompiler(const char* relative) {
    // The script writes $0, the path it was started by, so ran.txt tells which of several possible
    // compilers the action launched.
    files.Tree().Add(relative, QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(Path("ran.txt")).toUtf8());
    // Without the execute permission the system would refuse to start the script.
    QFile::setPermissions(Path(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The order of the members matters. The environment overrides take their folders from files, and
  // both are in place before host is built. Destruction runs backwards, so the action goes before
  // its host and the tree goes last.
  mutable TDelphiRegistryFiles files;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", files.MachineFolder().toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", files.ConfigHome().toUtf8()};
  TOrvTestHost host;
  std::unique_ptr<TDelphiCompilerAction> action;
};

TEST(EurekaLogWrapper, TheInstallationsCompilerRunsWhenNoneSitsBesideDelphis) {
  WrapperFixture f;
  f.files.Tree().Add("el7/Bin/process.exe", "x");
  f.AddCompiler("el7/Packages/Studio26/ecc32.exe");
  f.files.Machine(kEL7Key, "\"AppDir\"=\"" + TDelphiRegistryFiles::Escaped(f.Path("el7").toUtf8()) + "\"\r\n");
  f.files.Write();
  // The store is built without folders, so it has to find the fixture's files through the two
  // environment variables set there.
  DetectEurekaLogPaths(TOrvRegistryStore());
  ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.files.Tree().Read("ran.txt").trimmed(), f.Path("el7/Packages/Studio26/ecc32.exe").toUtf8());
  // The first choice is still the one logged.
  EXPECT_TRUE(f.host.Log().Has("Compiler selected is : " + f.Path("IDE/bin/ecc32.exe"), stInformation));
}

// Neither block runs a detection, so the cleared state offers no EurekaLog folder and PATH is the
// only place left.
TEST(EurekaLogWrapper, PathIsSearchedLastAndNothingFoundStops) {
  {
    WrapperFixture f;
    f.AddCompiler("tools/ecc32.exe");
    // The first entry does not exist, so the search has to pass over it and go on to tools.
    f.host.SetVar("PATH", f.Path("nowhere") + ":" + f.Path("tools"));
    ASSERT_TRUE(f.host.Run(*f.action)) << f.host.Log().Dump().toStdString();
    EXPECT_EQ(f.files.Tree().Read("ran.txt").trimmed(), f.Path("tools/ecc32.exe").toUtf8());
  }
  {
    WrapperFixture f;
    f.host.SetVar("PATH", f.Path("nowhere"));
    EXPECT_FALSE(f.host.Run(*f.action));
    EXPECT_TRUE(f.host.Log().Has("EurekaLog command-line compiler not found. Please make sure you have specified the "
                                 "correct Delphi compiler version and that EurekaLog is correctly installed for that "
                                 "version.",
                                 stError))
        << f.host.Log().Dump().toStdString();
    // The missing App.cfg shows that the build stops before it writes a configuration beside the
    // project.
    EXPECT_FALSE(f.files.Tree().Exists("src/App.cfg"));
  }
}

}  // namespace
