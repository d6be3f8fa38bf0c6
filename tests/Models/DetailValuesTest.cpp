#include "Support/CaseName.h"

#include "Veyrune/Models/DurationPer.h"
#include "Veyrune/Models/DurationUnit.h"
#include "Veyrune/Models/ItemTimes.h"
#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Models/TimeOfDayType.h"

#include <gtest/gtest.h>

// The small values the detail screens, the scheduler and the repeat engine
// share: target durations with their lengths, periods that move dates, and
// the hours of a time of day. The test main pins Europe/Berlin.
namespace {

QDateTime berlin(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
}

TEST(DurationVocabulary, RawValuesAreExactAndLabelsSingularOnlyForOne)
{
    EXPECT_EQ(Duration::unitFromRawValue(u"hours"), DurationUnit::hours);
    EXPECT_EQ(Duration::unitFromRawValue(u"Hours"), std::nullopt);
    EXPECT_EQ(Duration::perFromRawValue(u"week"), DurationPer::week);
    EXPECT_EQ(Duration::perFromRawValue(u"weekly"), std::nullopt);
    EXPECT_EQ(Duration::allUnits().size(), 6);
    EXPECT_EQ(Duration::allPers().size(), 5);
    EXPECT_EQ(Duration::label(DurationUnit::hours, 1), "hour");
    EXPECT_EQ(Duration::label(DurationUnit::hours, 0), "hours");
    EXPECT_EQ(Duration::label(DurationUnit::custom, 1), "custom");
}

struct SecondsCase
{
    std::string name;
    std::optional<QString> unit;
    qint64 count;
    std::optional<qint64> seconds;
};

class TargetUnitSeconds : public testing::TestWithParam<SecondsCase>
{ };

TEST_P(TargetUnitSeconds, CountsEachUnitFromTheDayItStarts)
{
    const SecondsCase& c = GetParam();
    EXPECT_EQ(TargetDuration::seconds(c.unit, c.count, berlin(2026, 1, 31, 9)), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Units, TargetUnitSeconds,
    testing::Values(SecondsCase { "minute_is_sixty_seconds", QStringLiteral("minutes"), 1, 60 },
        SecondsCase { "hours", QStringLiteral("hours"), 3, 10'800 },
        SecondsCase { "days", QStringLiteral("days"), 1, 86'400 },
        SecondsCase { "days_in_capitals", QStringLiteral("DAYS"), 2, 172'800 },
        SecondsCase { "two_weeks", QStringLiteral("weeks"), 2, 1'209'600 },
        // 31 January plus a calendar month is 28 February: 28 days.
        SecondsCase { "month_is_the_calendar_month", QStringLiteral("months"), 1, 28 * 86'400 },
        SecondsCase { "custom_counts_an_hour", QStringLiteral("custom"), 3, 10'800 },
        SecondsCase { "no_unit_counts_an_hour", std::nullopt, 1, 3'600 },
        SecondsCase { "overflow_is_refused", QStringLiteral("hours"), 2'562'047'788'015'216, std::nullopt },
        SecondsCase {
            "negative_overflow_is_refused", QStringLiteral("weeks"), -20'000'000'000'000'000, std::nullopt }),
    CaseName());

TEST(TargetDurationEnd, FollowsTheUnitOrAnHourWithoutOne)
{
    const QDateTime start = berlin(2026, 3, 2, 17);
    EXPECT_EQ(TargetDuration::endAfter(start, 2, QStringLiteral("hours")), start.addSecs(7'200));
    EXPECT_EQ(TargetDuration::endAfter(start, std::nullopt, QStringLiteral("hours")), start.addSecs(3'600));
    EXPECT_EQ(TargetDuration::endAfter(start, 2, std::nullopt), start.addSecs(3'600));
    EXPECT_EQ(TargetDuration::endAfter(start, 5, QStringLiteral("custom")), start.addSecs(3'600));
    EXPECT_EQ(TargetDuration::endAfter(start, 1, QStringLiteral("weeks")), start.addDays(7));
    EXPECT_FALSE(TargetDuration::endAfter(start, std::numeric_limits<qint64>::max(), QStringLiteral("days"))
                     .isValid());
}

TEST(TargetDurationText, SummaryAndStoredForm)
{
    EXPECT_EQ(TargetDuration().summary(), "15 minutes per day");
    EXPECT_EQ(
        (TargetDuration { 1, DurationUnit::hours, DurationPer::week, {} }).summary(), "1 hour per week");
    EXPECT_EQ(
        (TargetDuration { 1, DurationUnit::custom, DurationPer::day, "pages" }).summary(), "1 pages per day");
    EXPECT_EQ((TargetDuration { 20, DurationUnit::custom, DurationPer::month, {} }).summary(),
        "20 units per month");

    const TargetDuration custom { 3, DurationUnit::custom, DurationPer::day, {} };
    EXPECT_EQ(custom.stored().customUnit, QString());
    EXPECT_EQ((TargetDuration { 3, DurationUnit::hours, DurationPer::day, "pages" }).stored().customUnit,
        std::nullopt);
}

TEST(TargetDurationLoad, KeepsTheBaseWhereAStoredFieldDoesNotRead)
{
    const TargetDuration base { 42, DurationUnit::days, DurationPer::week, "laps" };
    const auto loaded
        = TargetDuration::loaded({ 0, QStringLiteral("Hours"), QStringLiteral("fortnight"), {} }, base);
    EXPECT_EQ(loaded, (TargetDuration { 0, DurationUnit::days, DurationPer::week, "laps" }))
        << "an amount out of the field's range still reads as stored";
    EXPECT_EQ(
        TargetDuration::loaded({ 600, QStringLiteral("hours"), QStringLiteral("day"), QStringLiteral("x") }),
        (TargetDuration { 600, DurationUnit::hours, DurationPer::day, "x" }));
}

TEST(PeriodShift, StepsTheCalendarWithoutWrapping)
{
    const QDateTime jan31 = berlin(2026, 1, 31, 9);
    EXPECT_EQ(Duration::shifted(jan31, 2, DurationPer::week), berlin(2026, 2, 14, 9));
    EXPECT_EQ(Duration::shifted(jan31, 1, DurationPer::month), berlin(2026, 2, 28, 9));
    EXPECT_EQ(Duration::shifted(berlin(2028, 2, 29, 9), 1, DurationPer::year), berlin(2029, 2, 28, 9));
    EXPECT_EQ(Duration::shifted(jan31, 3, DurationPer::hour), berlin(2026, 1, 31, 12));
    // Across the spring change the clock time stays.
    EXPECT_EQ(Duration::shifted(berlin(2026, 3, 28, 9), 1, DurationPer::day), berlin(2026, 3, 29, 9));
    EXPECT_FALSE(Duration::shifted(jan31, std::numeric_limits<qint64>::max(), DurationPer::week).isValid());
}

struct HoursCase
{
    std::string name;
    std::optional<QString> raw;
    TimeOfDay::HourRange range;
};

class TimeOfDayHours : public testing::TestWithParam<HoursCase>
{ };

TEST_P(TimeOfDayHours, MatchExactly)
{
    const QDateTime customStart = berlin(2026, 3, 2, 22);
    const QDateTime customEnd = berlin(2026, 3, 3, 2);
    EXPECT_EQ(TimeOfDay::hourRange(GetParam().raw, customStart, customEnd), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeOfDayHours,
    testing::Values(HoursCase { "early_morning", QStringLiteral("early_morning"), { 4, 6 } },
        HoursCase { "morning", QStringLiteral("morning"), { 6, 12 } },
        HoursCase { "afternoon", QStringLiteral("afternoon"), { 12, 17 } },
        HoursCase { "evening", QStringLiteral("evening"), { 17, 21 } },
        HoursCase { "night_ends_at_24", QStringLiteral("night"), { 21, 24 } },
        HoursCase { "late_night", QStringLiteral("late_night"), { 0, 4 } },
        HoursCase { "custom_across_midnight", QStringLiteral("custom"), { 22, 2 } },
        HoursCase { "capitalised_is_unknown", QStringLiteral("Morning"), { 9, 17 } },
        HoursCase { "none", std::nullopt, { 9, 17 } }),
    CaseName());

TEST(TimeOfDayHoursCustom, MissingClockTimeGivesNineToFive)
{
    EXPECT_EQ(TimeOfDay::hourRange(QStringLiteral("custom"), berlin(2026, 3, 2, 7, 30), std::nullopt),
        (TimeOfDay::HourRange { 9, 17 }));
}

TEST(ItemTimesStartHour, PlacesTheDayOnTheHour)
{
    const QDateTime day = berlin(2026, 5, 3, 6);
    EXPECT_EQ(ItemTimes {}.atStartHour(day), day);
    EXPECT_EQ(
        (ItemTimes { {}, {}, QStringLiteral("evening"), {}, {} }).atStartHour(day), berlin(2026, 5, 3, 17));
    const ItemTimes custom { {}, {}, QStringLiteral("custom"), berlin(2026, 1, 1, 7, 30),
        berlin(2026, 1, 1, 8, 15) };
    EXPECT_EQ(custom.atStartHour(day), berlin(2026, 5, 3, 7));
    EXPECT_EQ(TimeOfDay::label(TimeOfDayType::lateNight), "Late Night");
    EXPECT_EQ(TimeOfDay::hint(TimeOfDayType::evening), "Between 5:00 PM and 9:00 PM");
}

} // namespace
