#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/PeriodItems.h"
#include "Veyrune/Calendar/State/VisibleRange.h"
#include "Veyrune/Calendar/State/ZoneClock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

// The zone clock must answer exactly as the zone does: the calendar's nights,
// unavailable periods and daily pieces are made with it.
namespace {

using namespace CalendarTest;

struct ZoneCase
{
    const char* name;
    const char* zone;
    // Days around which every quarter hour is asked, in this order: back and
    // forth over more offset changes than one clock keeps.
    QList<QDate> days;
};

void PrintTo(const ZoneCase& c, std::ostream* out)
{
    *out << c.name;
}

class ZoneClockTest : public testing::TestWithParam<ZoneCase>
{
protected:
    QTimeZone zone() const
    {
        const QTimeZone zone(GetParam().zone);
        EXPECT_TRUE(zone.isValid()) << GetParam().zone;
        return zone;
    }

    // Each day of the case with the three days either side of it.
    QList<QDate> daysAround() const
    {
        QList<QDate> days;
        for (int step = -3; step <= 3; ++step)
            for (const QDate day : GetParam().days)
                days.append(day.addDays(step));
        return days;
    }
};

TEST_P(ZoneClockTest, ClockTimesAreTheInstantsTheZoneGives)
{
    const QTimeZone zone = this->zone();
    ZoneClock clock(zone);
    for (const QDate day : daysAround()) {
        // Each quarter hour and the second before it (23:59:59 included).
        for (int seconds = 0; seconds < 24 * 3600; seconds += 15 * 60) {
            for (const QTime time : { QTime(0, 0).addSecs(seconds), QTime(0, 0).addSecs(seconds - 1) }) {
                const QDateTime expected = LocalCalendar::at(day, time, zone);
                const QDateTime found = clock.at(day, time);
                ASSERT_EQ(found, expected)
                    << qPrintable(day.toString(Qt::ISODate)) << " " << qPrintable(time.toString());
                ASSERT_EQ(found.timeZone(), expected.timeZone());
            }
        }
    }
}

TEST_P(ZoneClockTest, DatesAreTheZonesOwn)
{
    const QTimeZone zone = this->zone();
    ZoneClock clock(zone);
    for (const QDate day : daysAround()) {
        const QDateTime midnight(day, QTime(0, 0), Qt::UTC);
        for (int minutes = 0; minutes < 24 * 60; minutes += 15) {
            const QDateTime instant = midnight.addSecs(minutes * 60);
            ASSERT_EQ(clock.dateOf(instant), instant.toTimeZone(zone).date())
                << qPrintable(instant.toString(Qt::ISODate));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneClockTest,
    testing::Values(
        // 02:00-03:00 skipped on 29 March, 02:00-03:00 twice on 25 October; far years too.
        ZoneCase { "Berlin", "Europe/Berlin",
            { QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2027, 3, 28), QDate(2026, 1, 10),
                QDate(2160, 6, 1), QDate(1900, 1, 1) } },
        // Midnight skipped on 4 November 2018; 23:00-24:00 twice on 17 February 2018.
        ZoneCase { "SaoPauloMidnights", "America/Sao_Paulo", { QDate(2018, 11, 4), QDate(2018, 2, 17) } },
        // Half-hour changes.
        ZoneCase { "LordHowe", "Australia/Lord_Howe", { QDate(2026, 4, 5), QDate(2026, 10, 4) } },
        // The whole of 30 December 2011 was skipped.
        ZoneCase { "ApiaSkippedDay", "Pacific/Apia", { QDate(2011, 12, 30) } },
        ZoneCase { "UtcHasNoChanges", "UTC", { QDate(2026, 3, 29) } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneClockTest, NothingIsMadeOfAnInvalidDayOrTime)
{
    ZoneClock clock(berlin);
    EXPECT_FALSE(clock.at(QDate(), QTime(7, 0)).isValid());
    EXPECT_FALSE(clock.at(QDate(2026, 3, 2), QTime()).isValid());
    EXPECT_FALSE(clock.dateOf(QDateTime()).isValid());
}

TEST(PeriodItemsTest, NightsOnTheWeekendsOfTheClockChanges)
{
    // Wake at 02:30: skipped on 29 March (the night ends at 03:00), twice on
    // 25 October (it ends at the first).
    const auto nightEnds = [](const VisibleRange& range) {
        QStringList ends;
        for (const CalendarEventItem& night : sleepItems(range, { 2, 30 }, { 23, 0 }, berlin))
            if (night.startDate().toTimeZone(berlin).time() == QTime(0, 0))
                ends.append(night.endDate()->toUTC().toString(Qt::ISODate));
        return ends;
    };
    EXPECT_EQ(nightEnds({ at(2026, 3, 28, 0, 0), at(2026, 3, 30, 0, 0) }),
        QStringList({ "2026-03-28T01:30:00Z", "2026-03-29T01:00:00Z", "2026-03-30T00:30:00Z" }));
    EXPECT_EQ(nightEnds({ at(2026, 10, 24, 0, 0), at(2026, 10, 26, 0, 0) }),
        QStringList({ "2026-10-24T00:30:00Z", "2026-10-25T00:30:00Z", "2026-10-26T01:30:00Z" }));
}

} // namespace
