#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/MonthWalk.h"

// Where the arrows take the keyboard over the month's days and chips, and
// how the focus survives a new layout.
namespace {

using Step = MonthWalk::Step;
using Stop = MonthWalk::Stop;

const QDate monday(2026, 3, 2);

// Two weeks: Monday with three chips, Tuesday with one, the rest with none.
MonthWalk twoWeeks()
{
    QList<MonthWalk::Day> days;
    for (int i = 0; i < 14; ++i)
        days.append({ monday.addDays(i), {} });
    for (int i = 0; i < 3; ++i)
        days[0].chips.append({ QUuid::createUuid(), QDateTime() });
    days[1].chips.append({ QUuid::createUuid(), QDateTime() });
    MonthWalk walk;
    walk.laidOut(days, monday.addDays(1));
    return walk;
}

TEST(MonthWalkTest, TheArrowsWalkDownADayAndAcrossTheWeeks)
{
    MonthWalk walk = twoWeeks();
    EXPECT_EQ(walk.stepped(Step::Down), (Stop { monday.addDays(1), -1 })) << "none focused: the entry day";
    struct Case
    {
        Stop from;
        Step step;
        Stop to;
    };
    for (const Case& test : std::vector<Case> {
             { { monday, -1 }, Step::Down, { monday, 0 } },
             { { monday, 2 }, Step::Down, { monday.addDays(7), -1 } },
             { { monday.addDays(7), -1 }, Step::Up, { monday, 2 } },
             { { monday, 0 }, Step::Up, { monday, -1 } },
             { { monday, -1 }, Step::Up, { monday, -1 } },
             { { monday, 2 }, Step::Right, { monday.addDays(1), 0 } },
             { { monday.addDays(1), 0 }, Step::Right, { monday.addDays(2), -1 } },
             { { monday.addDays(6), -1 }, Step::Right, { monday.addDays(7), -1 } },
             { { monday, 1 }, Step::Left, { monday, 1 } },
             { { monday.addDays(13), -1 }, Step::Down, { monday.addDays(13), -1 } },
         }) {
        SCOPED_TRACE(
            test.from.day.toString(Qt::ISODate).toStdString() + " " + std::to_string(test.from.chip));
        walk.focus(test.from);
        EXPECT_EQ(walk.stepped(test.step), test.to);
    }
}

TEST(MonthWalkTest, ANewLayoutKeepsTheChipByItsItemAndLeavesADayNoLongerShown)
{
    QList<MonthWalk::Day> days { { monday, {} } };
    const BlockLayout::Key first { QUuid::createUuid(), QDateTime() };
    const BlockLayout::Key second { QUuid::createUuid(), QDateTime() };
    days[0].chips = { first, second };
    MonthWalk walk;
    walk.laidOut(days, monday);
    walk.focus({ monday, 1 });
    days[0].chips = { second };
    walk.laidOut(days, monday);
    EXPECT_EQ(walk.focused(), (Stop { monday, 0 })) << "the chip moved up when the one above it went";
    days[0].chips = { first };
    walk.laidOut(days, monday);
    EXPECT_EQ(walk.focused(), (Stop { monday, -1 })) << "its item gone, the day keeps the focus";
    walk.laidOut({ { monday.addMonths(1), {} } }, monday.addMonths(1));
    EXPECT_FALSE(walk.focused());
}

} // namespace
