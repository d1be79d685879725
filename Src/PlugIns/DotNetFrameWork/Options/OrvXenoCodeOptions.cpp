#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include <QMetaEnum>
#include <QPointer>

namespace {

struct TGeneration {
  const char* key;   // stored value
  const char* file;  // what the installer recorded
  quint32 root;
  const char* installerKey;
};

const TGeneration kGenerations[] = {
    {"XenoCodeLocation", "xc.exe", TOrvRegistryStore::HKCU, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies"},
    {"XenoCode2005Location", "xcc.exe", TOrvRegistryStore::HKCU, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies"},
    {"XenoCode2006Location", "xbuild.exe", TOrvRegistryStore::HKCR, "\\Installer\\Assemblies"},
    {"XenoCode2007Location", "xbuild.exe", TOrvRegistryStore::HKCR, "\\Installer\\Assemblies"},
    {"XenoCode2008Location", "xbuild.exe", TOrvRegistryStore::HKCR, "\\Installer\\Assemblies"},
};

QMetaEnum Versions() { return QMetaEnum::fromType<TXenoCodeVersion>(); }

// Followed with a guard: the host frees the instance when it unloads.
QPointer<TOrvXenoCodeOptions>& Remembered() {
  static QPointer<TOrvXenoCodeOptions> options;
  return options;
}

}  // namespace

TOrvXenoCodeOptions::TOrvXenoCodeOptions(QObject* parent) : TOrvOptionsObject(parent) { Remembered() = this; }

IOrvXenoCodeOptions* XenoCodeDefaults() { return Remembered().data(); }

void TOrvXenoCodeOptions::LoadOptions() {
  m_version = TOrvDotNetEnums::XenoCode2007;
  m_versionNotChosen = false;
  for (int i = 0; i < 5; ++i) m_paths[i] = ReadString(QLatin1String(kGenerations[i].key), QString());
  const QString chosen = ReadString(QStringLiteral("XenoCodeVersion"), QString());
  bool ok = false;
  const int value = Versions().keyToValue(chosen.toLatin1().constData(), &ok);
  if (ok && !chosen.isEmpty())
    m_version = static_cast<TXenoCodeVersion>(value);
  else if (chosen.isEmpty())
    m_versionNotChosen = true;
}

void TOrvXenoCodeOptions::SaveOptions() {
  for (int i = 0; i < 5; ++i) WriteString(QLatin1String(kGenerations[i].key), m_paths[i]);
  WriteString(QStringLiteral("XenoCodeVersion"), QLatin1String(Versions().valueToKey(GetXenoCodeVersion())));
}

QString TOrvXenoCodeOptions::Exe(int generation) {
  const TOrvRegistryStore registry;
  return Exe(generation, registry);
}

QString TOrvXenoCodeOptions::Exe(int generation, const TOrvRegistryStore& registry) {
  if (m_paths[generation].isEmpty()) {
    const TGeneration& g = kGenerations[generation];
    SetExe(generation, FindAssemblyPath(registry, QLatin1String(g.file), g.root, QLatin1String(g.installerKey)));
  }
  return m_paths[generation];
}

void TOrvXenoCodeOptions::SetExe(int generation, const QString& value) {
  OrvToolOptions::SetChanged(*this, m_paths[generation], value);
}

TXenoCodeVersion TOrvXenoCodeOptions::GetXenoCodeVersion() {
  if (m_versionNotChosen) {
    m_versionNotChosen = false;
    if (!GetXenoCode2007Exe().isEmpty()) m_version = TOrvDotNetEnums::XenoCode2007;
    else if (!GetXenoCode2006Exe().isEmpty()) m_version = TOrvDotNetEnums::XenoCode2006;
    else if (!GetXenoCode2005Exe().isEmpty()) m_version = TOrvDotNetEnums::XenoCode2005;
    else if (!GetXenoCode2004Exe().isEmpty()) m_version = TOrvDotNetEnums::XenoCode2004;
    else m_version = TOrvDotNetEnums::XenoCode2008;
  }
  return m_version;
}

void TOrvXenoCodeOptions::SetXenoCodeVersion(TXenoCodeVersion value) {
  m_versionNotChosen = false;
  OrvToolOptions::SetChanged(*this, m_version, value);
}

IOrvXenoCodeOptions* XenoCodeOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvXenoCodeOptions, IOrvXenoCodeOptions>(services, ".Net Tools", "XenoCode");
}
