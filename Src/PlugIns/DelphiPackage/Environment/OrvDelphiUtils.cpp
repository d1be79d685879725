/*
 * Answers registry queries about Delphi installations and derives three per-generation folders
 * from them. TDelphiRegistry serves its lookups from one snapshot per root, which Root takes on
 * first use and keeps for the object's lifetime, so later registry changes need a new object. The
 * folder functions ask for a user value under the generation's environment key and fall back to a
 * path below the documents folders. The overloads without a registry argument build a store and a
 * registry for that single call.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiUtils.h"

#include "Core/Platform/OrvDocumentFolders.h"

#include <stdexcept>

namespace {

QString EnvironmentKey(TCompilerVersion version) {
  return QStringLiteral("Software\\Embarcadero\\BDS\\") + CompilerVersionToBDSVersionString(version) +
         QStringLiteral("\\Environment Variables");
}

// Only a missing value takes the fallback: one that is present but empty is returned empty, and
// one that is not a string throws from ReadString.
QString FolderOf(TCompilerVersion version, TDelphiRegistry& registry, const QString& value, const QString& fallback) {
  return registry.UserString(EnvironmentKey(version), value).value_or(fallback);
}

// Appended without a separator, so the documents path has to end with one.
QString StudioFolder(const QString& documents) { return documents + QStringLiteral("Embarcadero/Studio/"); }

}  // namespace

// HKLM has its own slot and every other root shares m_user, so callers may pass only HKLM or HKCU.
// The reference stays valid as long as this object. There is no lock here.
const TOrvRegistryStore::TSnapshot& TDelphiRegistry::Root(quint32 root) {
  std::optional<TOrvRegistryStore::TSnapshot>& slot = root == TOrvRegistryStore::HKLM ? m_machine : m_user;
  if (!slot) {
    TOrvRegistryStore::TSnapshot snapshot;
    QString error;
    // Only the three vendors' keys are ever asked for; the rest of a large file is passed over.
    static const QStringList vendors = {QStringLiteral("Software\\Borland"), QStringLiteral("Software\\CodeGear"),
                                        QStringLiteral("Software\\Embarcadero")};
    if (m_store.Snapshot(root, snapshot, &error, TOrvRegistryStore::vw32, vendors) != TOrvRegistryStore::rsOk)
      throw std::runtime_error(error.toStdString());
    // Filled only after a successful read: a failed one throws with the slot still empty, so the
    // next call tries again.
    slot = std::move(snapshot);
  }
  return *slot;
}

std::optional<QString> TDelphiRegistry::ReadString(quint32 root, const QString& path, const QString& name) {
  TOrvRegValue value;
  QString error;
  switch (Root(root).ReadValue(TOrvRegistryStore::vw32, path, name, value, &error)) {
    case TOrvRegistryStore::rsOk: break;
    case TOrvRegistryStore::rsNotFound: return std::nullopt;
    case TOrvRegistryStore::rsError: throw std::runtime_error(error.toStdString());
  }
  // A value of another type is a read error, as the IDE's own reader raises it.
  if (value.type != rdString && value.type != rdExpandString)
    throw std::runtime_error(QStringLiteral("Invalid data type for '%1' in %2\\%3")
                                 .arg(name, TOrvRegistryStore::RootName(root), path)
                                 .toStdString());
  return value.Text();
}

// Any status but rsOk counts as absent, yet a root that cannot be read still throws from Root.
bool TDelphiRegistry::MachineKeyExists(const QString& path) {
  return Root(TOrvRegistryStore::HKLM).KeyExists(TOrvRegistryStore::vw32, path) == TOrvRegistryStore::rsOk;
}

std::optional<QString> TDelphiRegistry::MachineString(const QString& path, const QString& name) {
  return ReadString(TOrvRegistryStore::HKLM, path, name);
}

bool TDelphiRegistry::UserKeyExists(const QString& path) {
  return Root(TOrvRegistryStore::HKCU).KeyExists(TOrvRegistryStore::vw32, path) == TOrvRegistryStore::rsOk;
}

std::optional<QString> TDelphiRegistry::UserString(const QString& path, const QString& name) {
  return ReadString(TOrvRegistryStore::HKCU, path, name);
}

QStringList TDelphiRegistry::UserValueNames(const QString& path) {
  QStringList names;
  Root(TOrvRegistryStore::HKCU).ValueNames(TOrvRegistryStore::vw32, path, names);
  return names;
}

QString GetCatalogRepositoryPath(TCompilerVersion version, TDelphiRegistry& registry) {
  return FolderOf(version, registry, QStringLiteral("BDSCatalogRepository"),
                  StudioFolder(TOrvDocumentFolders::UserPath()) + CompilerVersionToBDSVersionString(version) +
                      QStringLiteral("/CatalogRepository"));
}

QString GetCatalogRepositoryAllUsersPath(TCompilerVersion version, TDelphiRegistry& registry) {
  return FolderOf(version, registry, QStringLiteral("BDSCatalogRepositoryAllUsers"),
                  StudioFolder(TOrvDocumentFolders::CommonPath()) + CompilerVersionToBDSVersionString(version) +
                      QStringLiteral("/CatalogRepository"));
}

// The default has no version in it, so generations without their own value share one SDKs folder.
QString GetPlatformSDKsDIR(TCompilerVersion version, TDelphiRegistry& registry) {
  return FolderOf(version, registry, QStringLiteral("BDSPLATFORMSDKSDIR"),
                  StudioFolder(TOrvDocumentFolders::UserPath()) + QStringLiteral("SDKs"));
}

QString GetCatalogRepositoryPath(TCompilerVersion version) {
  // The registry keeps a reference to the store, so the store is declared first and destroyed
  // last. For several folders, pass one registry to the other overloads to avoid repeated
  // snapshots.
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  return GetCatalogRepositoryPath(version, registry);
}

QString GetCatalogRepositoryAllUsersPath(TCompilerVersion version) {
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  return GetCatalogRepositoryAllUsersPath(version, registry);
}

QString GetPlatformSDKsDIR(TCompilerVersion version) {
  const TOrvRegistryStore store;
  TDelphiRegistry registry(store);
  return GetPlatformSDKsDIR(version, registry);
}
