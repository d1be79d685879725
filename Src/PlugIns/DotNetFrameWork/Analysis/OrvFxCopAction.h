#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>

#include <optional>

class IOrvFxCopOptions;

// Runs FxCopCmd.exe over assemblies or an FxCop project. The list settings are
// comma text. Runs the tool itself rather than through the process-running base.
class TOrvFxCopAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.fxcop")
  Q_CLASSINFO("DisplayName", "FxCop")
  Q_CLASSINFO("HelpTopic", "3820")
  Q_CLASSINFO("QuickHelp", "Plugins\\FxCop.html")
  Q_CLASSINFO("Icon", "FXCOPICON")
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QString Targets MEMBER m_targets)
  Q_PROPERTY(QString Rules MEMBER m_rules)
  Q_PROPERTY(QString Directories MEMBER m_directories)
  Q_PROPERTY(QString OutputFilename MEMBER m_outputFilename)
  Q_PROPERTY(QString ImportReports MEMBER m_importReports)
  Q_PROPERTY(QString PlatformFolder MEMBER m_platformFolder)
  Q_PROPERTY(QString AnalyzeTypes MEMBER m_analyzeTypes)
  Q_PROPERTY(QString TransformationXSL MEMBER m_transformationXSL)
  Q_PROPERTY(QString OutXSL MEMBER m_outXSL)
  Q_PROPERTY(bool IgnoreGenerated MEMBER m_ignoreGenerated)
  Q_PROPERTY(QString Culture MEMBER m_culture)
  Q_PROPERTY(bool CaptureOutput MEMBER m_captureOutput)
  Q_PROPERTY(bool SummaryReport MEMBER m_summaryReport)
  Q_PROPERTY(bool VerboseReport MEMBER m_verboseReport)
  Q_PROPERTY(bool UpdateProjectFile MEMBER m_updateProjectFile)
  Q_PROPERTY(bool ApplyXSLToReport MEMBER m_applyXSLToReport)
  Q_PROPERTY(QString AdditionalCommandLineArgs MEMBER m_additionalCommandLineArgs)
  Q_PROPERTY(QString ExludeRules MEMBER m_exludeRules)
  Q_PROPERTY(bool SearchGac MEMBER m_searchGac)
public:
  Q_INVOKABLE explicit TOrvFxCopAction(QObject* parent = nullptr) : TOrvAction(parent) {}

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  bool GetLocalVariableValue(const QString& name, QVariant& value) const override;

  // The parameter text, also fixing the run folder; nothing when an expansion
  // failed (the failure is logged), so no run goes on with settings lost.
  std::optional<QString> GetParams();
  QString RunFolder() const { return m_runFolder; }
  // True for 0; otherwise the known bits are logged as error lines.
  bool SendErrorMessage(quint32 exitCode);
  // The count of a "Messages  : N" line; 0 when the line carries none.
  static int MessageCount(const QString& line);
  // The action's own checks: into the host's error list, or without one
  // (a check outside the designer) as error lines in the log.
  bool ExecuteValidate(bool toErrorList);

private:
  IOrvFxCopOptions* Options() const;
  QString ReplaceFxCopDir(const QString& text) const;

  QString m_projectFile;
  QString m_targets;
  QString m_rules;
  QString m_directories;
  QString m_outputFilename;
  QString m_importReports;
  QString m_platformFolder;
  QString m_analyzeTypes;
  QString m_transformationXSL;
  QString m_outXSL;
  bool m_ignoreGenerated = false;
  QString m_culture;
  bool m_captureOutput = true;
  bool m_summaryReport = false;
  bool m_verboseReport = false;
  bool m_updateProjectFile = false;
  bool m_applyXSLToReport = false;
  QString m_additionalCommandLineArgs;
  QString m_exludeRules;
  bool m_searchGac = false;

  QString m_runFolder;
};
