/*
 * Checks three actions: one puts a date, possibly moved and formatted, into a variable, one
 * measures the span between two dates, and one draws a random number. Most tests set properties,
 * run the action through a host and then compare the variable and the log; the tables do the same
 * for many inputs. Failure tests give the variable a known value first and expect to find it
 * unchanged. The default locale and the time zone are process-wide state: the locale is pinned to
 * en_GB before the first test, and a test that changes either one restores it.
 */
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateDiffAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberAction.h"

#include <gtest/gtest.h>

#include <QSet>

#include <ctime>

namespace {

using OrvTest::PrintTo;

// Dates and names in the tests read the same on every machine.
class PinnedLocale : public ::testing::Environment {
public:
  // GoogleTest calls this once before the first test runs, so fixtures and test bodies already see
  // the pinned locale.
  void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }
};
// The registration has to happen before RUN_ALL_TESTS, and a namespace-scope initialiser does that
// without a main of its own. GoogleTest takes ownership of the environment and deletes it, so the
// pointer must not be deleted here.
const auto* const kLocale = ::testing::AddGlobalTestEnvironment(new PinnedLocale);

class DateTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    action = host.Create<TDateTimeAction>();
    // The spaces are deliberate: the action has to trim the name to find the variable OUT.
    action->setProperty("OrvVariable", QStringLiteral(" OUT "));
    action->setProperty("DateSource", int(TDateTimeAction::UseSpecified));
    // Day and month differ, so a format that swapped them would show.
    action->setProperty("TheDate", QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    // The variable has to exist before the run, because the action reports an unknown one as an
    // error.
    host.SetVar(QStringLiteral("OUT"), QString());
  }
  QString Out() const { return host.Var(QStringLiteral("OUT")).toString(); }
  TOrvTestHost host;
  std::unique_ptr<TDateTimeAction> action;
};

// The default format writes day, month and year without separators, so 5 March 2024 becomes
// "05032024".
TEST_F(DateTimeTest, DefaultFormatTrimmedNameAndLog) {
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(Out(), QStringLiteral("05032024"));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Set Variable \"OUT\" to \"05032024\""), stSuccess));
}

TEST_F(DateTimeTest, ForcedSeparatorsIgnoreTheLocaleAndAreNotQuotedTwice) {
  // German dates use a dot, so a slash taken from the locale can be told from a literal one.
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  // In these formats mm is the month and nn the minutes. The slash stands for the locale's date
  // separator, while the quoted colon is literal text.
  action->setProperty("DateFormat", QStringLiteral("dd/mm/yyyy hh\":\"nn"));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(Out(), QStringLiteral("05.03.2024 10:30"));
  // The same format now keeps its slashes although the locale is still German.
  action->setProperty("ForceSeparators", true);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(Out(), QStringLiteral("05/03/2024 10:30"));
  // Single quotes around a colon are turned into double quotes, and a colon already in double
  // quotes is not wrapped again.
  EXPECT_EQ(TCustomDateTimeAction::ForceSeparatorsIn(QStringLiteral("hh':'nn\":\"ss")),
            QStringLiteral("hh\":\"nn\":\"ss"));
  // Later tests read the same default locale, so it has to be put back.
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
}

// In type, 0 adds and 1 subtracts. The unit is an ordinal, of which the rows use 0 for seconds, 2
// for hours, 3 for days, 5 for months and 6 for years. The amount is text, as the property takes
// it.
struct ManipulationRow {
  const char* name;
  int type;
  int unit;
  const char* amount;
  QDateTime from;
  QDateTime expected;
  const char* logged;
};

class DateTimeManipulation : public ::testing::TestWithParam<ManipulationRow> {};

