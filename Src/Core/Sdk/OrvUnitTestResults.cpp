#include "Core/Sdk/OrvUnitTestResults.h"

#include "Core/Sdk/TOrvAction.h"

#include <QXmlStreamWriter>

#include <cmath>

namespace {
QString IsoTime(const QDateTime& time) { return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString(); }
QString BoolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

QString TOrvUnitTestRun::AsXmlString() const {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement(QStringLiteral("test-run"));
  xml.writeAttribute(QStringLiteral("name"), RunName);
  xml.writeAttribute(QStringLiteral("passed"), QString::number(PassedCount));
  xml.writeAttribute(QStringLiteral("failed"), QString::number(FailedCount));
  xml.writeAttribute(QStringLiteral("not-run"), QString::number(NotRunCount));
  xml.writeAttribute(QStringLiteral("total"), QString::number(TotalCount));
  xml.writeAttribute(QStringLiteral("time-ms"), QString::number(qRound64(TotalTimeMs)));
  for (const TOrvUnitTestResult& r : m_results) {
    xml.writeStartElement(QStringLiteral("test-case"));
    xml.writeAttribute(QStringLiteral("name"), r.Name);
    xml.writeAttribute(QStringLiteral("executed"), BoolText(r.Executed));
    xml.writeAttribute(QStringLiteral("success"), BoolText(r.Success));
    xml.writeAttribute(QStringLiteral("duration-ms"), QString::number(r.DurationMs));
    if (r.Executed) {
      xml.writeAttribute(QStringLiteral("start"), IsoTime(r.StartTime));
      xml.writeAttribute(QStringLiteral("end"), IsoTime(r.EndTime));
    }
    if (!r.FailureMessage.isEmpty()) xml.writeTextElement(QStringLiteral("message"), r.FailureMessage);
    if (!r.StackTrace.isEmpty()) xml.writeTextElement(QStringLiteral("stack-trace"), r.StackTrace);
    xml.writeEndElement();
  }
  xml.writeEndElement();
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

  const QString category = QStringLiteral("Unit_Tests");
  action.SendMetricString(category, QStringLiteral("Test_Results"), run.AsXmlString());
  action.SendMetricString(category, QStringLiteral("Test_Run_Name"), run.RunName);
  action.SendMetricInt(category, QStringLiteral("Tests_Successful"), counts.passed);
  action.SendMetricInt(category, QStringLiteral("Tests_Failed"), counts.failed);
  action.SendMetricInt(category, QStringLiteral("Tests_Not_Run"), counts.notRun);
  action.SendMetricInt(category, QStringLiteral("Tests_Run_Time"), qRound64(run.TotalTimeMs));
  return true;
}
