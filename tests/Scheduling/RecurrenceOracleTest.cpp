#include "IcalOracle.h"

#include "RecurrenceRules.h"

#include "Veyrune/Scheduling/RecurrenceCalculator.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

#include <random>

// The occurrence generator against libical's RRULE expansion of the same rules,
// over two years, in two daylight-saving zones and in UTC. Starts fall between
// 05:00 and 22:59 so that no occurrence meets a skipped or repeated hour (that
// rule is the calendar's own, tested with the generator's cases), and on a day
// of the month up to the 28th: without a day list a month that lacks the
// start's day gives its last day here, where RRULE skips the month (also tested
// there).
namespace {

const QTimeZone zones[] { QTimeZone("Europe/Berlin"), QTimeZone("America/New_York"), QTimeZone::utc() };

struct OracleCase
{
    const char* name;
    RecurrencePattern pattern;
    QDate startDate;
    QTime startTime = QTime(9, 30);
};

using RecurrenceRules::rule;
using RecurrenceRules::with;

QDateTime wallOf(const QDateTime& instant, const QTimeZone& zone)
{
    const QDateTime local = instant.toTimeZone(zone);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

struct Comparison
{
    QString rrule;
    QList<QDateTime> ours;
    QList<QDateTime> theirs;
};

// Both expansions over [2026-01-01, 2027-12-31 23:59:59] in the zone's clock.
Comparison compare(const RecurrencePattern& pattern, const QDateTime& start, const QTimeZone& zone)
{
    const QDate first(2026, 1, 1);
    const QDate last(2027, 12, 31);
    const QDateTime rangeStart = QDateTime(first, QTime(0, 0), zone);
    const QDateTime rangeEnd = QDateTime(last, QTime(23, 59, 59), zone);
    Comparison c;
    c.rrule = IcalOracle::rrule(pattern, start, zone);
    for (const QDateTime& instant :
        RecurrenceCalculator::occurrences(start, pattern, rangeStart, rangeEnd, zone))
        c.ours.append(wallOf(instant, zone));
    for (const QDateTime& wall :
        IcalOracle::wallTimes(c.rrule, start, zone, QDateTime(last, QTime(23, 59, 59), Qt::UTC))) {
        if (wall.date() >= first)
            c.theirs.append(wall);
    }
    return c;
}

std::string shown(const QList<QDateTime>& times)
{
    QStringList parts;
    for (const QDateTime& t : times.mid(0, 12))
        parts.append(t.toString(QStringLiteral("yyyy-MM-dd HH:mm ddd")));
    return QStringLiteral("%1 dates: %2").arg(times.size()).arg(parts.join(u", ")).toStdString();
}

void expectSame(const Comparison& c, const std::string& label)
{
    EXPECT_TRUE(c.ours == c.theirs) << label << "\n  RRULE " << c.rrule.toStdString() << "\n  ours   "
                                    << shown(c.ours) << "\n  libical " << shown(c.theirs);
}

void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecurrenceOracle : public testing::TestWithParam<OracleCase>
{ };

TEST_P(RecurrenceOracle, SameDatesAsLibical)
{
    const OracleCase& c = GetParam();
    for (const QTimeZone& zone : zones) {
        const QDateTime start(c.startDate, c.startTime, zone);
        expectSame(compare(c.pattern, start, zone), std::string(c.name) + " in " + zone.id().toStdString());
    }
}

const QDate tuesday(2026, 1, 6);
const QDate monday(2026, 1, 5);

INSTANTIATE_TEST_SUITE_P(Table, RecurrenceOracle,
    testing::Values(OracleCase { "daily", rule("day"), monday },
        OracleCase { "every third day", rule("daily", 3), monday },
        OracleCase { "weekly on the start's weekday", rule("week"), tuesday },
        OracleCase { "every two weeks", rule("weekly", 2), tuesday },
        OracleCase { "Mon Wed Fri from a Tuesday",
            with(rule("week"),
                [](auto& p) {
                    p.weekdays = QSet<int> { 1, 3, 5 };
                }),
            tuesday },
        OracleCase { "Mon Wed Fri from a Monday",
            with(rule("weekly"),
                [](auto& p) {
                    p.weekdays = QSet<int> { 1, 3, 5 };
                }),
            monday },
        OracleCase { "Sunday and Monday every three weeks",
            with(rule("week", 3),
                [](auto& p) {
                    p.weekdays = QSet<int> { 0, 1 };
                }),
            tuesday },
        OracleCase { "monthly on the start's day", rule("month"), QDate(2025, 11, 14) },
        OracleCase { "every two months", rule("monthly", 2), QDate(2025, 12, 3) },
        OracleCase { "days 1, 15 and 31",
            with(rule("month"),
                [](auto& p) {
                    p.monthDays = QSet<int> { 1, 15, 31 };
                }),
            QDate(2026, 1, 2) },
        OracleCase { "days 29, 30 and 31 every three months",
            with(rule("month", 3),
                [](auto& p) {
                    p.monthDays = QSet<int> { 29, 30, 31 };
                }),
            QDate(2025, 12, 1) },
        OracleCase { "the last day",
            with(rule("month"),
                [](auto& p) {
                    p.ordinal = "last";
                    p.dayType = "day";
                }),
            monday },
        OracleCase { "the second Tuesday",
            with(rule("month"),
                [](auto& p) {
                    p.ordinal = "second";
                    p.dayType = "tuesday";
                }),
            monday },
        OracleCase { "the fifth Friday",
            with(rule("month"),
                [](auto& p) {
                    p.ordinal = "fifth";
                    p.dayType = "friday";
                }),
            monday },
        OracleCase { "the first weekday",
            with(rule("month"),
                [](auto& p) {
                    p.ordinal = "First";
                    p.dayType = "Weekday";
                }),
            monday },
        OracleCase { "the last weekend day every two months",
            with(rule("month", 2),
                [](auto& p) {
                    p.ordinal = "last";
                    p.dayType = "weekend_day";
                }),
            monday },
        OracleCase { "yearly", rule("year"), QDate(2025, 3, 17) },
        OracleCase { "every two years", rule("yearly", 2), QDate(2024, 8, 2) },
        OracleCase { "March and June",
            with(rule("year"),
                [](auto& p) {
                    p.months = QSet<int> { 3, 6 };
                }),
            monday },
        OracleCase { "the last Friday of March and June",
            with(rule("year"),
                [](auto& p) {
                    p.months = QSet<int> { 3, 6 };
                    p.ordinal = "last";
                    p.dayType = "friday";
                }),
            monday },
        OracleCase { "the third weekday of February",
            with(rule("year"),
                [](auto& p) {
                    p.months = QSet<int> { 2 };
                    p.ordinal = "third";
                    p.dayType = "weekday";
                }),
            monday },
        OracleCase { "ends after 5, started before the range",
            with(rule("week"),
                [](auto& p) {
                    p.weekdays = QSet<int> { 2, 4 };
                    p.endType = "after_occurrences";
                    p.endOccurrences = 5;
                }),
            QDate(2025, 12, 22) },
        OracleCase { "ends after 20 with the start off the list",
            with(rule("month"),
                [](auto& p) {
                    p.monthDays = QSet<int> { 10, 20 };
                    p.endType = "after_occurrences";
                    p.endOccurrences = 20;
                }),
            QDate(2026, 1, 15) },
        OracleCase { "ends on a date",
            with(rule("day", 2),
                [](auto& p) {
                    p.endType = "on_date";
                    p.endDate = QDateTime(QDate(2026, 7, 4), QTime(12, 0), Qt::UTC);
                }),
            monday },
        OracleCase { "ends on an occurrence's own instant",
            with(rule("week"),
                [](auto& p) {
                    p.endType = "on_date";
                    p.endDate = QDateTime(QDate(2026, 2, 3), QTime(8, 30), Qt::UTC);
                }),
            tuesday }),
    CaseName());

// Patterns drawn at random from everything the editors can store and RRULE can
// express, with a fixed seed so a failure repeats.
class RandomPatterns
{
public:
    explicit RandomPatterns(unsigned seed)
        : m_random(seed)
    { }

    RecurrencePattern next()
    {
        static const char* const pers[] { "day", "daily", "week", "weekly", "month", "monthly", "year",
            "yearly" };
        static const char* const ordinals[] { "first", "second", "third", "fourth", "fifth", "last" };
        static const char* const dayTypes[] { "sunday", "monday", "tuesday", "wednesday", "thursday",
            "friday", "saturday", "day", "weekday", "weekend_day" };
        RecurrencePattern p = rule(pers[pick(8)], pick(4));
        if (pick(6) == 0)
            p.mode = "timesPer";
        const QString unit = p.per->left(2);
        if (unit == u"we" && pick(3) > 0)
            p.weekdays = subset(0, 6);
        if (unit == u"mo" && pick(2) == 0)
            p.monthDays = subset(1, 31);
        if (unit == u"ye" && pick(3) > 0)
            p.months = subset(1, 12);
        if ((unit == u"mo" || unit == u"ye") && pick(2) == 0) {
            p.ordinal = ordinals[pick(6)];
            p.dayType = dayTypes[pick(10)];
        }
        // RRULE's BYSETPOS counts within the whole year: a weekday or weekend-day
        // ordinal over several months has no RRULE; keep one month for it.
        const bool setPosition = p.dayType == u"weekday" || p.dayType == u"weekend_day";
        if (unit == u"ye" && p.ordinal && setPosition && p.months && p.months->size() > 1)
            p.months = QSet<int> { *p.months->begin() };
        switch (pick(4)) {
        case 0:
            p.endType = "after_occurrences";
            p.endOccurrences = 1 + pick(40);
            break;
        case 1:
            p.endType = "on_date";
            p.endDate = QDateTime(QDate(2026, 1, 1).addDays(pick(730)), QTime(pick(24), 0), Qt::UTC);
            break;
        default:
            break;
        }
        return p;
    }

    QDateTime start(const QTimeZone& zone)
    {
        const QDate month = QDate(2025, 1, 1).addMonths(pick(30));
        return QDateTime(
            QDate(month.year(), month.month(), 1 + pick(28)), QTime(5 + pick(18), pick(4) * 15), zone);
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QSet<int> subset(int low, int high)
    {
        QSet<int> numbers;
        const int size = 1 + pick(4);
        while (numbers.size() < size)
            numbers.insert(low + pick(high - low + 1));
        return numbers;
    }

    std::mt19937 m_random;
};

// libical 3.0 ignores the week start (Monday here) when a weekly rule of two or
// more weeks lists a single day, and counts those weeks from Sunday instead; the
// two differ when that day or the start is a Sunday. The generator's cases check
// that rule by hand ("Sundays every two weeks from a Friday").
bool libicalCountsWeeksFromSunday(const RecurrencePattern& p, const QDateTime& start, const QTimeZone& zone)
{
    const bool weekly = p.per->startsWith(u"we");
    const bool severalWeeks = p.mode != u"timesPer" && p.count.value_or(1) > 1;
    const bool oneDay = p.weekdays && p.weekdays->size() == 1;
    return weekly && severalWeeks && oneDay
        && (p.weekdays->contains(0) || start.toTimeZone(zone).date().dayOfWeek() == Qt::Sunday);
}

TEST(RecurrenceOracleRandom, ThreeThousandPatternsMatchLibical)
{
    RandomPatterns patterns(20260101);
    int failures = 0;
    for (int i = 0; i < 3000 && failures < 5; ++i) {
        const QTimeZone& zone = zones[i % 3];
        const RecurrencePattern pattern = patterns.next();
        const QDateTime start = patterns.start(zone);
        if (libicalCountsWeeksFromSunday(pattern, start, zone))
            continue;
        const Comparison c = compare(pattern, start, zone);
        if (c.ours != c.theirs) {
            ++failures;
            expectSame(c,
                QStringLiteral("pattern %1 from %2 in %3")
                    .arg(i)
                    .arg(start.toString(Qt::ISODate), QString::fromUtf8(zone.id()))
                    .toStdString());
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
