#pragma once

#include "Core/Sdk/OrvUnitTestResults.h"
#include "Core/Sdk/OrvXmlDocument.h"
#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A report whose "executed" or "success" cannot be read as a Boolean.
class EDUnitReportError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

enum class TDUnitReportStatus { Loaded, NotFound, NotXml };

// Reads every "//test-case" of an XML test report into results, in document
// order; executed tests are laid end to end from clock, which is left after
// the last. Booleans read as the runtime reads them and durations are rounded
// half to even; a Boolean that does not read raises EDUnitReportError.
TDUnitReportStatus OrvReadDUnitReport(const QString& fileName, QDateTime& clock, TOrvArrayOfNUnitTestResult& results,
                                      TOrvXmlError* error = nullptr);
// "True"/"False" in any case, or a number in the user's format (zero false).
std::optional<bool> OrvDUnitBool(const QString& text);
// Seconds in the user's number format to whole milliseconds, a half to the
// even neighbour; what does not read gives 0.
qint64 OrvDUnitDurationMs(const QString& seconds);

// Runs a test executable that writes an XML report and judges the run by it.
// DUnit and Ostrak programs differ only in how they are given the report's
// path and which exit codes mean the tests ran.
class TCustomDUnitAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_PROPERTY(QString TestExecutable MEMBER m_testExecutable)
  Q_PROPERTY(QString XMLReportFile MEMBER m_xmlReportFile)
  Q_PROPERTY(bool FailIfTestFailures MEMBER m_failIfTestFailures)
  Q_PROPERTY(TVariableName PassedVariableName MEMBER m_passedVariableName)
  Q_PROPERTY(TVariableName FailedVariableName MEMBER m_failedVariableName)
  Q_PROPERTY(TVariableName TestTimeVariable MEMBER m_testTimeVariable)
  Q_PROPERTY(int TestsRun READ TestsRun)
  Q_PROPERTY(int TestsPassed READ TestsPassed)
  Q_PROPERTY(int TestTimeMS READ TestTimeMS)
  Q_PROPERTY(int TestsNotRun READ TestsNotRun)
  Q_PROPERTY(bool QuenwickRegisterResults MEMBER m_quenwickRegisterResults)
  Q_PROPERTY(bool QuenwickFailIfTestsFail MEMBER m_quenwickFailIfTestsFail)
  Q_PROPERTY(bool QuenwickFailIfTestsError MEMBER m_quenwickFailIfTestsError)
  Q_PROPERTY(bool QuenwickQuiet MEMBER m_quenwickQuiet)
  Q_PROPERTY(bool QuenwickVerbose MEMBER m_quenwickVerbose)
  Q_PROPERTY(QString XMLLoggerType MEMBER m_xmlLoggerType)
public:
  explicit TCustomDUnitAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  bool InterpretResult(quint32 exitCode) override;
  // InterpretResult has said why; the host's line would only add "failed with exit code 0".
  void OnFailure(quint32) override {}

  int TestsRun() const { return m_testsRun; }
  int TestsPassed() const { return m_testsPassed; }
  int TestTimeMS() const { return m_testTimeMS; }
  int TestsNotRun() const { return m_testsNotRun; }

protected:
  // What tells the two runners apart.
  virtual QString FrameworkName() const = 0;
  virtual void AddReportArgument(ICommandLineBuilder& builder, const QString& reportFile) = 0;
  virtual void PrepareCommandLine(ICommandLineBuilder&) {}
  virtual bool ExitCodeAccepted(quint32 exitCode) const = 0;
  virtual QString RejectedExitCodeMessage(quint32 exitCode) const = 0;
  // Removes the report an earlier run left; false when it stays.
  virtual bool RemoveStaleReport(const QString& file);

private:
  // Which file a path names and how it stood: the same stamp after the run means the program did
  // not write its report.
  struct TFileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0, modifiedNs = 0, changedNs = 0;
    bool operator==(const TFileStamp&) const = default;
  };
  static std::optional<TFileStamp> StampOf(const QString& file);

  void InterpretReportFile(TOrvArrayOfNUnitTestResult& results);
  void RegisterWithQuenwick();

  QString m_testExecutable;
  QString m_xmlReportFile;
  bool m_failIfTestFailures = true;
  TVariableName m_passedVariableName;
  TVariableName m_failedVariableName;
  TVariableName m_testTimeVariable;
  bool m_quenwickRegisterResults = false;
  bool m_quenwickFailIfTestsFail = false;
  bool m_quenwickFailIfTestsError = false;
  bool m_quenwickQuiet = false;
  bool m_quenwickVerbose = false;
  QString m_xmlLoggerType = QStringLiteral("nunit");

  int m_testsRun = 0;
  int m_testsPassed = 0;
  int m_testTimeMS = 0;
  int m_testsNotRun = 0;

  // One run's state.
  QString m_reportFile;  // expanded
  bool m_reportLoaded = false;
  std::optional<TFileStamp> m_staleReport;  // an earlier run's report that could not be removed
  int m_failed = 0;
  QDateTime m_clock;
};

class TDUnitAction : public TCustomDUnitAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dunit.execute")
  Q_CLASSINFO("DisplayName", "DUnit")
  Q_CLASSINFO("Icon", "DUNIT")
public:
  Q_INVOKABLE explicit TDUnitAction(QObject* parent = nullptr) : TCustomDUnitAction(parent) {}

protected:
  QString FrameworkName() const override { return QStringLiteral("DUnit"); }
  void AddReportArgument(ICommandLineBuilder& builder, const QString& reportFile) override;
  bool ExitCodeAccepted(quint32 exitCode) const override { return exitCode == 0; }
  QString RejectedExitCodeMessage(quint32 exitCode) const override;
};

// Ostrak programs exit with 1 when tests failed, so only 2 and above mean the run broke.
class TOstrakAction : public TCustomDUnitAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.ostrak.execute")
  Q_CLASSINFO("DisplayName", "Ostrak")
  Q_CLASSINFO("Icon", "DUNIT")
public:
  Q_INVOKABLE explicit TOstrakAction(QObject* parent = nullptr) : TCustomDUnitAction(parent) {}

protected:
  QString FrameworkName() const override { return QStringLiteral("Ostrak"); }
  void PrepareCommandLine(ICommandLineBuilder& builder) override { builder.SetSeparator(QStringLiteral(":")); }
  void AddReportArgument(ICommandLineBuilder& builder, const QString& reportFile) override;
  bool ExitCodeAccepted(quint32 exitCode) const override { return exitCode < 2; }
  QString RejectedExitCodeMessage(quint32 exitCode) const override;
};
