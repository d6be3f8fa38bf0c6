#include "Veyrune/Theme/State/PopoverPlacement.h"

#include "Support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

// Where a popover and its arrow go beside the control they point at: below
// it when there is room, above it when not, pushed back onto the screen at
// its sides, the arrow aimed at the control's middle but never into the
// frame's rounded corners.
namespace {

using Alignment = PopoverPlacement::Alignment;
using Edge = PopoverPlacement::Edge;

const QRect Screen(0, 0, 1000, 800);
const QSize Size(300, 200);
constexpr int Inset = PopoverPlacement::ArrowInset;

struct PlacementCase
{
    const char* name;
    QRect anchor;
    Alignment alignment;
    QSize size;
    QRect screen;
    QPoint topLeft;
    Edge edge;
    int arrowX;
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c)
{
    return out << c.name;
}

class PopoverPlacementTable : public testing::TestWithParam<PlacementCase>
{ };

TEST_P(PopoverPlacementTable, placesThePopoverAndItsArrow)
{
    const PlacementCase& c = GetParam();
    const PopoverPlacement placed = PopoverPlacement::place(c.size, c.anchor, c.screen, c.alignment);
    EXPECT_EQ(placed.topLeft, c.topLeft);
    EXPECT_EQ(placed.edge, c.edge);
    EXPECT_EQ(placed.arrowX, c.arrowX);
    if (!c.screen.isEmpty()) {
        EXPECT_GE(placed.topLeft.x(), c.screen.left()) << "the popover stays on the screen";
        EXPECT_LE(placed.topLeft.x() + c.size.width(), c.screen.right() + 1)
            << "the popover stays on the screen";
    }
    EXPECT_GE(placed.arrowX, Inset) << "the arrow clears the left corner";
    EXPECT_LE(placed.arrowX, c.size.width() - Inset) << "the arrow clears the right corner";
}

INSTANTIATE_TEST_SUITE_P(Table, PopoverPlacementTable,
    testing::Values(PlacementCase { "opens_below_lined_up_with_the_control", QRect(100, 100, 80, 24),
                        Alignment::Leading, Size, Screen, QPoint(100, 126), Edge::Top, 40 },
        PlacementCase { "opens_below_centred_on_the_control", QRect(400, 100, 40, 24), Alignment::Centred,
            Size, Screen, QPoint(270, 126), Edge::Top, 150 },
        PlacementCase { "flips_above_at_the_screen_bottom", QRect(100, 700, 80, 24), Alignment::Leading, Size,
            Screen, QPoint(100, 498), Edge::Bottom, 40 },
        PlacementCase { "just_fits_below_on_the_last_row", QRect(100, 574, 80, 24), Alignment::Leading, Size,
            Screen, QPoint(100, 600), Edge::Top, 40 },
        PlacementCase { "one_row_lower_flips", QRect(100, 575, 80, 24), Alignment::Leading, Size, Screen,
            QPoint(100, 373), Edge::Bottom, 40 },
        PlacementCase { "pushed_left_at_the_right_edge", QRect(900, 100, 80, 24), Alignment::Leading, Size,
            Screen, QPoint(700, 126), Edge::Top, 240 },
        PlacementCase { "pushed_right_at_the_left_edge", QRect(0, 100, 40, 24), Alignment::Centred, Size,
            Screen, QPoint(0, 126), Edge::Top, 20 },
        PlacementCase { "control_in_the_corner_keeps_the_arrow_off_the_rounding", QRect(0, 100, 10, 24),
            Alignment::Leading, Size, Screen, QPoint(0, 126), Edge::Top, Inset },
        PlacementCase { "control_in_the_far_corner_keeps_the_arrow_off_the_rounding", QRect(990, 700, 10, 24),
            Alignment::Centred, Size, Screen, QPoint(700, 498), Edge::Bottom, 300 - Inset },
        PlacementCase { "control_narrower_than_the_arrow_moves_the_popover_to_point_at_it",
            QRect(500, 100, 8, 24), Alignment::Leading, Size, Screen, QPoint(504 - Inset, 126), Edge::Top,
            Inset },
        PlacementCase { "no_room_either_side_takes_the_roomier_top", QRect(100, 500, 80, 24),
            Alignment::Leading, QSize(300, 600), Screen, QPoint(100, 0), Edge::Bottom, 40 },
        PlacementCase { "no_room_either_side_takes_the_roomier_bottom", QRect(100, 250, 80, 24),
            Alignment::Leading, QSize(300, 600), Screen, QPoint(100, 276), Edge::Top, 40 },
        PlacementCase { "second_screen_keeps_to_its_own_edges", QRect(1950, 100, 40, 24), Alignment::Centred,
            Size, QRect(1000, 0, 1000, 800), QPoint(1700, 126), Edge::Top, 270 },
        PlacementCase { "no_screen_bounds_nothing", QRect(900, 700, 80, 24), Alignment::Leading, Size,
            QRect(), QPoint(900, 726), Edge::Top, 40 }),
    CaseName {});

TEST(PopoverPlacementTest, anArrowOnAPopoverTooNarrowForItsCornersSitsInTheMiddle)
{
    EXPECT_EQ(PopoverPlacement::arrowAt(30, 0), 15);
    EXPECT_EQ(PopoverPlacement::arrowAt(30, 29), 15);
    EXPECT_EQ(PopoverPlacement::arrowAt(2 * Inset, 0), Inset);
}

} // namespace
