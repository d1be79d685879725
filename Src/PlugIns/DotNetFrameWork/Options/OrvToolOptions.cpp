#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

namespace OrvToolOptions {

std::optional<QString> ReadKeyValue(const TOrvRegistryStore& registry, quint32 root, const QString& key,
                                    const QString& name) {
  if (registry.KeyExists(root, TOrvRegistryStore::vw32, key) != TOrvRegistryStore::rsOk) return std::nullopt;
  TOrvRegValue value;
  if (registry.ReadValue(root, TOrvRegistryStore::vw32, key, name, value) != TOrvRegistryStore::rsOk) return QString();
  return value.Text();
}

QString InstalledAssembly(const TOrvRegistryStore& registry, const QString& file) {
  return FindAssemblyPath(registry, file, TOrvRegistryStore::HKCU, QStringLiteral("\\SOFTWARE\\Microsoft\\Installer\\Assemblies"));
}

}  // namespace OrvToolOptions
