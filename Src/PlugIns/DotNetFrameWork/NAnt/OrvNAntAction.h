#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// Runs NAnt on a build file. nant.exe is a managed program: it runs under mono,
// and its version resource picks the switch that names the target framework.
class TNAntAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.nant.execute")
  Q_CLASSINFO("DisplayName", "NAnt Project")
  Q_CLASSINFO("HelpTopic", "2590")
  Q_CLASSINFO("QuickHelp", "Plugins\\NAnt.html")
  Q_CLASSINFO("Icon", "NANTICON")
public:
  enum TNAntLogLevel : int { llQuiet, llNormal, llVerbose, llDebug };
  Q_ENUM(TNAntLogLevel)
  enum TNAntIndent : int { iDefault, i0, i1, i2, i3, i4, i5, i6 };
  Q_ENUM(TNAntIndent)

private:
  Q_PROPERTY(QString BuildFile MEMBER m_buildFile)
  Q_PROPERTY(QString Targets MEMBER m_targets)
  Q_PROPERTY(QStringList Properties MEMBER m_properties)
  Q_PROPERTY(QString Framework MEMBER m_framework)
  Q_PROPERTY(TNAntLogLevel LogLevel MEMBER m_logLevel)
  Q_PROPERTY(TNAntIndent IndentLevel MEMBER m_indentLevel)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool OutputToLog MEMBER m_outputToLog)
  Q_PROPERTY(QString LogFile MEMBER m_logFile)
  Q_PROPERTY(QString PropFile MEMBER m_propFile)

public:
  Q_INVOKABLE explicit TNAntAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;

  // The major and minor file version as one number (0.86 for 0, 86); 0 without a readable resource.
  static double NAntVersion(const QString& fileName);

private:
  QString m_buildFile, m_targets;
  QStringList m_properties;
  QString m_framework;
  TNAntLogLevel m_logLevel = llNormal;
  TNAntIndent m_indentLevel = iDefault;
  bool m_noLogo = false;
  bool m_outputToLog = false;
  QString m_logFile, m_propFile;

  // The checked location of this run, and whether it is a managed program.
  QString m_program;
  bool m_managed = false;
};
