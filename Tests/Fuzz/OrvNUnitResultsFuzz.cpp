// The NUnit result readers on arbitrary bytes: the fast reader and the DOM give one
// answer for every input, in each format: both refuse it (naming the file), both raise
// the same error, or both read the same cases.
#include "OrvFuzz.h"

#include "Core/Sdk/OrvNUnitUtils.h"

#include <QStringList>

#include <cstdint>

namespace {

const QString kName = QStringLiteral("fuzz-results.xml");

struct TAnswer {
  bool refused = false;
  QString error;  // any other error
  QStringList cases;
};

// relative: start times from the first case's, since the file may give none and then the
// clock reads the current time.
TAnswer Read(const QByteArray& input, int version, bool domOnly, const QByteArray& raw) {
  static const QDateTime start(QDate(2026, 1, 2), QTime(10, 0, 0), Qt::UTC);
  TAnswer answer;
  TOrvArrayOfNUnitTestResult results;
  try {
    TNUnitUtils::ReadNUnitResults(input, kName, version, version < 0 ? QDateTime() : start, results, domOnly);
  } catch (const ENUnitResultsError& e) {
    answer.refused = e.Message().startsWith(QStringLiteral("The NUnit results file ") + kName + u' ');
    if (answer.refused && !e.Message().contains(QLatin1String(" is not well formed: ")))
      OrvFuzzFail("a refusal that does not say why", e.Message(), raw);
    if (!answer.refused) answer.error = e.Message();
    return answer;
  }
  const QDateTime origin = results.isEmpty() ? QDateTime() : results.first().StartTime;
  for (const TOrvUnitTestResult& r : results) {
    const qint64 at = version < 0 ? (r.StartTime.isValid() && origin.isValid() ? origin.msecsTo(r.StartTime) : -1)
                                  : r.StartTime.toMSecsSinceEpoch();
    answer.cases << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(r.Name)
                        .arg(r.Executed)
                        .arg(r.Success)
                        .arg(r.DurationMs)
                        .arg(at)
                        .arg(r.FailureMessage, r.StackTrace);
  }
  return answer;
}

QString Describe(const TAnswer& a) {
  if (a.refused) return QStringLiteral("refused");
  if (!a.error.isEmpty()) return QStringLiteral("error: ") + a.error;
  return a.cases.join(u'\n');
}

}  // namespace

bool OrvFuzzOne(const QByteArray& input) {
  bool read = false;
  for (const int version : {-1, int(TOrvNUnitEnums::Version26), int(TOrvNUnitEnums::Version30)}) {
    const TAnswer fast = Read(input, version, false, input);
    const TAnswer dom = Read(input, version, true, input);
    if (fast.refused != dom.refused || fast.error != dom.error || fast.cases != dom.cases)
      OrvFuzzFail("the two readers disagree",
                  QStringLiteral("version %1\n-- fast:\n%2\n-- DOM:\n%3").arg(version).arg(Describe(fast), Describe(dom)),
                  input);
    read = read || (!dom.refused && dom.error.isEmpty());
  }
  return read;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
