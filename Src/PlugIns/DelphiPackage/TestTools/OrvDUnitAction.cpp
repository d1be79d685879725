/*
 * Runs a test program that writes an XML report, then decides the outcome from that report.
 * GetCommandLine expands the report path into m_reportFile, and BeforeExecute,
 * RegisterWithQuenwick and InterpretReportFile all read it from there, so the command line has to
 * be built first. BeforeExecute starts m_clock and clears away or stamps an old report;
 * InterpretResult then checks the exit code, loads the test cases, counts them, sends the metrics
 * and sets the result variables. The two derived classes supply the form of the report argument
 * and the wording for a rejected exit code.
 */
#include "PlugIns/DelphiPackage/TestTools/OrvDUnitAction.h"

#include "Core/Sdk/OrvQuenwickContext.h"
#include "Core/Sdk/OrvRunContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <exception>

#include <sys/stat.h>

namespace {

// The user's number format, as the test programs write it; a group
// separator would let "1,5" read as 15.
std::optional<double> UserNumber(const QString& text) {
  // QLocale::system() returns a copy, so the option set here stays local to this call. Surrounding
  // blanks are trimmed, while empty text fails to convert and gives nullopt.
  QLocale locale = QLocale::system();
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = locale.toDouble(text.trimmed(), &ok);
  if (!ok) return std::nullopt;
  return value;
}

bool ReadBool(const TOrvXmlNode& testCase, const QString& attribute) {
  const QString text = testCase.Attribute(attribute);
  const std::optional<bool> value = OrvDUnitBool(text);
  // The exception ends the reading of the whole report, not of one test case. InterpretResult
  // catches it as an EFailAction and logs the offending text.
  if (!value) throw EDUnitReportError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
  return *value;
}

QString ChildText(const TOrvXmlNode& testCase, const QString& path) {
  const TOrvXmlNode child = testCase.SelectSingleNode(path);
  // A path that matches nothing gives an empty string, so a failed test without a message or stack
  // trace is still accepted.
  return child ? child.Text().trimmed() : QString();
}

}  // namespace

std::optional<bool> OrvDUnitBool(const QString& text) {
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  // Reached only when neither word matched: "1" and "-1" read as true, "0" as false, and "yes"
  // gives nullopt.
  const std::optional<double> number = UserNumber(text);
  if (!number) return std::nullopt;
  return *number != 0;
}

qint64 OrvDUnitDurationMs(const QString& seconds) {
  const std::optional<double> value = UserNumber(seconds);
  // An unreadable, infinite or NaN time counts as zero, so it affects the timing but not the
  // verdict on the test.
  if (!value || !std::isfinite(*value)) return 0;
  const double ms = *value * 1000.0;
  // The limit sits just under 2^63, about 9.22e18; casting a larger double to qint64 would be
  // undefined behaviour.
  if (std::fabs(ms) >= 9.0e18) return 0;  // beyond a 64-bit count
  // 2.5 ms becomes 2 and 3.5 ms becomes 4.
  return static_cast<qint64>(std::nearbyint(ms));  // the default rounding: a half to even
}

