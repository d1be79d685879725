#include "PlugIns/DotNetFrameWork/Options/OrvObfuscatorOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include <QFileInfo>

namespace {
using TStore = TOrvRegistryStore;
bool Usable(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
}  // namespace

QString TOrvDotfuscatorOptions::Detect(const TOrvRegistryStore& registry) {
  QString path = OrvToolOptions::InstalledAssembly(registry, QStringLiteral("Dotfuscator.exe"));
  if (!path.isEmpty()) return path;
  if (auto tool = OrvToolOptions::ReadKeyValue(registry, TStore::HKCU,
                                               QStringLiteral("\\Software\\Microsoft\\VisualStudio\\7.1\\External Tools"),
                                               QStringLiteral("ToolCmd2")))
    path = *tool;
  if (!Usable(path))
    if (auto tool = OrvToolOptions::ReadKeyValue(
            registry, TStore::HKLM,
            QStringLiteral("\\SOFTWARE\\Microsoft\\VisualStudio\\7.1\\External Tools\\Dot&fuscator Community Edition"),
            QStringLiteral("ToolCmd")))
      path = *tool;
  // The installer's component record is taken as it stands, without an existence test.
  if (!Usable(path))
    if (auto component = OrvToolOptions::ReadKeyValue(
            registry, TStore::HKLM,
            QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components\\"
                           "16128618CA0D70D44A319D85E0C6ED76"),
            QStringLiteral("9040160281AC6A14E9129AA38EE27E5C")))
      path = *component;
  return path;
}

void TOrvDotfuscatorOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  m_detect = m_path.isEmpty();
}

QString TOrvDotfuscatorOptions::GetDotfuscatorExe() const {
  if (m_detect) {
    m_detect = false;
    m_path = Detect(TOrvRegistryStore());  // found, not modified
  }
  return m_path;
}

void TOrvDotfuscatorOptions::SetDotfuscatorExe(const QString& value) {
  m_detect = false;
  OrvToolOptions::SetChanged(*this, m_path, value);
}

QString TOrvDemeanorOptions::Detect(const TOrvRegistryStore& registry) {
  QString path = OrvToolOptions::InstalledAssembly(registry, QStringLiteral("Demeanor.exe"));
  if (!path.isEmpty()) return path;
  if (auto dir = OrvToolOptions::ReadKeyValue(
          registry, TStore::HKCU, QStringLiteral("\\Software\\Wise Owl, Inc.\\Demeanor for .NET, Personal Edition"),
          QStringLiteral("InstallDir")))
    path = *dir;
  return path.isEmpty() ? path : OrvEnsureTrailingDelimiter(path) + QStringLiteral("Demeanor.exe");
}

void TOrvDemeanorOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  m_detect = m_path.isEmpty();
}

QString TOrvDemeanorOptions::GetDemeanorExe() const {
  if (m_detect) {
    m_detect = false;
    m_path = Detect(TOrvRegistryStore());  // found, not modified
  }
  return m_path;
}

void TOrvDemeanorOptions::SetDemeanorExe(const QString& value) {
  m_detect = false;
  OrvToolOptions::SetChanged(*this, m_path, value);
}

IOrvDotfuscatorOptions* DotfuscatorOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvDotfuscatorOptions, IOrvDotfuscatorOptions>(services, ".Net Tools", "Dotfuscator");
}

IOrvDemeanorOptions* DemeanorOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvDemeanorOptions, IOrvDemeanorOptions>(services, ".Net Tools", "Demeanor");
}
