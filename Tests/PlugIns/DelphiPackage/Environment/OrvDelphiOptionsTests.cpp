/*
 * Checks where Delphi library paths come from and how they are kept. The registry supplies them by
 * version and platform while UseReg is on; otherwise they live in the options object and are saved
 * under one key per pair. The tests follow both routes through the free lookup functions, the
 * options class, its published properties and the instance registered with the global options
 * service. That service pointer is shared state, so the fixture clears it around each test. Two
 * further tests cover finding the Microsoft resource compiler and completing a list of namespaces.
 */
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvDelphiDetectionFixture.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

#include <stdexcept>

namespace {

// A user registry holding IDE library paths, and the environment that points the store at it.
class DelphiOptionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The Delphi 3 key holds a decoy: its value is named "SearchPath" without a blank, so reading
    // "Search Path" as for later versions would return "wrong".
    files.User("Software\\Borland\\Delphi\\3.0\\Library", "\"SearchPath\"=\"d3lib\"\r\n\"Search Path\"=\"wrong\"\r\n");
    files.User("Software\\CodeGear\\BDS\\6.0\\Library", "\"Search Path\"=\"d2009lib\"\r\n");
    files.User("Software\\Embarcadero\\BDS\\19.0\\Library\\Win32", "\"Search Path\"=\"tokyo32\"\r\n");
    // Delphi 11 gets keys for Win64 and OSXArm64 but none for Win32, which lets a test tell a
    // missing platform from a missing version.
    files.User("Software\\Embarcadero\\BDS\\22.0\\Library\\Win64",
               "\"Search Path\"=\"d11w64\"\r\n\"Debug DCU Path\"=\"d11dbg\"\r\n"
               "\"Translated Library Path\"=\"d11fr\"\r\n");
    files.User("Software\\Embarcadero\\BDS\\22.0\\Library\\OSXArm64", "\"Search Path\"=\"d11arm\"\r\n");
    files.Write();
    SetDelphiOptionsService(nullptr);
  }
  // One test registers a service that is a local variable; the global pointer must not be left for
  // the next test to follow.
  void TearDown() override { SetDelphiOptionsService(nullptr); }

  TDelphiRegistryFiles files;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", files.MachineFolder().toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", files.ConfigHome().toUtf8()};
};

TEST_F(DelphiOptionsTest, RegistryLookupsUseEachGenerationsKeyAndValue) {
  EXPECT_EQ(GetLibraryPathFromRegistry(Delphi3, Win32), "d3lib");
  // Before XE2 the platform is ignored.
  EXPECT_EQ(GetLibraryPathFromRegistry(Delphi2009, Win64), "d2009lib");
  // From XE2 on the platform is part of the key, so the two Delphi 11 lookups give different
  // paths. Win32 has no key here and gives an empty string, not the path of another platform.
  EXPECT_EQ(GetLibraryPathFromRegistry(Delphi11, Win64), "d11w64");
  EXPECT_EQ(GetLibraryPathFromRegistry(Delphi11, OSXARM64), "d11arm");
  EXPECT_EQ(GetLibraryPathFromRegistry(Delphi11, Win32), "");
  EXPECT_EQ(GetLibraryPathFromRegistry(BCB7, Win32), "");
  EXPECT_EQ(GetDebugDCUPathFromRegistry(Delphi11, Win64), "d11dbg");
  EXPECT_EQ(GetTranslatedLibraryPathFromRegistry(Delphi11, Win64), "d11fr");
  // XE still ignores the platform: asking for Win64 gives a key without a platform part.
  EXPECT_EQ(LibraryRegistryKey(DelphiXE, Win64), "Software\\Embarcadero\\BDS\\8.0\\Library");
  EXPECT_EQ(LibraryRegistryKey(BCB5, Win32), "Software\\Borland\\C++Builder\\5.0\\Library");
}

TEST_F(DelphiOptionsTest, DamagedRegistryReadsAsNoPath) {
  // Puts plain text where the store expects the user registry. With the intact file the same
  // lookup gives "d11w64", so the empty result shows that damage is treated as a missing path and
  // raises nothing.
  files.Tree().Add(QStringLiteral("config/orvanto/registry/HKEY_CURRENT_USER.reg"), "not a registry file");
  EXPECT_EQ(GetLibraryPathFromRegistry(Delphi11, Win64), "");
}

