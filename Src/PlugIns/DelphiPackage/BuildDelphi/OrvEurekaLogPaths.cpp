/*
 * Finds the EurekaLog installation folders through the registry and the file system, and picks the
 * command-line compiler that fits an IDE. Detection fills one process-wide table of folders,
 * guarded by a mutex; the first path query triggers it, and the version queries and the compiler
 * search read through that same query. The compiler search looks below the EurekaLog folder first
 * and, for some versions, falls back to the IDE's own "bin" folder, which it finds through the
 * IDE's registry key.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvEurekaLogPaths.h"

#include "Core/Platform/OrvRegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <array>
#include <optional>

namespace {

// Guards g_paths. Detection does its registry and file work before taking it, so the lock covers
// only the storing of the result.
QMutex g_mutex;
// EurekaLog 6, 7, 8; none until detection ran (on first use, not at load:
// a large registry costs start-up nothing when no build asks for EurekaLog).
std::optional<std::array<QString, 3>> g_paths;

QString WithoutTrailingDelimiter(QString path) {
  if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

// An empty path stays empty, so callers can still tell "not found" from a folder; adding "/" would
// turn it into the root.
QString WithTrailingDelimiter(const QString& path) {
  if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) return path;
  return path + QLatin1Char('/');
}

// Reads go through a snapshot of each root, so detection parses each file once.
struct TRoots {
  explicit TRoots(const TOrvRegistryStore& store, const QStringList& prefixes = {}) {
    // A root that cannot be read holds nothing: EurekaLog then counts as not installed.
    if (store.Snapshot(TOrvRegistryStore::HKCU, user, nullptr, TOrvRegistryStore::vw32, prefixes) !=
        TOrvRegistryStore::rsOk)
      user = {};
    if (store.Snapshot(TOrvRegistryStore::HKLM, machine, nullptr, TOrvRegistryStore::vw32, prefixes) !=
        TOrvRegistryStore::rsOk)
      machine = {};
  }
  TOrvRegistryStore::TSnapshot user;
  TOrvRegistryStore::TSnapshot machine;
};

std::optional<QString> ReadText(const TOrvRegistryStore::TSnapshot& root, const QString& key, const QString& name) {
  TOrvRegValue value;
  if (root.ReadValue(TOrvRegistryStore::vw32, key, name, value) != TOrvRegistryStore::rsOk) return std::nullopt;
  // A value of another type reads as missing, so a number under this name in the user's key lets
  // the machine's value through.
  if (value.type != rdString && value.type != rdExpandString) return std::nullopt;
  return value.Text();
}

// The current user's value when the key holds it, else the machine's; empty on any failure.
QString ReadPreferringUser(const TRoots& roots, const QString& key, const QString& name) {
  // A user value that is present but empty still wins; the machine is asked only when the user's
  // key gives no text at all.
  if (std::optional<QString> user = ReadText(roots.user, key, name)) return *user;
  return ReadText(roots.machine, key, name).value_or(QString());
}

// Version 6 has a key without a number; version 7 gives "\Software\EurekaLab\EurekaLog\7.0".
QString DetectionKey(int version) {
  if (version == 6) return QStringLiteral("\\Software\\EurekaLog");
  return QStringLiteral("\\Software\\EurekaLab\\EurekaLog\\%1.0").arg(version);
}

bool IsFile(const QString& path) { return QFileInfo(path).isFile(); }
bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

// C++Builder prefers its make wrapper; Delphi has only ecc32.
QString CompilerIn(const QString& folder, TIDEPersonality personality) {
  // Only emake.exe is tested for here. The ecc32.exe path comes back whether or not the file
  // exists, so callers check it with IsFile.
  if (personality == ipCBuilder && IsFile(folder + QStringLiteral("emake.exe"))) return folder + QStringLiteral("emake.exe");
  return folder + QStringLiteral("ecc32.exe");
}

QString FromIDEBin(int ideVersion, TIDEPersonality personality, const TOrvRegistryStore& store) {
  QString root;
  try {
    const QString key = EurekaIDERegistryKey(ideVersion, personality);
    root = WithTrailingDelimiter(ReadPreferringUser(TRoots(store, {key}), key, QStringLiteral("RootDir")));
  } catch (const EEurekaLogPathsError&) {
    return QString();
  }
  // Without a RootDir value there is no folder to search, and "bin/" alone would be taken relative
  // to the current directory.
  if (root.isEmpty()) return QString();
  const QString compiler = CompilerIn(root + QStringLiteral("bin/"), personality);
  return IsFile(compiler) ? compiler : QString();
}

// Checks the upper end only; ELPath answers versions below 6 with an empty path. Without this
// check, version 9 would index past the three entries.
void CheckSupported(int version) {
  if (version > 8) throw std::out_of_range("EurekaLog versions above 8 are not supported");
}

}  // namespace

void DetectEurekaLogPaths(const TOrvRegistryStore& store) {
  const TRoots roots(store, {QStringLiteral("Software\\EurekaLog"), QStringLiteral("Software\\EurekaLab")});
  // Entry 0 is version 6, entry 2 is version 8. An entry that fails a test below stays empty,
  // which is how "not installed" is stored.
  std::array<QString, 3> found;
  for (int version = 6; version <= 8; ++version) {
    const QString folder = WithoutTrailingDelimiter(ReadPreferringUser(roots, DetectionKey(version), QStringLiteral("AppDir")));
    if (folder.isEmpty() || !IsFolder(folder)) continue;
    // The folder alone is not enough: process.exe must be there too, so a registry entry left over
    // from a removed installation does not count.
    const QString process = version == 6 ? QStringLiteral("/process.exe") : QStringLiteral("/Bin/process.exe");
    if (IsFile(folder + process)) found[size_t(version - 6)] = folder + QLatin1Char('/');
  }
  QMutexLocker lock(&g_mutex);
  g_paths = std::move(found);
}

void ClearEurekaLogPaths() {
  QMutexLocker lock(&g_mutex);
  // Three empty paths, not an empty optional: ELPath sees the table as known and does not detect
  // again.
  g_paths = std::array<QString, 3>{};
}

void ForgetEurekaLogPaths() {
  QMutexLocker lock(&g_mutex);
  g_paths.reset();
}

QString ELPath(int version) {
  CheckSupported(version);
  if (version < 6) return QString();
  bool known = false;
  {
    QMutexLocker lock(&g_mutex);
    known = g_paths.has_value();
  }
  // Runs after the lock above is released, because detection takes the same mutex and QMutex is
  // not recursive by default: calling it under the lock would deadlock.
  if (!known) DetectEurekaLogPaths(TOrvRegistryStore());
  QMutexLocker lock(&g_mutex);
  // Tested once more, since another thread may have forgotten the paths between detection and this
  // lock.
  return g_paths ? (*g_paths)[size_t(version - 6)] : QString();
}

bool ELExists(int version) { return !ELPath(version).isEmpty(); }

int GetHighestInstalledEurekalogVersion() {
  for (int version = 8; version >= 6; --version)
    if (ELExists(version)) return version;
  return 8;
}

int DelphiVerToBDSVer(int ideVersion) {
  if (ideVersion <= 7)
    throw EEurekaLogPathsError(QStringLiteral("DelphiVerToBDSVer: invalid Ver (%1)").arg(ideVersion).toStdString());
  // Delphi 13 numbers its IDE 37 and its registry key "37.0" alike.
  if (ideVersion > 29) return ideVersion;
  // The offset changes after 19: 19 gives 12 and 20 gives 14, so the result 13 is skipped.
  if (ideVersion >= 13 && ideVersion <= 19) return ideVersion - 7;
  return ideVersion - 6;
}

QString EurekaIDERegistryKey(int ideVersion, TIDEPersonality personality) {
  const QString company = ideVersion >= 15   ? QStringLiteral("Embarcadero")
                          : ideVersion >= 12 ? QStringLiteral("CodeGear")
                                             : QStringLiteral("Borland");
  // Older IDEs have a product key of their own with the IDE number; later ones share "BDS" with
  // the converted number. Delphi 7 gives "\Software\Borland\Delphi\7.0", IDE 22 gives
  // "\Software\Embarcadero\BDS\16.0".
  const bool own = personality == ipDelphi ? ideVersion < 9 : ideVersion < 10;
  const QString product = own ? (personality == ipDelphi ? QStringLiteral("Delphi") : QStringLiteral("C++Builder"))
                              : QStringLiteral("BDS");
  const int version = own ? ideVersion : DelphiVerToBDSVer(ideVersion);
  return QStringLiteral("\\Software\\%1\\%2\\%3.0").arg(company, product).arg(version);
}

QString ELCompiler(int elVersion, int ideVersion, TIDEPersonality personality, const TOrvRegistryStore& store) {
  if (elVersion > 6) {
    if (ELPath(elVersion).isEmpty()) return QString();
    const QString packages = ELPath(elVersion) + QStringLiteral("Packages/");
    QString folder;
    // From 8 on both personalities share one "Studio" folder. Below that, C++Builder uses its own
    // folder when it exists and the Delphi one otherwise.
    if (ideVersion >= 8) {
      folder = packages + QStringLiteral("Studio%1/").arg(ideVersion);
    } else {
      const QString builder = packages + QStringLiteral("CBuilder%1/").arg(ideVersion);
      folder = personality == ipCBuilder && IsFolder(builder) ? builder : packages + QStringLiteral("Delphi%1/").arg(ideVersion);
    }
    // A missing package folder ends the search for version 7 as well; the IDE fallback below needs
    // the folder to exist but lack the compiler.
    if (!IsFolder(folder)) return QString();
    const QString compiler = CompilerIn(folder, personality);
    if (IsFile(compiler)) return compiler;
    return elVersion == 7 ? FromIDEBin(ideVersion, personality, store) : QString();
  }
  if (elVersion == 6 && ELExists(6)) {
    const QString builder = ELPath(6) + QStringLiteral("Cbuilder/");
    const QString folder = personality == ipCBuilder && IsFolder(builder) ? builder : ELPath(6) + QStringLiteral("Delphi/");
    const QString compiler = CompilerIn(folder, personality);
    if (IsFile(compiler)) return compiler;
  }
  // Reached by versions below 6, and by version 6 when it is not installed or its folder holds no
  // compiler.
  return FromIDEBin(ideVersion, personality, store);
}

QString ELCompiler(int elVersion, int ideVersion, TIDEPersonality personality) {
  const TOrvRegistryStore store;
  return ELCompiler(elVersion, ideVersion, personality, store);
}
