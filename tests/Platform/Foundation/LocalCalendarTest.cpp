#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QTimeZone berlin("Europe/Berlin");
const QTimeZone newYork("America/New_York");

QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

struct AtCase
{
    const char* name;
    QTimeZone zone;
    QDate date;
    QTime time;
    QDateTime expectedUtc;
};

class LocalCalendarAt : public testing::TestWithParam<AtCase>
{ };

TEST_P(LocalCalendarAt, FindsTheInstantTheClocksShow)
{
    const AtCase& c = GetParam();
    const QDateTime result = LocalCalendar::at(c.date, c.time, c.zone);
    EXPECT_EQ(result.toUTC(), c.expectedUtc) << c.name << ": " << result.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalCalendarAt,
    testing::Values(
        AtCase { "ordinary winter time", berlin, QDate(2026, 1, 10), QTime(9, 0), utc(2026, 1, 10, 8, 0) },
        AtCase { "ordinary summer time", berlin, QDate(2026, 7, 10), QTime(9, 0), utc(2026, 7, 10, 7, 0) },
        AtCase { "skipped time moves to the next existing time", berlin, QDate(2026, 3, 29), QTime(2, 30),
            utc(2026, 3, 29, 1, 0) },
        AtCase { "first skipped minute", berlin, QDate(2026, 3, 29), QTime(2, 0), utc(2026, 3, 29, 1, 0) },
        AtCase {
            "first time after the gap", berlin, QDate(2026, 3, 29), QTime(3, 0), utc(2026, 3, 29, 1, 0) },
        AtCase { "repeated time takes its first occurrence", berlin, QDate(2026, 10, 25), QTime(2, 30),
            utc(2026, 10, 25, 0, 30) },
        AtCase {
            "skipped time in New York", newYork, QDate(2026, 3, 8), QTime(2, 15), utc(2026, 3, 8, 7, 0) },
        AtCase {
            "repeated time in New York", newYork, QDate(2026, 11, 1), QTime(1, 30), utc(2026, 11, 1, 5, 30) },
        AtCase { "no daylight saving in UTC", QTimeZone::utc(), QDate(2026, 3, 29), QTime(2, 30),
            utc(2026, 3, 29, 2, 30) }),
    CaseName());

TEST(LocalCalendarTest, StepsKeepTheClockTimeAcrossDaylightSavingChanges)
{
    const QDateTime beforeSpring = LocalCalendar::at(QDate(2026, 3, 28), QTime(9, 0), berlin);
    EXPECT_EQ(LocalCalendar::addDays(beforeSpring, 1, berlin),
        LocalCalendar::at(QDate(2026, 3, 29), QTime(9, 0), berlin));
    EXPECT_EQ(LocalCalendar::addDays(beforeSpring, 1, berlin).toTimeZone(berlin).time(), QTime(9, 0));
    EXPECT_EQ(LocalCalendar::addDays(beforeSpring, 7, berlin).toTimeZone(berlin).time(), QTime(9, 0));

    // Stepping from 02:30 onto the changeover day lands on 03:00, and the next
    // step returns to 02:30: the skipped day does not shift the series.
    const QDateTime lateNight = LocalCalendar::at(QDate(2026, 3, 28), QTime(2, 30), berlin);
    EXPECT_EQ(LocalCalendar::addDays(lateNight, 1, berlin).toTimeZone(berlin).time(), QTime(3, 0));
    EXPECT_EQ(LocalCalendar::addDays(lateNight, 2, berlin).toTimeZone(berlin).time(), QTime(2, 30));
}

TEST(LocalCalendarTest, MonthAndYearStepsClampToTheLastDayOfShorterMonths)
{
    const QDateTime endOfJanuary = LocalCalendar::at(QDate(2026, 1, 31), QTime(10, 0), berlin);
    EXPECT_EQ(
        LocalCalendar::addMonths(endOfJanuary, 1, berlin).toTimeZone(berlin).date(), QDate(2026, 2, 28));
    EXPECT_EQ(
        LocalCalendar::addMonths(endOfJanuary, 2, berlin).toTimeZone(berlin).date(), QDate(2026, 3, 31));
    EXPECT_EQ(
        LocalCalendar::addMonths(endOfJanuary, -2, berlin).toTimeZone(berlin).date(), QDate(2025, 11, 30));

    const QDateTime leapDay = LocalCalendar::at(QDate(2028, 2, 29), QTime(10, 0), berlin);
    EXPECT_EQ(LocalCalendar::addYears(leapDay, 1, berlin).toTimeZone(berlin).date(), QDate(2029, 2, 28));
    EXPECT_EQ(LocalCalendar::addYears(leapDay, 4, berlin).toTimeZone(berlin).date(), QDate(2032, 2, 29));
    EXPECT_EQ(LocalCalendar::addYears(leapDay, 1, berlin).toTimeZone(berlin).time(), QTime(10, 0));
}

