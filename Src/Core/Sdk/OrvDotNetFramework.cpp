/*
 * Finds the .NET framework versions on this machine and tells where each keeps its tools.
 * OrvDotNetRoot picks one root folder, and building a TInfoService scans that folder once into a
 * list of TVersion objects sorted by VersionToBigInt, which TCLROptions reads from its end to get
 * the newest. When neither the environment nor the default folder supplies a version, MonoRoot
 * builds a tree of shell wrappers and that tree is scanned like a real one. The chosen Mono root
 * is the only state kept between calls, behind a mutex.
 */
#include "Core/Sdk/OrvDotNetFramework.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

namespace {

class TVersion : public IDotNetFrameworkVersion {
public:
  // The four folders are probed once, here. One that is missing stays an empty string, which
  // GetToolPath relies on to return nothing instead of a path such as "/csc.exe".
  TVersion(QString name, const QString& folder) : m_name(std::move(name)) {
    const auto sub = [&](const char* leaf) {
      const QString path = folder + u'/' + QLatin1String(leaf);
      return QFileInfo(path).isDir() ? path : QString();
    };
    m_fw32 = sub("Framework");
    m_fw64 = sub("Framework64");
    m_sdk32 = sub("SDK");
    m_sdk64 = sub("SDK64");
  }
  QString GetVersionName() const override { return m_name; }
  QString GetFrameworkPath32() const override { return m_fw32; }
  QString GetFrameworkPath64() const override { return m_fw64; }
  QString GetSDKPath32() const override { return m_sdk32; }
  QString GetSDKPath64() const override { return m_sdk64; }
  // Only dtkSDK selects an SDK folder and only daX64 a 64-bit one; other values fall to the
  // framework and 32-bit side. "csc.exe" with dtkFramework and daX64 gives the version's
  // Framework64/csc.exe.
  QString GetToolPath(const QString& tool, int kind, int architecture) const override {
    const bool x64 = architecture == daX64;
    const QString folder = kind == dtkSDK ? (x64 ? m_sdk64 : m_sdk32) : (x64 ? m_fw64 : m_fw32);
    return folder.isEmpty() ? QString() : folder + u'/' + tool;
  }

private:
  QString m_name, m_fw32, m_fw64, m_sdk32, m_sdk64;
};

class TInfoService : public IDotNetFrameWorkInfoService {
public:
  explicit TInfoService(const QString& root) {
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
      if (IsVersionName(entry.fileName()))
        m_versions.push_back(std::make_unique<TVersion>(entry.fileName(), entry.absoluteFilePath()));
    // Callers take the last item as the newest, so the order must stay ascending. Names of equal
    // value, such as "v4" and "v4.0", keep the order of the folder listing.
    std::stable_sort(m_versions.begin(), m_versions.end(), [](const auto& a, const auto& b) {
      return VersionToBigInt(a->GetVersionName()) < VersionToBigInt(b->GetVersionName());
    });
  }
  int GetVersionCount() const override { return static_cast<int>(m_versions.size()); }
  // The pointer belongs to the service, so a caller must hold the shared_ptr for as long as it
  // uses the item.
  const IDotNetFrameworkVersion* GetVersionItem(int index) const override {
    return index >= 0 && index < GetVersionCount() ? m_versions[static_cast<size_t>(index)].get() : nullptr;
  }
  const IDotNetFrameworkVersion* FindVersion(const QString& name) const override {
    for (const auto& v : m_versions)
      if (v->GetVersionName().compare(name, Qt::CaseInsensitive) == 0) return v.get();
    return nullptr;
  }

  static bool IsVersionName(const QString& name) {
    // One to four numeric parts after the v: "v4" and "v4.0.30319" pass, "v4.0-beta" and "4.0" do
    // not. VersionToBigInt depends on this shape when it drops the first character and splits the
    // rest.
    static const QRegularExpression re(QStringLiteral("^[vV]\\d+(\\.\\d+){0,3}$"));
    return re.match(name).hasMatch();
  }

private:
  std::vector<std::unique_ptr<TVersion>> m_versions;
};

class TCLROptions : public ICLROptions {
public:
  QString GetDefaultVersion() const override {
    // A chosen name is returned as it stands, without a check that such a version is installed.
    const QString chosen = qEnvironmentVariable("ORV_DOTNET_DEFAULT");
    if (!chosen.isEmpty()) return chosen;
    const auto service = DotNetFrameWorkInfoService();
    const int count = service->GetVersionCount();
    return count ? service->GetVersionItem(count - 1)->GetVersionName() : QStringLiteral("None");
  }
};

}  // namespace

