/*
 * Finds the IDE's library paths in the user's registry settings. A generation and platform are
 * first turned into a key, then one named value is read below it, and a missing key, a missing
 * value or a failed read all end as an empty string. Callers that need many paths pass their own
 * registry reader; the other overloads open a new store on each call.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLibraryPaths.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiUtils.h"

#include <stdexcept>

QString LibraryRegistryKey(TCompilerVersion version, TPlatform platform) {
  // The ordinals start at Delphi3 = 0, so 3 + version is the product number: Delphi7 is 4 and
  // gives "7.0".
  if (version <= Delphi7) return QStringLiteral("Software\\Borland\\Delphi\\%1.0\\Library").arg(3 + version);
  if (version <= BCB6) return QStringLiteral("Software\\Borland\\C++Builder\\%1.0\\Library").arg(3 + version - BCB3);
  if (version == BCB7) return {};
  const QString bds = CompilerVersionToBDSVersionString(version);
  if (version <= Delphi2007) return QStringLiteral("Software\\Borland\\BDS\\") + bds + QStringLiteral("\\Library");
  if (version <= Delphi2010) return QStringLiteral("Software\\CodeGear\\BDS\\") + bds + QStringLiteral("\\Library");
  if (version == DelphiXE) return QStringLiteral("Software\\Embarcadero\\BDS\\8.0\\Library");
  if (version > Delphi13) return {};
  // Indexed by the platform's ordinal, so the order must follow TPlatform exactly.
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
  // Declared before the reader built on it, so it is also destroyed after it.
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  return ReadLibraryValue(registry, version, platform, value);
}

}  // namespace

QString GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform, TDelphiRegistry& registry) {
  // Only Delphi 3 writes the value name without a space.
  return ReadLibraryValue(registry, version, platform,
                          version == Delphi3 ? QStringLiteral("SearchPath") : QStringLiteral("Search Path"));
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
  if (version < Delphi2010) return {};
  return ReadLibraryValue(version, platform, QStringLiteral("Translated Library Path"));
}
