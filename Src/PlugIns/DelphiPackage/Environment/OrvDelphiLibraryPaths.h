#pragma once

#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QString>

class TDelphiRegistry;

// The IDE's own library paths as its user settings hold them, for the global
// options and the option model alike (neither needs the other for them).

// The IDE's "Library" key of a generation and platform below HKEY_CURRENT_USER
// (no leading "\"); empty when the generation has none.
QString LibraryRegistryKey(TCompilerVersion version, TPlatform platform);
// Empty when the key or value is missing or the registry cannot be read.
QString GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform);
QString GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform, TDelphiRegistry& registry);
QString GetDebugDCUPathFromRegistry(TCompilerVersion version, TPlatform platform);
QString GetTranslatedLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform);
