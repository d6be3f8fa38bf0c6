#include "CalendarTestSupport.h"

#include "Veyrune/Calendar/State/BlockWalk.h"

// Where the arrows take the keyboard over the blocks of the day and week
// grids, where a keyboard move puts a block, and how the focus survives a
// new layout.
namespace {

using namespace CalendarTest;
using Case = CalendarEventItem::Case;
using Step = BlockWalk::Step;

constexpr double hour = 80;
const QDate monday(2026, 3, 2);

// A block of `day`'s column (100 wide, from 100 × the day's offset) at its hour.
GridBlock blockOf(const CalendarEventItem& item, QDate day, double left = 0)
{
    const QTime start = item.startDate().toTimeZone(berlin).time();
    const double top = (start.hour() + start.minute() / 60.0) * hour;
    return { item, day, QRectF(monday.daysTo(day) * 100 + left, top, 40, hour) };
}

GridBlock taskOn(QDate day, int startHour, const QString& title, double left = 0)
{
    const QDateTime start = LocalCalendar::at(day, QTime(startHour, 0), berlin);
    return blockOf(task(start, start.addSecs(3600), title), day, left);
}

int indexOf(const QList<GridBlock>& blocks, const QString& title)
{
    for (qsizetype i = 0; i < blocks.size(); ++i)
        if (blocks[i].item.title() == title)
            return int(i);
    return -1;
}

QString titleAt(const QList<GridBlock>& blocks, int index)
{
    return index < 0 ? QStringLiteral("none") : blocks[index].item.title();
}

// Laid out out of order, as the grid lays out a day's periods before its timed blocks.
QList<GridBlock> weekOfBlocks()
{
    const QDate tuesday = monday.addDays(1);
    const QDate wednesday = monday.addDays(2);
    const QDate friday = monday.addDays(4);
    return {
        blockOf(
            itemOf(Case::sleepBlock, QStringLiteral("Sleep"), LocalCalendar::at(monday, QTime(0, 0), berlin),
                LocalCalendar::at(monday, QTime(7, 0), berlin)),
            monday),
        taskOn(monday, 11, QStringLiteral("Mon 11")),
        taskOn(monday, 9, QStringLiteral("Mon 9 right"), 50),
        taskOn(monday, 9, QStringLiteral("Mon 9")),
        taskOn(tuesday, 8, QStringLiteral("Tue 8")),
        taskOn(tuesday, 12, QStringLiteral("Tue 12")),
        taskOn(wednesday, 15, QStringLiteral("Wed 15")),
        taskOn(friday, 10, QStringLiteral("Fri 10")),
    };
}

TEST(BlockWalk, TheArrowsWalkAlongTheDaysAndAcrossThemToTheNearestInTime)
{
    const struct
    {
        const char* from;
        Step step;
        const char* to;
    } cases[] = {
        // Down the day, across a row from left to right, then on to the next day.
        { "Mon 9", Step::Down, "Mon 9 right" },
        { "Mon 9 right", Step::Down, "Mon 11" },
        { "Mon 11", Step::Down, "Tue 8" },
        { "Tue 8", Step::Up, "Mon 11" },
        // The walk stops at its ends.
        { "Mon 9", Step::Up, "Mon 9" },
        { "Fri 10", Step::Down, "Fri 10" },
        // Across: the next day that holds a block, onto its block closest in time.
        { "Mon 11", Step::Right, "Tue 12" },
        { "Mon 9", Step::Right, "Tue 8" },
        { "Tue 12", Step::Left, "Mon 11" },
        { "Wed 15", Step::Right, "Fri 10" },
        { "Fri 10", Step::Left, "Wed 15" },
        // No day that way: the focus stays.
        { "Mon 11", Step::Left, "Mon 11" },
        { "Fri 10", Step::Right, "Fri 10" },
    };
    const QList<GridBlock> blocks = weekOfBlocks();
    for (const auto& c : cases) {
        BlockWalk walk;
        walk.laidOut(blocks);
        walk.focus(indexOf(blocks, QString::fromLatin1(c.from)));
        EXPECT_EQ(titleAt(blocks, walk.stepped(c.step)), QString::fromLatin1(c.to))
            << c.from << " step " << int(c.step);
    }
}

TEST(BlockWalk, WithoutAFocusTheWalkStartsAtTheFirstBlockAndEntersAtTheFirstInView)
{
    const QList<GridBlock> blocks = weekOfBlocks();
    BlockWalk walk;
    walk.laidOut(blocks);
    EXPECT_EQ(walk.focused(), -1);
    EXPECT_FALSE(walk.isEmpty());
    for (const Step step : { Step::Up, Step::Down, Step::Left, Step::Right })
        EXPECT_EQ(titleAt(blocks, walk.stepped(step)), "Mon 9") << int(step);
    // Scrolled to the afternoon: the first block standing in it; none there, the first of all.
    EXPECT_EQ(titleAt(blocks, walk.entry(QRectF(0, 11.5 * hour, 700, 6 * hour)).value()), "Mon 11");
    EXPECT_EQ(titleAt(blocks, walk.entry(QRectF(0, 20 * hour, 700, 2 * hour)).value()), "Mon 9");
}

TEST(BlockWalk, PeriodsAreNotWalked)
{
    const QList<GridBlock> periods = weekOfBlocks().mid(0, 1);
    BlockWalk walk;
    walk.laidOut(periods);
    EXPECT_TRUE(walk.isEmpty());
    EXPECT_FALSE(walk.entry(QRectF(0, 0, 700, 24 * hour)));
    EXPECT_EQ(walk.stepped(Step::Down), -1);
}

// A block moved from the keyboard comes back from the store as a new item
// (a new id and start): the focus follows the record behind it.
TEST(BlockWalk, ANewLayoutFindsTheSameBlockElseItsRecordsBlock)
{
    QList<GridBlock> blocks = weekOfBlocks();
    BlockWalk walk;
    walk.laidOut(blocks);
    walk.focus(indexOf(blocks, QStringLiteral("Tue 12")));

    std::reverse(blocks.begin(), blocks.end());
    walk.laidOut(blocks);
    EXPECT_EQ(titleAt(blocks, walk.focused()), "Tue 12") << "the same block, wherever the layout put it";

    const int at = walk.focused();
    const CalendarEventItem& was = blocks[at].item;
    const QDateTime later = was.startDate().addSecs(900);
    CalendarEventItem::Kind moved = kindOf(later, later.addSecs(3600), QStringLiteral("Tue 12:15"));
    moved.original = was.originalId();
    blocks[at] = blockOf(CalendarEventItem::task(moved), blocks[at].day);
    walk.laidOut(blocks);
    EXPECT_EQ(titleAt(blocks, walk.focused()), "Tue 12:15");

    const GridBlock kept = blocks.takeAt(at);
    walk.laidOut(blocks);
    EXPECT_EQ(walk.focused(), -1) << "a block gone leaves no focus";
    blocks.append(kept);
    walk.laidOut(blocks);
    EXPECT_EQ(titleAt(blocks, walk.focused()), "Tue 12:15") << "and it is found again when it comes back";
}

// A day's move keeps the time of day across the night the clocks go forward.
TEST(BlockWalk, AMoveTakesTheFocusedBlockAQuarterHourOrADayAlong)
{
    const QDate saturday(2026, 3, 28);
    const QList<GridBlock> blocks { taskOn(saturday, 9, QStringLiteral("Run")) };
    const struct
    {
        Step step;
        QDateTime start;
    } cases[] = {
        { Step::Up, at(2026, 3, 28, 8, 45) },
        { Step::Down, at(2026, 3, 28, 9, 15) },
        { Step::Left, at(2026, 3, 27, 9, 0) },
        { Step::Right, at(2026, 3, 29, 9, 0) },
    };
    BlockWalk walk;
    walk.laidOut(blocks);
    EXPECT_FALSE(walk.movedStart(Step::Down, berlin)) << "nothing is focused";
    walk.focus(0);
    for (const auto& c : cases)
        EXPECT_EQ(walk.movedStart(c.step, berlin), c.start) << int(c.step);
}

TEST(BlockWalk, AHabitsEntryIsNotMoved)
{
    const QDateTime nine = at(2026, 3, 2, 9, 0);
    const QList<GridBlock> blocks { blockOf(
        itemOf(Case::habit, QStringLiteral("Stretch"), nine, nine.addSecs(1800)), monday) };
    BlockWalk walk;
    walk.laidOut(blocks);
    walk.focus(0);
    for (const Step step : { Step::Up, Step::Down, Step::Left, Step::Right })
        EXPECT_FALSE(walk.movedStart(step, berlin)) << int(step);
}

} // namespace
