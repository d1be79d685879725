/*
 * Turns date-times into text and back through a small format language that sits between Qt's
 * format letters and the user's locale. A locale's Qt formats are first translated into this
 * language and kept with its separators, names and am/pm texts. Formatting walks a format string
 * run by run and may expand the settings' own formats one level deep. Parsing tries ISO 8601, then
 * translates the settings' formats back to Qt letters and lets Qt read the text. Months and
 * minutes need care throughout: Qt tells them apart by case, this language by "n" or by position.
 */
#include "Core/Base/OrvDateTimeFormat.h"

#include <QTimeZone>

namespace {

// The first punctuation of a Qt format, which is the locale's separator.
QChar SeparatorOf(const QString& qtFormat, QChar fallback) {
  // Quoted text is skipped, since punctuation inside it belongs to a literal. "d.M.yy" gives ".";
  // "HHmm" has no punctuation and gives the fallback.
  bool quoted = false;
  for (const QChar c : qtFormat) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (quoted || c.isLetterOrNumber() || c.isSpace() || c == QLatin1Char('\'')) continue;
    return c;
  }
  return fallback;
}

// Counts equal characters from at, case-sensitively, because in a Qt format "M" and "m" mean
// different things. at must be inside the text.
int RunLength(const QString& text, qsizetype at) {
  const QChar c = text[at];
  qsizetype end = at;
  while (end < text.size() && text[end] == c) ++end;
  return static_cast<int>(end - at);
}

// A Qt date or time format in this language; the locale's separators become
// "/" and ":", Qt's time-zone letters are left out.
QString FromQtFormat(const QString& qt, QChar dateSep, QChar timeSep) {
  QString out;
  for (qsizetype i = 0; i < qt.size();) {
    const QChar c = qt[i];
    if (c == QLatin1Char('\'')) {
      const qsizetype close = qt.indexOf(QLatin1Char('\''), i + 1);
      // A quote that is never closed runs to the end of the format.
      const qsizetype end = close < 0 ? qt.size() : close + 1;
      out += QLatin1Char('"') + qt.mid(i + 1, (close < 0 ? qt.size() : close) - i - 1) + QLatin1Char('"');
      i = end;
      continue;
    }
    const int n = RunLength(qt, i);
    switch (c.unicode()) {
      case 'd': out += QString(n, QLatin1Char('d')); break;
      // Qt's "M" is the month and its "m" the minute. Minutes become "n", which means a minute
      // wherever it stands, so "HH:mm" turns into "hh:nn".
      case 'M': out += QString(n, QLatin1Char('m')); break;
      case 'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
      // Both hour letters become "h"; whether the clock has 12 hours is decided later by an am/pm
      // marker in the same format.
      case 'H':
      case 'h': out += QString(qMin(n, 2), QLatin1Char('h')); break;
      case 'm': out += QString(qMin(n, 2), QLatin1Char('n')); break;
      case 's': out += QString(qMin(n, 2), QLatin1Char('s')); break;
      case 'z': out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
      case 'A':
      case 'a':
        // "AP" or "ap": the locale's texts.
        if (i + 1 < qt.size() && qt[i + 1].toLower() == QLatin1Char('p')) ++i;
        // The "p" was stepped over above, and the i += n below takes the "a".
        out += QStringLiteral("ampm");
        break;
      // Dropping the zone letters would leave the blank before them, so "HH:mm:ss t" is trimmed to
      // "hh:nn:ss".
      case 't': out = out.trimmed(); break;
      default:
        // The date separator is tested first. If a locale uses "." for both, a time format gets
        // "/" too, which prints the same character.
        if (c == dateSep && !c.isSpace())
          out += QString(n, QLatin1Char('/'));
        else if (c == timeSep && !c.isSpace())
          out += QString(n, QLatin1Char(':'));
        else
          out += QString(n, c);
    }
    i += n;
  }
  return out.trimmed();
}

// Midnight and noon both read 12: 0 gives 12, 12 gives 12, 13 gives 1.
int Hour12(int hour) {
  const int h = hour % 12;
  return h == 0 ? 12 : h;
}

bool StartsWithCI(const QString& text, qsizetype at, QLatin1String what) {
  // The view's mid() is cut at the end of the text, so a marker that would run past it just
  // compares unequal.
  return QStringView(text).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Whether the format asks for a 12-hour clock anywhere outside quotes.
bool UsesTwelveHours(const QString& format) {
  // Null while outside quotes, else the character that must close them; the other kind of quote
  // inside is plain text.
  QChar quote;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      continue;
    }
    if (StartsWithCI(format, i, QLatin1String("am/pm")) || StartsWithCI(format, i, QLatin1String("a/p")) ||
        StartsWithCI(format, i, QLatin1String("ampm")))
      return true;
  }
  return false;
}