TEST_F(DelphiOptionsTest, LoadDefaults) {
  struct Case {
    const char* name;
    QMap<QString, QString> stored;
    TCompilerVersion version;
  };
  // An absent key and an empty value are different cases: the first gives Delphi10Tokyo, the
  // second DelphiXE8. A name that is not recognised is treated like an absent key.
  const Case cases[] = {
      {"absent", {}, Delphi10Tokyo},
      {"empty", {{"DefaultCompilerVersion", ""}}, DelphiXE8},
      {"named", {{"DefaultCompilerVersion", "Delphi11"}}, Delphi11},
      {"unknown", {{"DefaultCompilerVersion", "Delphi99"}}, Delphi10Tokyo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryOptionsStore store;
    store.keys[QStringLiteral("BorlandDelphi")] = c.stored;
    TOrvDelphiOptions options;
    // A new object starts at Delphi10_3, which no row expects after loading, so every row proves
    // that Load really assigned the version.
    EXPECT_EQ(options.GetDefaultCompilerVersion(), Delphi10_3);
    options.SetStore(&store);
    options.Load();
    EXPECT_EQ(options.GetDefaultCompilerVersion(), c.version);
    // No row stores these settings, so they must show their defaults whatever the version entry
    // holds.
    EXPECT_EQ(options.GetDefaultCodePage(), 1252);
    EXPECT_EQ(options.GetDefaultLocale(), 3081);
    EXPECT_TRUE(options.GetUseReg());
  }
}

TEST_F(DelphiOptionsTest, LibraryPathsAreStoredOnlyWithoutTheRegistry) {
  TMemoryOptionsStore store;
  TOrvDelphiOptions options;
  options.SetStore(&store);
  // The getter answers with the registry's path here, yet the save that follows must not copy it
  // into the store.
  EXPECT_EQ(options.GetWin32LibraryPath(Delphi3), "d3lib");
  ASSERT_TRUE(options.Save());
  const QMap<QString, QString> withRegistry = store.keys.value(QStringLiteral("BorlandDelphi"));
  // UseRegForLibraryPath is exempt because its name merely contains the text searched for; it is
  // the switch and not a path.
  for (const QString& key : withRegistry.keys()) EXPECT_FALSE(key.contains(QLatin1String("LibraryPath")) && key != "UseRegForLibraryPath") << key.toStdString();
  EXPECT_EQ(withRegistry.value("DefaultCompilerVersion"), "Delphi10_3");

  options.SetUseReg(false);
  // Each pair gets a value made from its own key, so two pairs that shared a slot or were swapped
  // would show up.
  for (const auto& s : TOrvDelphiOptions::StoredPaths()) options.SetLibraryPath(s.version, s.platform, s.key + "-path");
  ASSERT_TRUE(options.Save());
  const QMap<QString, QString> saved = store.keys.value(QStringLiteral("BorlandDelphi"));
  // These keys are spelled out instead of being taken from StoredPaths, so renaming one there
  // fails here. Existing option files depend on the exact names.
  for (const char* key : {"D3LibraryPath", "BCB6LibraryPath", "DXELibraryPath", "DXE2LibraryPathWin64",
                          "D10TokyoLibraryPathLinux64", "D10RioLibraryPathOSX64", "D11LibraryPathOSXArm64",
                          "D12LibraryPathOSXArm64", "D12LibraryPathWin64x", "D13LibraryPath", "D13LibraryPathWin64",
                          "D13LibraryPathWin64x", "D13LibraryPathOSX64", "D13LibraryPathOSXArm64",
                          "D13LibraryPathLinux64"})
    EXPECT_EQ(saved.value(QLatin1String(key)), QLatin1String(key) + "-path") << key;
  EXPECT_FALSE(saved.contains("D12LibraryPathOSX32"));
  EXPECT_FALSE(saved.contains("BCB7LibraryPath"));

  // A second object reads the same store, so the values can only have come through Save and Load.
  // It must also restore the switched-off registry flag.
  TOrvDelphiOptions reloaded;
  reloaded.SetStore(&store);
  reloaded.Load();
  EXPECT_FALSE(reloaded.GetUseReg());
  for (const auto& s : TOrvDelphiOptions::StoredPaths())
    EXPECT_EQ(reloaded.GetLibraryPath(s.version, s.platform), s.key + "-path") << s.key.toStdString();
}

// Every stored key is a published property over its own pair, so the inspector
// and scripts reach each by the name the options file uses.
TEST_F(DelphiOptionsTest, EveryStoredKeyIsAPublishedPropertyOfItsPair) {
  TOrvDelphiOptions options;
  QStringList published;
  const QMetaObject* meta = options.metaObject();
  // Starting at propertyOffset leaves out inherited properties, and the index follows declaration
  // order, which the final comparison relies on.
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
    if (QString name = QLatin1String(meta->property(i).name()); name.contains(QLatin1String("LibraryPath")) &&
                                                                 name != QLatin1String("UseRegForLibraryPath"))
      published << name;
  QStringList stored;
  for (const auto& s : TOrvDelphiOptions::StoredPaths()) {
    stored << s.key;
    // Qt's setProperty returns false for a name that is not a declared property, so a missing one
    // stops the test. The value is then written by property and read by pair, and the other way
    // round, to show that both reach the same slot.
    ASSERT_TRUE(options.setProperty(s.key.toLatin1(), s.key + "-set")) << s.key.toStdString();
    EXPECT_EQ(options.GetLibraryPath(s.version, s.platform), s.key + "-set") << s.key.toStdString();
    options.SetLibraryPath(s.version, s.platform, s.key + "-back");
    EXPECT_EQ(options.property(s.key.toLatin1()).toString(), s.key + "-back");
  }
  // The two OSX32 paths of Delphi 12 and 13 are published, in the save order's place, and nothing else is.
  QStringList expected = stored;
  // StoredPaths lacks these two names, so they are added right after the Win64x key of the same
  // generation, where they are declared.
  expected.insert(expected.indexOf("D12LibraryPathWin64x") + 1, "D12LibraryPathOSX32");
  expected.insert(expected.indexOf("D13LibraryPathWin64x") + 1, "D13LibraryPathOSX32");
  EXPECT_EQ(published, expected);
  ASSERT_TRUE(options.setProperty("D13LibraryPathOSX32", "unused"));
  EXPECT_EQ(options.GetOSX32LibraryPath(Delphi13), "unused");
}

TEST_F(DelphiOptionsTest, PlatformPathsBelowTheirFirstGenerationRaise) {
  TOrvDelphiOptions options;
  // Each version here is too old for the platform beside it. For OSX64, Delphi10Tokyo must raise
  // while Delphi10_3, tried below, must not, which pins the boundary between the two.
  const std::pair<TCompilerVersion, TPlatform> bad[] = {{DelphiXE, Win64},     {Delphi11, Win64x},
                                                        {DelphiXE, OSX32},     {Delphi10Tokyo, OSX64},
                                                        {Delphi10_4, OSXARM64}, {Delphi10Berlin, Linux64}};
  for (const auto& [version, platform] : bad) {
    try {
      options.GetLibraryPath(version, platform);
      ADD_FAILURE() << version << " " << platform;
    } catch (const std::out_of_range& e) {
      // The message writes OSXArm64 in the spelling of the option keys, so that platform does not
      // go through PlatformToString.
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("Invalid compiler version for %1 library path")
                    .arg(platform == OSXARM64 ? "OSXArm64" : PlatformToString(platform)));
    }
    // The setter has to refuse the same pairs; otherwise a path could be stored that the getter
    // will not return.
    EXPECT_THROW(options.SetLibraryPath(version, platform, "x"), std::out_of_range);
  }
  EXPECT_NO_THROW(options.GetOSX64LibraryPath(Delphi10_3));
  EXPECT_NO_THROW(options.GetWin32LibraryPath(Delphi3));
}