TDUnitReportStatus OrvReadDUnitReport(const QString& fileName, QDateTime& clock, TOrvArrayOfNUnitTestResult& results,
                                      TOrvXmlError* error) {
  // Emptied before the first return, so NotFound and NotXml both leave the caller with no results
  // and with the clock unmoved.
  results.clear();
  if (!QFileInfo(fileName).isFile()) return TDUnitReportStatus::NotFound;
  TOrvXmlDocument doc;
  doc.SetKeepLayout(false);  // only read
  TOrvXmlError loadError;
  if (!doc.LoadFromFile(fileName, &loadError)) {
    if (error) *error = loadError;
    return TDUnitReportStatus::NotXml;
  }
  const QList<TOrvXmlNode> cases = doc.SelectNodes(QStringLiteral("//test-case"));
  // Sized once, so that entry i belongs to the i-th test case in the document. If ReadBool throws
  // on the way, the later entries keep their defaults.
  results.resize(cases.size());
  for (qsizetype i = 0; i < cases.size(); ++i) {
    const TOrvXmlNode& testCase = cases[i];
    TOrvUnitTestResult& r = results[i];
    r.Name = testCase.Attribute(QStringLiteral("name"));
    r.Executed = ReadBool(testCase, QStringLiteral("executed"));
    // A skipped test takes no time on the clock, and its "success" attribute is not read, so it
    // cannot raise an error there.
    if (!r.Executed) continue;
    r.Success = ReadBool(testCase, QStringLiteral("success"));
    r.DurationMs = OrvDUnitDurationMs(testCase.Attribute(QStringLiteral("time")));
    // With the clock at 10:00:00.000, tests of 1.5 s and 0.25 s get the spans 0 to 1500 ms and
    // 1500 to 1750 ms after it. The report gives only durations, so these are laid-out times, not
    // measured ones.
    r.StartTime = clock;
    clock = clock.addMSecs(r.DurationMs);
    r.EndTime = clock;
    if (r.Success) continue;
    r.FailureMessage = ChildText(testCase, QStringLiteral("failure/message"));
    r.StackTrace = ChildText(testCase, QStringLiteral("failure/stack-trace"));
  }
  return TDUnitReportStatus::Loaded;
}

TCustomDUnitAction::TCustomDUnitAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {}

QString TCustomDUnitAction::GetFormattedDescription() {
  // QFileInfo splits on "\" only under Windows, hence the replacement: "C:\build\Tests.exe" shows
  // as "Tests.exe". It works on a copy, and the property keeps its own spelling.
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(QFileInfo(QString(m_testExecutable).replace(u'\\', u'/')).fileName());
}

bool TCustomDUnitAction::Validate() {
  // The base result is kept and the checks go on, so one pass reports both missing settings along
  // with the base class's findings.
  bool result = TOrvExecuteAbstractAction::Validate();
  if (m_testExecutable.trimmed().isEmpty()) {
    AddError(QStringLiteral("TestExecutable"),
             QStringLiteral("Please specify a %1 test executable").arg(FrameworkName()));
    result = false;
  }
  if (m_xmlReportFile.trimmed().isEmpty()) {
    AddError(QStringLiteral("XMLReportFile"), QStringLiteral("Please specify the XML Report File"));
    result = false;
  }
  return result;
}

bool TCustomDUnitAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Comes before the report argument because TOstrakAction sets the ":" separator here, which has
  // to be in place when "--xml" is added.
  PrepareCommandLine(builder);
  // Cleared so that a path from an earlier run is not carried into this one.
  m_reportFile.clear();
  if (!TryExpandExpression(QStringLiteral("XMLReportFile"), m_xmlReportFile, false, m_reportFile)) return false;
  AddReportArgument(builder, m_reportFile);
  return true;
}

void TDUnitAction::AddReportArgument(ICommandLineBuilder& builder, const QString& reportFile) {
  // No switch name: a DUnit program gets the path as a bare argument, where an Ostrak program gets
  // it under "--xml".
  builder.AddArgument(QString(), reportFile, akQuoted);
}

void TOstrakAction::AddReportArgument(ICommandLineBuilder& builder, const QString& reportFile) {
  builder.AddArgument(QStringLiteral("--xml"), reportFile, akQuoted);
}

QString TDUnitAction::RejectedExitCodeMessage(quint32 exitCode) const {
  return QStringLiteral("Test executable returned non Zero [%1]").arg(exitCode);
}

QString TOstrakAction::RejectedExitCodeMessage(quint32 exitCode) const {
  return QStringLiteral("Test executable returned exit code [%1]").arg(exitCode);
}

void TCustomDUnitAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvExecuteAbstractAction::BeforeExecute(builder);
  // Kept in UTC: the same instants, without a time-zone look-up per test.
  m_clock = QDateTime::currentDateTimeUtc();
  // Run state is reset here because the same action object can be executed more than once.
  m_reportLoaded = false;
  // A report left by an earlier run must never pass for this one's. When it cannot be removed,
  // its stamp tells after the run whether the program wrote a new one.
  m_staleReport.reset();
  if (QFileInfo(m_reportFile).isFile() && !RemoveStaleReport(m_reportFile)) m_staleReport = StampOf(m_reportFile);
}

bool TCustomDUnitAction::RemoveStaleReport(const QString& file) { return QFile::remove(file); }

std::optional<TCustomDUnitAction::TFileStamp> TCustomDUnitAction::StampOf(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return std::nullopt;
  // Device and inode change when the program replaces the file, size and times when it rewrites it
  // in place. The change time also catches a rewrite that restores the old modification time. Each
  // time is one nanosecond count: 2 s and 5 ns give 2000000005. Widening to qint64 before the
  // multiplication keeps it in 64 bits.
  return TFileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

QString TCustomDUnitAction::GetExecutable() {
  QString executable;
  if (!TryExpandExpression(QStringLiteral("TestExecutable"), m_testExecutable, false, executable)) return {};
  // Serves the existence check only. With the project in "/work/app", "bin/Tests" passes if
  // "/work/app/bin/Tests" exists, yet the caller still receives "bin/Tests". An empty return means
  // that no executable was found or the expression did not expand.
  QString located = executable;
  if (QFileInfo(executable).isRelative() && Context() && !Context()->ProjectDir().isEmpty())
    located = QDir(Context()->ProjectDir()).filePath(executable);
  if (!QFileInfo(executable).isFile() && !QFileInfo(located).isFile()) {
    SendLogMessage(QStringLiteral("File : [%1] - does not exist").arg(executable), stError);
    return {};
  }
  return executable;
}

void TCustomDUnitAction::RegisterWithQuenwick() {
  if (!m_quenwickRegisterResults || !QuenwickContext().IsRunningUnderAgent() || !QFileInfo(m_reportFile).isFile())
    return;
  // Either text could end an attribute or the line, and the agent would read what follows as its own.
  const QString kind = m_xmlLoggerType.toLower();
  // The lower-cased type is what gets checked and sent, so "NUnit" goes out as "nunit"; the
  // warning shows the user's own spelling.
  if (!OrvQuenwickCanCarryPath(kind)) {
    SendLogMessage(QStringLiteral("Logger type holds a quote or a line break, cannot register with Quenwick CI: ") +
                       m_xmlLoggerType,
                   stWarning);
    return;
  }
  if (!OrvQuenwickCanCarryPath(m_reportFile)) {
    SendLogMessage(QStringLiteral("Result file path holds a quote or a line break, cannot register with Quenwick CI: ") +
                       m_reportFile,
                   stWarning);
    return;
  }
  // The flags are matched by position: fail on failures, fail on errors, quiet, verbose.
  SendLogMessage(OrvQuenwickImportLine(kind, m_reportFile,
                                       {m_quenwickFailIfTestsFail, m_quenwickFailIfTestsError, m_quenwickQuiet,
                                        m_quenwickVerbose}),
                 stInformation);
}

void TCustomDUnitAction::InterpretReportFile(TOrvArrayOfNUnitTestResult& results) {
  // The stamp is set only when the old report could not be removed. If the file has vanished
  // since, StampOf gives nullopt, which differs from any stamp, and the reader below reports it as
  // not found.
  if (m_staleReport && StampOf(m_reportFile) == m_staleReport) {
    SendMessage(QStringLiteral("Report File : [%1] not found.").arg(m_reportFile), stError);
    return;
  }
  TOrvXmlError error;
  // Each status except Loaded logs its reason here and leaves m_reportLoaded false. m_clock is
  // passed by reference and ends up after the last executed test.
  switch (OrvReadDUnitReport(m_reportFile, m_clock, results, &error)) {
    case TDUnitReportStatus::NotFound:
      SendMessage(QStringLiteral("Report File : [%1] not found.").arg(m_reportFile), stError);
      return;
    case TDUnitReportStatus::NotXml:
      SendMessage(QStringLiteral("Error loading report file : ") + m_reportFile, stError);
      SendMessage(error.reason, stError);
      SendMessage(error.sourceLine, stError);
      return;
    case TDUnitReportStatus::Loaded: m_reportLoaded = true; return;
  }
}

bool TCustomDUnitAction::InterpretResult(quint32 exitCode) {
  // The agent imports the report whatever the exit code says.
  RegisterWithQuenwick();
  // For Ostrak, exit code 1 passes this check, and the failures are then judged from the report
  // further down. A rejected code ends here without the report being read.
  if (!ExitCodeAccepted(exitCode)) {
    SendMessage(RejectedExitCodeMessage(exitCode), stError);
    return false;
  }
  m_testsPassed = m_failed = m_testsNotRun = m_testTimeMS = m_testsRun = 0;
  TOrvArrayOfNUnitTestResult results;
  // Returns false itself, so a handler can log both lines and fail in one statement.
  const auto cannotInterpret = [this](const QString& why) {
    SendMessage(QStringLiteral("Could not interpret DUnit results: ") + why, stError);
    SendMessage(QStringLiteral("DUnit test results file: ") + m_reportFile, stError);
    return false;
  };
  try {
    InterpretReportFile(results);
  } catch (const EFailAction& e) {
    return cannotInterpret(e.Message());
  } catch (const std::exception& e) {
    return cannotInterpret(QString::fromLocal8Bit(e.what()));
  }
  // InterpretReportFile has already logged why, so nothing is added here.
  if (!m_reportLoaded) return false;

  quint32 timeMs = 0;  // a 32-bit sum, as the counter holds it
  for (const TOrvUnitTestResult& r : results) {
    if (!r.Executed) {
      ++m_testsNotRun;
      continue;
    }
    // Unsigned arithmetic wraps instead of overflowing, which would be undefined for int: a total
    // of 2^32 + 5 ms is held as 5.
    timeMs += static_cast<quint32>(r.DurationMs);
    if (r.Success)
      ++m_testsPassed;
    else
      ++m_failed;
  }
  m_testTimeMS = static_cast<int>(timeMs);

  QString runName;
  if (!TryExpandExpression(QStringLiteral("Description"), GetFormattedDescription(), false, runName)) return false;
  // The list is moved into the run, so anything that needs results has to come before this line.
  TOrvUnitTestRun run(std::move(results));
  run.RunName = runName;
  run.TotalCount = m_testsPassed + m_failed;
  run.NotRunCount = m_testsNotRun;
  run.PassedCount = m_testsPassed;
  run.FailedCount = m_failed;
  run.TotalTimeMs = m_testTimeMS;
  m_testsRun = m_testsPassed + m_failed;
  OrvSendUnitTestRunMetrics(*this, run);

  // A variable that cannot be set is logged by the host; the run then fails rather than pass without it.
  bool ok = true;
  // Pointers avoid copying the names. The loop does not stop at a failure, so each named variable
  // is still tried; an empty name means the user wants no variable.
  const std::pair<const TVariableName*, int> variables[] = {
      {&m_passedVariableName, m_testsPassed}, {&m_failedVariableName, m_failed}, {&m_testTimeVariable, m_testTimeMS}};
  for (const auto& [name, value] : variables)
    if (!name->isEmpty() && !SetVariable(*name, value)) ok = false;

  // Tested after the variables are set, so later steps can read the counts even when this run
  // fails. With the option off, 3 failed tests still return ok.
  if (m_failIfTestFailures && m_failed > 0) {
    SendMessage(QStringLiteral("Fail if Failures is set and %1 tests failed").arg(m_failed), stError);
    return false;
  }
  return ok;
}
