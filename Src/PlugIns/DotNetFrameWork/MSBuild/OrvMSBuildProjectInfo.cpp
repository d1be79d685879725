/*
 * Collects the target and property names of one project by running a helper program under mono and
 * parsing what it prints. The constructor does all the work: it checks the file, finds the MSBuild
 * folder, runs the helper and fills four lists, so an object that exists has been read
 * successfully. The wait blocks the calling thread for up to the time limit. The getters only join
 * the lists.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildProjectInfo.h"

#include "Core/Sdk/OrvDotNetFramework.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

TMSBuildProjectInfo::TMSBuildProjectInfo(const QString& frameworkVersion, const QString& projectPath,
                                         int timeLimitMs) {
  if (!QFileInfo(projectPath).isFile()) throw EProjectInfoError(QStringLiteral("File not found at project path."));
  // Must come before Load, which passes this folder to the helper; it is empty when the framework
  // version is not found.
  Initialise(GetMSBuildDir(frameworkVersion));
  Load(projectPath, timeLimitMs);
}

QString TMSBuildProjectInfo::HelperPath() {
  return QDir(TMSBuildAction::LoggerFolder()).filePath(QStringLiteral("OrvantoProjectHelper.exe"));
}

QString TMSBuildProjectInfo::GetMSBuildDir(const QString& frameworkVersion) {
  try {
    const auto service = DotNetFrameWorkInfoService();
    const auto* entry = service->FindVersion(frameworkVersion);
    if (!entry) return {};
    const QString tool = entry->GetToolPath(QStringLiteral("msbuild.exe"), dtkFramework, daX86);
    return tool.isEmpty() ? QString() : QFileInfo(tool).path();
  } catch (const std::exception&) {
    throw EProjectInfoError(QStringLiteral("Could not get Framework path for version ") + frameworkVersion);
  }
}

void TMSBuildProjectInfo::Initialise(const QString& msbuildDir) { m_msbuildDir = msbuildDir; }

void TMSBuildProjectInfo::Load(const QString& projectPath, int timeLimitMs) {
  const QString mono = QStandardPaths::findExecutable(QStringLiteral("mono"));
  if (mono.isEmpty()) throw EProjectInfoError(QStringLiteral("mono was not found"));
  const QString helper = HelperPath();
  if (!QFileInfo(helper).isFile()) throw EProjectInfoError(helper + QStringLiteral(" was not found"));
  QProcess process;
  process.start(mono, {helper, m_msbuildDir, projectPath});
  // A project that keeps the engine busy only costs the page its suggestions.
  if (!process.waitForFinished(timeLimitMs)) {
    process.kill();
    // Gives the killed process up to a second to end, because QProcess should not be destroyed
    // while its process still runs.
    process.waitForFinished(1000);
    throw EProjectInfoError(QStringLiteral("Reading the project took too long: ") + projectPath);
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw EProjectInfoError(QString::fromUtf8(process.readAllStandardError()).trimmed());
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const QStringList fields = line.trimmed().split(u'\t');
    // A line holds kind, imported flag and name, parted by tabs: "T", "1", "Build" adds Build to
    // the imported targets. Other lines are skipped, as is one with an empty name, since trimming
    // removes its last tab and leaves two fields.
    if (fields.size() != 3) continue;
    const bool imported = fields[1] == QLatin1String("1");
    if (fields[0] == QLatin1String("T")) (imported ? m_importedTargets : m_targets) << fields[2];
    if (fields[0] == QLatin1String("P")) (imported ? m_importedProperties : m_properties) << fields[2];
  }
}

QString TMSBuildProjectInfo::Join(const QStringList& own, const QStringList& imported, bool includeImported) {
  // The project's own names come before the imported ones, and duplicates stay.
  return (includeImported ? own + imported : own).join(QStringLiteral("\r\n"));
}

QString TMSBuildProjectInfo::GetTargetNames(bool includeImported) const {
  return Join(m_targets, m_importedTargets, includeImported);
}

QString TMSBuildProjectInfo::GetPropertyNames(bool includeImported) const {
  return Join(m_properties, m_importedProperties, includeImported);
}