TEST(LocalCalendarTest, StepsOutOfRangeGiveNoDateInsteadOfAWrappedOne)
{
    const QDateTime start = LocalCalendar::at(QDate(2026, 1, 1), QTime(8, 0), berlin);
    EXPECT_FALSE(LocalCalendar::addMonths(start, 99'999'999'999, berlin).isValid());
    EXPECT_FALSE(LocalCalendar::addYears(start, std::numeric_limits<qint64>::min(), berlin).isValid());
    EXPECT_FALSE(LocalCalendar::addDays(start, std::numeric_limits<qint64>::max(), berlin).isValid());
    EXPECT_FALSE(LocalCalendar::addDays(QDateTime(), 1, berlin).isValid());
    EXPECT_FALSE(LocalCalendar::addMonths(start, std::numeric_limits<qint64>::max(), berlin).isValid());
    EXPECT_FALSE(LocalCalendar::addYears(start, std::numeric_limits<int>::max(), berlin).isValid());
    EXPECT_FALSE(LocalCalendar::at(QDate(), QTime(8, 0), berlin).isValid());
}

TEST(LocalCalendarTest, LargeMonthStepsThatFitLandInTheRightYear)
{
    const QDateTime start = LocalCalendar::at(QDate(2026, 1, 31), QTime(8, 0), berlin);
    const QDateTime far = LocalCalendar::addMonths(start, 1'000'000'000, berlin);
    ASSERT_TRUE(far.isValid());
    EXPECT_EQ(far.toTimeZone(berlin).date(), QDate(83'335'359, 5, 31));
    // Qt's own month step wraps this one into a negative year.
    EXPECT_EQ(
        LocalCalendar::addMonths(start, std::numeric_limits<int>::max(), berlin).toTimeZone(berlin).date(),
        QDate(178'958'996, 8, 31));
    EXPECT_EQ(LocalCalendar::addYears(start, 100'000'000, berlin).toTimeZone(berlin).date(),
        QDate(100'002'026, 1, 31));

    // Stepping back across the missing year 0 (1 BC is a leap year).
    const QDateTime early = LocalCalendar::at(QDate(1, 3, 31), QTime(8, 0), QTimeZone::utc());
    EXPECT_EQ(LocalCalendar::addMonths(early, -3, QTimeZone::utc()).date(), QDate(-1, 12, 31));
    EXPECT_EQ(LocalCalendar::addMonths(early, -13, QTimeZone::utc()).date(), QDate(-1, 2, 29));
}

TEST(LocalCalendarTest, StartOfDayIsTheFirstExistingTimeOfTheDay)
{
    // São Paulo moved its clocks at midnight until 2019: 4 November 2018 began at 01:00.
    const QTimeZone saoPaulo("America/Sao_Paulo");
    EXPECT_EQ(
        LocalCalendar::startOfDay(QDate(2018, 11, 4), saoPaulo).toTimeZone(saoPaulo).time(), QTime(1, 0));
    EXPECT_EQ(LocalCalendar::startOfDay(QDate(2026, 3, 29), berlin).toTimeZone(berlin).time(), QTime(0, 0));
}

TEST(LocalCalendarTest, WholeDaysAreCountedByTheClock)
{
    const struct
    {
        const char* name;
        QDateTime from;
        QDateTime to;
        qint64 days;
    } cases[] = {
        { "evening to next morning", LocalCalendar::at(QDate(2026, 3, 2), QTime(20, 0), berlin),
            LocalCalendar::at(QDate(2026, 3, 3), QTime(9, 0), berlin), 0 },
        { "same clock time next day", LocalCalendar::at(QDate(2026, 3, 2), QTime(9, 0), berlin),
            LocalCalendar::at(QDate(2026, 3, 3), QTime(9, 0), berlin), 1 },
        { "a 23-hour day still counts as one", LocalCalendar::at(QDate(2026, 3, 28), QTime(9, 0), berlin),
            LocalCalendar::at(QDate(2026, 3, 29), QTime(9, 0), berlin), 1 },
        { "one minute short of a day", LocalCalendar::at(QDate(2026, 3, 2), QTime(9, 0), berlin),
            LocalCalendar::at(QDate(2026, 3, 3), QTime(8, 59), berlin), 0 },
        { "backwards", LocalCalendar::at(QDate(2026, 3, 5), QTime(9, 0), berlin),
            LocalCalendar::at(QDate(2026, 3, 2), QTime(10, 0), berlin), -2 },
        { "ten days", LocalCalendar::at(QDate(2026, 3, 2), QTime(9, 0), berlin),
            LocalCalendar::at(QDate(2026, 3, 12), QTime(23, 0), berlin), 10 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalCalendar::wholeDaysBetween(c.from, c.to, berlin), c.days) << c.name;
    EXPECT_FALSE(LocalCalendar::wholeDaysBetween(QDateTime(), utc(2026, 1, 1, 0, 0), berlin));
}

} // namespace
