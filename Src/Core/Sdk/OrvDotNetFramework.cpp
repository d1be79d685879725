#include "Core/Sdk/OrvDotNetFramework.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

class TVersion : public IDotNetFrameworkVersion {
public:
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
    std::stable_sort(m_versions.begin(), m_versions.end(), [](const auto& a, const auto& b) {
      return VersionToBigInt(a->GetVersionName()) < VersionToBigInt(b->GetVersionName());
    });
  }
  int GetVersionCount() const override { return static_cast<int>(m_versions.size()); }
  const IDotNetFrameworkVersion* GetVersionItem(int index) const override {
    return index >= 0 && index < GetVersionCount() ? m_versions[static_cast<size_t>(index)].get() : nullptr;
  }
  const IDotNetFrameworkVersion* FindVersion(const QString& name) const override {
    for (const auto& v : m_versions)
      if (v->GetVersionName().compare(name, Qt::CaseInsensitive) == 0) return v.get();
    return nullptr;
  }

  static bool IsVersionName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[vV]\\d+(\\.\\d+){0,3}$"));
    return re.match(name).hasMatch();
  }

private:
  std::vector<std::unique_ptr<TVersion>> m_versions;
};

class TCLROptions : public ICLROptions {
public:
  QString GetDefaultVersion() const override {
    const QString chosen = qEnvironmentVariable("ORV_DOTNET_DEFAULT");
    if (!chosen.isEmpty()) return chosen;
    const auto service = DotNetFrameWorkInfoService();
    const int count = service->GetVersionCount();
    return count ? service->GetVersionItem(count - 1)->GetVersionName() : QStringLiteral("None");
  }
};

}  // namespace

QString OrvDotNetRoot() {
  const QString root = qEnvironmentVariable("ORV_DOTNET_ROOT");
  if (!root.isEmpty()) return root;
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
  return data + QStringLiteral("/orvanto/dotnet");
}

std::shared_ptr<const IDotNetFrameWorkInfoService> DotNetFrameWorkInfoService() {
  return std::make_shared<TInfoService>(OrvDotNetRoot());
}

std::shared_ptr<const ICLROptions> CLROptions() { return std::make_shared<TCLROptions>(); }

qint64 VersionToBigInt(const QString& versionName) {
  if (!TInfoService::IsVersionName(versionName)) return std::numeric_limits<qint64>::max();
  // Four parts of up to five digits each; a longer part is clamped so the order holds.
  const QStringList parts = versionName.mid(1).split(u'.');
  qint64 value = 0;
  for (int i = 0; i < 4; ++i) {
    bool ok = true;
    const qint64 read = i < parts.size() ? parts[i].toLongLong(&ok) : 0;
    const qint64 part = ok ? std::min<qint64>(read, 99999) : 99999;
    value = value * 100000 + part;
  }
  return value;
}