namespace {

QString XdgFolder(const char* variable, const char* fallback) {
  const QString folder = qEnvironmentVariable(variable);
  // A variable set to nothing counts as unset.
  return folder.isEmpty() ? QDir::homePath() + QLatin1String(fallback) : folder;
}

QString DefaultRoot() { return XdgFolder("XDG_DATA_HOME", "/.local/share") + QStringLiteral("/orvanto/dotnet"); }

// Judges by folder names alone; a version folder with nothing in it still counts.
bool HoldsAVersion(const QString& root) {
  const QFileInfoList entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
  return std::any_of(entries.begin(), entries.end(),
                     [](const QFileInfo& e) { return TInfoService::IsVersionName(e.fileName()); });
}

// Inside single quotes the shell has no escape, so each inner quote closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
QString ShellQuoted(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }

// The Windows tool names Mono's own programs stand for.
struct TMonoTool {
  const char* windowsName;
  const char* monoName;
};
constexpr TMonoTool kMonoTools[] = {{"csc.exe", "mcs"},       {"resgen.exe", "resgen"}, {"al.exe", "al"},
                                    {"sn.exe", "sn"},         {"gacutil.exe", "gacutil"}, {"ilasm.exe", "ilasm"},
                                    {"msbuild.exe", "xbuild"}};

QByteArray WrapperText(const QString& windowsName, const QString& program) {
  if (windowsName != QLatin1String("msbuild.exe"))
    return "#!/bin/sh\nexec " + ShellQuoted(program).toUtf8() + " \"$@\"\n";
  // xbuild refuses /nr:false and /m[:N]; it always builds on one node and reuses none.
  return "#!/bin/sh\n"
         "for a in \"$@\"; do\n"
         "  shift\n"
         "  case \"$a\" in\n"
         "    [/-][nN][rR]:[fF][aA][lL][sS][eE]|[/-][mM]|[/-][mM]:*|[/-][mM][aA][xX][cC][pP][uU][cC][oO][uU][nN][tT]|"
         "[/-][mM][aA][xX][cC][pP][uU][cC][oO][uU][nN][tT]:*) ;;\n"
         "    *) set -- \"$@\" \"$a\" ;;\n"
         "  esac\n"
         "done\n"
         "exec " + ShellQuoted(program).toUtf8() + " \"$@\"\n";
}

// Writes the file only when its text differs, so a tree in use is not rewritten.
bool EnsureWrapper(const QString& path, const QByteArray& text) {
  QFile current(path);
  if (current.open(QIODevice::ReadOnly) && current.size() == text.size() && current.readAll() == text) return true;
  current.close();
  // QSaveFile writes a temporary file and renames it on commit, so a build starting meanwhile
  // finds either the old wrapper or the new one, not half of it.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) return false;
  return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// Mono's framework offered as v4.0, the way scripts/dotnet-mono-tree.sh writes it: wrappers under
// the Windows names in a cache folder of the user's. Empty when Mono's C# compiler is not installed.
QString MonoRoot() {
  const QString compiler = QStandardPaths::findExecutable(QStringLiteral("mcs"));
  if (compiler.isEmpty()) return {};
  const QString root = XdgFolder("XDG_CACHE_HOME", "/.cache") + QStringLiteral("/orvanto/mono-dotnet");
  for (const char* leaf : {"Framework", "Framework64", "SDK", "SDK64"}) {
    const QString folder = root + QStringLiteral("/v4.0/") + QLatin1String(leaf);
    if (!QDir().mkpath(folder)) return {};
    for (const TMonoTool& tool : kMonoTools) {
      const QString program = QStandardPaths::findExecutable(QLatin1String(tool.monoName));
      const QString wrapper = folder + u'/' + QLatin1String(tool.windowsName);
      // A program removed since the last call takes its wrapper with it, so the tree does not
      // offer a tool that cannot start.
      if (program.isEmpty()) {
        QFile::remove(wrapper);
        continue;
      }
      if (!EnsureWrapper(wrapper, WrapperText(QLatin1String(tool.windowsName), program))) return {};
    }
  }
  return root;
}

}  // namespace

QString OrvDotNetRoot() {
  const QString chosen = qEnvironmentVariable("ORV_DOTNET_ROOT");
  if (!chosen.isEmpty()) return chosen;
  const QString root = DefaultRoot();
  if (HoldsAVersion(root)) return root;
  // The Mono tree is looked for once per search path and cache folder, not on every call.
  static std::mutex lock;
  static QString lastKey, lastRoot;
  // The inputs that decide where MonoRoot searches and writes. A change in any of them during the
  // session makes the kept root stale.
  const QString key = qEnvironmentVariable("PATH") + u'\n' + qEnvironmentVariable("XDG_CACHE_HOME") + u'\n' +
                      QDir::homePath();
  const std::lock_guard<std::mutex> guard(lock);
  // An empty result is not kept, so Mono installed later is found by the next call; a cache folder
  // deleted meanwhile is noticed too and built again.
  if (key != lastKey || lastRoot.isEmpty() || !HoldsAVersion(lastRoot)) {
    lastKey = key;
    lastRoot = MonoRoot();
  }
  // Without Mono the default folder is returned even though it holds no version, which lets
  // OrvDotNetNotFoundHint name it.
  return lastRoot.isEmpty() ? root : lastRoot;
}

QString OrvDotNetNotFoundHint() {
  return QStringLiteral("No .NET framework was found under ") + OrvDotNetRoot() +
         QStringLiteral(": install Mono (bash scripts/setup.sh), or set $ORV_DOTNET_ROOT to a framework tree such as "
                        "the one scripts/dotnet-mono-tree.sh writes.");
}

std::shared_ptr<const IDotNetFrameWorkInfoService> DotNetFrameWorkInfoService() {
  return std::make_shared<TInfoService>(OrvDotNetRoot());
}

std::shared_ptr<const ICLROptions> CLROptions() { return std::make_shared<TCLROptions>(); }

qint64 VersionToBigInt(const QString& versionName) {
  if (!TInfoService::IsVersionName(versionName)) return std::numeric_limits<qint64>::max();
  // Four parts of up to five digits each; a longer part is clamped so the order holds.
  const QStringList parts = versionName.mid(1).split(u'.');
  // Each part takes five decimal digits and a missing one counts as 0. "v4.5" is read as 4, 5, 0,
  // 0 and gives 4000050000000000, below the 12000000000000000 of "v12.0", where comparing the text
  // would put "v12.0" first.
  qint64 value = 0;
  for (int i = 0; i < 4; ++i) {
    bool ok = true;
    const qint64 read = i < parts.size() ? parts[i].toLongLong(&ok) : 0;
    // A part too long for toLongLong clears ok and is clamped like any other large one.
    const qint64 part = ok ? std::min<qint64>(read, 99999) : 99999;
    value = value * 100000 + part;
  }
  return value;
}
