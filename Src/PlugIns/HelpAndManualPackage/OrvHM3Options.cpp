/*
 * Keeps one HelpMan.exe path per tool version, in an array indexed by version minus 3. Loading
 * prefers the stored path and falls back to the registry; saving writes the array back. Other code
 * reaches the object through HMOptions, which looks it up by category and name.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

namespace {

constexpr int kFirstVersion = 3;
constexpr int kLastVersion = 10;

QString LocationKey(int toolVersion) { return QStringLiteral("HM%1Location").arg(toolVersion); }

// One row per version, in step with m_locations: version 10 uses index 7, the last of eight. A new
// version needs a row here, a larger array and a higher kLastVersion.
struct TInstallKey {
  const char* key;
  const char* value;
  bool besideImageEditor;  // HelpMan.exe lies beside the program the value names
};

// Indexed by tool version - 3.
const TInstallKey kInstallKeys[] = {
    {"Software\\EC\\Help&Manual3", "AppPath", false},
    {"Software\\ECSOFTWARE\\Help & Manual 4", "AppPath", false},
    {"Software\\ECSOFTWARE\\Help & Manual 5", "DefaultImageEditor", true},
    {"Software\\ECSOFTWARE\\Help & Manual 6", "DefaultImageEditor", true},
    {"Software\\ECSOFTWARE\\Help & Manual 7", "DefaultImageEditor", true},
    {"Software\\ECSOFTWARE\\Help+Manual 8", "APP", false},
    {"Software\\ECSOFTWARE\\Help+Manual 9", "APP", false},
    {"Software\\ECSOFTWARE\\Help+Manual 10", "APP", false},
};

// The folder part of a Windows or Linux path, with its separator.
QString FolderPart(const QString& path) {
  // Without any separator both searches give -1, so left(0) returns an empty folder.
  const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  return path.left(cut + 1);
}

}  // namespace

TOrvHM3Options::TOrvHM3Options(QObject* parent) : TOrvOptionsObject(parent) {}

// HMOptions searches for this exact name and for the category below; changing either string here
// alone makes that lookup return null.
QString TOrvHM3Options::GetName() const { return QStringLiteral("Help and Manual"); }

QString TOrvHM3Options::GetCategory() const { return QStringLiteral("Help Compilers"); }

QString TOrvHM3Options::GetOptionKey() const { return QStringLiteral("HM3"); }

void TOrvHM3Options::LoadOptions() {
  const TOrvRegistryStore registry;
  for (int version = kFirstVersion; version <= kLastVersion; ++version) {
    const int index = version - kFirstVersion;
    m_locations[index] = ReadString(LocationKey(version), QString());
    // An empty stored path counts as not stored, so a location the user has cleared is looked up
    // again at the next load.
    if (!m_locations[index].isEmpty()) continue;
    const QString found = FindInstalled(registry, version);
    if (found.isEmpty()) continue;
    // Versions 3 to 6 go through the setter and so mark the options modified; later ones do not.
    if (version <= 6)
      SetLocation(index, found);
    else
      m_locations[index] = found;
  }
}

void TOrvHM3Options::SaveOptions() {
  for (int version = kFirstVersion; version <= kLastVersion; ++version)
    WriteString(LocationKey(version), m_locations[version - kFirstVersion]);
}

QString TOrvHM3Options::Location(int toolVersion) const {
  if (toolVersion < kFirstVersion || toolVersion > kLastVersion) return QString();
  return m_locations[toolVersion - kFirstVersion];
}

QString TOrvHM3Options::FindInstalled(const TOrvRegistryStore& registry, int toolVersion) {
  if (toolVersion < kFirstVersion || toolVersion > kLastVersion) return QString();
  const TInstallKey& install = kInstallKeys[toolVersion - kFirstVersion];
  const QString key = QString::fromLatin1(install.key);
  if (registry.KeyExists(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, key) != TOrvRegistryStore::rsOk)
    return QString();
  TOrvRegValue value;
  if (registry.ReadValue(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, key, QString::fromLatin1(install.value),
                         value) != TOrvRegistryStore::rsOk)
    return QString();
  const QString text = value.Text();
  if (!install.besideImageEditor) return text;
  // For example, "C:\Tools\Edit.exe" is cut after index 8 to "C:\Tools\" and becomes
  // "C:\Tools\HelpMan.exe". An empty value stays empty, as otherwise a bare "HelpMan.exe" would
  // pass for a found location.
  return text.isEmpty() ? QString() : FolderPart(text) + QStringLiteral("HelpMan.exe");
}

// The index is not checked; callers pass 0 to 7. An equal value returns early, so writing back
// unchanged settings does not mark them modified.
void TOrvHM3Options::SetLocation(int index, const QString& value) {
  if (m_locations[index] == value) return;
  m_locations[index] = value;
  SetModified(true);
}

IOrvHM3Options* HMOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  // qobject_cast passes null through, so options that are not registered, or are of another class,
  // also give null.
  return qobject_cast<TOrvHM3Options*>(
      service->FindOptions(QStringLiteral("Help Compilers"), QStringLiteral("Help and Manual")));
}