TEST_F(DelphiOptionsTest, RegisteredInstanceAnswersTheStoredPairs) {
  // With no service set, the registry counts as the source and the stored-path lookup returns an
  // empty string instead of failing.
  EXPECT_TRUE(UseRegistryForLibraryPath());
  EXPECT_EQ(GetDelphiLibraryPath(Delphi2009, Win32), "");
  TOrvOptionsService service;
  service.RegisterOptionsClass(&TOrvDelphiOptions::staticMetaObject, QStringLiteral("DELPHI"));
  SetDelphiOptionsService(&service);
  // This is the instance the free functions consult, so changes made through the pointer show in
  // their answers below.
  TOrvDelphiOptions* options = DelphiOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(GetDelphiLibraryPath(Delphi2009, Win32), "");  // the registry is used
  options->SetUseReg(false);
  options->SetLibraryPath(Delphi2009, Win32, "p2009");
  options->SetLibraryPath(Delphi12, Win32, "p12");
  options->SetLibraryPath(Delphi10_3, OSX64, "rio-osx64");
  // Delphi 2009 comes before the split by platform, so a Win64 request gets its one path. The
  // requests for Delphi 12 on OSX32 and for BCB7 have no stored pair and come back empty.
  EXPECT_EQ(GetDelphiLibraryPath(Delphi2009, Win64), "p2009");
  EXPECT_EQ(GetDelphiLibraryPath(Delphi12, OSX32), "");
  EXPECT_EQ(GetDelphiLibraryPath(Delphi10_3, OSX64), "rio-osx64");
  EXPECT_EQ(GetDelphiLibraryPath(BCB7, Win32), "");

  // A new option object starts from the global path of the default generation.
  options->SetDefaultCompilerVersion(Delphi12);
  EXPECT_EQ(TDelphiCompilerOptions().GetLibraryPath(), "p12");
  // Back on the registry, the path must come from the key of the default version: Delphi10Tokyo
  // finds "tokyo32", and the stored "p12" no longer counts.
  options->SetUseReg(true);
  options->SetDefaultCompilerVersion(Delphi10Tokyo);
  EXPECT_EQ(TDelphiCompilerOptions().GetLibraryPath(), "tokyo32");
}

