/*
 * Measures the time between two dates and stores it in a variable, either as text or as a whole
 * number of one unit. Execute resolves the variable names, checks the dates and the result
 * variable's type, and works out the span in milliseconds; GetFormattedResult or CountBetween
 * turns that span into the result. A failed check ends Execute before the result variable is
 * written.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffAction.h"

#include "Core/Base/OrvDateTimeFormat.h"
#include "Core/Base/OrvVariableType.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"

#include <QDateTime>

#include <cmath>

namespace {

// Spans are in milliseconds, and each unit builds on the one before. A day is always 24 hours
// here.
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// N and the unit word, plural unless N is 1.
QString Count(qint64 n, const char* word) {
  return QString::number(n) + QLatin1Char(' ') + QLatin1String(word) + (n == 1 ? QString() : QStringLiteral("s"));
}

// The width is a minimum: Pad(5, 3) gives "005", Pad(-5, 3) gives "-005", and 1234 keeps its four
// digits.
QString Pad(qint64 n, int width) {
  // "%.3d" of a negative number keeps the sign in front of the zeros.
  const QString digits = QStringLiteral("%1").arg(qAbs(n), width, 10, QLatin1Char('0'));
  return n < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace

TDateDiffAction::TDateDiffAction(QObject* parent) : TOrvAction(parent) {}

// The examples below use 93784005 ms, which splits into d = 1, h = 2, m = 3, s = 4 and l = 5.
QString TDateDiffAction::GetFormattedResult(qint64 ms, TTimeFormat format) {
  // Components truncate toward zero, so all are negative for a negative span.
  const qint64 d = ms / kDay;
  // The operators group from the left, so this is (ms % kDay) / kHour: 7384005 / 3600000 = 2.
  const qint64 h = ms % kDay / kHour;
  const qint64 m = ms % kHour / kMinute;
  const qint64 s = ms % kMinute / kSecond;
  const qint64 l = ms % kSecond;
  // Hours with the days folded in, for the formats that have no day part: 2 + 24 * 1 = 26.
  const qint64 c = d > 0 ? h + 24 * d : h;
  const QString sep = QStringLiteral(", ");
  switch (format) {
    case Default:
      // Shows the largest unit above zero and the next one down, even if that is zero: "1 day, 2
      // hours" for the example, "1 hour, 0 minutes" for exactly one hour.
      if (d > 0) return Count(d, "day") + sep + Count(h, "hour");
      if (h > 0) return Count(h, "hour") + sep + Count(m, "minute");
      if (m > 0) return Count(m, "minute") + sep + Count(s, "second");
      if (s > 0) return Count(s, "second") + sep + Count(l, "millisecond");
      return Count(l, "millisecond") + QLatin1Char(' ');
    case Full: {
      QStringList parts;
      // Once a unit is shown the smaller ones follow, zeros included: 3600000 ms reads "1 hour, 0
      // minutes, 0 seconds, 0 milliseconds".
      if (d > 0) parts << Count(d, "day");
      if (d > 0 || h > 0) parts << Count(h, "hour");
      if (d > 0 || h > 0 || m > 0) parts << Count(m, "minute");
      if (d > 0 || h > 0 || m > 0 || s > 0) parts << Count(s, "second") << Count(l, "millisecond");
      if (parts.isEmpty()) return Count(l, "millisecond") + QLatin1Char(' ');
      return parts.join(sep);
    }
    // The totals are fractional: each is above 0 whenever the span is.
    case ShortAbbreviated: {
      // Later lines overwrite earlier ones, so the largest unit above zero decides the form: "26h
      // 3m" for the example, "3m 4s" for 184005 ms.
      QString text = QStringLiteral("0 ms");
      if (ms > 0) text = QStringLiteral("%1ms").arg(l);
      if (ms > 0) text = QStringLiteral("%1s %2ms").arg(s).arg(l);
      if (ms > 0 && m > 0) text = QStringLiteral("%1m %2s").arg(m).arg(s);
      if (ms > 0 && c > 0) text = QStringLiteral("%1h %2m").arg(c).arg(m);
      return text;
    }
    case ShortColon:
    case ShortColonPadded: {
      const bool padded = format == ShortColonPadded;
      // Milliseconds are padded in both styles because they follow a decimal point: the example
      // gives "26:3:4.005", or "026:03:04.005" when padded.
      const auto p = [padded](qint64 n, int width) { return padded ? Pad(n, width) : QString::number(n); };
      QString text;
      if (ms > 0) text = QStringLiteral("0.") + Pad(l, 3);
      if (ms > 0) text = p(s, 2) + QLatin1Char('.') + Pad(l, 3);
      if (ms > 0 && m > 0) text = p(m, 2) + QLatin1Char(':') + p(s, 2) + QLatin1Char('.') + Pad(l, 3);
      if (ms > 0 && c > 0)
        text = p(c, 3) + QLatin1Char(':') + p(m, 2) + QLatin1Char(':') + p(s, 2) + QLatin1Char('.') + Pad(l, 3);
      return text;
    }
    case FullTimeAbbreviated:
      if (c > 0) return QStringLiteral("%1h %2m %3s %4ms").arg(c).arg(m).arg(s).arg(l);
      if (m > 0) return QStringLiteral("%1m %2s %3ms").arg(m).arg(s).arg(l);
      if (s > 0) return QStringLiteral("%1s %2ms").arg(s).arg(l);
      return QStringLiteral("%1ms").arg(l);
  }
  return QString();
}

// Years and months by their average lengths (365.25 and 30.4375 days).
qint64 TDateDiffAction::CountBetween(qint64 ms, TResultType unit) {
  // The sign is dropped, so swapping the two dates gives the same count.
  const qint64 span = qAbs(ms);
  switch (unit) {
    // Both averages round down: 365 days are 0 years (0.999) and 11 months (11.99).
    case Years: return static_cast<qint64>(std::floor(double(span) / (365.25 * kDay)));
    case Months: return static_cast<qint64>(std::floor(double(span) / (30.4375 * kDay)));
    case Days: return span / kDay;
    case Hours: return span / kHour;
    case Minutes: return span / kMinute;
    case Seconds: return span / kSecond;
    case MilliSeconds: return span;
    default: return 0;
  }
}

bool TDateDiffAction::Execute() {
  QString startName;
  if (!TryExpandExpression(QStringLiteral("StartDateVariableName"), m_startDateVariableName, true, startName))
    return false;
  QDateTime start;
  QString why;
  if (!OrvVariantToDateTime(GetVariableValue(startName), start, &why)) {
    SendMessage(QStringLiteral("Variable [%1] does not hold a date and time: %2").arg(startName, why), stError);
    return false;
  }
  // Used unless the end comes from a variable; "now" then takes the place of a variable name in
  // messages.
  QDateTime end = QDateTime::currentDateTime();
  QString endName = QStringLiteral("now");
  if (m_endDateSource == dsVariable) {
    if (!TryExpandExpression(QStringLiteral("EndDateVariableName"), m_endDateVariableName, false, endName))
      return false;
    const QVariant endValue = GetVariableValue(endName);
    // The end variable must already hold a DateTime, whereas the start value goes through a
    // conversion.
    if (OrvVariableTypeOf(endValue) != vtDateTime) {
      SendMessage(QStringLiteral("Variable [") + endName + QStringLiteral("] type is not DateTime"), stError);
      return false;
    }
    end = endValue.toDateTime();
  }
  QString resultName;
  if (!TryExpandExpression(QStringLiteral("ResultVariableName"), m_resultVariableName, true, resultName)) return false;

  // Within these years the span in milliseconds cannot overflow.
  for (const auto& [name, value] : {std::pair{startName, start}, std::pair{endName, end}})
    if (!OrvIsInYearRange(value)) {
      SendMessage(QStringLiteral("Variable [%1] holds a date outside the years %2 to %3")
                      .arg(name)
                      .arg(kOrvFirstYear)
                      .arg(kOrvLastYear),
                  stError);
      return false;
    }
  // Both dates are counted from the same epoch, so different time zones do not distort the span.
  // It is negative when the end comes before the start.
  const qint64 ms = end.toMSecsSinceEpoch() - start.toMSecsSinceEpoch();
  // The type is that of the value the result variable holds now, so it must be read before the
  // result is written.
  const TOrvVariableType resultType = OrvVariableTypeOf(GetVariableValue(resultName));
  if (m_resultType == Formatted) {
    const QString text = GetFormattedResult(ms, m_timeFormat);
    if (resultType != vtVariant && resultType != vtString) {
      SendMessage(QStringLiteral("Variable [") + resultName + QStringLiteral("] type is not String or Variant"),
                  stError);
      return false;
    }
    if (!SetVariable(resultName, text)) return false;
    SendMessage(QStringLiteral("Variable [") + resultName + QStringLiteral("] set to [") + text + QStringLiteral("]."),
                stSuccess);
    return true;
  }
  // Relies on the order of the enumerators. A value outside the range ends in success with the
  // result variable untouched.
  if (m_resultType < Years || m_resultType > MilliSeconds) return true;
  if (resultType != vtVariant && resultType != vtInteger) {
    SendMessage(QStringLiteral("Variable [") + resultName + QStringLiteral("] type is not Integer or Variant"),
                stError);
    return false;
  }
  const qint64 count = CountBetween(ms, m_resultType);
  if (!SetVariable(resultName, count)) return false;
  SendMessage(QStringLiteral("Variable [") + resultName + QStringLiteral("] set to [") + QString::number(count) +
                  QStringLiteral("]."),
              stSuccess);
  return true;
}
