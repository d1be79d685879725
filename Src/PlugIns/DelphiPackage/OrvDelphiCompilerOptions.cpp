/*
 * Supplies the starting settings of a Delphi compiler action and finds the library paths the IDE
 * keeps in the registry. Path lookups pass through LibraryRegistryKey, which turns a generation
 * and a platform into a key, and then ReadLibraryValue, which reduces a missing key, a missing
 * value or a failed read to an empty string. GlobalLibraryPath stands above them and chooses
 * between the registry and the paths stored in the package options.
 */
#include "PlugIns/DelphiPackage/OrvDelphiCompilerOptions.h"

#include "PlugIns/DelphiPackage/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/OrvDelphiUtils.h"

#include <stdexcept>

TCustomDelphiCompilerOptions::TCustomDelphiCompilerOptions(QObject* parent)
    : TSerializableObject(parent),
      m_LibraryPath(InitialLibraryPath()),
      m_CompilerWarnings{QStringLiteral("-w-UNSAFE_TYPE=0"), QStringLiteral("-w-UNSAFE_CODE=0"),
                         QStringLiteral("-w-UNSAFE_CAST=0")} {}

QString TCustomDelphiCompilerOptions::DefaultUnitAliases() {
  return QStringLiteral("WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
}

// Without an options instance UseRegistryForLibraryPath is true, so the fallback generation is
// looked up in the registry.
QString TCustomDelphiCompilerOptions::InitialLibraryPath() {
  // Without the package's options instance the generation is the options' own load default.
  const TOrvDelphiOptions* options = DelphiOptions();
  const TCompilerVersion version = options ? options->GetDefaultCompilerVersion() : Delphi10Tokyo;
  return GlobalLibraryPath(version, Win32);
}

// Both setters write the two fields directly so that the flag is false exactly when the alignment
// is fa1. Order matters: setting the flag to true after choosing another width puts the width back
// to fa8.
void TCustomDelphiCompilerOptions::SetAlignFields(bool value) {
  m_AlignFields = value;
  m_RecordFieldAlign = value ? fa8 : fa1;
}

void TCustomDelphiCompilerOptions::SetRecordFieldAlign(TFieldAlign value) {
  m_RecordFieldAlign = value;
  m_AlignFields = value != fa1;
}

// The caller's prefixes keep their order and spelling, and missing standard ones follow. For
// "vcl;MyLib" with VCL, "vcl" stays first and "Vcl" is not added again, while "Vcl.Imaging" is.
// Running the result through again adds nothing.
QString TCustomDelphiCompilerOptions::EnsureNamespaces(const QString& prefixes, TFrameWorkType frameworkType,
                                                       TPlatform platform) {
  QStringList list;
  for (const QString& item : prefixes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) list << item.trimmed();
  auto add = [&list](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!list.contains(QLatin1String(name), Qt::CaseInsensitive)) list << QLatin1String(name);
  };
  add({"System", "Xml", "Data", "Datasnap", "Web", "Soap"});
  switch (platform) {
    case Win32: add({"Winapi", "System.Win", "Data.Win", "Web.Win", "Soap.Win", "Bde"}); break;
    case Win64: add({"Winapi", "System.Win", "Data.Win", "Web.Win", "Soap.Win"}); break;
    case OSX32: case OSX64: add({"System.Mac", "Macapi", "Posix"}); break;
    case Linux64: add({"Posix"}); break;
    case Win64x: case OSXARM64: break;
  }
  if (frameworkType == VCL) add({"Vcl", "Vcl.Imaging", "Vcl.Touch", "Vcl.Samples", "Vcl.Shell"});
  else if (frameworkType == FMX) add({"FMX"});
  return list.join(QLatin1Char(';'));
}

// The tests run in enumeration order, so each range relies on the earlier ones having returned.
// BCB3 gives 3 + 0, hence "3.0". The platform matters only after DelphiXE; older generations share
// one key. An empty result means there is no key to read.
QString LibraryRegistryKey(TCompilerVersion version, TPlatform platform) {
  if (version <= Delphi7) return QStringLiteral("Software\\Borland\\Delphi\\%1.0\\Library").arg(3 + version);
  if (version <= BCB6) return QStringLiteral("Software\\Borland\\C++Builder\\%1.0\\Library").arg(3 + version - BCB3);
  if (version == BCB7) return {};
  const QString bds = CompilerVersionToBDSVersionString(version);
  if (version <= Delphi2007) return QStringLiteral("Software\\Borland\\BDS\\") + bds + QStringLiteral("\\Library");
  if (version <= Delphi2010) return QStringLiteral("Software\\CodeGear\\BDS\\") + bds + QStringLiteral("\\Library");
  if (version == DelphiXE) return QStringLiteral("Software\\Embarcadero\\BDS\\8.0\\Library");
  if (version > Delphi13) return {};
  // Indexed by the platform's ordinal, so the entries must stay in the order of TPlatform.
  static const char* const folders[] = {"Win32", "Win64", "Win64x", "OSX32", "Linux64", "OSX64", "OSXArm64"};
  return QStringLiteral("Software\\Embarcadero\\BDS\\") + bds + QStringLiteral("\\Library\\") +
         QLatin1String(folders[size_t(platform)]);
}

namespace {

QString ReadLibraryValue(TDelphiRegistry& registry, TCompilerVersion version, TPlatform platform,
                         const QString& value) {
  const QString key = LibraryRegistryKey(version, platform);
  if (key.isEmpty()) return {};
  try {
    return registry.UserString(key, value).value_or(QString());
  } catch (const std::exception&) {
    // An unreadable registry is a missing value to the callers.
    return {};
  }
}

QString ReadLibraryValue(TCompilerVersion version, TPlatform platform, const QString& value) {
  // Declared before the registry object built on it, so it is destroyed after it.
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  return ReadLibraryValue(registry, version, platform, value);
}

}  // namespace

QString GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform, TDelphiRegistry& registry) {
  // Delphi3 spells the value name without a blank.
  return ReadLibraryValue(registry, version, platform,
                          version == Delphi3 ? QStringLiteral("SearchPath") : QStringLiteral("Search Path"));
}

QString GlobalLibraryPath(TCompilerVersion version, TPlatform platform) {
  return UseRegistryForLibraryPath() ? GetLibraryPathFromRegistry(version, platform)
                                     : GetDelphiLibraryPath(version, platform);
}

QString GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform) {
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  return GetLibraryPathFromRegistry(version, platform, registry);
}

QString GetDebugDCUPathFromRegistry(TCompilerVersion version, TPlatform platform) {
  return ReadLibraryValue(version, platform, QStringLiteral("Debug DCU Path"));
}

QString GetTranslatedLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform) {
  // Older generations return here without touching the registry.
  if (version < Delphi2010) return {};
  return ReadLibraryValue(version, platform, QStringLiteral("Translated Library Path"));
}