// Formats one value. The settings are held by reference and must outlive the formatter.
class TFormatter {
public:
  TFormatter(const QDateTime& value, const TOrvFormatSettings& settings)
      : m_date(value.date()), m_time(value.time()), m_settings(settings) {}

  // Depth is 0 for the caller's format and 1 for a format taken from the settings. At depth 1 the
  // letters that stand for whole formats give nothing, so a settings format that contains them
  // cannot recurse.
  QString Format(const QString& format, int depth = 0) {
    QString out;
    // Found before the walk because the marker mostly follows the hour it changes: 15:00 under "h
    // am/pm" must already print 3 at the "h".
    const bool twelve = UsesTwelveHours(format);
    // Set by an hour and kept across separators, quoted text and other literals, so the "mm" in
    // "hh:mm" is a minute. Another field clears it: in "hh:mm dd/mm" the second "mm" is the month.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
      const QChar c = format[i];
      const QChar lower = c.toLower();
      if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        const qsizetype close = format.indexOf(c, i + 1);
        out += format.mid(i + 1, (close < 0 ? format.size() : close) - i - 1);
        i = close < 0 ? format.size() : close + 1;
        continue;
      }
      // Markers are matched before runs are counted, as a run would stop after the first "a". An
      // "a" that starts no marker is copied like other text.
      if (lower == QLatin1Char('a')) {
        if (StartsWithCI(format, i, QLatin1String("am/pm"))) {
          const QString text = m_time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
          // The first letter's case decides for the whole text: "AM/PM" prints "PM", "am/pm"
          // prints "pm".
          out += c.isUpper() ? text.toUpper() : text;
          i += 5;
          continue;
        }
        if (StartsWithCI(format, i, QLatin1String("a/p"))) {
          const QString text = m_time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
          out += c.isUpper() ? text.toUpper() : text;
          i += 3;
          continue;
        }
        if (StartsWithCI(format, i, QLatin1String("ampm"))) {
          out += m_time.hour() < 12 ? m_settings.amText : m_settings.pmText;
          i += 4;
          continue;
        }
      }
      // The run ignores case, so "Dd" counts as two.
      int n = 1;
      while (i + n < format.size() && format[i + n].toLower() == lower) ++n;
      switch (lower.unicode()) {
        case 'd':
          // The run's length picks the form. Five letters insert the short date and six or more
          // the long date, each formatted by a nested call with its own hour state.
          afterHour = false;
          if (n == 1)
            out += QString::number(m_date.day());
          else if (n == 2)
            out += Two(m_date.day());
          else if (n == 3)
            out += m_settings.shortDayNames.value(m_date.dayOfWeek() % 7);
          else if (n == 4)
            out += m_settings.longDayNames.value(m_date.dayOfWeek() % 7);
          else if (n == 5 && depth == 0)
            out += Format(m_settings.shortDateFormat, depth + 1);
          else if (depth == 0)
            out += Format(m_settings.longDateFormat, depth + 1);
          break;
        case 'm':
          // Three or more letters are a month name even after an hour.
          if (afterHour && n <= 2) {
            out += n == 1 ? QString::number(m_time.minute()) : Two(m_time.minute());
          } else if (n == 1) {
            out += QString::number(m_date.month());
          } else if (n == 2) {
            out += Two(m_date.month());
          } else if (n == 3) {
            // Months count from 1, the list from 0. value() yields an empty string when the index
            // is outside the list, as with settings whose names were not filled.
            out += m_settings.shortMonthNames.value(m_date.month() - 1);
          } else {
            out += m_settings.longMonthNames.value(m_date.month() - 1);
          }
          afterHour = false;
          break;
        case 'y':
          afterHour = false;
          // 2024 prints as "24" for one or two letters; three or more give at least four digits,
          // so the year 987 prints as "0987".
          out += n <= 2 ? Two(m_date.year() % 100) : QStringLiteral("%1").arg(m_date.year(), 4, 10, QLatin1Char('0'));
          break;
        case 'h': {
          const int hour = twelve ? Hour12(m_time.hour()) : m_time.hour();
          out += n == 1 ? QString::number(hour) : Two(hour);
          afterHour = true;
          break;
        }
        case 'n':
          afterHour = false;
          out += n == 1 ? QString::number(m_time.minute()) : Two(m_time.minute());
          break;
        case 's':
          afterHour = false;
          out += n == 1 ? QString::number(m_time.second()) : Two(m_time.second());
          break;
        case 'z':
          afterHour = false;
          // Seven milliseconds print as "007" with three letters and as "7" with fewer.
          out += n >= 3 ? QStringLiteral("%1").arg(m_time.msec(), 3, 10, QLatin1Char('0'))
                        : QString::number(m_time.msec());
          break;
        case 't':
          afterHour = false;
          // The nested call looks for an am/pm marker in the settings' format, so a 12-hour short
          // time stays so whatever surrounds the "t".
          if (depth == 0) out += Format(n == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, depth + 1);
          break;
        case 'c':
          afterHour = false;
          if (depth == 0) {
            out += Format(m_settings.shortDateFormat, depth + 1);
            // The time is left out when it is exactly midnight, down to the millisecond.
            if (m_time != QTime(0, 0)) out += QLatin1Char(' ') + Format(m_settings.longTimeFormat, depth + 1);
          }
          break;
        case '/': out += QString(n, m_settings.dateSeparator); break;
        case ':': out += QString(n, m_settings.timeSeparator); break;
        // Copied from the format, not from lower, so that the case of literal letters survives.
        default: out += format.mid(i, n);
      }
      i += n;
    }
    return out;
  }

