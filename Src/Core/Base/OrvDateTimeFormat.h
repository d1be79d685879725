#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The date format language of actions and of the text form of date-time
// variables. Letters in any case: d dd (day), ddd dddd (day names), ddddd
// (short date), dddddd (long date), m mm (month, or minute right after an
// hour), mmm mmmm (month names), yy yyyy (year), h hh, n nn, s ss, z zzz
// (milliseconds), t (short time), tt (long time), am/pm a/p ampm (12-hour
// clock), c (short date and long time, the time left out at midnight).
// "/" and ":" are the user's date and time separators; text between double
// or single quotes is taken as it stands; any other character too.

// The user's settings that the language depends on.
struct ORVBASE_EXPORT TOrvFormatSettings {
  QChar dateSeparator = QLatin1Char('/');
  QChar timeSeparator = QLatin1Char(':');
  QString shortDateFormat = QStringLiteral("dd/mm/yyyy");  // in the language above
  QString longDateFormat = QStringLiteral("dddd, d mmmm yyyy");
  QString shortTimeFormat = QStringLiteral("hh:nn");
  QString longTimeFormat = QStringLiteral("hh:nn:ss");
  QString amText = QStringLiteral("AM");
  QString pmText = QStringLiteral("PM");
  QStringList shortMonthNames;  // 12 each
  QStringList longMonthNames;
  QStringList shortDayNames;  // 7 each, Sunday first
  QStringList longDayNames;

  // Derived from a locale's formats and names.
  static TOrvFormatSettings FromLocale(const QLocale& locale);
};

// The user's settings: those of the default locale, which is the system
// locale (LC_ALL, LC_TIME, LANG) unless the process pinned another.
ORVBASE_EXPORT TOrvFormatSettings OrvUserFormatSettings();

ORVBASE_EXPORT QString OrvFormatDateTime(const QString& format, const QDateTime& value,
                                         const TOrvFormatSettings& settings);
ORVBASE_EXPORT QString OrvFormatDateTime(const QString& format, const QDateTime& value);

// ISO 8601 with milliseconds: "Z" when utc, else the local offset ("+01:00").
ORVBASE_EXPORT QString OrvDateTimeToISO8601(const QDateTime& value, bool utc);

// Text back to a date-time: ISO 8601, or the short date with or without the
// long or short time. Nothing else parses; expected then names the formats.
ORVBASE_EXPORT bool OrvParseDateTime(const QString& text, const TOrvFormatSettings& settings, QDateTime& out,
                                     QString* expected = nullptr);

// A variable's value as a date-time: a date-time itself, a date, or text as
// OrvParseDateTime reads it. False with why set otherwise.
ORVBASE_EXPORT bool OrvVariantToDateTime(const QVariant& value, QDateTime& out, QString* why = nullptr);
