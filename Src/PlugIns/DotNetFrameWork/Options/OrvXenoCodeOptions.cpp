#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include <QPointer>

namespace {

struct TGeneration {
  const char* file;  // what the installer recorded
  quint32 root;
  const char* installerKey;
};

const TGeneration kGenerations[] = {
    {"xc.exe", TOrvRegistryStore::HKCU, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies"},
    {"xcc.exe", TOrvRegistryStore::HKCU, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies"},
    {"xbuild.exe", TOrvRegistryStore::HKCR, "\\Installer\\Assemblies"},
    {"xbuild.exe", TOrvRegistryStore::HKCR, "\\Installer\\Assemblies"},
    {"xbuild.exe", TOrvRegistryStore::HKCR, "\\Installer\\Assemblies"},
};

// Followed with a guard: the host frees the instance when it unloads.
QPointer<TOrvXenoCodeOptions>& Remembered() {
  static QPointer<TOrvXenoCodeOptions> options;
  return options;
}

}  // namespace

TOrvXenoCodeOptions::TOrvXenoCodeOptions(QObject* parent) : TOrvOptionsObject(parent) { Remembered() = this; }

IOrvXenoCodeOptions* XenoCodeDefaults() { return Remembered().data(); }

void TOrvXenoCodeOptions::LoadOptions() {
  // A generation the file names but this version does not know is 2007, even on a reload.
  m_version = TOrvDotNetEnums::XenoCode2007;
  TOrvOptionsObject::LoadOptions();
  // Never chosen: the first read picks the newest generation that has a path.
  m_versionNotChosen = ReadString(QStringLiteral("XenoCodeVersion"), QString()).isEmpty();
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
