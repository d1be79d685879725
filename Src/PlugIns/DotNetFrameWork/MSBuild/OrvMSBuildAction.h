#pragma once

#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildLocator.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildStructuredOutput.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"

#include <QString>
#include <QStringList>

// Runs msbuild.exe on a project or solution. With structured logging our own
// logger runs inside MSBuild and its tagged lines become groups, warnings and
// errors; without it MSBuild's summary lines give the counts.
class TMSBuildAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.msbuild.execute")
  Q_CLASSINFO("DisplayName", "MSBuild Project")
  Q_CLASSINFO("HelpTopic", "2600")
  Q_CLASSINFO("QuickHelp", "Plugins\\MSBuild.html")
  Q_CLASSINFO("Icon", "MSBUILDICON")
public:
  enum TMSLogLevel : int { llQuiet, llMinimal, llNormal, llDetailed, llDiagnostic };
  Q_ENUM(TMSLogLevel)

private:
  Q_PROPERTY(QString BuildFile MEMBER m_buildFile)
  Q_PROPERTY(QString Targets MEMBER m_targets)
  Q_PROPERTY(QStringList Properties MEMBER m_properties)
  Q_PROPERTY(TMSLogLevel LogLevel MEMBER m_logLevel)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool StructuredLogging MEMBER m_structuredLogging)
  Q_PROPERTY(int MaxCPUCount MEMBER m_maxCPUCount)
  Q_PROPERTY(bool DisableNodeReuse MEMBER m_disableNodeReuse)
  Q_PROPERTY(TMSBuildLocator::TMSBuildVersion MSBuildVersion READ MSBuildVersion WRITE SetMSBuildVersion)
  Q_PROPERTY(QString WorkingDirectory MEMBER m_workingDirectory)
  Q_PROPERTY(bool OutputToLog MEMBER m_outputToLog)
  Q_PROPERTY(bool DesignTimeShowAllTargets MEMBER m_designTimeShowAllTargets)
  Q_PROPERTY(bool DesignTimeShowAllProperties MEMBER m_designTimeShowAllProperties)

public:
  Q_INVOKABLE explicit TMSBuildAction(QObject* parent = nullptr);

  void Loaded() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetPropertyAlias(QStringList& list) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool AfterGetCommandLine() override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  bool InterpretResult(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  void OnStdOutData(IProcess& process, const QString& data) override;
  bool GetLogProcessParameters() const override;
  bool LogWithGroups() override { return !m_structuredLogging; }
  QString GetMinimumSDKVersion() override { return QStringLiteral("v1.2"); }
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("msbuild.exe"); }

  TMSBuildVersion MSBuildVersion() const { return m_msBuildVersion; }
  void SetMSBuildVersion(TMSBuildVersion version) { m_msBuildVersion = version; }
  // The version a run uses: vUnknown (none picked) takes the one of the framework version, as
  // loading does, so an action never saved and loaded runs too. The setting stays as it is.
  TMSBuildVersion RunVersion();
  const TOrvMSBuildStructuredOutputHelper& Output() const { return m_output; }

  // One enclosing pair of quotes off, an odd run of trailing backslashes made even, then in
  // double quotes. Inner quotes are escaped too, so a value can never end the argument.
  static QString QuoteMSBuildArg(const QString& value);
  // Where the logger assemblies lie: $ORV_MSBUILD_LOGGERS, else the host application's
  // folder (the parent of the package folder).
  static QString LoggerFolder();

private:
  QString m_buildFile;
  QString m_targets;
  QStringList m_properties;
  TMSLogLevel m_logLevel = llNormal;
  bool m_noLogo = true;
  bool m_structuredLogging = true;
  int m_maxCPUCount = 0;
  bool m_disableNodeReuse = true;
  TMSBuildVersion m_msBuildVersion = TMSBuildLocator::vUnknown;
  QString m_workingDirectory;
  bool m_outputToLog = false;
  bool m_designTimeShowAllTargets = false;
  bool m_designTimeShowAllProperties = false;

  TOrvMSBuildStructuredOutputHelper m_output{*this};
};
