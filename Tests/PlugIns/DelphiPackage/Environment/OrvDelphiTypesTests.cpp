/*
 * Checks the table of Delphi generations and the free functions that read it: names, BDS versions,
 * variable prefixes, registry keys, platforms, namespace prefixes, and the converters for warning
 * states and package manager versions. The generation's ordinal is the key throughout, so the
 * first test pins the table's order and the others build on it. Rows of expected facts drive one
 * parameterised test, while small helpers turn a platform list or a thrown exception into plain
 * values to compare. Out-of-range and unknown input is covered as well, since some functions throw
 * and others return an empty string or -1.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiGlobalWrapper.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include "OrvRowName.h"

#include <gtest/gtest.h>

#include <QMetaEnum>

#include <stdexcept>

namespace {

using OrvTest::PrintTo;

TEST(OrvDelphiTypes, TheTableHoldsOneRowPerGenerationInOrdinalOrder) {
  // The table is indexed by the enumeration's value, so a member inserted in one but not the other
  // would shift the facts of the generations after it. With 31 members the valid ordinals run from
  // 0 to 30.
  const QMetaEnum versions = QMetaEnum::fromType<TCompilerVersion>();
  ASSERT_EQ(versions.keyCount(), 31);
  for (int i = 0; i < versions.keyCount(); ++i) EXPECT_EQ(CompilerVersionTable()[size_t(i)].version, i);
  EXPECT_EQ(QMetaEnum::fromType<TPlatform>().keyCount(), 7);
}

// One generation with the facts expected of it. An empty bds or key means the function must return
// an empty string, not that the field goes unchecked.
struct VersionRow {
  const char* name;
  TCompilerVersion version;
  const char* display;
  const char* bds;
  const char* prefix;
  int eureka;
  const char* key;
};

// The rows where the table has its gaps and reuses.
const VersionRow kVersions[] = {
    {"Delphi5", Delphi5, "Delphi 5", "5.0", "DELPHI5", 5, "Software\\Borland\\Delphi\\5.0"},
    {"BCB5SharesDelphi5sPrefix", BCB5, "C++ Builder 5", "", "DELPHI5", 5, ""},
    {"Delphi2005", Delphi2005, "Delphi 2005", "3.0", "DELPHI2005", 9, "Software\\Borland\\BDS\\3.0"},
    {"Delphi2010", Delphi2010, "Delphi 2010", "7.0", "DELPHI2010", 14, "Software\\CodeGear\\BDS\\7.0"},
    {"DelphiXE6SkipsBds13", DelphiXE6, "Delphi XE6", "14.0", "DELPHIXE6", 20, "Software\\Embarcadero\\BDS\\14.0"},
    {"Delphi10_3", Delphi10_3, "Delphi 10.3 Rio", "20.0", "DELPHI10RIO", 26, "Software\\Embarcadero\\BDS\\20.0"},
    {"Delphi11", Delphi11, "Delphi 11", "22.0", "DELPHI11", 28, "Software\\Embarcadero\\BDS\\22.0"},
    {"Delphi13Is37", Delphi13, "Delphi 13", "37.0", "DELPHI13", 37, "Software\\Embarcadero\\BDS\\37.0"},
};

class VersionTable : public testing::TestWithParam<VersionRow> {};

// BCB5 shows why the facts are checked separately: it has no BDS version and no key, yet shares
// prefix DELPHI5 and number 5 with Delphi 5. The EurekaLog number is not the ordinal either:
// Delphi 13 has ordinal 30 but number 37.
TEST_P(VersionTable, GivesTheGenerationsFacts) {
  const VersionRow& r = GetParam();
  EXPECT_EQ(CompilerVersionDisplayName(r.version), QLatin1String(r.display));
  EXPECT_EQ(CompilerVersionToBDSVersionString(r.version), QLatin1String(r.bds));
  EXPECT_EQ(CompilerVersionToVariablePrefix(r.version), QLatin1String(r.prefix));
  EXPECT_EQ(CompilerToEurekaCompilerVersion(r.version), r.eureka);
  EXPECT_EQ(CompilerVersionRegistryKey(r.version), QLatin1String(r.key));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, VersionTable, testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from a list that already holds an entry, so the comparisons also prove that
// PopulatePlatforms replaces the content instead of appending to it.
QStringList Platforms(int version) {
  QList<TPlatformEntry> list{{QStringLiteral("stale"), Win64}};
  PopulatePlatforms(version, list);
  QStringList names;
  for (const TPlatformEntry& e : list) {
    EXPECT_EQ(e.name, PlatformToString(e.platform));
    names << e.name;
  }
  return names;
}

// The sets do not simply grow: OSX32 is present up to 10.3 and gone from 10.4, and Win64x stands
// between Win64 and OSX64 in Delphi 13.
TEST(OrvDelphiTypes, PopulatePlatformsListsEachGenerationsPlatformsInOrder) {
  EXPECT_EQ(Platforms(DelphiXE), QStringList{"Win32"});
  EXPECT_EQ(Platforms(DelphiXE7), (QStringList{"Win32", "Win64"}));
  EXPECT_EQ(Platforms(Delphi10Tokyo), (QStringList{"Win32", "Win64", "OSX32", "Linux64"}));
  EXPECT_EQ(Platforms(Delphi10_3), (QStringList{"Win32", "Win64", "OSX32", "OSX64", "Linux64"}));
  EXPECT_EQ(Platforms(Delphi10_4), (QStringList{"Win32", "Win64", "OSX64", "Linux64"}));
  EXPECT_EQ(Platforms(Delphi11), (QStringList{"Win32", "Win64", "OSX64", "OSXARM64", "Linux64"}));
  EXPECT_EQ(Platforms(Delphi13), (QStringList{"Win32", "Win64", "Win64x", "OSX64", "OSXARM64", "Linux64"}));
}

// Gives the message of an exception of type E, or "nothing" if f returns normally. An exception of
// another type passes through and fails the test, so the type is checked along with the text.
template <class E, class F>
std::string Raised(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "nothing";
}

TEST(OrvDelphiTypes, VersionsOutsideTheTableRaiseTheirMessages) {
  QList<TPlatformEntry> list;
  // 31 is the first value past the last ordinal, 30, so this is the nearest upper bound error.
  EXPECT_EQ(Raised<std::runtime_error>([&] { PopulatePlatforms(31, list); }), "New compiler version not handled!");
  EXPECT_EQ(Raised<std::invalid_argument>([] { CompilerVersionToVariablePrefix(31); }),
            "Unknown Delphi Version to Name");
  // DelphiXE, ordinal 15, lies in the table but just below XE2, the first generation accepted
  // here.
  EXPECT_EQ(Raised<std::invalid_argument>([] { CompilerVersionToTarvelString(DelphiXE); }),
            "Invalid compiler version for Tarvel variables");
  EXPECT_EQ(CompilerVersionToTarvelString(DelphiXE2), "XE2");
  EXPECT_EQ(CompilerVersionToTarvelString(Delphi11), "11.0");
}

TEST(OrvDelphiTypes, NamespacePrefixesByGenerationPlatformAndFramework) {
  const QString start = QStringLiteral("System;Xml;Data;Datasnap;Web;Soap;");
  // Generations before XE2 get no prefixes at all, not even the common start. From XE2 on, the
  // platform's prefixes follow the start and the framework's come last; Linux64 adds none of its
  // own.
  EXPECT_EQ(TNamespacePrefix::GetNamespacePrefixes(DelphiXE, Win32, VCL), QString());
  EXPECT_EQ(TNamespacePrefix::GetNamespacePrefixes(Delphi12, Linux64, FMX), start + "FMX;");
  EXPECT_EQ(TNamespacePrefix::GetNamespacePrefixes(DelphiXE2, Win32, VCL),
            start + "Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde;Vcl;Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;");
  EXPECT_EQ(TNamespacePrefix::GetNamespacePrefixes(Delphi11, Win64, None),
            start + "Winapi;System.Win;Data.Win;Web.Win;Soap.Win;");
  EXPECT_EQ(TNamespacePrefix::GetNamespacePrefixes(Delphi11, OSXARM64, None), start + "System.Mac;Macapi;Posix;");
}

TEST(OrvDelphiTypes, WarningStatesConvertBothWays) {
  for (TCodeGearTriState s : {wsFalse, wsTrue, wsError}) {
    EXPECT_EQ(TriStateFromPrefix(PrefixFromTriState(s)), s);
    EXPECT_EQ(TriStateFromName(NameFromTriState(s)), s);
  }
  EXPECT_EQ(TriStateFromPrefix(QStringLiteral("-W+SYMBOL_DEPRECATED=1")), wsTrue);
  // Unrecognised text falls back to wsFalse instead of raising an error, in both converters.
  EXPECT_EQ(TriStateFromPrefix(QStringLiteral("-x+")), wsFalse);
  EXPECT_EQ(TriStateFromName(QStringLiteral("ERROR")), wsError);
  EXPECT_EQ(TriStateFromName(QStringLiteral("maybe")), wsFalse);
}

TEST(OrvDelphiTypes, PackageManagerConvertersAreNotExactInverses) {
  EXPECT_EQ(DelphiToTarvelCompilerVersionString(QStringLiteral("Delphi10_4")), "10.4");
  EXPECT_EQ(DelphiToTarvelCompilerVersionString(QStringLiteral("delphixe7")), "XE7");
  EXPECT_EQ(DelphiToTarvelCompilerVersionString(QStringLiteral("Delphi10Berlin")), "10.1");
  // This converter gives "11" where CompilerVersionToTarvelString gives "11.0", so the two results
  // cannot be exchanged for each other.
  EXPECT_EQ(DelphiToTarvelCompilerVersionString(QStringLiteral("Delphi11")), "11");
  EXPECT_EQ(DelphiToTarvelCompilerVersionString(QStringLiteral("Kylix")), QString());
  EXPECT_EQ(Raised<std::invalid_argument>([] { DelphiToTarvelCompilerVersionString(QStringLiteral("DelphiXE")); }),
            "Invalid Delphi Compiler Version : DelphiXE");
  // The results are ordinals: 25 is Delphi 10.2 and 16 is XE2. "10.3" is not recognised and gives
  // -1, although the table has that generation.
  EXPECT_EQ(TarvelCompilerToDelphiCompilerVersion(QStringLiteral("10.2")), 25);
  EXPECT_EQ(TarvelCompilerToDelphiCompilerVersion(QStringLiteral("XE2")), 16);
  EXPECT_EQ(TarvelCompilerToDelphiCompilerVersion(QStringLiteral("10.3")), -1);
}

}  // namespace
