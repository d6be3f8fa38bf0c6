#include "RecurrenceRules.h"

#include "Veyrune/Scheduling/RecurrenceCalculator.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

// The generator's own rules, where it differs from a plain RRULE expansion or
// where the stored values can be odd. Times are Berlin wall-clock times.
namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime at(const char* text)
{
    return QDateTime(
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")).date(),
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")).time(), berlin);
}

using RecurrenceRules::rule;
using RecurrenceRules::with;

struct Case
{
    const char* name;
    RecurrencePattern pattern;
    const char* start;
    const char* rangeStart;
    const char* rangeEnd;
    std::vector<const char*> expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class RecurrenceCalculatorCases : public testing::TestWithParam<Case>
{ };

TEST_P(RecurrenceCalculatorCases, Occurrences)
{
    const Case& c = GetParam();
    QStringList got;
    for (const QDateTime& t :
        RecurrenceCalculator::occurrences(at(c.start), c.pattern, at(c.rangeStart), at(c.rangeEnd), berlin)) {
        EXPECT_EQ(t.timeSpec(), Qt::UTC);
        got.append(t.toTimeZone(berlin).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    QStringList expected;
    for (const char* e : c.expected)
        expected.append(QString::fromLatin1(e));
    EXPECT_EQ(got.join(u", ").toStdString(), expected.join(u", ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rules, RecurrenceCalculatorCases,
    testing::Values(
        Case { "off pattern yields its start when the range holds it", with(rule("week"), [](auto& p) { p.enabled = false; }),
            "2026-03-02 09:00", "2026-03-01 00:00", "2026-03-31 00:00", { "2026-03-02 09:00" } },
        Case { "no unit yields the start at the range's first instant",
            with(rule("week"), [](auto& p) { p.per.reset(); }), "2026-03-01 00:00", "2026-03-01 00:00",
            "2026-03-31 00:00", { "2026-03-01 00:00" } },
        Case { "no unit yields the start at the range's last instant",
            with(rule("week"), [](auto& p) { p.per.reset(); }), "2026-03-31 00:00", "2026-03-01 00:00",
            "2026-03-31 00:00", { "2026-03-31 00:00" } },
        Case { "an hourly unit yields only the start", rule("hour"), "2026-03-02 09:00", "2026-03-01 00:00",
            "2026-03-31 00:00", { "2026-03-02 09:00" } },
        Case { "the unit is read in any letter case", rule("Weekly"), "2026-03-02 09:00", "2026-03-01 00:00",
            "2026-03-20 00:00", { "2026-03-02 09:00", "2026-03-09 09:00", "2026-03-16 09:00" } },
        Case { "listed weekdays from a Tuesday start give every listed day of each week",
            with(rule("week"), [](auto& p) { p.weekdays = QSet<int> { 1, 3, 5 }; }), "2026-03-03 09:00",
            "2026-03-01 00:00", "2026-03-10 00:00", { "2026-03-04 09:00", "2026-03-06 09:00", "2026-03-09 09:00" } },
        Case { "an interval of 0 means every period, each date once", rule("day", 0), "2026-03-02 09:00",
            "2026-03-01 00:00", "2026-03-04 23:00", { "2026-03-02 09:00", "2026-03-03 09:00", "2026-03-04 09:00" } },
        Case { "a negative interval means every period", rule("week", -2), "2026-03-02 09:00", "2026-03-01 00:00",
            "2026-03-10 00:00", { "2026-03-02 09:00", "2026-03-09 09:00" } },
        Case { "three times per week repeats every week",
            with(rule("week", 3),
                [](auto& p) {
                    p.mode = "timesPer";
                    p.weekdays = QSet<int> { 1, 3, 5 };
                }),
            "2026-03-02 09:00", "2026-03-01 00:00", "2026-03-10 00:00",
            { "2026-03-02 09:00", "2026-03-04 09:00", "2026-03-06 09:00", "2026-03-09 09:00" } },
        Case { "a daily time inside the spring-forward gap moves to the next existing time and back",
            rule("day"), "2026-03-28 02:30", "2026-03-28 00:00", "2026-03-30 23:00",
            { "2026-03-28 02:30", "2026-03-29 03:00", "2026-03-30 02:30" } },
        Case { "a repeated autumn time takes its first occurrence", rule("day"), "2026-10-24 02:30",
            "2026-10-24 00:00", "2026-10-25 23:00", { "2026-10-24 02:30", "2026-10-25 02:30" } },
        Case { "weekly keeps the wall clock across the change", rule("week"), "2026-03-22 09:00",
            "2026-03-01 00:00", "2026-04-01 00:00", { "2026-03-22 09:00", "2026-03-29 09:00" } },
        // RRULE skips months that lack the start's day; here they take their last day.
        Case { "monthly from the 31st takes each month's last day, then the 31st again", rule("month"),
            "2026-01-31 09:00", "2026-01-01 00:00", "2026-05-01 00:00",
            { "2026-01-31 09:00", "2026-02-28 09:00", "2026-03-31 09:00", "2026-04-30 09:00" } },
        Case { "yearly from 29 February takes 28 February in common years", rule("year"), "2024-02-29 09:00",
            "2024-01-01 00:00", "2028-12-31 00:00",
            { "2024-02-29 09:00", "2025-02-28 09:00", "2026-02-28 09:00", "2027-02-28 09:00", "2028-02-29 09:00" } },
        Case { "a count is counted from the series start, not from the range",
            with(rule("day"),
                [](auto& p) {
                    p.endType = "after_occurrences";
                    p.endOccurrences = 3;
                }),
            "2026-03-01 09:00", "2026-03-03 00:00", "2026-03-10 00:00", { "2026-03-03 09:00" } },
        Case { "a count spent before the range leaves nothing in it",
            with(rule("day"),
                [](auto& p) {
                    p.endType = "after_occurrences";
                    p.endOccurrences = 3;
                }),
            "2026-02-25 09:00", "2026-03-01 00:00", "2026-03-10 00:00", {} },
        Case { "a count of 0 still lets the first occurrence through",
            with(rule("day"),
                [](auto& p) {
                    p.endType = "after_occurrences";
                    p.endOccurrences = 0;
                }),
            "2026-03-02 09:00", "2026-03-01 00:00", "2026-03-10 00:00", { "2026-03-02 09:00" } },
        Case { "a count without its end type limits nothing",
            with(rule("week"), [](auto& p) { p.endOccurrences = 1; }), "2026-03-02 09:00", "2026-03-01 00:00",
            "2026-03-10 00:00", { "2026-03-02 09:00", "2026-03-09 09:00" } },
        Case { "an end date at midnight excludes that day's occurrence",
            with(rule("day"),
                [](auto& p) {
                    p.endType = "on_date";
                    p.endDate = at("2026-03-04 00:00");
                }),
            "2026-03-02 10:00", "2026-03-01 00:00", "2026-03-10 00:00", { "2026-03-02 10:00", "2026-03-03 10:00" } },
        Case { "an end date is ignored under another end type",
            with(rule("day", 4),
                [](auto& p) {
                    p.endType = "On_date";
                    p.endDate = at("2026-03-04 00:00");
                }),
            "2026-03-02 10:00", "2026-03-01 00:00", "2026-03-10 00:00", { "2026-03-02 10:00", "2026-03-06 10:00" } },
        Case { "an end date before the start yields nothing",
            with(rule("day"),
                [](auto& p) {
                    p.endType = "on_date";
                    p.endDate = at("2026-02-01 00:00");
                }),
            "2026-03-02 10:00", "2026-01-01 00:00", "2026-03-10 00:00", {} },
        Case { "a series started decades ago still shows", rule("day", 7), "1990-01-01 08:00", "2026-03-01 00:00",
            "2026-03-10 00:00", { "2026-03-02 08:00", "2026-03-09 08:00" } },
        // libical 3.0 counts such weeks from Sunday when the rule lists a single day,
        // and so names 16 November; iCalendar's rule with weeks from Monday gives the 9th.
        Case { "Sundays every two weeks from a Friday: the start's week runs on to that Sunday",
            with(rule("week", 2), [](auto& p) { p.weekdays = QSet<int> { 0 }; }), "2025-11-07 21:30",
            "2025-11-01 00:00", "2025-11-30 00:00", { "2025-11-09 21:30", "2025-11-23 21:30" } },
        Case { "an unknown ordinal word names no day",
            with(rule("month"),
                [](auto& p) {
                    p.ordinal = "sixth";
                    p.dayType = "day";
                }),
            "2026-03-02 09:00", "2026-03-01 00:00", "2026-06-01 00:00", {} },
        Case { "an ordinal without a day type is no rule",
            with(rule("month"), [](auto& p) { p.ordinal = "last"; }), "2026-03-02 09:00", "2026-03-01 00:00",
            "2026-05-01 00:00", { "2026-03-02 09:00", "2026-04-02 09:00" } },
        Case { "weekday numbers outside 0 to 6 match nothing",
            with(rule("week"), [](auto& p) { p.weekdays = QSet<int> { 9 }; }), "2026-03-02 09:00",
            "2026-03-01 00:00", "2026-04-01 00:00", {} },
        Case { "a daily rule ignores every list",
            with(rule("day", 2),
                [](auto& p) {
                    p.weekdays = QSet<int> { 1 };
                    p.months = QSet<int> { 7 };
                }),
            "2026-03-02 09:00", "2026-03-01 00:00", "2026-03-05 00:00", { "2026-03-02 09:00", "2026-03-04 09:00" } },
        Case { "a range that ends before it starts holds nothing", rule("day"), "2026-03-02 09:00",
            "2026-03-10 00:00", "2026-03-01 00:00", {} }),
    CaseName());

TEST(RecurrenceCalculator, ACountEndsOnTheSameDateWhateverTheRange)
{
    RecurrencePattern p = with(rule("week"), [](auto& p) {
        p.weekdays = QSet<int> { 2, 4 };
        p.endType = "after_occurrences";
        p.endOccurrences = 9;
    });
    const QDateTime start = at("2026-01-06 18:00");
    const auto wide
        = RecurrenceCalculator::occurrences(start, p, at("2026-01-01 00:00"), at("2026-12-31 00:00"), berlin);
    const auto late
        = RecurrenceCalculator::occurrences(start, p, at("2026-01-25 00:00"), at("2026-12-31 00:00"), berlin);
    ASSERT_EQ(wide.size(), 9);
    ASSERT_FALSE(late.isEmpty());
    EXPECT_EQ(late.back(), wide.back());
}

TEST(RecurrenceCalculator, TheStartIsReturnedExactlyWithItsSeconds)
{
    const QDateTime start = at("2026-03-02 09:00").addSecs(17).addMSecs(250);
    const auto dates = RecurrenceCalculator::occurrences(
        start, rule("day"), at("2026-03-01 00:00"), at("2026-03-03 23:00"), berlin);
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates[0], start);
    EXPECT_EQ(dates[1], start.addDays(1));
}

} // namespace
