#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// What the pages know of an MSBuild project: its target and property names,
// read by our helper program (OrvantoProjectHelper.exe beside the logger
// assemblies) with xbuild's engine under mono, within a time limit. Created
// for one project file and used once; every failure is raised as EProjectInfoError.
class TMSBuildProjectInfo {
public:
  class EProjectInfoError : public std::runtime_error {
  public:
    explicit EProjectInfoError(const QString& message) : std::runtime_error(message.toStdString()) {}
  };

  // Raises "File not found at project path." for a missing file, and when the
  // helper cannot read the project.
  TMSBuildProjectInfo(const QString& frameworkVersion, const QString& projectPath, int timeLimitMs = kTimeLimitMs);

  // The folder of the version's 32-bit msbuild.exe; empty when it is not installed.
  static QString GetMSBuildDir(const QString& frameworkVersion);
  // One name a line (CR LF between names).
  QString GetTargetNames(bool includeImported) const;
  QString GetPropertyNames(bool includeImported) const;

  // How long the helper may take (ms) by default, and where it lies.
  static constexpr int kTimeLimitMs = 15000;
  static QString HelperPath();

private:
  void Initialise(const QString& msbuildDir);
  void Load(const QString& projectPath, int timeLimitMs);
  static QString Join(const QStringList& own, const QStringList& imported, bool includeImported);

  QString m_msbuildDir;
  QStringList m_targets, m_importedTargets, m_properties, m_importedProperties;
};