TEST_P(DateTimeManipulation, MovesTheDate) {
  const ManipulationRow& row = GetParam();
  TOrvTestHost host;
  auto action = host.Create<TDateTimeAction>();
  // The variable starts as a DateTime, so the result is stored as a date and can be compared
  // without going through a format.
  host.SetVar(QStringLiteral("D"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  action->setProperty("OrvVariable", QStringLiteral("D"));
  action->setProperty("DateSource", int(TDateTimeAction::UseSpecified));
  action->setProperty("TheDate", row.from);
  action->setProperty("ManipulationType", row.type);
  action->setProperty("ManipulationUnit", row.unit);
  action->setProperty("ManipulationValue", QString::fromUtf8(row.amount));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var(QStringLiteral("D")).toDateTime(), row.expected) << "a DateTime variable takes the value";
  EXPECT_TRUE(host.Log().Has(QString::fromUtf8(row.logged), stInformation)) << host.Log().Dump().toStdString();
}

// The last day of January in a leap year: one month later has no 31st, so the result has to be
// clamped to 29 February.
const QDateTime kJan31(QDate(2024, 1, 31), QTime(8, 0));

// The log gives the size of the amount without its sign, so subtracting -2 moves two days forward
// but reads "Subtracted 2 days". For -2147483648 that size no longer fits 32 bits and needs wider
// arithmetic. The last two rows land exactly on the limits: 2024 + 7975 is 9999, and 738885 days
// before 1 January 2024 is 1 January of year 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeManipulation,
    testing::Values(
        ManipulationRow{"MonthClampsToTheLastDay", 0, 5, "1", kJan31, QDateTime(QDate(2024, 2, 29), QTime(8, 0)),
                        "Added 1 months"},
        ManipulationRow{"SubtractingNegativeMovesForward", 1, 3, "-2", kJan31, kJan31.addDays(2), "Subtracted 2 days"},
        ManipulationRow{"LeapDayYearLater", 0, 6, "1", QDateTime(QDate(2024, 2, 29), QTime(8, 0)),
                        QDateTime(QDate(2025, 2, 28), QTime(8, 0)), "Added 1 years"},
        ManipulationRow{"HoursAndWeeks", 1, 2, "3", kJan31, kJan31.addSecs(-3 * 3600), "Subtracted 3 hours"},
        ManipulationRow{"SubtractingTheLeastIntegerMovesForward", 1, 0, "-2147483648", kJan31,
                        kJan31.addSecs(2147483648LL), "Subtracted 2147483648 seconds"},
        ManipulationRow{"UpToTheLastYear", 0, 6, "7975", kJan31, QDateTime(QDate(9999, 1, 31), QTime(8, 0)),
                        "Added 7975 years"},
        ManipulationRow{"DownToTheFirstYear", 1, 3, "738885", QDateTime(QDate(2024, 1, 1), QTime(8, 0)),
                        QDateTime(QDate(1, 1, 1), QTime(8, 0)), "Subtracted 738885 days"}));

// The moved text carries the direction, unlike the log of a successful move: subtracting 738916
// days is reported as "-738916 days".
struct OutOfRangeRow {
  const char* name;
  int type;
  int unit;
  const char* amount;
  const char* moved;  // as the message gives it
};

class DateTimeOutOfRange : public ::testing::TestWithParam<OutOfRangeRow> {};

// A result the formats cannot show fails naming the setting; nothing wraps.
TEST_P(DateTimeOutOfRange, FailsNamingTheSettingAndLeavesTheVariable) {
  const OutOfRangeRow& row = GetParam();
  TOrvTestHost host;
  auto action = host.Create<TDateTimeAction>();
  // Holds text here, so a result written by mistake would show as a formatted date in place of
  // "before".
  host.SetVar(QStringLiteral("D"), QStringLiteral("before"));
  action->setProperty("OrvVariable", QStringLiteral("D"));
  action->setProperty("DateSource", int(TDateTimeAction::UseSpecified));
  action->setProperty("TheDate", kJan31);
  action->setProperty("DateFormat", QStringLiteral("yyyy-mm-dd"));
  action->setProperty("ManipulationType", row.type);
  action->setProperty("ManipulationUnit", row.unit);
  action->setProperty("ManipulationValue", QString::fromUtf8(row.amount));
  EXPECT_FALSE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Error manipulating datetime (Manipulation Value) : moving the date/time "
                                            "by %1 leaves the years 1 to 9999")
                                 .arg(QString::fromUtf8(row.moved)),
                             stError))
      << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var(QStringLiteral("D")).toString(), QStringLiteral("before"));
}

