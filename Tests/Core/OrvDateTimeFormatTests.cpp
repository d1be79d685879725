/*
 * Checks date-time text in both directions: formatting by pattern, ISO 8601 output, parsing of
 * typed text, and the conversion of variables. The table builds its settings from the locale named
 * in each row and formats one fixed sample, so the machine's own locale does not matter. The
 * variable conversions follow the process-wide default locale, which the last test sets and then
 * resets, and the ISO test pins the time zone through the environment.
 */
#include "Core/Base/OrvDateTimeFormat.h"

#include "Core/Base/OrvVariables.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using OrvTest::PrintTo;

struct FormatRow {
  const char* name;
  const char* locale;
  const char* format;
  const char* expected;
};

// 5 March 2024, a Tuesday, 14:07:09.045.
const QDateTime kSample(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

class DateTimeFormatTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(DateTimeFormatTest, FormatsWithThePinnedLocale) {
  const FormatRow& row = GetParam();
  const TOrvFormatSettings settings = TOrvFormatSettings::FromLocale(QLocale(QLatin1String(row.locale)));
  EXPECT_EQ(OrvFormatDateTime(QString::fromUtf8(row.format), kSample, settings), QString::fromUtf8(row.expected));
}

// The letter m depends on what precedes it: in "d/m/yy" it is the month, 3, but in "hh:mm:ss.zzz"
// it follows the hour and gives the minutes, 07. An unquoted slash or colon gives way to the
// locale's separator, so de_DE turns "dd/mm/yyyy" into 05.03.2024 and fi_FI writes 14.07.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeFormatTest,
    testing::Values(FormatRow{"DefaultFormatIsEightDigits", "en_GB", "ddMMyyyy", "05032024"},
                    FormatRow{"ShortForms", "en_GB", "d/m/yy", "5/3/24"},
                    FormatRow{"SlashIsTheLocalesSeparator", "de_DE", "dd/mm/yyyy", "05.03.2024"},
                    FormatRow{"QuotedSlashStaysASlash", "de_DE", "dd\"/\"mm\"/\"yyyy", "05/03/2024"},
                    FormatRow{"MinuteAfterHour", "en_GB", "hh:mm:ss.zzz", "14:07:09.045"},
                    FormatRow{"NamesOfDayAndMonth", "en_GB", "dddd d mmmm, ddd mmm", "Tuesday 5 March, Tue Mar"},
                    FormatRow{"TwelveHourClock", "en_GB", "h:nn am/pm", "2:07 pm"},
                    FormatRow{"UpperAmPm", "en_GB", "hh AM/PM", "02 PM"},
                    FormatRow{"SingleQuotesAreLiteralToo", "en_GB", "'day' d", "day 5"},
                    FormatRow{"LettersInAnyCase", "en_GB", "YYYY-MM-DD", "2024-03-05"},
                    FormatRow{"ShortDateAndLongTime", "en_GB", "c", "05/03/2024 14:07:09"},
                    FormatRow{"GermanShortDateAndTime", "de_DE", "c", "05.03.24 14:07:09"},
                    FormatRow{"TimeSeparatorOfTheLocale", "fi_FI", "hh:nn", "14.07"}));

TEST(DateTimeFormat, MidnightLeavesTheTimeOutOfC) {
  const auto settings = TOrvFormatSettings::FromLocale(QLocale(QStringLiteral("en_GB")));
  EXPECT_EQ(OrvFormatDateTime(QStringLiteral("c"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), settings),
            QStringLiteral("05/03/2024"));
}

TEST(DateTimeFormat, IsoTextMarksUtcOrGivesTheOffset) {
  TOrvScopedEnv tz("TZ", QByteArray("Europe/Berlin"));
  // The C library reads TZ again at this call, so the zone set above takes effect. Berlin keeps
  // summer time in July, two hours ahead of UTC, which makes 10:00Z into 12:00+02:00.
  tzset();
  const QDateTime utc(QDate(2024, 7, 1), QTime(10, 0), Qt::UTC);
  EXPECT_EQ(OrvDateTimeToISO8601(utc, true), QStringLiteral("2024-07-01T10:00:00.000Z"));
  EXPECT_EQ(OrvDateTimeToISO8601(utc, false), QStringLiteral("2024-07-01T12:00:00.000+02:00"));
}

TEST(DateTimeFormat, ParsesIsoAndTheShortDateButNothingElse) {
  const auto settings = TOrvFormatSettings::FromLocale(QLocale(QStringLiteral("en_GB")));
  QDateTime out;
  ASSERT_TRUE(OrvParseDateTime(QStringLiteral("05/03/2024 14:07:09"), settings, out));
  EXPECT_EQ(out, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  ASSERT_TRUE(OrvParseDateTime(QStringLiteral("2024-03-05T14:07:09"), settings, out));
  EXPECT_EQ(out.date(), QDate(2024, 3, 5));
  QString expected;
  // Holds the result of the last good parse, so the failing call below can be shown to leave its
  // output argument alone.
  const QDateTime before = out;
  EXPECT_FALSE(OrvParseDateTime(QStringLiteral("soon"), settings, out, &expected));
  EXPECT_EQ(out, before) << "a failed parse never becomes some default date";
  EXPECT_TRUE(expected.contains(QStringLiteral("dd/mm/yyyy"))) << expected.toStdString();

  QString why;
  // The text has the right shape, but February has no 31st day. The reason must quote the rejected
  // text.
  EXPECT_FALSE(OrvVariantToDateTime(QStringLiteral("31/02/2024"), out, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("\"31/02/2024\""))) << why.toStdString();
}

TEST(DateTimeFormat, VariableTextOfADateTimeUsesTheUsersShortDateAndTime) {
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
  EXPECT_EQ(TOrvVariableStore::ToText(kSample), QStringLiteral("05/03/2024 14:07:09"));
  QVariant back;
  // Both the date and the time differ from kSample, so a result copied from that argument would
  // not pass.
  ASSERT_TRUE(TOrvVariableStore::FromText(QStringLiteral("06/03/2024 10:00:00"), kSample, back));
  EXPECT_EQ(back.toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
  QLocale::setDefault(QLocale::system());
}

}  // namespace
