#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// Runs an Ant build through a small wrapper script in the temporary folder:
// it starts Ant with the build's arguments and hands Ant's exit code on.
class TAntAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.ant.execute")
  Q_CLASSINFO("DisplayName", "Ant Project ")
  Q_CLASSINFO("HelpTopic", "2580")
  Q_CLASSINFO("QuickHelp", "Plugins\\Ant.html")
  Q_CLASSINFO("Icon", "ANTICON")
public:
  enum TAntLogLevel { llQuiet, llNormal, llVerbose };
  Q_ENUM(TAntLogLevel)

private:
  Q_PROPERTY(QString BuildFile MEMBER m_buildFile)
  Q_PROPERTY(QStringList Properties MEMBER m_properties)
  Q_PROPERTY(QString PropFile MEMBER m_propFile)
  Q_PROPERTY(TAntLogLevel LogLevel MEMBER m_logLevel)
  Q_PROPERTY(bool EmacsFlag MEMBER m_emacsFlag)
  Q_PROPERTY(bool OutputToLog MEMBER m_outputToLog)
  Q_PROPERTY(QString LogFile MEMBER m_logFile)
  Q_PROPERTY(QString Targets MEMBER m_targets)
  Q_PROPERTY(bool CustomLogger MEMBER m_customLogger)
  Q_PROPERTY(QString LoggerClass MEMBER m_loggerClass)
  Q_PROPERTY(bool FailOnWarnings MEMBER m_failOnWarnings)

public:
  Q_INVOKABLE explicit TAntAction(QObject* parent = nullptr);

  bool Execute() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  void OnStdErrData(IProcess& process, const QString& line) override;
  bool InterpretResult(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  bool Validate() override;

  // Ant's arguments, one each, in the order Ant gets them, and their logged
  // rendering in display; False when one could not be made.
  bool BuildAntArguments(QStringList& arguments, ICommandLineBuilder& display);
  // The wrapper's text for an Ant command line.
  static QByteArray WrapperScript(const QString& antCommand);
  // Single-quoted for the POSIX shell: nothing in it is read by the shell.
  static QString ShellQuote(const QString& text);
  QString WrapperPath() const { return m_wrapperPath; }

private:
  QString m_buildFile;
  QStringList m_properties;
  QString m_propFile;
  TAntLogLevel m_logLevel = llNormal;
  bool m_emacsFlag = false;
  bool m_outputToLog = false;
  QString m_logFile;
  QString m_targets;
  bool m_customLogger = false;
  QString m_loggerClass;
  bool m_failOnWarnings = true;

  QString m_wrapperPath;
  bool m_errorOutput = false;
};
