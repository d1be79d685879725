#pragma once

#include "Core/Platform/OrvPlatformExport.h"
#include "Core/Platform/OrvRegistryStore.h"

#include <QString>

#include <optional>

// COM class registration as kept in the registry store: HKEY_CLASSES_ROOT
// "CLSID\{...}" with its "InprocServer32" or "LocalServer32" server, and a
// programmatic id's "CLSID" (through "CurVer" for a version-independent id).
// A class can be instantiated here when it is registered with a server file
// that exists: an in-process server in the 32-bit view the host loads from,
// a local server in either view.
class ORVPLATFORM_EXPORT TOrvComRegistry {
public:
  explicit TOrvComRegistry(TOrvRegistryStore store = TOrvRegistryStore()) : m_store(std::move(store)) {}

  // A GUID in its braced form "{8-4-4-4-12}" of hex digits, exactly.
  static bool IsGuid(const QString& text);
  // The class id registered for a programmatic id; nothing when there is none.
  std::optional<QString> ClassIdOf(const QString& progId) const;
  // The server file of a registered class, resolved; nothing when it has none or the file is missing.
  std::optional<QString> ServerFile(const QString& classId) const;
  bool CanInstantiate(const QString& classId) const { return ServerFile(classId).has_value(); }

private:
  std::optional<QString> DefaultString(TOrvRegistryStore::TView view, const QString& key) const;
  TOrvRegistryStore m_store;
};
