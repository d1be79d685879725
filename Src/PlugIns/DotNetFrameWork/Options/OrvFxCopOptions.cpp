#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include <QFileInfo>

namespace {
const QString kFxCopCmd = QStringLiteral("FxCopCmd.exe");
}

void TOrvFxCopOptions::SetFxCopExe(const QString& value) { OrvToolOptions::SetChanged(*this, m_path, value); }

QString TOrvFxCopOptions::GetFxCopExe() {
  const TOrvRegistryStore registry;
  return GetFxCopExe(registry);
}

QString TOrvFxCopOptions::GetFxCopExe(const TOrvRegistryStore& registry) {
  if (m_path.isEmpty()) TryAutodetectStandaloneFxCop(registry);
  if (m_path.isEmpty()) TryAutodetectVisualStudioFxCop(registry);
  return m_path;
}

void TOrvFxCopOptions::TryAutodetectStandaloneFxCop(const TOrvRegistryStore& registry) {
  m_path = OrvToolOptions::InstalledAssembly(registry, kFxCopCmd);
  if (!m_path.isEmpty()) {
    SetModified(true);
    return;
  }
  const QString key = QStringLiteral("\\Software\\Microsoft\\FxCop");
  const QString name = QStringLiteral("InstallRoot");
  // A key that opens without the value gives nothing; the other hive is then not tried.
  std::optional<QString> root = OrvToolOptions::ReadKeyValue(registry, TOrvRegistryStore::HKCU, key, name);
  if (!root) root = OrvToolOptions::ReadKeyValue(registry, TOrvRegistryStore::HKLM, key, name);
  if (!root || root->isEmpty()) return;
  m_path = OrvEnsureTrailingDelimiter(*root) + kFxCopCmd;
  if (QFileInfo(m_path).isFile())
    SetModified(true);
  else
    m_path.clear();
}

void TOrvFxCopOptions::TryAutodetectVisualStudioFxCop(const TOrvRegistryStore& registry) {
  for (const char* key : {"Software\\Microsoft\\VisualStudio\\9.0\\Setup\\EDev",
                          "Software\\Microsoft\\VisualStudio\\8.0\\Setup\\EDev",
                          "Software\\Microsoft\\VisualStudio\\8.0Exp\\Setup\\EDev"}) {
    TOrvRegValue value;
    if (registry.ReadValue(TOrvRegistryStore::HKLM, TOrvRegistryStore::vw32, QLatin1String(key),
                           QStringLiteral("FxCopDir"), value) != TOrvRegistryStore::rsOk)
      continue;
    const QString candidate = OrvEnsureTrailingDelimiter(value.Text()) + kFxCopCmd;
    if (QFileInfo(candidate).isFile()) {
      m_path = candidate;
      SetModified(true);
      return;
    }
  }
  m_path.clear();
}

QString TOrvFxCopOptions::ReplaceFxCopDir(const QString& text) {
  const QString exe = GetFxCopExe();
  const qsizetype cut = std::max(exe.lastIndexOf(u'\\'), exe.lastIndexOf(u'/'));
  QString result = text;
  return result.replace(QStringLiteral("$(FxCopDir)"), exe.left(cut + 1), Qt::CaseInsensitive);
}

IOrvFxCopOptions* FxCopOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvFxCopOptions, IOrvFxCopOptions>(services, ".Net Tools", "FxCop");
}