// Two rows lie one step past the limits. 2024 + 7976 is year 10000. From 31 January 2024 it takes
// 738885 + 30 = 738915 days back to reach 1 January of year 1, so 738916 is one too many. The rows
// with the largest amounts must be refused without the arithmetic wrapping round to a plausible
// date; even the hours come to some 245,000 years.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeOutOfRange,
                         testing::Values(OutOfRangeRow{"MostDays", 0, 3, "2147483647", "2147483647 days"},
                                         OutOfRangeRow{"MostWeeksBack", 1, 4, "2147483647", "-2147483647 weeks"},
                                         OutOfRangeRow{"MostMonths", 0, 5, "2147483647", "2147483647 months"},
                                         OutOfRangeRow{"MostYearsBack", 0, 6, "-2147483648", "-2147483648 years"},
                                         OutOfRangeRow{"PastTheLastYear", 0, 6, "7976", "7976 years"},
                                         OutOfRangeRow{"BeforeTheFirstYear", 1, 3, "738916", "-738916 days"},
                                         OutOfRangeRow{"MostHours", 0, 2, "2147483647", "2147483647 hours"}));

TEST(DateTimeRange, ADateSourceOutsideTheYearsFailsNamingIt) {
  TOrvTestHost host;
  auto action = host.Create<TDateTimeAction>();
  host.SetVar(QStringLiteral("D"), QStringLiteral("before"));
  // A valid QDateTime that lies beyond year 9999. No manipulation is set, so the source itself has
  // to be checked, and the message names the property it came from.
  host.SetVar(QStringLiteral("IN"), QDateTime(QDate(12000, 1, 1), QTime(0, 0)));
  action->setProperty("OrvVariable", QStringLiteral("D"));
  action->setProperty("DateSource", int(TDateTimeAction::UseInputVariable));
  action->setProperty("InputVariable", QStringLiteral("IN"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("Error getting datetime (InputVariable) : the date/time lies outside the years 1 to 9999"),
      stError))
      << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var(QStringLiteral("D")).toString(), QStringLiteral("before"));
  // An ordinal beyond the units (a project file may hold one) is no unit to move by.
  action->setProperty("DateSource", int(TDateTimeAction::UseCurrent));
  action->setProperty("ManipulationUnit", 9);
  action->setProperty("ManipulationValue", QStringLiteral("1"));
  // The description copes with the unknown unit by giving the amount alone; only the run fails.
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Put current date/time (+ 1) into variable D"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Error manipulating datetime (Manipulation Unit) : 9 is no unit"), stError))
      << host.Log().Dump().toStdString();
}

