#include "PlugIns/DotNetFrameWork/Options/OrvSandCastleOptions.h"

#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

#include <QFileInfo>

QString TOrvSandCastleOptions::GetInstallPath(const QString& tool) {
  // The Windows folder names are kept; on Linux PROGRAMFILES names a folder with "/" joins.
  QString root = qEnvironmentVariable("PROGRAMFILES");
  const bool windows = root.contains(u'\\') && !root.contains(u'/');
  const QString path = root + (windows ? QStringLiteral("\\Sandcastle\\ProductionTools\\")
                                       : QStringLiteral("/Sandcastle/ProductionTools/")) +
                       tool;
  return !root.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void TOrvSandCastleOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  // A filled-in default is not modified.
  const auto fill = [](QString& value, const char* tool) {
    if (value.isEmpty()) value = GetInstallPath(QLatin1String(tool));
  };
  fill(m_buildAssembler, "BuildAssembler.exe");
  fill(m_mrefBuilder, "MRefBuilder.exe");
  fill(m_xslTransform, "XslTransform.exe");
}

void TOrvSandCastleOptions::SetMRefBuilderPath(const QString& value) {
  OrvToolOptions::SetChanged(*this, m_mrefBuilder, value);
}
void TOrvSandCastleOptions::SetBuildAssemblerPath(const QString& value) {
  OrvToolOptions::SetChanged(*this, m_buildAssembler, value);
}
void TOrvSandCastleOptions::SetXslTransformPath(const QString& value) {
  OrvToolOptions::SetChanged(*this, m_xslTransform, value);
}

IOrvSandCastleOptions* SandCastleOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvSandCastleOptions, IOrvSandCastleOptions>(services, ".Net Tools", "SandCastle");
}
