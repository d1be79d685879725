#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// Execute Program and Run DOS Command / Batch File: thin actions on the
// host's program runner that supply the command line, the program and the
// starting folder, and judge the exit code with a configurable comparison.
class TCustomRunProgramAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  // A project may hold any comparator ordinal; one beyond the list fails the check instead of the load.
  Q_CLASSINFO("SerializeOpenEnums", "ReturnCodeComparator")
  Q_CLASSINFO("DisplayName", "Execute Program")
  Q_CLASSINFO("HelpTopic", "511")
  Q_CLASSINFO("QuickHelp", "Plugins\\RunProgram.html")
  Q_PROPERTY(QString Params READ Params WRITE SetParams)
  Q_PROPERTY(QString StartInDir MEMBER m_startInDir)
  Q_PROPERTY(bool WaitForCompletion READ WaitForCompletion WRITE SetWaitForCompletion)
  Q_PROPERTY(bool HideWindow READ HideWindow WRITE SetHideWindow)
  // One stored flag under two names.
  Q_PROPERTY(bool LogOutput READ CaptureOutput WRITE SetCaptureOutput)
  Q_PROPERTY(bool CaptureOutput READ CaptureOutput WRITE SetCaptureOutput)
  Q_PROPERTY(bool EnableLiveCapture MEMBER m_enableLiveCapture)
  Q_PROPERTY(bool RedirectStdErr READ RedirectStdErr WRITE SetRedirectStdErr)
  Q_PROPERTY(QString InputFile READ InputFile WRITE SetInputFile)
  Q_PROPERTY(int OutputCodePage MEMBER m_outputCodePage)
  Q_PROPERTY(bool EnableReturnCodeCheck MEMBER m_enableReturnCodeCheck)
  Q_PROPERTY(uint ReturnCodeToCheck MEMBER m_returnCodeToCheck)
  // May hold a value outside the enumeration (a damaged project); such a check never passes.
  Q_PROPERTY(TOrvRunReturnCodeComparator ReturnCodeComparator MEMBER m_returnCodeComparator)
  // The older form of the check; writing it rewrites the three settings
  // above, so it is not stored after them.
  Q_PROPERTY(uint SuccessRC READ SuccessRC WRITE SetSuccessRC STORED false)
  Q_PROPERTY(uint ReturnCode READ ReturnCode)
  Q_PROPERTY(uint ProcessID READ ProcessID)
public:
  enum TOrvRunReturnCodeComparator : int {
    rcLessThan = 0,
    rcLessThanEqualTo = 1,
    rcEqualTo = 2,
    rcNotEqual = 3,
    rcGreaterThanEqualTo = 4,
    rcGreaterThan = 5,
  };
  Q_ENUM(TOrvRunReturnCodeComparator)

  // The exit code until the result of a run is known.
  static constexpr quint32 kReturnCodeUnknown = 2147483647;

  explicit TCustomRunProgramAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  bool InterpretResult(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  // The parameter text of a run, expanded.
  virtual QString GetCommandLineParams();
  virtual void SetParams(const QString& value);

  const QString& Params() const { return m_params; }
  uint SuccessRC() const { return m_returnCodeToCheck; }
  // Sets the check to "less than or equal to" the value.
  void SetSuccessRC(uint value);
  uint ReturnCode() const { return m_returnCode; }
  uint ProcessID() const { return static_cast<uint>(LastProcessId()); }

protected:
  // Settings; ProgramName is published by Execute Program only.
  QString m_programName;
  QString m_startInDir;
  bool m_enableLiveCapture = true;
  int m_outputCodePage = kOrvCodePageOem;
  bool m_enableReturnCodeCheck = true;
  uint m_returnCodeToCheck = 0;
  TOrvRunReturnCodeComparator m_returnCodeComparator = rcEqualTo;

private:
  bool CheckReturnCode(quint32 exitCode) const;
  TOrvPropertyTable PropertyTable();

  QString m_params;
  uint m_returnCode = 0;
};

using TOrvRunReturnCodeComparator = TCustomRunProgramAction::TOrvRunReturnCodeComparator;

class TRunProgramAction : public TCustomRunProgramAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.process.execute")
  Q_CLASSINFO("Keywords", "Run Launch Application Executable")
  Q_CLASSINFO("Icon", "HEXECUTEPROG")
  Q_PROPERTY(QString ProgramName MEMBER m_programName)
public:
  Q_INVOKABLE explicit TRunProgramAction(QObject* parent = nullptr);
};

// Runs a command line through the command interpreter named by DOSCMD with "/c".
class TCustomRunDosCMDAction : public TCustomRunProgramAction {
  Q_OBJECT
  Q_CLASSINFO("DisplayName", "Run DOS Command / Batch File")
  Q_CLASSINFO("HelpTopic", "512")
  Q_CLASSINFO("QuickHelp", "Plugins\\RunDosCommand.html")
public:
  explicit TCustomRunDosCMDAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetCommandLineParams() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

private:
  TOrvPropertyTable PropertyTable();
};

class TRunDosCMDAction : public TCustomRunDosCMDAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.doscmd.execute")
  Q_CLASSINFO("Icon", "HRUNDOS")
  Q_PROPERTY(QString Command READ Params WRITE SetCommand)
public:
  Q_INVOKABLE explicit TRunDosCMDAction(QObject* parent = nullptr);

  void SetCommand(const QString& value);
};
