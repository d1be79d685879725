#include "Core/Sdk/OrvUnitTestResults.h"

#include "Core/Sdk/TOrvAction.h"


#include <cmath>

namespace {
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }
QString BoolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

// Built by hand: a run of 100,000 cases renders in a fraction of what a stream writer takes.
QString TOrvUnitTestRun::AsXmlString() const {
  QString text;
  text.reserve(128 + m_results.size() * 160);
  text += QStringLiteral("<test-run name=\"") + Escaped(RunName) + QStringLiteral("\" passed=\"") +
          QString::number(PassedCount) + QStringLiteral("\" failed=\"") + QString::number(FailedCount) +
          QStringLiteral("\" not-run=\"") + QString::number(NotRunCount) + QStringLiteral("\" total=\"") +
          QString::number(TotalCount) + QStringLiteral("\" time-ms=\"") + QString::number(qRound64(TotalTimeMs)) +
          QStringLiteral("\">");
  for (const TOrvUnitTestResult& r : m_results) {
    text += QStringLiteral("<test-case name=\"") + Escaped(r.Name) + QStringLiteral("\" executed=\"") +
            BoolText(r.Executed) + QStringLiteral("\" success=\"") + BoolText(r.Success) +
            QStringLiteral("\" duration-ms=\"") + QString::number(r.DurationMs) + u'"';
    if (r.Executed && r.StartTime.isValid())
      text += QStringLiteral(" start-ms=\"") + QString::number(r.StartTime.toMSecsSinceEpoch()) +
              QStringLiteral("\" end-ms=\"") + QString::number(r.EndTime.toMSecsSinceEpoch()) + u'"';
    if (r.FailureMessage.isEmpty() && r.StackTrace.isEmpty()) {
      text += QStringLiteral("/>");
      continue;
    }
    text += u'>';
    if (!r.FailureMessage.isEmpty()) text += QStringLiteral("<message>") + Escaped(r.FailureMessage) + QStringLiteral("</message>");
    if (!r.StackTrace.isEmpty()) text += QStringLiteral("<stack-trace>") + Escaped(r.StackTrace) + QStringLiteral("</stack-trace>");
    text += QStringLiteral("</test-case>");
  }
  text += QStringLiteral("</test-run>");
  return text;
}

TOrvUnitTestCounts OrvCountUnitTests(const TOrvArrayOfNUnitTestResult& results) {
  TOrvUnitTestCounts counts;
  for (const TOrvUnitTestResult& r : results) {
    if (!r.Executed) {
      ++counts.notRun;
      continue;
    }
    if (r.Success)
      ++counts.passed;
    else
      ++counts.failed;
    counts.totalMs += r.DurationMs;
  }
  return counts;
}

bool OrvSendUnitTestMetrics(TOrvAction& action, const TOrvArrayOfNUnitTestResult& results,
                            TOrvUnitTestCounts* countsOut) {
  const TOrvUnitTestCounts counts = OrvCountUnitTests(results);
  if (countsOut) *countsOut = counts;
  QString runName;
  if (!action.TryExpandExpression(QStringLiteral("Description"), action.GetFormattedDescription(), false, runName))
    return false;
  TOrvUnitTestRun run(results);
  run.RunName = runName;
  run.PassedCount = counts.passed;
  run.FailedCount = counts.failed;
  run.NotRunCount = counts.notRun;
  run.TotalTimeMs = double(counts.totalMs);
  run.TotalCount = counts.passed + counts.failed + counts.notRun;
  OrvSendUnitTestRunMetrics(action, run);
  return true;
}

void OrvSendUnitTestRunMetrics(TOrvAction& action, const TOrvUnitTestRun& run) {
  const QString category = QStringLiteral("Unit_Tests");
  action.SendMetricString(category, QStringLiteral("Test_Results"), run.AsXmlString());
  action.SendMetricString(category, QStringLiteral("Test_Run_Name"), run.RunName);
  action.SendMetricInt(category, QStringLiteral("Tests_Successful"), run.PassedCount);
  action.SendMetricInt(category, QStringLiteral("Tests_Failed"), run.FailedCount);
  action.SendMetricInt(category, QStringLiteral("Tests_Not_Run"), run.NotRunCount);
  action.SendMetricInt(category, QStringLiteral("Tests_Run_Time"), qRound64(run.TotalTimeMs));
}
