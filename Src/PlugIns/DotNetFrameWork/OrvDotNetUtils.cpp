/*
 * Finds type libraries, the assembly cache and assembly folders through the vw32 view of a
 * registry store, and completes folder paths. The lookups keep no state of their own: the caller
 * passes the store in, and a lookup that finds nothing answers with an empty string.
 */
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

#include "Core/Platform/OrvAboutDisk.h"
#include "Core/Platform/OrvRegistryStore.h"

#include <QFileInfo>

namespace {

using TStore = TOrvRegistryStore;

// The default value of a key; nothing when the key does not open.
std::optional<QString> DefaultValue(const TStore& registry, quint32 root, const QString& path) {
  if (registry.KeyExists(root, TStore::vw32, path) != TStore::rsOk) return std::nullopt;
  TOrvRegValue value;
  // The key opened but its default value cannot be read: an empty string, not nullopt, so
  // FindTypLib stops here instead of trying its decimal key.
  if (registry.ReadValue(root, TStore::vw32, path, QString(), value) != TStore::rsOk) return QString();
  return value.Text();
}

}  // namespace

QString OrvEnsureTrailingDelimiter(const QString& folder) {
  if (folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder;
  // C:\lib gets a backslash; C:/a\b, lib and an empty text get a slash.
  const bool windows = folder.contains(u'\\') && !folder.contains(u'/');
  return folder + (windows ? u'\\' : u'/');
}

QString OrvMonoGACFolder() {
  const QString env = qEnvironmentVariable("ORV_MONO_GAC");
  return env.isEmpty() ? QStringLiteral("/usr/lib/mono/gac/") : env;
}

QString FindTypLib(const TOrvRegistryStore& registry, const QString& guid, int major, int minor, int lcid) {
  const QString locale = QString::number(lcid, 16).toUpper();
  const auto key = [&](const QString& version) {
    return QStringLiteral("TypeLib\\") + guid + u'\\' + version + u'\\' + locale + QStringLiteral("\\win32");
  };
  // Version 10.2 is tried as A.2 first, then as 10.2. The locale stays hexadecimal both times,
  // 1033 giving 409.
  const QString hex = QString::number(major, 16).toUpper() + u'.' + QString::number(minor, 16).toUpper();
  if (auto value = DefaultValue(registry, TStore::HKCR, key(hex))) return *value;
  const QString dec = QString::number(major) + u'.' + QString::number(minor);
  return DefaultValue(registry, TStore::HKCR, key(dec)).value_or(QString());
}

QString GetGACFolder(const TOrvRegistryStore& registry) {
  TOrvRegValue value;
  if (registry.ReadValue(TStore::HKLM, TStore::vw32, QStringLiteral("Software\\Microsoft\\Fusion"),
                         QStringLiteral("CacheLocation"), value) == TStore::rsOk &&
      !value.Text().isEmpty())
    return value.Text();
  // This folder is checked on disk, while a CacheLocation is returned as stored.
  const QString gac = OrvMonoGACFolder();
  return QFileInfo(gac).isDir() ? gac : QString();
}

QString FindAssemblyKeyFolder(const TOrvRegistryStore& registry, const QString& path) {
  const int slash = path.lastIndexOf(u'\\');
  if (slash < 0) return {};
  const QString leaf = path.mid(slash + 1);
  // This one leaf, matched in lower case only, skips the registry: its folder is built under the
  // mapping of drive C, or under / when there is none.
  if (leaf == QLatin1String("primary interop assemblies")) {
    QString drive = TOrvDriveMap::Folder(u'C').value_or(QStringLiteral("/"));
    if (!drive.endsWith(u'/')) drive += u'/';
    return drive + QStringLiteral("Program Files/Microsoft.NET/Primary Interop Assemblies/");
  }
  return DefaultValue(registry, TStore::HKLM,
                      QStringLiteral("SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders\\") + leaf)
      .value_or(QString());
}

QString FindAssemblyPath(const TOrvRegistryStore& registry, const QString& name, quint32 rootKey, const QString& key) {
  QStringList names;
  if (registry.SubKeys(rootKey, TStore::vw32, key, names) != TStore::rsOk) return {};
  // The match ignores case and may fall anywhere in the subkey's name, so an empty name takes the
  // first subkey.
  const QString wanted = name.toUpper();
  for (const QString& sub : names)
    if (sub.toUpper().contains(wanted)) return QString(sub).replace(u'|', u'\\');
  return {};
}
