#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALConst.h"

#include <QString>

class TOrvOptionsService;

// Runs palcmd, Pascal Analyzer's command-line analyser, on a project or
// source file. The analyser's folder and the defaults come from TPALOptions;
// only exit code 99 is a failure.
class TOrvPALAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.pascal.analyzer.execute")
  Q_CLASSINFO("DisplayName", "Pascal Analyzer")
  Q_CLASSINFO("HelpTopic", "3870")
  Q_CLASSINFO("QuickHelp", "Plugins\\PAL.html")
  Q_CLASSINFO("Icon", "PAL")
  Q_PROPERTY(OrvPALTypes::TPALCompilerVersion Compiler MEMBER m_compiler)
  Q_PROPERTY(bool IncludeFormFiles MEMBER m_includeFormFiles)
  Q_PROPERTY(OrvPALTypes::TPALParseOption ParseFiles MEMBER m_parseFiles)
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(bool Quiet MEMBER m_quiet)
  // Kept for the page; palcmd takes no conditionals on its command line.
  Q_PROPERTY(QString Conditionals MEMBER m_conditionals)
  Q_PROPERTY(OrvPALTypes::TPALReportFormat ReportFormat MEMBER m_reportFormat)
  Q_PROPERTY(QString LimitsFile MEMBER m_limitsFile)
  Q_PROPERTY(QString ReportRoot MEMBER m_reportRoot)
  Q_PROPERTY(QString SearchFolders MEMBER m_searchFolders)
  Q_PROPERTY(QString ExcludeFolders MEMBER m_excludeFolders)
public:
  Q_INVOKABLE explicit TOrvPALAction(QObject* parent = nullptr);

  bool Validate() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

  bool BeforeGetCommandLine() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool InterpretResult(quint32 exitCode) override;
  void OnSuccess(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  void OnExeNotFound(const QString& executable) override;

  // The program's name without its extension.
  virtual QString GetCommand() const { return QStringLiteral("palcmd"); }

private:
  QString Location() const;

  OrvPALTypes::TPALCompilerVersion m_compiler;
  bool m_includeFormFiles = false;
  OrvPALTypes::TPALParseOption m_parseFiles = OrvPALTypes::poAll;
  QString m_projectFile;
  bool m_quiet;
  QString m_conditionals;
  OrvPALTypes::TPALReportFormat m_reportFormat = OrvPALTypes::Default;
  QString m_limitsFile;
  QString m_reportRoot;
  QString m_searchFolders;
  QString m_excludeFolders;

  bool m_debugLogging = false;  // copied from the options for one run
};

// New actions take their defaults from the options service handed over at registration.
void SetPALOptionsService(const TOrvOptionsService* service);