private:
  // Pads to two digits: 5 becomes "05".
  static QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

  QDate m_date;
  QTime m_time;
  const TOrvFormatSettings& m_settings;
};

// The language's date and time letters as a Qt format, for parsing.
QString ToQtFormat(const QString& format, const TOrvFormatSettings& settings) {
  QString out;
  bool afterHour = false;
  const bool twelve = UsesTwelveHours(format);
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    const QChar lower = c.toLower();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype close = format.indexOf(c, i + 1);
      // Qt knows single quotes as delimiters, so either kind of quote is rewritten to those.
      out += QLatin1Char('\'') + format.mid(i + 1, (close < 0 ? format.size() : close) - i - 1) + QLatin1Char('\'');
      i = close < 0 ? format.size() : close + 1;
      continue;
    }
    if (StartsWithCI(format, i, QLatin1String("ampm"))) {
      out += QStringLiteral("AP");
      i += 4;
      continue;
    }
    int n = 1;
    while (i + n < format.size() && format[i + n].toLower() == lower) ++n;
    switch (lower.unicode()) {
      case 'd': out += QString(qMin(n, 4), QLatin1Char('d')); break;
      case 'm': out += afterHour ? QString(qMin(n, 2), QLatin1Char('m')) : QString(qMin(n, 4), QLatin1Char('M')); break;
      case 'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
      // Qt's "h" is read together with "AP" as a 12-hour clock, while "H" reads 0 to 23.
      case 'h': out += QString(qMin(n, 2), twelve ? QLatin1Char('h') : QLatin1Char('H')); break;
      case 'n': out += QString(qMin(n, 2), QLatin1Char('m')); break;
      case 's': out += QString(qMin(n, 2), QLatin1Char('s')); break;
      case 'z': out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
      case '/': out += QString(n, settings.dateSeparator); break;
      case ':': out += QString(n, settings.timeSeparator); break;
      // Quoted so that Qt does not take a literal letter for one of its own fields.
      default: out += QLatin1Char('\'') + format.mid(i, n) + QLatin1Char('\''); break;
    }
    afterHour = lower == QLatin1Char('h');
    i += n;
  }
  return out;
}

}  // namespace

TOrvFormatSettings TOrvFormatSettings::FromLocale(const QLocale& locale) {
  TOrvFormatSettings s;
  // Both separators must be known before the formats are translated, because FromQtFormat replaces
  // them. "dd.MM.yy" yields the separator "." and the format "dd/mm/yy".
  s.dateSeparator = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
  s.timeSeparator = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
  s.shortDateFormat = FromQtFormat(locale.dateFormat(QLocale::ShortFormat), s.dateSeparator, s.timeSeparator);
  s.longDateFormat = FromQtFormat(locale.dateFormat(QLocale::LongFormat), s.dateSeparator, s.timeSeparator);
  s.shortTimeFormat = FromQtFormat(locale.timeFormat(QLocale::ShortFormat), s.dateSeparator, s.timeSeparator);
  s.longTimeFormat = FromQtFormat(locale.timeFormat(QLocale::LongFormat), s.dateSeparator, s.timeSeparator);
  s.amText = locale.amText();
  s.pmText = locale.pmText();
  for (int m = 1; m <= 12; ++m) {
    s.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
    s.longMonthNames << locale.monthName(m, QLocale::LongFormat);
  }
  // Qt numbers Monday 1 to Sunday 7. Starting with 7 puts Sunday at index 0, where the formatter's
  // dayOfWeek() % 7 looks for it.
  for (int d : {7, 1, 2, 3, 4, 5, 6}) {
    s.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
    s.longDayNames << locale.dayName(d, QLocale::LongFormat);
  }
  return s;
}

