#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/BlockLayout.h"
#include "Veyrune/Calendar/State/MonthGrid.h"
#include "Veyrune/Calendar/State/ResizeSnapping.h"

// Where timed blocks go in a day's grid, the month and year grids, and resize snapping.
namespace {

using namespace CalendarTest;

QDateTime t(int hour, int minute)
{
    return at(2026, 3, 2, hour, minute);
}

std::pair<int, int> placeOf(const BlockLayout& layout, const CalendarEventItem& item)
{
    const BlockLayout::Entry* entry = layout.entryFor(item);
    return entry ? std::pair(entry->column, entry->totalColumns) : std::pair(-1, -1);
}

TEST(BlockLayoutTest, OverlappingItemsShareTheWidthTheyOverlapIn)
{
    const auto a = task(t(9, 0), t(12, 0));
    const auto b = task(t(9, 0), t(10, 0));
    const auto c = task(t(9, 30), t(10, 30));
    const auto d = task(t(11, 0), t(12, 0));
    const BlockLayout layout({ d, c, b, a });
    EXPECT_EQ(placeOf(layout, a), std::pair(0, 3));
    EXPECT_EQ(placeOf(layout, b), std::pair(1, 3));
    EXPECT_EQ(placeOf(layout, c), std::pair(2, 3));
    EXPECT_EQ(placeOf(layout, d), std::pair(1, 2));
}

TEST(BlockLayoutTest, EdgeCases)
{
    // Touching ends do not overlap.
    const auto morning = task(t(9, 0), t(10, 0));
    const auto next = task(t(10, 0), t(11, 0));
    // An open-ended item lasts an hour for overlap.
    const auto open = task(t(10, 30), std::nullopt);
    // A zero-length item overlaps nothing, itself included, yet its column counts.
    const auto instant = task(t(10, 45), t(10, 45));
    const BlockLayout layout({ morning, next, open, instant });
    EXPECT_EQ(placeOf(layout, morning), std::pair(0, 1));
    EXPECT_EQ(placeOf(layout, next), std::pair(0, 3));
    EXPECT_EQ(placeOf(layout, open), std::pair(1, 3));
    const auto [column, total] = placeOf(layout, instant);
    EXPECT_LT(column, total);
}

TEST(BlockLayoutTest, OnATieAHandPlacedItemTakesTheFirstColumn)
{
    const auto autoTask = CalendarEventItem::task({ QUuid::createUuid(), QStringLiteral("auto"), t(9, 0),
        t(10, 0), Qt::blue, std::nullopt, {}, false, true, QUuid::createUuid() });
    const auto handPlaced = task(t(9, 0), t(10, 0));
    const BlockLayout layout({ autoTask, handPlaced });
    EXPECT_EQ(placeOf(layout, handPlaced), std::pair(0, 2));
    EXPECT_EQ(placeOf(layout, autoTask), std::pair(1, 2));
}

TEST(BlockLayoutTest, DailyPiecesOfOneItemAreKeptApart)
{
    const auto item = task(t(9, 0), at(2026, 3, 3, 15, 0));
    const auto monday = item.withDates(t(9, 0), t(22, 0));
    const auto tuesday = item.withDates(at(2026, 3, 3, 7, 0), at(2026, 3, 3, 15, 0));
    const BlockLayout layout({ monday, tuesday });
    ASSERT_TRUE(layout.entryFor(monday));
    ASSERT_TRUE(layout.entryFor(tuesday));
    EXPECT_EQ(layout.entryFor(tuesday)->item.startDate(), tuesday.startDate());
}

TEST(BlockLayoutTest, PeriodsAndRemindersTakeNoColumn)
{
    const auto sleep = CalendarEventItem::sleepBlock(
        { QUuid::createUuid(), QStringLiteral("Sleep"), t(0, 0), t(7, 0), Qt::gray });
    const auto reminder = CalendarEventItem::reminder({ QUuid::createUuid(), {}, t(6, 0), std::nullopt,
        Qt::red, std::nullopt, {}, false, false, QUuid::createUuid() });
    const auto early = task(t(6, 0), t(7, 0));
    const BlockLayout layout({ sleep, reminder, early });
    EXPECT_EQ(layout.entries().size(), 1);
    EXPECT_EQ(placeOf(layout, early), std::pair(0, 1));
}

TEST(BlockLayoutTest, RectanglesOfTheDayAndWeekGrids)
{
    const auto a = task(t(9, 0), t(9, 30));
    const auto b = task(t(9, 15), t(10, 15));
    const auto c = task(t(12, 0), t(13, 0));
    const BlockLayout layout({ a, b, c });
    const QDate day(2026, 3, 2);
    // Day view: 476 wide, 68 for the hour labels and 8 of margin.
    const auto slotA = columnSlot(*layout.entryFor(a), 68, 476 - 76, 2);
    const auto slotB = columnSlot(*layout.entryFor(b), 68, 476 - 76, 2);
    const auto slotC = columnSlot(*layout.entryFor(c), 68, 476 - 76, 2);
    EXPECT_DOUBLE_EQ(slotA.left, 68);
    EXPECT_DOUBLE_EQ(slotA.width, 198);
    EXPECT_DOUBLE_EQ(slotB.left, 268);
    EXPECT_DOUBLE_EQ(slotC.width, 398);
    EXPECT_DOUBLE_EQ(blockSpan(a, day, 60, berlin).top, 540);
    EXPECT_DOUBLE_EQ(blockSpan(a, day, 60, berlin).height, 30);
    EXPECT_DOUBLE_EQ(blockSpan(b, day, 60, berlin).top, 555);
    // Narrow grids give no negative widths.
    EXPECT_DOUBLE_EQ(columnSlot(*layout.entryFor(a), 68, 40 - 76, 2).width, 0);
    // Week view: a 100-wide day column.
    EXPECT_DOUBLE_EQ(columnSlot(*layout.entryFor(b), 2, 100, 4).left, 52);
    EXPECT_DOUBLE_EQ(columnSlot(*layout.entryFor(b), 2, 100, 4).width, 46);
    // A crowded week column keeps each block 4 wide.
    EXPECT_DOUBLE_EQ(columnSlot(*layout.entryFor(b), 2, 6, 4, 4).width, 4);
}

TEST(BlockLayoutTest, SpansAcrossMidnightAndTheClockChange)
{
    const auto overnight = task(at(2026, 3, 2, 22, 0), at(2026, 3, 3, 2, 0));
    EXPECT_TRUE(isTimedOnDay(overnight, QDate(2026, 3, 3), berlin));
    EXPECT_DOUBLE_EQ(blockSpan(overnight, QDate(2026, 3, 3), 60, berlin).top, 0);
    EXPECT_DOUBLE_EQ(blockSpan(overnight, QDate(2026, 3, 3), 60, berlin).height, 120);
    EXPECT_DOUBLE_EQ(blockSpan(overnight, QDate(2026, 3, 2), 60, berlin).height, 120);
    // 01:00 to 04:00 on the night the clocks spring forward lasts two real hours.
    const auto springNight = task(at(2026, 3, 29, 1, 0), at(2026, 3, 29, 4, 0));
    EXPECT_DOUBLE_EQ(blockSpan(springNight, QDate(2026, 3, 29), 60, berlin).height, 120);
    EXPECT_FALSE(isTimedOnDay(task(t(0, 0), t(1, 0)), QDate(2026, 3, 2), berlin));
    EXPECT_DOUBLE_EQ(blockSpan(task(t(9, 0), t(8, 0)), QDate(2026, 3, 2), 60, berlin).height, 15);
}

struct GridCase
{
    const char* name;
    QDate month;
    Qt::DayOfWeek firstDay;
    qsizetype cells;
    QDate firstCell;
};

class MonthGridTest : public testing::TestWithParam<GridCase>
{ };

TEST_P(MonthGridTest, ShowsWholeWeeks)
{
    const GridCase& c = GetParam();
    const QList<QDate> days = monthGridDays(c.month, c.firstDay);
    EXPECT_EQ(days.size(), c.cells);
    EXPECT_EQ(days.first(), c.firstCell);
    EXPECT_EQ(days.first().dayOfWeek(), int(c.firstDay));
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGridTest,
    testing::Values(
        GridCase { "FebruaryStartingOnSunday", QDate(2026, 2, 14), Qt::Sunday, 28, QDate(2026, 2, 1) },
        GridCase { "FebruaryMondayFirst", QDate(2026, 2, 14), Qt::Monday, 35, QDate(2026, 1, 26) },
        GridCase { "MarchMondayFirst", QDate(2026, 3, 1), Qt::Monday, 42, QDate(2026, 2, 23) },
        GridCase { "MarchSundayFirst", QDate(2026, 3, 31), Qt::Sunday, 35, QDate(2026, 3, 1) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthGridTest, ADaysItemsLeaveOutPeriodsAndPutHandPlacedFirst)
{
    const auto sleep = CalendarEventItem::sleepBlock(
        { QUuid::createUuid(), QStringLiteral("Sleep"), t(0, 0), t(7, 0), Qt::gray });
    const auto autoTask = CalendarEventItem::task({ QUuid::createUuid(), QStringLiteral("auto"), t(8, 0),
        std::nullopt, Qt::blue, std::nullopt, {}, false, true, QUuid::createUuid() });
    const auto late = task(t(17, 0), std::nullopt, QStringLiteral("late"));
    const auto tomorrow = task(at(2026, 3, 3, 9, 0), std::nullopt);
    const auto items = dayItems({ sleep, autoTask, late, tomorrow }, QDate(2026, 3, 2), berlin);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].title(), "late");
}

TEST(YearMarkersTest, OneMarkerPerKindAtMostThree)
{
    const auto step = CalendarEventItem::goalStep({ QUuid::createUuid(), {}, t(8, 0), std::nullopt, Qt::red,
        std::nullopt, {}, false, QUuid::createUuid(), QUuid::createUuid() });
    const auto goal = CalendarEventItem::goal({ QUuid::createUuid(), {}, t(9, 0), std::nullopt, Qt::green,
        std::nullopt, {}, false, false, QUuid::createUuid() });
    const auto taskItem = task(t(10, 0), std::nullopt);
    const auto reminder = CalendarEventItem::reminder({ QUuid::createUuid(), {}, t(11, 0), std::nullopt,
        Qt::yellow, std::nullopt, {}, false, false, QUuid::createUuid() });
    const auto holiday = CalendarEventItem::holiday({ QUuid::createUuid(), {}, t(0, 0), {}, {} });
    EXPECT_EQ(dayMarkers({ step, goal, taskItem, reminder }),
        QList<DayMarker>({ { Qt::red, "goal" }, { Qt::blue, "task" }, { Qt::yellow, "reminder" } }));
    EXPECT_EQ(dayMarkers({ holiday }).first().kind, "holiday");
    EXPECT_TRUE(dayMarkers({}).isEmpty());
}

struct SnapCase
{
    const char* name;
    double dy;
    qint64 quarters;
};

class ResizeSnappingTest : public testing::TestWithParam<SnapCase>
{ };

TEST_P(ResizeSnappingTest, StepsInWholeQuarterHours)
{
    EXPECT_EQ(ResizeSnapping::quarters(GetParam().dy, 60), GetParam().quarters);
}

INSTANTIATE_TEST_SUITE_P(Travel, ResizeSnappingTest,
    testing::Values(SnapCase { "JustUnderAQuarter", 14.4, 0 }, SnapCase { "RoundsUpToAQuarter", 14.6, 1 },
        SnapCase { "Upwards", -20, -1 }, SnapCase { "TwoHours", 120, 8 }, SnapCase { "None", 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResizeSnappingTest, KeepsBlocksBetweenAQuarterHourAndADay)
{
    using ResizeSnapping::Edge;
    const auto longer = ResizeSnapping::resized(t(9, 0), t(10, 0), Edge::bottom, 30, 60);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->end, t(10, 30));
    EXPECT_EQ(ResizeSnapping::resized(t(9, 0), t(10, 0), Edge::top, -60, 60)->start, t(8, 0));
    EXPECT_FALSE(ResizeSnapping::resized(t(9, 0), t(10, 0), Edge::top, 60, 60));
    EXPECT_TRUE(ResizeSnapping::resized(t(9, 0), t(10, 0), Edge::top, 45, 60));
    EXPECT_FALSE(ResizeSnapping::resized(t(9, 0), t(10, 0), Edge::bottom, 24 * 60, 60));
    EXPECT_DOUBLE_EQ(ResizeSnapping::handleHeight(60), 10);
    EXPECT_DOUBLE_EQ(ResizeSnapping::handleHeight(15), 5);
}

} // namespace
