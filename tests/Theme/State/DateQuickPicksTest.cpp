#include "Veyrune/Theme/State/DateQuickPicks.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// "Today" and "Tomorrow" are local midnights, whatever the time of day picked from.
namespace {

TEST(DateQuickPicks, TodayAndTomorrowAreLocalDayStarts)
{
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone santiago("America/Santiago");
    struct Case
    {
        const char* name;
        QDateTime now;
        QTimeZone zone;
        QDateTime today;
        QDateTime tomorrow;
    };
    const Case cases[] {
        { "a minute before midnight", QDateTime(QDate(2026, 3, 2), QTime(23, 59), berlin), berlin,
            QDateTime(QDate(2026, 3, 2), QTime(0, 0), berlin),
            QDateTime(QDate(2026, 3, 3), QTime(0, 0), berlin) },
        { "a month's last day", QDateTime(QDate(2026, 4, 30), QTime(15, 40), berlin), berlin,
            QDateTime(QDate(2026, 4, 30), QTime(0, 0), berlin),
            QDateTime(QDate(2026, 5, 1), QTime(0, 0), berlin) },
        { "a year's last day", QDateTime(QDate(2026, 12, 31), QTime(8, 0), berlin), berlin,
            QDateTime(QDate(2026, 12, 31), QTime(0, 0), berlin),
            QDateTime(QDate(2027, 1, 1), QTime(0, 0), berlin) },
        // Chile's clocks go from 00:00 to 01:00 that night: the day begins at 01:00.
        { "a day without midnight", QDateTime(QDate(2025, 9, 7), QTime(10, 0), santiago), santiago,
            QDateTime(QDate(2025, 9, 7), QTime(4, 0), QTimeZone::utc()),
            QDateTime(QDate(2025, 9, 8), QTime(0, 0), santiago) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateQuickPicks::today(c.now, c.zone), c.today) << c.name;
        EXPECT_EQ(DateQuickPicks::tomorrow(c.now, c.zone), c.tomorrow) << c.name;
    }
}

} // namespace
