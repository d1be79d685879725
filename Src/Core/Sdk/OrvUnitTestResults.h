#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TOrvAction;

// One test case as a runner's result file reports it.
struct ORVCORE_EXPORT TOrvUnitTestResult {
  bool Success = false;  // False for tests not executed
  bool Executed = false;
  QString Name;
  QString FailureMessage;  // failed tests only, trimmed
  QString StackTrace;      // failed tests only, trimmed
  qint64 DurationMs = 0;
  QDateTime StartTime;
  QDateTime EndTime;  // StartTime + DurationMs
};

// In document order.
using TOrvArrayOfNUnitTestResult = QList<TOrvUnitTestResult>;

// What a test-runner action reports for one run.
class ORVCORE_EXPORT TOrvUnitTestRun {
public:
  explicit TOrvUnitTestRun(TOrvArrayOfNUnitTestResult results) : m_results(std::move(results)) {}

  QString RunName;
  int PassedCount = 0;
  int FailedCount = 0;
  int NotRunCount = 0;
  double TotalTimeMs = 0;
  int TotalCount = 0;

  const TOrvArrayOfNUnitTestResult& Results() const { return m_results; }
  // <test-run name= passed= failed= not-run= total= time-ms=> with one
  // <test-case name= executed= success= duration-ms= start-ms= end-ms=> per result
  // (times in milliseconds since 1970 UTC, executed tests only) and, for a failure,
  // <message> and <stack-trace> children (docs/unit-tests.md).
  QString AsXmlString() const;

private:
  TOrvArrayOfNUnitTestResult m_results;
};

// The counts a run reports: executed and successful passed, executed and not
// successful failed, not executed not run; durations of executed tests summed.
struct ORVCORE_EXPORT TOrvUnitTestCounts {
  int passed = 0;
  int failed = 0;
  int notRun = 0;
  qint64 totalMs = 0;
};
ORVCORE_EXPORT TOrvUnitTestCounts OrvCountUnitTests(const TOrvArrayOfNUnitTestResult& results);

// The six "Unit_Tests" metrics, in their order, for the action's results; the
// run is named by the action's description, expanded. False when that
// expansion fails (the host has said why) and nothing was sent.
ORVCORE_EXPORT bool OrvSendUnitTestMetrics(TOrvAction& action, const TOrvArrayOfNUnitTestResult& results,
                                           TOrvUnitTestCounts* counts = nullptr);
// The same six metrics for a run the action has filled in itself.
ORVCORE_EXPORT void OrvSendUnitTestRunMetrics(TOrvAction& action, const TOrvUnitTestRun& run);