TEST_F(DateTimeTest, BadInputFailsWithoutTouchingTheVariable) {
  host.SetVar(QStringLiteral("OUT"), QStringLiteral("before"));
  // Text that is not a whole number stops the run, and the message repeats it.
  action->setProperty("ManipulationValue", QStringLiteral("two"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Error converting manipulation value to integer: two"), stError));
  // An empty amount means no move, so the next failure can come only from the input variable.
  action->setProperty("ManipulationValue", QString());
  host.SetVar(QStringLiteral("IN"), QStringLiteral("not a date"));
  action->setProperty("DateSource", int(TDateTimeAction::UseInputVariable));
  action->setProperty("InputVariable", QStringLiteral("IN"));
  EXPECT_FALSE(host.Run(*action));
  // The log still holds the error of the first run, so the latest one is taken. It has to quote
  // the rejected text and show the expected format.
  const QString error = host.Log().Messages(stError).last();
  EXPECT_TRUE(error.startsWith(QStringLiteral("Error getting datetime from input variable : \"not a date\"")) &&
              error.contains(QStringLiteral("dd/mm/yyyy")))
      << error.toStdString();
  action->setProperty("OrvVariable", QStringLiteral("MISSING"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable : MISSING - does not exist!"), stError));
  // OUT has kept its value through all three failed runs.
  EXPECT_EQ(Out(), QStringLiteral("before"));
}

TEST_F(DateTimeTest, IsoFormatMarksUtcAndLocalDiffersAcrossDaylightSaving) {
  TOrvScopedEnv tz("TZ", QByteArray("Europe/Berlin"));
  // Makes the C library read the changed TZ; without it local times could still follow the
  // previous zone.
  tzset();
  action->setProperty("DateFormat", QStringLiteral("O"));
  action->setProperty("DateSource", int(TDateTimeAction::UseUTC));
  ASSERT_TRUE(host.Run(*action));
  // The source is the current time, so only the UTC mark at the end can be predicted.
  EXPECT_TRUE(Out().endsWith(QLatin1Char('Z'))) << Out().toStdString();
  // 30 March 2024 12:00 local is UTC+1; a day later it is UTC+2, the wall clock kept.
  action->setProperty("DateSource", int(TDateTimeAction::UseSpecified));
  action->setProperty("TheDate", QDateTime(QDate(2024, 3, 30), QTime(12, 0)));
  // Days move along the calendar: noon stays noon, and only the offset changes from +01:00 to
  // +02:00.
  action->setProperty("ManipulationUnit", int(TDateTimeAction::Days));
  action->setProperty("ManipulationValue", QStringLiteral("1"));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(Out(), QStringLiteral("2024-03-31T12:00:00.000+02:00"));
  action->setProperty("ManipulationUnit", int(TDateTimeAction::Hours));
  action->setProperty("ManipulationValue", QStringLiteral("24"));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(Out(), QStringLiteral("2024-03-31T13:00:00.000+02:00")) << "24 elapsed hours cross the missing hour";
}

// The description is built from the properties alone, so no host, variable or run is needed.
TEST(DateTimeDescription, NamesSourceAmountAndVariable) {
  TDateTimeAction action;
  action.setProperty("OrvVariable", QStringLiteral("D"));
  EXPECT_EQ(action.GetFormattedDescription(), QStringLiteral("Put current date/time into variable D"));
  action.setProperty("DateSource", int(TDateTimeAction::UseInputVariable));
  action.setProperty("InputVariable", QStringLiteral("S"));
  action.setProperty("ManipulationType", int(TDateTimeAction::Subtract));
  action.setProperty("ManipulationUnit", int(TDateTimeAction::Weeks));
  action.setProperty("ManipulationValue", QStringLiteral("2"));
  EXPECT_EQ(action.GetFormattedDescription(),
            QStringLiteral("Put input variable S date/time (- 2 weeks) into variable D"));
  // UseNow is a second way to set DateSource. Setting it to false selects the specified date, even
  // though an input variable was selected before.
  action.setProperty("UseNow", false);
  EXPECT_EQ(action.property("DateSource").toInt(), int(TDateTimeAction::UseSpecified));
}

// The position in texts is the ordinal of the time format, so the order has to follow that
// enumeration.
struct SpanRow {
  const char* name;
  qint64 ms;
  const char* texts[6];
};

class DateDiffFormat : public ::testing::TestWithParam<SpanRow> {};

TEST_P(DateDiffFormat, GivesTheTextOfEachFormat) {
  for (int f = 0; f < 6; ++f)
    EXPECT_EQ(TDateDiffAction::GetFormattedResult(GetParam().ms, TDateDiffAction::TTimeFormat(f)),
              QString::fromUtf8(GetParam().texts[f]))
        << "format " << f;
}

// Format 0 stops after the two largest units, so 24 hours 30 minutes reads "1 day, 0 hours" and
// the minutes are dropped, while format 1 goes down to milliseconds. Formats 2 to 5 have no days
// and count 24 hours; format 4 pads what format 3 leaves unpadded, "024:30:00.000" against
// "24:30:0.000". Zero gives an empty text in formats 3 and 4, and so does a negative span, which
// shows its sign only in formats 0, 1 and 5. The trailing spaces are part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Table, DateDiffFormat,
    testing::Values(SpanRow{"SixtyFiveSeconds",
                            65000,
                            {"1 minute, 5 seconds", "1 minute, 5 seconds, 0 milliseconds", "1m 5s", "1:5.000",
                             "01:05.000", "1m 5s 0ms"}},
                    SpanRow{"FiveAndAQuarterSeconds",
                            5250,
                            {"5 seconds, 250 milliseconds", "5 seconds, 250 milliseconds", "5s 250ms", "5.250",
                             "05.250", "5s 250ms"}},
                    SpanRow{"OneDayThirtyMinutes",
                            86400000 + 1800000,
                            {"1 day, 0 hours", "1 day, 0 hours, 30 minutes, 0 seconds, 0 milliseconds", "24h 30m",
                             "24:30:0.000", "024:30:00.000", "24h 30m 0s 0ms"}},
                    SpanRow{"Zero", 0, {"0 milliseconds ", "0 milliseconds ", "0 ms", "", "", "0ms"}},
                    SpanRow{"Negative", -250, {"-250 milliseconds ", "-250 milliseconds ", "0 ms", "", "", "-250ms"}}));

// The two result variables differ in type, NUM holding an integer and TEXT a string, because the
// action checks the type before it stores a count or a text. The second at the end of END makes
// the count in seconds differ from a whole number of days.
class DateDiffTest : public ::testing::Test {
protected:
  void SetUp() override {
    action = host.Create<TDateDiffAction>();
    host.SetVar(QStringLiteral("START"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    host.SetVar(QStringLiteral("END"), QDateTime(QDate(2025, 3, 2), QTime(0, 0, 1)));
    host.SetVar(QStringLiteral("TEXT"), QString());
    host.SetVar(QStringLiteral("NUM"), 0);
    action->setProperty("StartDateVariableName", QStringLiteral("START"));
    action->setProperty("EndDateSource", int(TDateDiffAction::dsVariable));
    action->setProperty("EndDateVariableName", QStringLiteral("END"));
  }
  TOrvTestHost host;
  std::unique_ptr<TDateDiffAction> action;
};

TEST_F(DateDiffTest, CountsAreAbsoluteWholeUnits) {
  action->setProperty("ResultVariableName", QStringLiteral("NUM"));
  // The dates are 366 + 31 + 28 + 1 = 426 days apart, and 426 * 86400 + 1 gives 36806401 seconds.
  // Counts are cut, not rounded. The 13 fits months of average length: 426 / 30.4375 is 13.996.
  for (auto [unit, count] : std::initializer_list<std::pair<int, qint64>>{{1, 1}, {2, 13}, {3, 426}, {6, 36806401}}) {
    action->setProperty("ResultType", unit);
    ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
    EXPECT_EQ(host.Var(QStringLiteral("NUM")).toLongLong(), count) << "unit " << unit;
  }
  action->setProperty("StartDateVariableName", QStringLiteral("END"));
  // The action takes variable names, so the earlier date is copied to a second variable to swap
  // the two ends. The result type is still 6 from the last pass of the loop.
  host.SetVar(QStringLiteral("S2"), host.Var(QStringLiteral("START")));
  action->setProperty("EndDateVariableName", QStringLiteral("S2"));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(host.Var(QStringLiteral("NUM")).toLongLong(), 36806401) << "reversed order, same count";
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable [NUM] set to [36806401]."), stSuccess));
}

TEST_F(DateDiffTest, VariableTypesAreChecked) {
  action->setProperty("ResultVariableName", QStringLiteral("NUM"));
  // The result type is still the default, which produces formatted text, so an integer variable is
  // refused.
  EXPECT_FALSE(host.Run(*action)) << "formatted text into an integer";
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable [NUM] type is not String or Variant"), stError));
  action->setProperty("ResultVariableName", QStringLiteral("TEXT"));
  // The opposite case: a count is not converted to text to suit a string variable.
  action->setProperty("ResultType", int(TDateDiffAction::Days));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable [TEXT] type is not Integer or Variant"), stError));
  // The end variable must hold a real DateTime; text that reads as a date is not accepted.
  host.SetVar(QStringLiteral("END"), QStringLiteral("2025-03-02"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable [END] type is not DateTime"), stError));
  EXPECT_EQ(host.Var(QStringLiteral("TEXT")).toString(), QString()) << "nothing set on failure";
}

// The span of dates this far apart would not fit 64 bits of milliseconds.
TEST_F(DateDiffTest, DatesOutsideTheYearsFailNamingTheVariable) {
  // Both dates are out of range, and START is the one reported.
  host.SetVar(QStringLiteral("START"), QDateTime(QDate(-200000000, 1, 1), QTime(0, 0)));
  host.SetVar(QStringLiteral("END"), QDateTime(QDate(200000000, 1, 1), QTime(0, 0)));
  action->setProperty("ResultVariableName", QStringLiteral("NUM"));
  action->setProperty("ResultType", int(TDateDiffAction::MilliSeconds));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable [START] holds a date outside the years 1 to 9999"), stError))
      << host.Log().Dump().toStdString();
  // The first day of year 1 is still inside the range, so the check now passes START and stops at
  // END.
  host.SetVar(QStringLiteral("START"), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable [END] holds a date outside the years 1 to 9999"), stError));
  EXPECT_EQ(host.Var(QStringLiteral("NUM")).toLongLong(), 0) << "nothing set on failure";
}

TEST_F(DateDiffTest, StartAsTextAndEndNowAcrossDaylightSaving) {
  TOrvScopedEnv tz("TZ", QByteArray("Europe/Berlin"));
  // The zone has to be in force before the dates below are created, since they are local times.
  tzset();
  // From 01:00 to 04:00 is three hours on the clock but two in elapsed time, and the count follows
  // elapsed time.
  host.SetVar(QStringLiteral("START"), QDateTime(QDate(2024, 3, 31), QTime(1, 0)));
  host.SetVar(QStringLiteral("END"), QDateTime(QDate(2024, 3, 31), QTime(4, 0)));
  action->setProperty("ResultVariableName", QStringLiteral("NUM"));
  action->setProperty("ResultType", int(TDateDiffAction::Hours));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(host.Var(QStringLiteral("NUM")).toLongLong(), 2) << "the clock skips 02:00-03:00";
  // Text in the start variable is tried as a date. This one cannot be read, so the error quotes
  // it.
  host.SetVar(QStringLiteral("START"), QStringLiteral("garbage"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Messages(stError).last().contains(QStringLiteral("\"garbage\"")));
}

TEST(RandomNumber, RangesAreHalfOpenAndEqualBoundsGiveTheLowerOne) {
  TOrvTestHost host;
  auto action = host.Create<TOrvRandomNumberAction>();
  // R is not created beforehand, and the runs still succeed, unlike those of the date action with
  // an unknown variable.
  action->setProperty("Variable", QStringLiteral("R"));
  action->setProperty("LowerRange", 0);
  action->setProperty("Range", 3);
  QSet<int> seen;
  // With three equally likely values the chance of missing a given one in 300 draws is (2/3)^300,
  // so comparing the whole set is dependable. It also shows that the upper bound 3 is not drawn.
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(host.Run(*action));
    seen.insert(host.Var(QStringLiteral("R")).toInt());
  }
  EXPECT_EQ(seen, (QSet<int>{0, 1, 2}));
  // A half-open range from 5 to 5 would be empty, so equal bounds are a case of their own and give
  // 5. An upper bound of 4 is then below the lower one and fails.
  action->setProperty("LowerRange", 5);
  action->setProperty("Range", 5);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(host.Var(QStringLiteral("R")).toInt(), 5);
  EXPECT_TRUE(host.Log().Has(QStringLiteral("R set to 5"), stSuccess));
  action->setProperty("Range", 4);
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Lower range cannot be greater than Upper range"), stError));
}

TEST(RandomNumber, RealValidateAndDescription) {
  TOrvTestHost host;
  auto action = host.Create<TOrvRandomNumberAction>();
  EXPECT_EQ(host.Validate(*action), QStringList{"Variable: Variable has not been specified"});
  // A missing name is refused by the run as well, not only by validation.
  EXPECT_FALSE(host.Run(*action));
  action->setProperty("Variable", QStringLiteral("R"));
  // Without integers the result is a real number from 0.0 up to but not including 1.0, stored as a
  // double and not as text. The description then shows these fixed bounds.
  action->setProperty("RandInt", false);
  ASSERT_TRUE(host.Run(*action));
  const QVariant r = host.Var(QStringLiteral("R"));
  EXPECT_EQ(r.typeId(), QMetaType::Double);
  EXPECT_TRUE(r.toDouble() >= 0.0 && r.toDouble() < 1.0);
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Generate Random Number [ 0.0 to 1.0 -> R ]"));
}

}  // namespace
