#include "CalendarTestSupport.h"

#include "Support/CaseName.h"

#include "Veyrune/Calendar/State/SplitHover.h"

// The split button the block under the pointer shows in the day and week grids.
namespace {

using namespace CalendarTest;
using Case = CalendarEventItem::Case;

const QDateTime nine = at(2026, 3, 2, 9, 0);
const QRectF place(100, 720, 120, 60);

GridBlock blockOf(Case kind, std::optional<QDateTime> end, const QRectF& rect = place)
{
    return { itemOf(kind, QStringLiteral("Report"), nine, std::move(end)), nine.date(), rect };
}

struct ButtonCase
{
    std::string name;
    Case kind;
    std::optional<QDateTime> end;
    CalendarViewMode mode;
    std::optional<QRectF> button;
};

class SplitButton : public testing::TestWithParam<ButtonCase>
{ };

// In the block's bottom right corner, inset by its padding: 18 square on a
// day, 15 on a week; only where the mode splits the item.
TEST_P(SplitButton, ShowsWhereTheModeSplitsTheItem)
{
    const ButtonCase& c = GetParam();
    const QList<GridBlock> blocks { blockOf(c.kind, c.end) };
    SplitHover hover;
    hover.laidOut(blocks, c.mode);
    EXPECT_FALSE(hover.button()) << "no block is hovered";
    EXPECT_TRUE(hover.moved(place.center(), 0));
    EXPECT_EQ(hover.hovered(), 0);
    EXPECT_EQ(hover.button(), c.button);
}

const QDateTime ten = nine.addSecs(3600);
const QRectF dayButton(198, 758, 18, 18);
const QRectF weekButton(202, 762, 15, 15);

INSTANTIATE_TEST_SUITE_P(Table, SplitButton,
    testing::Values(ButtonCase { "day_task", Case::task, ten, CalendarViewMode::day, dayButton },
        ButtonCase { "week_task", Case::task, ten, CalendarViewMode::week, weekButton },
        ButtonCase { "day_open_task", Case::task, std::nullopt, CalendarViewMode::day, dayButton },
        ButtonCase { "week_open_task", Case::task, std::nullopt, CalendarViewMode::week, weekButton },
        ButtonCase { "day_step", Case::goalStep, ten, CalendarViewMode::day, std::nullopt },
        ButtonCase { "week_step", Case::goalStep, ten, CalendarViewMode::week, weekButton },
        ButtonCase { "week_habit", Case::habit, ten, CalendarViewMode::week, std::nullopt },
        ButtonCase { "week_reminder", Case::reminder, std::nullopt, CalendarViewMode::week, std::nullopt },
        ButtonCase { "week_sleep", Case::sleepBlock, ten, CalendarViewMode::week, std::nullopt }),
    CaseName());

// A block shorter than its button keeps the button in its corner, standing
// past its top; the pointer on that part of the button still hovers the block.
TEST(SplitHover, TheButtonOfAShortBlockKeepsItsBlockHovered)
{
    const QRectF sliver(100, 720, 120, 10);
    const QList<GridBlock> blocks { blockOf(Case::task, ten, sliver) };
    SplitHover hover;
    hover.laidOut(blocks, CalendarViewMode::day);
    hover.moved(sliver.center(), 0);
    const QRectF button = hover.button().value();
    EXPECT_EQ(button.bottomRight(), sliver.bottomRight() - QPointF(4, 4));
    EXPECT_LT(button.top(), sliver.top());
    const QPointF overTheTop(button.center().x(), sliver.top() - 2);
    EXPECT_TRUE(hover.isOnButton(overTheTop));
    EXPECT_FALSE(hover.moved(overTheTop, -1));
    EXPECT_EQ(hover.hovered(), 0);
    EXPECT_TRUE(hover.moved(QPointF(10, 10), -1));
    EXPECT_FALSE(hover.isOnButton(overTheTop));
}

TEST(SplitHover, LeavingTheGridOrANewLayoutHoversNothing)
{
    const QList<GridBlock> blocks { blockOf(Case::task, ten) };
    SplitHover hover;
    hover.laidOut(blocks, CalendarViewMode::day);
    EXPECT_FALSE(hover.left()) << "nothing was hovered";
    hover.moved(place.center(), 0);
    EXPECT_FALSE(hover.moved(place.center(), 0)) << "the same block again changes nothing";
    EXPECT_TRUE(hover.left());
    EXPECT_FALSE(hover.button());
    hover.moved(place.center(), 0);
    hover.laidOut(blocks, CalendarViewMode::day);
    EXPECT_EQ(hover.hovered(), -1);
    EXPECT_FALSE(hover.isOnButton(dayButton.center()));
}

} // namespace