// Built anew on each call, with all formats and names; code that formats many values can keep one
// result and pass it on.
TOrvFormatSettings OrvUserFormatSettings() { return TOrvFormatSettings::FromLocale(QLocale()); }

QString OrvFormatDateTime(const QString& format, const QDateTime& value, const TOrvFormatSettings& settings) {
  return TFormatter(value, settings).Format(format);
}

QString OrvFormatDateTime(const QString& format, const QDateTime& value) {
  return OrvFormatDateTime(format, value, OrvUserFormatSettings());
}

QString OrvDateTimeToISO8601(const QDateTime& value, bool utc) {
  if (utc) return value.toUTC().toString(Qt::ISODateWithMs);
  // The local offset is spelled out, also for a zero offset.
  const QDateTime local = value.toLocalTime();
  const int offset = local.offsetFromUtc();
  // The sign is taken from offset and the digits from its absolute value. An offset of -12600
  // seconds gives 210 minutes and so "-03:30".
  const int minutes = qAbs(offset) / 60;
  return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
         (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// out is written only on success, and expected only on failure.
bool OrvParseDateTime(const QString& text, const TOrvFormatSettings& settings, QDateTime& out, QString* expected) {
  const QString t = text.trimmed();
  // ISO comes first, so text in that form reads the same under every locale.
  for (Qt::DateFormat iso : {Qt::ISODateWithMs, Qt::ISODate}) {
    const QDateTime dt = QDateTime::fromString(t, iso);
    if (dt.isValid()) {
      out = dt;
      return true;
    }
  }
  const QString date = ToQtFormat(settings.shortDateFormat, settings);
  const QStringList formats = {date + QLatin1Char(' ') + ToQtFormat(settings.longTimeFormat, settings),
                               date + QLatin1Char(' ') + ToQtFormat(settings.shortTimeFormat, settings), date};
  for (const QString& f : formats) {
    const QDateTime dt = QDateTime::fromString(t, f);
    if (dt.isValid()) {
      // Qt reads a two-digit year as 19yy; ours are this century's.
      out = f.contains(QLatin1String("yyyy")) || !f.contains(QLatin1String("yy")) ? dt : dt.addYears(100);
      return true;
    }
  }
  // One arg() call fills all places in a single pass, so a percent sign inside a format is not
  // taken for a placeholder.
  if (expected)
    *expected = QStringLiteral("%1 %2, %1 or ISO 8601 (yyyy-mm-ddThh:nn:ss)")
                    .arg(settings.shortDateFormat, settings.longTimeFormat);
  return false;
}

// Text is read with the user's current settings, so the same string may give another date under
// another locale.
bool OrvVariantToDateTime(const QVariant& value, QDateTime& out, QString* why) {
  switch (value.typeId()) {
    case QMetaType::QDateTime:
      out = value.toDateTime();
      if (out.isValid()) return true;
      if (why) *why = QStringLiteral("the variable holds no valid date and time");
      return false;
    // The first moment of the day in local time, which is not 00:00 where a clock change skips
    // midnight.
    case QMetaType::QDate: out = value.toDate().startOfDay(); return true;
    case QMetaType::QString: {
      QString expected;
      if (OrvParseDateTime(value.toString(), OrvUserFormatSettings(), out, &expected)) return true;
      if (why) *why = QStringLiteral("\"%1\" is not a date and time in the form %2").arg(value.toString(), expected);
      return false;
    }
    // A variant without a value lands here too and gets a message of its own.
    default:
      if (why)
        *why = value.isValid() ? QStringLiteral("a value of type %1 is not a date and time")
                                     .arg(QString::fromLatin1(value.metaType().name()))
                               : QStringLiteral("the variable has no value");
      return false;
  }
}
