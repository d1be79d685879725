#pragma once

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QString>

#include <optional>

// The registry as the Delphi package reads it: read-only, each root read once
// (a snapshot taken on first use), so detecting 31 generations costs two file
// reads. A damaged root throws std::runtime_error with the store's message.
class TDelphiRegistry {
public:
  explicit TDelphiRegistry(const TOrvRegistryStore& store) : m_store(store) {}

  // The IDE keys (HKEY_LOCAL_MACHINE, 32-bit view: where a 32-bit installer writes them).
  bool MachineKeyExists(const QString& path);
  std::optional<QString> MachineString(const QString& path, const QString& name);
  // The user's IDE settings (HKEY_CURRENT_USER).
  bool UserKeyExists(const QString& path);
  std::optional<QString> UserString(const QString& path, const QString& name);
  QStringList UserValueNames(const QString& path);

private:
  const TOrvRegistryStore::TSnapshot& Root(quint32 root);
  std::optional<QString> ReadString(quint32 root, const QString& path, const QString& name);

  const TOrvRegistryStore& m_store;
  std::optional<TOrvRegistryStore::TSnapshot> m_machine;
  std::optional<TOrvRegistryStore::TSnapshot> m_user;
};

// Per-generation folders: the registry's value when the IDE's environment key
// holds one, otherwise the default below the documents folders.
QString GetCatalogRepositoryPath(TCompilerVersion version, TDelphiRegistry& registry);
QString GetCatalogRepositoryAllUsersPath(TCompilerVersion version, TDelphiRegistry& registry);
QString GetPlatformSDKsDIR(TCompilerVersion version, TDelphiRegistry& registry);
// The same, reading the registry afresh.
QString GetCatalogRepositoryPath(TCompilerVersion version);
QString GetCatalogRepositoryAllUsersPath(TCompilerVersion version);
QString GetPlatformSDKsDIR(TCompilerVersion version);
