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
  const auto load = [this](const char* key, const char* tool) {
    QString value = ReadString(QLatin1String(key), QString());
    return value.isEmpty() ? GetInstallPath(QLatin1String(tool)) : value;  // a filled-in default is not modified
  };
  m_buildAssembler = load("SandCastleBuildAssemblerPath", "BuildAssembler.exe");
  m_mrefBuilder = load("SandCastleMRefBuilderPath", "MRefBuilder.exe");
  m_xslTransform = load("SandCastleXslTransformPath", "XslTransform.exe");
}

void TOrvSandCastleOptions::SaveOptions() {
  WriteString(QStringLiteral("SandCastleBuildAssemblerPath"), m_buildAssembler);
  WriteString(QStringLiteral("SandCastleMRefBuilderPath"), m_mrefBuilder);
  WriteString(QStringLiteral("SandCastleXslTransformPath"), m_xslTransform);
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
