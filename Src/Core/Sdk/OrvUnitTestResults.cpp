/*
 * Turns a list of test case results into counts, an XML report and metrics on an action. The
 * counts are taken first, then the run name is expanded, then a run object is filled and handed to
 * the sender, which renders the XML and sends the figures beside it. The report takes its totals
 * from the run's fields and not from its result list, so code that fills a run itself must keep
 * the two in agreement.
 */
#include "Core/Sdk/OrvUnitTestResults.h"

#include "Core/Sdk/TOrvAction.h"


#include <cmath>

namespace {

// Appends `value` escaped for XML text and attributes, as toHtmlEscaped would, without a copy
// of its own for the common text that needs no escaping.
void AppendEscaped(QString& out, const QString& value) {
  const QChar* begin = value.constData();
  const QChar* end = begin + value.size();
  // Start of the text not yet copied. For a<b the loop appends "a", then the entity, and leaves
  // "b" for the append after the loop.
  const QChar* run = begin;
  for (const QChar* p = begin; p != end; ++p) {
    const char16_t c = p->unicode();
    const char16_t* entity = nullptr;
    switch (c) {
      case u'<': entity = u"&lt;"; break;
      case u'>': entity = u"&gt;"; break;
      case u'&': entity = u"&amp;"; break;
      case u'"': entity = u"&quot;"; break;
      // Continues the for loop, so an ordinary character only lengthens the pending run.
      default: continue;
    }
    out.append(run, p - run);
    out.append(QStringView(entity));
    run = p + 1;
  }
  out.append(run, end - run);
}

void AppendBool(QString& out, bool value) { out += value ? QLatin1String("true") : QLatin1String("false"); }

}  // namespace

// Built by hand, appending in place: a run of 100,000 cases renders in a fraction of what a
// stream writer or chains of temporary strings take.
QString TOrvUnitTestRun::AsXmlString() const {
  QString text;
  // An estimate that spares regrowth, not a limit: 1,000 cases reserve 160,128 UTF-16 units, and
  // longer names or traces still fit by growing.
  text.reserve(128 + m_results.size() * 160);
  text += QLatin1String("<test-run name=\"");
  AppendEscaped(text, RunName);
  text += QLatin1String("\" passed=\"");
  text += QString::number(PassedCount);
  text += QLatin1String("\" failed=\"");
  text += QString::number(FailedCount);
  text += QLatin1String("\" not-run=\"");
  text += QString::number(NotRunCount);
  text += QLatin1String("\" total=\"");
  text += QString::number(TotalCount);
  text += QLatin1String("\" time-ms=\"");
  text += QString::number(qRound64(TotalTimeMs));
  text += QLatin1String("\">");
  for (const TOrvUnitTestResult& r : m_results) {
    text += QLatin1String("<test-case name=\"");
    AppendEscaped(text, r.Name);
    text += QLatin1String("\" executed=\"");
    AppendBool(text, r.Executed);
    text += QLatin1String("\" success=\"");
    AppendBool(text, r.Success);
    text += QLatin1String("\" duration-ms=\"");
    text += QString::number(r.DurationMs);
    text += u'"';
    // EndTime is written on the strength of StartTime alone, so a result that sets one must set
    // both.
    if (r.Executed && r.StartTime.isValid()) {
      text += QLatin1String(" start-ms=\"");
      text += QString::number(r.StartTime.toMSecsSinceEpoch());
      text += QLatin1String("\" end-ms=\"");
      text += QString::number(r.EndTime.toMSecsSinceEpoch());
      text += u'"';
    }
    // The texts decide this, not Success: a failed case with neither message nor trace also
    // becomes an empty element.
    if (r.FailureMessage.isEmpty() && r.StackTrace.isEmpty()) {
      text += QLatin1String("/>");
      continue;
    }
    text += u'>';
    if (!r.FailureMessage.isEmpty()) {
      text += QLatin1String("<message>");
      AppendEscaped(text, r.FailureMessage);
      text += QLatin1String("</message>");
    }
    if (!r.StackTrace.isEmpty()) {
      text += QLatin1String("<stack-trace>");
      AppendEscaped(text, r.StackTrace);
      text += QLatin1String("</stack-trace>");
    }
    text += QLatin1String("</test-case>");
  }
  text += QLatin1String("</test-run>");
  return text;
}

TOrvUnitTestCounts OrvCountUnitTests(const TOrvArrayOfNUnitTestResult& results) {
  TOrvUnitTestCounts counts;
  for (const TOrvUnitTestResult& r : results) {
    // Tested before Success, so a case that did not run lands in one count only and its duration
    // stays out of the sum.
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
  // Filled before the expansion, so the caller has the counts even when this returns false.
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
  // Equals the number of results, since each one falls into exactly one of the three counts.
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
  // Rounded the same way as time-ms in the XML, so the two figures match.
  action.SendMetricInt(category, QStringLiteral("Tests_Run_Time"), qRound64(run.TotalTimeMs));
}
