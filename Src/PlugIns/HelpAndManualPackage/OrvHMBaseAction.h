#pragma once

#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One metric a line of the tool's output gives: its name and value.
using TOrvHMMetric = std::pair<QString, qint64>;

// What the tool's output tells: the "[Warning]" lines and the statistics of
// the HTML Help, WinHelp and indexer summary lines, in the order found.
struct TOrvHMOutputSummary {
  int warnings = 0;
  std::vector<TOrvHMMetric> statistics;
};
TOrvHMOutputSummary OrvParseHMOutput(const QStringList& lines);

// The base of the Help & Manual build actions: writes the options file beside
// the project, runs HelpMan.exe of the chosen version on it, turns the exit
// code into messages and reads the output for warnings and statistics.
// Subclasses write the output blocks of the options file (GenerateHMIni).
class TCustomHMAction : public TOrvAction, public IStdIOCallback {
  Q_OBJECT
  Q_CLASSINFO("HelpTopic", "1010")
  Q_CLASSINFO("QuickHelp", "Plugins\\HelpAndManual.html")
public:
  enum THelpAndManualVersion : int { hm3, hm4, hm5, hm53, hm6, hm7, hm8, hm9, hm10 };
  Q_ENUM(THelpAndManualVersion)

private:
  Q_PROPERTY(THelpAndManualVersion HMVersion MEMBER m_hmVersion)
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(bool CompileWinHelp MEMBER m_compileWinHelp)
  Q_PROPERTY(bool CompileHTMLHelp MEMBER m_compileHTMLHelp)
  Q_PROPERTY(bool CompileMSHelp2 MEMBER m_compileMSHelp2)
  Q_PROPERTY(bool CompileBrowserhlp MEMBER m_compileBrowserhlp)
  Q_PROPERTY(bool CompilePDF MEMBER m_compilePDF)
  Q_PROPERTY(bool CompileRTF MEMBER m_compileRTF)
  Q_PROPERTY(bool CompileMMH MEMBER m_compileMMH)
  Q_PROPERTY(bool CompileEPub MEMBER m_compileEPub)
  Q_PROPERTY(bool CompileMobiHelp MEMBER m_compileMobiHelp)
  Q_PROPERTY(bool CompileDocxHelp MEMBER m_compileDocxHelp)
  Q_PROPERTY(QString WinHelpFile MEMBER m_winHelpFile)
  Q_PROPERTY(QString HTMLHelpFile MEMBER m_htmlHelpFile)
  Q_PROPERTY(QString MSHelp2File MEMBER m_msHelp2File)
  Q_PROPERTY(QString BrowserHelpFile MEMBER m_browserHelpFile)
  Q_PROPERTY(QString PDFFile MEMBER m_pdfFile)
  Q_PROPERTY(QString RTFFile MEMBER m_rtfFile)
  Q_PROPERTY(QString MMHFile MEMBER m_mmhFile)
  Q_PROPERTY(QString EPubFile MEMBER m_epubFile)
  Q_PROPERTY(QString MobiHelpFile MEMBER m_mobiHelpFile)
  Q_PROPERTY(QString DocxHelpFile MEMBER m_docxHelpFile)
  Q_PROPERTY(QString SkinFileName MEMBER m_skinFileName)
  Q_PROPERTY(QString PDFTemplateFile MEMBER m_pdfTemplateFile)
  Q_PROPERTY(QString DocxTemplateFile MEMBER m_docxTemplateFile)
  Q_PROPERTY(bool DontClose MEMBER m_dontClose)
  Q_PROPERTY(QString ErrorLogFile MEMBER m_errorLogFile)
  Q_PROPERTY(QString VariablesFile MEMBER m_variablesFile)
  Q_PROPERTY(bool KeepTemp MEMBER m_keepTemp)
  Q_PROPERTY(bool FailOnWarnings MEMBER m_failOnWarnings)
  Q_PROPERTY(int ExitCode READ GetExitCode)

public:
  explicit TCustomHMAction(QObject* parent = nullptr);
  ~TCustomHMAction() override;

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void GetReadOnlyProperties(QStringList& list) override;
  void InitialiseScriptParams(TOrvScript& script) override;

  bool RequiresSync() override { return false; }
  void OnStdOutData(IProcess& process, const QString& line) override;
  void OnStdErrData(IProcess& process, const QString& line) override;

  // Counts the warnings, sends them and the statistics as metrics; False when
  // FailOnWarnings and a warning was found.
  bool ProcessOutput(const QStringList& lines);

  int GetExitCode() const { return m_exitCode; }
  THelpAndManualVersion HMVersion() const { return m_hmVersion; }
  void SetHMVersion(THelpAndManualVersion version) { m_hmVersion = version; }
  // The tool version whose location a version uses (5.3 uses 5's).
  static int ToolVersion(THelpAndManualVersion version);
  // The options file of a project: its extension replaced by "Orv.ini".
  static QString OptionsFileName(const QString& projectFile);
  // The project, quoted when it holds a blank, then the options file quoted and a blank.
  static QString CommandLine(const QString& projectFile, const QString& optionsFile);

protected:
  // Appends the output-specific lines of the options file.
  virtual void GenerateHMIni(QStringList& lines, const QString& variablesFile) = 0;

  // Expands a setting for the options file; raises EExpandError.
  QString Expanded(const QString& text) { return ExpandExpression(text, true); }
  // The value of a setting as one line of the options file. The tool reads a
  // value a line, so a line break would add lines of its own: raises EFailAction
  // naming the setting.
  static const QString& OneLine(const char* setting, const QString& value);

  THelpAndManualVersion m_hmVersion = hm3;
  QString m_projectFile;
  bool m_compileWinHelp = false;
  bool m_compileHTMLHelp = false;
  bool m_compileMSHelp2 = false;
  bool m_compileBrowserhlp = false;
  bool m_compilePDF = false;
  bool m_compileRTF = false;
  bool m_compileMMH = false;
  bool m_compileEPub = false;
  bool m_compileMobiHelp = false;
  bool m_compileDocxHelp = false;
  QString m_winHelpFile;
  QString m_htmlHelpFile;
  QString m_msHelp2File;
  QString m_browserHelpFile;
  QString m_pdfFile;
  QString m_rtfFile;
  QString m_mmhFile;
  QString m_epubFile;
  QString m_mobiHelpFile;
  QString m_docxHelpFile;
  QString m_skinFileName;
  QString m_pdfTemplateFile;
  QString m_docxTemplateFile;
  bool m_dontClose = false;
  QString m_errorLogFile;
  QString m_variablesFile;
  bool m_keepTemp = false;
  bool m_failOnWarnings = false;

private:
  bool RunGenerateParametersScript(QStringList& lines);
  bool WriteOptionsFile(const QString& fileName, const QStringList& lines);

  int m_exitCode = 0;
  QStringList m_output;  // console lines of the run in progress
};

using THelpAndManualVersion = TCustomHMAction::THelpAndManualVersion;
