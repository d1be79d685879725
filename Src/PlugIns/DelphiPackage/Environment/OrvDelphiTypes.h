#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The vocabulary every Delphi action speaks: compiler generations, target
// platforms and the small enumerations of the option model. Member names are
// the texts scripts, project files and the inspector use.
namespace OrvDelphiTypes {
Q_NAMESPACE

enum TCompilerVersion : int {
  Delphi3, Delphi4, Delphi5, Delphi6, Delphi7,
  BCB3, BCB4, BCB5, BCB6, BCB7,
  Delphi2005, Delphi2006, Delphi2007, Delphi2009, Delphi2010, DelphiXE,
  DelphiXE2, DelphiXE3, DelphiXE4, DelphiXE5, DelphiXE6, DelphiXE7, DelphiXE8,
  Delphi10Seattle, Delphi10Berlin, Delphi10Tokyo, Delphi10_3, Delphi10_4,
  Delphi11, Delphi12, Delphi13,
};
Q_ENUM_NS(TCompilerVersion)

enum TPlatform : int { Win32, Win64, Win64x, OSX32, Linux64, OSX64, OSXARM64 };
Q_ENUM_NS(TPlatform)

enum TOrvUseProjectSetting : int { usPackages, usCompiler, usLinker, usDirectories, usVersionInfo };
Q_ENUM_NS(TOrvUseProjectSetting)

enum TOrvDelphiResourceCompiler : int { rcBorland, rcMicrosoft, rcOther };
Q_ENUM_NS(TOrvDelphiResourceCompiler)

enum TFieldAlign : int { fa1, fa2, fa4, fa8, fa16 };
Q_ENUM_NS(TFieldAlign)

enum TOrvInlining : int { inOn, inOff, inAuto };
Q_ENUM_NS(TOrvInlining)

enum TFrameWorkType : int { None, VCL, FMX };
Q_ENUM_NS(TFrameWorkType)

enum TPlatformSDKType : int { ProjectSDK, FileSDK, CustomSDK };
Q_ENUM_NS(TPlatformSDKType)

// The state of one compiler warning: off, on, treated as an error.
enum TCodeGearTriState : int { wsFalse, wsTrue, wsError };
Q_ENUM_NS(TCodeGearTriState)

}  // namespace OrvDelphiTypes

// The stored form of a set of TOrvUseProjectSetting: the same bits (1 << member)
// under the members' names, so a project file says "usCompiler|usLinker". The
// names live apart from the ordinals, which scripts see as constants.
namespace OrvDelphiSettingSet {
Q_NAMESPACE

enum TOrvUseProjectSettingBit : int {
  usPackages = 1 << OrvDelphiTypes::usPackages,
  usCompiler = 1 << OrvDelphiTypes::usCompiler,
  usLinker = 1 << OrvDelphiTypes::usLinker,
  usDirectories = 1 << OrvDelphiTypes::usDirectories,
  usVersionInfo = 1 << OrvDelphiTypes::usVersionInfo,
};
Q_DECLARE_FLAGS(TOrvUseProjectSettingFlags, TOrvUseProjectSettingBit)
Q_FLAG_NS(TOrvUseProjectSettingFlags)

}  // namespace OrvDelphiSettingSet

Q_DECLARE_OPERATORS_FOR_FLAGS(OrvDelphiSettingSet::TOrvUseProjectSettingFlags)

using namespace OrvDelphiTypes;

// A set of TOrvUseProjectSetting: bit 1 << member.
using TOrvUseProjectSettings = quint32;
inline constexpr TOrvUseProjectSettings AllProjectSettings = (1u << (usVersionInfo + 1)) - 1;

inline constexpr int kCompilerVersionCount = Delphi13 + 1;

// Where an installed generation keeps its IDE key under HKEY_LOCAL_MACHINE.
enum class TDelphiRegistryFamily { None, Delphi, BorlandBDS, CodeGearBDS, EmbarcaderoBDS };

// One generation's facts; the table holds one row per TCompilerVersion, in order.
struct TCompilerVersionInfo {
  TCompilerVersion version;
  const char* displayName;
  const char* bdsVersion;      // empty for the C++ Builder members
  const char* variablePrefix;  // of the host's system variables
  const char* tarvelCompiler;  // null: the package manager does not know it
  int eurekaIde;
  TDelphiRegistryFamily family;
  const char* envFlagKey;      // options key of the environment-variable flag; null: none
  unsigned platforms;          // bits 1 << TPlatform
};

// The one table; rows are indexed by ordinal. Throws for an ordinal outside it.
const TCompilerVersionInfo& CompilerVersionInfo(int version);
const std::array<TCompilerVersionInfo, kCompilerVersionCount>& CompilerVersionTable();

// Display name ("Delphi 10.2 Tokyo"); TCompilerVersionString.
QString CompilerVersionDisplayName(TCompilerVersion version);
// The IDE's version string ("22.0"); empty for C++ Builder; TCompilerVersionToBDSVersionString.
QString CompilerVersionToBDSVersionString(TCompilerVersion version);
// The member's name ("Delphi10_3"); empty for an ordinal outside the enumeration.
QString CompilerVersionName(int version);
// The ordinal of the member so named, without regard to case; -1 when none is.
int CompilerVersionFromName(const QString& name);
int PlatformFromName(const QString& name);

// Clears the list and adds the generation's platforms, each with its ordinal as data
// (the model's object); "New compiler version not handled!" beyond the table.
struct TPlatformEntry {
  QString name;
  TPlatform platform;
};
void PopulatePlatforms(int version, QList<TPlatformEntry>& list);
QString PlatformToString(TPlatform platform);
// Throws std::invalid_argument "Unknown Delphi Version to Name" beyond the table.
QString CompilerVersionToVariablePrefix(int version);
// Throws "Invalid compiler version for Tarvel variables" below XE2.
QString CompilerVersionToTarvelString(int version);
int CompilerToEurekaCompilerVersion(TCompilerVersion version);
// The IDE key below HKEY_LOCAL_MACHINE ("Software\Embarcadero\BDS\22.0"); empty for C++ Builder.
QString CompilerVersionRegistryKey(TCompilerVersion version);

QString PrefixFromTriState(TCodeGearTriState state);
QString NameFromTriState(TCodeGearTriState state);
TCodeGearTriState TriStateFromPrefix(const QString& text);
TCodeGearTriState TriStateFromName(const QString& text);

// The default unit-scope prefixes of a generation, platform and framework.
class TNamespacePrefix {
public:
  static QString GetNamespacePrefixes(int compilerVersion, TPlatform platform, TFrameWorkType frameWork);
};
