/*
 * Works out the path of msbuild.exe from tables indexed by TMSBuildVersion, so the order of that
 * enum carries the logic: it picks the name, the kind of search and the Visual Studio row. Locate
 * builds a key from the version name and the architecture, looks it up in a process-wide cache and
 * searches only on a miss. Lookups, inserts and clearing take the same mutex, which is not held
 * while the search itself runs, so two threads may search for one key and store it twice.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildLocator.h"

#include "Core/Platform/OrvAboutDisk.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvDotNetFramework.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& CacheLock() {
  static QMutex lock;
  return lock;
}

// FLocations: key "v15.0_64" and so on.
QHash<QString, QString>& Locations() {
  static QHash<QString, QString> cache;
  return cache;
}

// Indexed by TMSBuildVersion, so "v2.0" is 0 and "v18.0" is 9; a new version needs its name at the
// position of its enum value.
const char* const kNames[] = {"v2.0", "v3.0", "v3.5", "v4.0", "v12.0", "v14.0", "v15.0", "v16.0", "v17.0", "v18.0"};

// One row for each version from v15 on, in enum order: major goes into the name of the environment
// variable, year and tools into the folder path.
struct TVisualStudioRow {
  const char* major;
  const char* year;
  const char* tools;
};
// v15 to v18; v18's year folder is "18".
const TVisualStudioRow kVisualStudio[] = {
    {"15", "2017", "15.0"}, {"16", "2019", "Current"}, {"17", "2022", "Current"}, {"18", "18", "Current"}};

// Order of preference: the first edition whose file exists is returned, so Enterprise wins over
// BuildTools when both are installed.
const char* const kEditions[] = {"Enterprise", "Professional", "Community", "BuildTools", "Preview", "Insiders"};

// Takes the lock itself, and a QMutex is not recursive, so the caller must not hold it.
void Store(const QString& key, const QString& path) {
  QMutexLocker locker(&CacheLock());
  Locations().insert(key, path);
}

// "C:\Program Files" through the drive map.
QString ProgramsRoot(bool x86) {
  const std::optional<QString> folder = TOrvDriveMap::Folder(u'C');
  if (!folder) return {};
  QString drive = *folder;
  if (!drive.endsWith(u'/')) drive += u'/';
  return drive + (x86 ? QStringLiteral("Program Files (x86)") : QStringLiteral("Program Files"));
}

}  // namespace

QString TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion version) {
  return version >= v2 && version < vUnknown ? QString::fromLatin1(kNames[version]) : QString();
}

TMSBuildVersion TMSBuildLocator::GetMSBuildVersionFromName(const QString& name) {
  for (int i = v2; i < vUnknown; ++i)
    if (name == QLatin1String(kNames[i])) return static_cast<TMSBuildVersion>(i);
  return v4;
}

void TMSBuildLocator::ClearCacheForTests() {
  QMutexLocker locker(&CacheLock());
  Locations().clear();
}

QString TMSBuildLocator::Locate(int architecture, TMSBuildVersion version) {
  const TOrvRegistryStore registry;
  return Locate(architecture, version, registry);
}

QString TMSBuildLocator::Locate(int architecture, TMSBuildVersion version, const TOrvRegistryStore& registry) {
  if (version < v2 || version >= vUnknown) return {};
  const bool x64 = architecture == daX64;
  const QString key = GetMSBuildVersionName(version) + (x64 ? QStringLiteral("_64") : QStringLiteral("_32"));
  {
    QMutexLocker locker(&CacheLock());
    const auto found = Locations().constFind(key);
    if (found != Locations().constEnd()) return *found;
  }

  if (version <= v4) {
    const auto service = DotNetFrameWorkInfoService();
    const auto* entry = service->FindVersion(GetMSBuildVersionName(version));
    if (!entry) return {};
    const QString path = entry->GetToolPath(QStringLiteral("msbuild.exe"), dtkFramework, architecture);
    if (!path.isEmpty()) Store(key, path);
    return path;
  }

  if (version == v12 || version == v14) {
    const QString path = QStringLiteral("SOFTWARE\\Microsoft\\MSBuild\\") + (version == v12 ? "12.0" : "14.0");
    TOrvRegValue value;
    const auto view = x64 ? TOrvRegistryStore::vw64 : TOrvRegistryStore::vw32;
    if (registry.ReadValue(TOrvRegistryStore::HKLM, view, path, QStringLiteral("MSBuildOverrideTasksPath"), value) !=
        TOrvRegistryStore::rsOk)
      return {};
    const QString result = OrvEnsureTrailingDelimiter(value.Text()) + QStringLiteral("msbuild.exe");
    Store(key, result);
    return result;
  }

  // Row 0 is v15, so v17 takes row 2 and reads MSBuild17Path, or MSBuild17Path64 for 64-bit.
  const TVisualStudioRow& row = kVisualStudio[version - v15];
  // The variable is read on every call and trusted as it is, so a change counts at once.
  const QString variable = QStringLiteral("MSBuild%1Path%2").arg(QLatin1String(row.major), x64 ? "64" : "");
  const QString fromEnv = qEnvironmentVariable(variable.toLatin1().constData());
  if (!fromEnv.isEmpty()) {
    // The variable may name the program or its folder; a folder gets the file name appended.
    if (fromEnv.endsWith(QLatin1String("msbuild.exe"), Qt::CaseInsensitive)) return fromEnv;
    return OrvEnsureTrailingDelimiter(fromEnv) + QStringLiteral("MSBuild.exe");
  }
  const QString tail = x64 ? QStringLiteral("/Bin/amd64/MSBuild.exe") : QStringLiteral("/Bin/MSBuild.exe");
  for (const char* edition : kEditions) {
    // Both roots are tried before the next edition. For 64-bit v16 the first candidate ends in
    // "Program Files/Microsoft Visual
    // Studio/2019/Enterprise/MSBuild/Current/Bin/amd64/MSBuild.exe".
    for (bool x86Root : {false, true}) {
      const QString root = ProgramsRoot(x86Root);
      if (root.isEmpty()) continue;
      const QString candidate = root + QStringLiteral("/Microsoft Visual Studio/") +
                                QLatin1String(row.year) + u'/' + QLatin1String(edition) + QStringLiteral("/MSBuild/") +
                                QLatin1String(row.tools) + tail;
      if (QFileInfo(candidate).isFile()) {
        Store(key, candidate);
        return candidate;
      }
    }
  }
  return {};
}
