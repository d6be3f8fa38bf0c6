#include "Veyrune/MenuBar/State/NextConstraint.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime at(int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute, second, ms), berlin);
}

TEST(NextConstraintTest, RunsToTheNextStartAheadElseTheEndOfToday)
{
    using Starts = QList<std::optional<QDateTime>>;
    struct Case
    {
        const char* name;
        QDateTime now;
        Starts events;
        Starts appointments;
        std::optional<QDateTime> start;
        qint64 minutes;
    };
    const Case cases[] = {
        { "nothing ahead at 22:00:30", at(10, 22, 0, 30), {}, {}, std::nullopt, 119 },
        { "half a second before the day's end", at(10, 23, 59, 59, 500), {}, {}, std::nullopt, 0 },
        { "a running event is ignored", at(10, 12, 0), { at(10, 11, 50) }, { at(10, 15, 0) }, at(10, 15, 0),
            180 },
        { "a start equal to now is not ahead", at(10, 12, 0), { at(10, 12, 0), at(10, 12, 0, 1) }, {},
            at(10, 12, 0, 1), 0 },
        { "tomorrow counts through the night", at(10, 22, 0), { at(11, 9, 0) }, {}, at(11, 9, 0), 660 },
        { "the earlier of the two kinds", at(10, 12, 0), { at(10, 14, 0) }, { at(10, 13, 30), std::nullopt },
            at(10, 13, 30), 90 },
        { "90.9 minutes are 90", at(10, 12, 0), { at(10, 13, 30, 54) }, {}, at(10, 13, 30, 54), 90 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NextConstraint found = NextConstraint::find(c.events, c.appointments, c.now, berlin);
        EXPECT_EQ(found.start, c.start);
        EXPECT_EQ(found.availableMinutes, c.minutes);
    }
}

} // namespace
