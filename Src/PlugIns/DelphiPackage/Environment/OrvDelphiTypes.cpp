/*
 * Answers questions about Delphi and C++ Builder generations from one constant table whose row
 * index is the version's ordinal. Most lookups check the ordinal and then read a column; the
 * registry key joins a folder chosen by family with the row's version string, and the platform
 * list is unpacked from a bit mask. Conversions between enumerators and their names go through
 * Qt's meta-object data instead, so renaming an enumerator changes the texts accepted and
 * produced. The warning-state and namespace helpers at the end use fixed strings and no table row.
 * Nothing here changes shared state.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QMetaEnum>

#include <stdexcept>

namespace {

using F = TDelphiRegistryFamily;

// The shift uses the enumerator's ordinal, so Win32 is 1, Win64 is 2 and OSX32 is 8; reordering
// TPlatform changes every mask value.
constexpr unsigned Bit(TPlatform p) { return 1u << p; }
constexpr unsigned kW32 = Bit(Win32);
constexpr unsigned kXE2 = kW32 | Bit(Win64);
constexpr unsigned kXE8 = kXE2 | Bit(OSX32);
constexpr unsigned kTokyo = kXE8 | Bit(Linux64);
constexpr unsigned kRio = kTokyo | Bit(OSX64);
// Restarts from kXE2 rather than extending kRio because OSX32 drops out here: bits 1, 2, 16 and 32
// give 51, where kRio is 59.
constexpr unsigned kSydney = kXE2 | Bit(OSX64) | Bit(Linux64);
constexpr unsigned kD11 = kSydney | Bit(OSXARM64);
constexpr unsigned kD12 = kD11 | Bit(Win64x);

// The order PopulatePlatforms lists a generation's platforms in.
constexpr TPlatform kListOrder[] = {Win32, Win64, Win64x, OSX32, OSX64, OSXARM64, Linux64};

// Row order must match TCompilerVersion, since lookups index by ordinal and never compare the
// version column. A version string alone is not unique: "3.0" belongs to both Delphi3 and
// Delphi2005, and the family column tells their registry keys apart.
const std::array<TCompilerVersionInfo, kCompilerVersionCount> kTable = {{
    {Delphi3, "Delphi 3", "3.0", "DELPHI3", nullptr, 3, F::Delphi, nullptr, kW32},
    {Delphi4, "Delphi 4", "4.0", "DELPHI4", nullptr, 4, F::Delphi, nullptr, kW32},
    {Delphi5, "Delphi 5", "5.0", "DELPHI5", nullptr, 5, F::Delphi, nullptr, kW32},
    {Delphi6, "Delphi 6", "6.0", "DELPHI6", nullptr, 6, F::Delphi, "ReadD6EnvVars", kW32},
    {Delphi7, "Delphi 7", "7.0", "DELPHI7", nullptr, 7, F::Delphi, "ReadD7EnvVars", kW32},
    {BCB3, "C++ Builder 3", "", "DELPHI3", nullptr, 3, F::None, nullptr, kW32},
    {BCB4, "C++ Builder 4", "", "DELPHI4", nullptr, 4, F::None, nullptr, kW32},
    {BCB5, "C++ Builder 5", "", "DELPHI5", nullptr, 5, F::None, nullptr, kW32},
    {BCB6, "C++ Builder 6", "", "DELPHI6", nullptr, 6, F::None, "ReadBCB6EnvVars", kW32},
    {BCB7, "C++ Builder 7", "", "DELPHI7", nullptr, 7, F::None, nullptr, kW32},
    {Delphi2005, "Delphi 2005", "3.0", "DELPHI2005", nullptr, 9, F::BorlandBDS, "ReadD9EnvVars", kW32},
    {Delphi2006, "Delphi 2006", "4.0", "DELPHI2006", nullptr, 10, F::BorlandBDS, "ReadD2006EnvVars", kW32},
    {Delphi2007, "Delphi 2007", "5.0", "DELPHI2007", nullptr, 11, F::BorlandBDS, "ReadD2007EnvVars", kW32},
    {Delphi2009, "Delphi 2009", "6.0", "DELPHI2009", nullptr, 12, F::CodeGearBDS, "ReadD2009EnvVars", kW32},
    {Delphi2010, "Delphi 2010", "7.0", "DELPHI2010", nullptr, 14, F::CodeGearBDS, "ReadD2010EnvVars", kW32},
    {DelphiXE, "Delphi XE", "8.0", "DELPHIXE", nullptr, 15, F::EmbarcaderoBDS, "ReadDXEEnvVars", kW32},
    {DelphiXE2, "Delphi XE2", "9.0", "DELPHIXE2", "XE2", 16, F::EmbarcaderoBDS, "ReadDXE2EnvVars", kXE2},
    {DelphiXE3, "Delphi XE3", "10.0", "DELPHIXE3", "XE3", 17, F::EmbarcaderoBDS, "ReadDXE3EnvVars", kXE2},
    {DelphiXE4, "Delphi XE4", "11.0", "DELPHIXE4", "XE4", 18, F::EmbarcaderoBDS, "ReadDXE4EnvVars", kXE2},
    {DelphiXE5, "Delphi XE5", "12.0", "DELPHIXE5", "XE5", 19, F::EmbarcaderoBDS, "ReadDXE5EnvVars", kXE2},
    {DelphiXE6, "Delphi XE6", "14.0", "DELPHIXE6", "XE6", 20, F::EmbarcaderoBDS, "ReadDXE6EnvVars", kXE2},
    {DelphiXE7, "Delphi XE7", "15.0", "DELPHIXE7", "XE7", 21, F::EmbarcaderoBDS, "ReadDXE7EnvVars", kXE2},
    {DelphiXE8, "Delphi XE8", "16.0", "DELPHIXE8", "XE8", 22, F::EmbarcaderoBDS, "ReadDXE8EnvVars", kXE8},
    {Delphi10Seattle, "Delphi 10 Seattle", "17.0", "DELPHI10SEATTLE", "10.0", 23, F::EmbarcaderoBDS,
     "ReadD10SeattleEnvVars", kXE8},
    {Delphi10Berlin, "Delphi 10.1 Berlin", "18.0", "DELPHI10BERLIN", "10.1", 24, F::EmbarcaderoBDS,
     "ReadD10BerlinEnvVars", kXE8},
    {Delphi10Tokyo, "Delphi 10.2 Tokyo", "19.0", "DELPHI10TOKYO", "10.2", 25, F::EmbarcaderoBDS,
     "ReadD10TokyoEnvVars", kTokyo},
    {Delphi10_3, "Delphi 10.3 Rio", "20.0", "DELPHI10RIO", "10.3", 26, F::EmbarcaderoBDS, "ReadD10RioEnvVars", kRio},
    {Delphi10_4, "Delphi 10.4 Sydney", "21.0", "DELPHI10SYDNEY", "10.4", 27, F::EmbarcaderoBDS,
     "ReadD10SydneyEnvVars", kSydney},
    {Delphi11, "Delphi 11", "22.0", "DELPHI11", "11.0", 28, F::EmbarcaderoBDS, "ReadD11EnvVars", kD11},
    {Delphi12, "Delphi 12", "23.0", "DELPHI12", "12.0", 29, F::EmbarcaderoBDS, "ReadD12EnvVars", kD12},
    {Delphi13, "Delphi 13", "37.0", "DELPHI13", "13.0", 37, F::EmbarcaderoBDS, "ReadD13EnvVars", kD12},
}};

// Takes a plain int so that a failed name lookup (-1) is rejected before the cast to size_t would
// turn it into a huge index.
bool InTable(int version) { return version >= 0 && version < kCompilerVersionCount; }

// A linear scan over the enumerators that returns the value, not the position. Zero is a valid
// result (Delphi3, Win32), so callers must test for -1 rather than for zero.
int FromName(const QMetaEnum& e, const QString& name) {
  for (int i = 0; i < e.keyCount(); ++i)
    if (name.compare(QLatin1String(e.key(i)), Qt::CaseInsensitive) == 0) return e.value(i);
  return -1;
}

}  // namespace

const std::array<TCompilerVersionInfo, kCompilerVersionCount>& CompilerVersionTable() { return kTable; }

const TCompilerVersionInfo& CompilerVersionInfo(int version) {
  if (!InTable(version)) throw std::out_of_range("Unknown Delphi Version to Name");
  return kTable[size_t(version)];
}

QString CompilerVersionDisplayName(TCompilerVersion version) {
  return QString::fromLatin1(CompilerVersionInfo(version).displayName);
}

QString CompilerVersionToBDSVersionString(TCompilerVersion version) {
  return QString::fromLatin1(CompilerVersionInfo(version).bdsVersion);
}

// valueToKey gives null for an unknown ordinal, which fromLatin1 turns into a null string, so this
// lookup does not throw.
QString CompilerVersionName(int version) {
  return QString::fromLatin1(QMetaEnum::fromType<TCompilerVersion>().valueToKey(version));
}

int CompilerVersionFromName(const QString& name) { return FromName(QMetaEnum::fromType<TCompilerVersion>(), name); }

int PlatformFromName(const QString& name) { return FromName(QMetaEnum::fromType<TPlatform>(), name); }

void PopulatePlatforms(int version, QList<TPlatformEntry>& list) {
  // Cleared before the checks, so a caller that catches the exception is left with an empty list
  // rather than the previous generation's entries.
  list.clear();
  if (version > Delphi13) throw std::runtime_error("New compiler version not handled!");
  // A negative version passes the test above and is stopped here with std::out_of_range instead of
  // std::runtime_error.
  const unsigned platforms = CompilerVersionInfo(version).platforms;
  // Walks the display order, not the bit order: Delphi10_4 yields Win32, Win64, OSX64, Linux64,
  // although Linux64 has the lower ordinal of the last two.
  for (TPlatform p : kListOrder)
    if (platforms & Bit(p)) list.append({PlatformToString(p), p});
}

QString PlatformToString(TPlatform platform) {
  return QString::fromLatin1(QMetaEnum::fromType<TPlatform>().valueToKey(platform));
}

QString CompilerVersionToVariablePrefix(int version) {
  // Checks the range itself because CompilerVersionInfo would throw std::out_of_range, a different
  // type with the same text. The prefix does not identify a version: Delphi6 and BCB6 both give
  // DELPHI6.
  if (!InTable(version)) throw std::invalid_argument("Unknown Delphi Version to Name");
  return QString::fromLatin1(kTable[size_t(version)].variablePrefix);
}

QString CompilerVersionToTarvelString(int version) {
  // The range test must come first, as the second operand already indexes the table.
  if (!InTable(version) || !kTable[size_t(version)].tarvelCompiler)
    throw std::invalid_argument("Invalid compiler version for Tarvel variables");
  return QString::fromLatin1(kTable[size_t(version)].tarvelCompiler);
}

int CompilerToEurekaCompilerVersion(TCompilerVersion version) { return CompilerVersionInfo(version).eurekaIde; }

QString CompilerVersionRegistryKey(TCompilerVersion version) {
  const TCompilerVersionInfo& info = CompilerVersionInfo(version);
  const char* folder = nullptr;
  // Each folder ends in a backslash so the version can be appended directly: Delphi2007 gives
  // Software\Borland\BDS\5.0. A new family needs its own case, or folder stays null.
  switch (info.family) {
    case F::None: return QString();
    case F::Delphi: folder = "Software\\Borland\\Delphi\\"; break;
    case F::BorlandBDS: folder = "Software\\Borland\\BDS\\"; break;
    case F::CodeGearBDS: folder = "Software\\CodeGear\\BDS\\"; break;
    case F::EmbarcaderoBDS: folder = "Software\\Embarcadero\\BDS\\"; break;
  }
  return QLatin1String(folder) + QLatin1String(info.bdsVersion);
}

QString PrefixFromTriState(TCodeGearTriState state) {
  switch (state) {
    case wsTrue: return QStringLiteral("-w+");
    case wsError: return QStringLiteral("-w^");
    case wsFalse: break;
  }
  // Reached for wsFalse and also for a value outside the enumeration, so such a value reads as
  // off.
  return QStringLiteral("-w-");
}

QString NameFromTriState(TCodeGearTriState state) {
  switch (state) {
    case wsTrue: return QStringLiteral("True");
    case wsError: return QStringLiteral("Error");
    case wsFalse: break;
  }
  return QStringLiteral("False");
}

TCodeGearTriState TriStateFromPrefix(const QString& text) {
  // Only the first three characters count, so a whole switch such as "-W+NAME" gives wsTrue.
  // Shorter, empty or unrecognised text ends as wsFalse without an error.
  const QString prefix = text.left(3).toLower();
  if (prefix == QLatin1String("-w+")) return wsTrue;
  if (prefix == QLatin1String("-w^")) return wsError;
  return wsFalse;
}

TCodeGearTriState TriStateFromName(const QString& text) {
  // Unlike the prefix form, the whole text must match; "true " with a trailing space gives
  // wsFalse.
  const QString name = text.toLower();
  if (name == QLatin1String("true")) return wsTrue;
  if (name == QLatin1String("error")) return wsError;
  return wsFalse;
}

QString TNamespacePrefix::GetNamespacePrefixes(int compilerVersion, TPlatform platform, TFrameWorkType frameWork) {
  // Relies on the enumerators from DelphiXE2 to Delphi13 being contiguous and in release order;
  // versions outside that range get a null string.
  if (compilerVersion < DelphiXE2 || compilerVersion > Delphi13) return QString();
  // Every fragment ends with a semicolon, so pieces join without separators and the result keeps a
  // trailing one. OSX64 with FMX gives the common six, then System.Mac;Macapi;Posix; and FMX;.
  QString result = QStringLiteral("System;Xml;Data;Datasnap;Web;Soap;");
  switch (platform) {
    case Win32: result += QStringLiteral("Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde;"); break;
    case Win64: result += QStringLiteral("Winapi;System.Win;Data.Win;Web.Win;Soap.Win;"); break;
    case OSX32:
    case OSX64:
    case OSXARM64: result += QStringLiteral("System.Mac;Macapi;Posix;"); break;
    case Win64x:
    case Linux64: break;
  }
  switch (frameWork) {
    case VCL: result += QStringLiteral("Vcl;Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;"); break;
    case FMX: result += QStringLiteral("FMX;"); break;
    case None: break;
  }
  return result;
}