TEST_F(DelphiOptionsTest, SettersMarkModifiedOnlyOnChange) {
  TOrvDelphiOptions options;
  // Both calls write the value already held, false being the initial state for Delphi 11, so the
  // object must stay unmodified.
  options.SetDefaultCodePage(options.GetDefaultCodePage());
  options.SetReadEnvironmentVars(Delphi11, false);
  EXPECT_FALSE(options.Modified());
  options.SetReadEnvironmentVars(Delphi11, true);
  EXPECT_TRUE(options.Modified());
}

TEST(DelphiResourceCompilerDetection, NewestVisualStudioWithTheFileWins) {
  TDelphiRegistryFiles files;
  files.Tree().Add("vs10/");
  files.Tree().Add("vs9/Tools/Bin/RC.exe", "rc");
  files.Tree().Add("vs8/Tools/Bin/RC.exe", "rc");
  // Registers a Visual Studio version under the 32-bit registry view. The folder is escaped
  // because backslashes and quotes have a meaning inside a registry file.
  auto vs = [&](const char* version, const char* folder) {
    files.Machine("SOFTWARE\\WOW6432Node\\Microsoft\\VisualStudio\\" + QByteArray(version) + "\\Setup\\VS",
                  "\"VS7CommonDir\"=\"" + TDelphiRegistryFiles::Escaped(files.Tree().Path(folder).toUtf8()) +
                      "\"\r\n");
  };
  vs("10.0", "vs10");  // registered, but no RC.exe there
  vs("9.0", "vs9");
  vs("8.0", "vs8");
  files.Write();
  const TOrvRegistryStore store(files.UserFolder(), files.MachineFolder());
  // Version 10.0 is passed over for want of the file, and 9.0 wins over 8.0 although both have
  // one. A machine folder that does not exist gives an empty result.
  EXPECT_EQ(TOrvDelphiOptions::DetectMicrosoftResourceCompiler(store), files.Tree().Path("vs9/Tools/Bin/RC.exe"));
  EXPECT_EQ(TOrvDelphiOptions::DetectMicrosoftResourceCompiler(TOrvRegistryStore(files.UserFolder(), "/nowhere")), "");
}

TEST(DelphiNamespaces, EnsureNamespacesAppendsWhatIsMissing) {
  struct Case {
    const char* prefixes;
    TFrameWorkType framework;
    TPlatform platform;
    const char* expected;
  };
  // Scopes already given stay in front, in their order, and are not added twice. The comparison
  // ignores case: "system" is kept as written and stops "System" from being appended. Platform
  // scopes come before those of the framework, and None adds no framework scope.
  const Case cases[] = {
      {"Vcl;MyScope", VCL, Win32,
       "Vcl;MyScope;System;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde;"
       "Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell"},
      {"", None, OSXARM64, "System;Xml;Data;Datasnap;Web;Soap"},
      {"system;Posix", FMX, OSX64, "system;Posix;Xml;Data;Datasnap;Web;Soap;System.Mac;Macapi;FMX"},
      {"", None, Linux64, "System;Xml;Data;Datasnap;Web;Soap;Posix"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TCustomDelphiCompilerOptions::EnsureNamespaces(c.prefixes, c.framework, c.platform), c.expected)
        << c.prefixes;
}

}  // namespace
