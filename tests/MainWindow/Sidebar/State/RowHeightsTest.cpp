#include "Veyrune/MainWindow/Sidebar/State/RowHeights.h"

#include <gtest/gtest.h>

#include <numeric>

// Where rows start and which row holds a height, checked against sums worked
// out row by row, before and after heights change.
namespace {

// Every row's top and the row at every height, as a plain walk over the heights finds them.
void expectPlacedAsWalked(const RowHeights& placed, const std::vector<int>& heights)
{
    ASSERT_EQ(placed.count(), int(heights.size()));
    int top = 0;
    for (int row = 0; row < int(heights.size()); ++row) {
        EXPECT_EQ(placed.top(row), top) << "row " << row;
        for (int y = top; y < top + heights[std::size_t(row)]; ++y)
            EXPECT_EQ(placed.rowAt(y), row) << "y " << y;
        top += heights[std::size_t(row)];
    }
    EXPECT_EQ(placed.total(), top);
    EXPECT_EQ(placed.rowAt(top), -1);
    EXPECT_EQ(placed.rowAt(-1), -1);
}

} // namespace

TEST(RowHeightsTest, RowsArePlacedAsTheirHeightsAddUp)
{
    const struct
    {
        const char* name;
        std::vector<int> heights;
    } cases[] {
        { "no rows", {} },
        { "one row", { 40 } },
        { "rows of one height", std::vector<int>(9, 12) },
        { "rows of many heights, a count no power of two", { 44, 20, 68, 68, 77, 5, 31, 68, 90, 2, 68 } },
        // A row of no height holds no point: the point is the next row's.
        { "a row of no height", { 10, 0, 10, 0, 0, 7 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowHeights placed;
        placed.reset(c.heights);
        expectPlacedAsWalked(placed, c.heights);
    }
}

// A height measured later moves every row after it and none before it.
TEST(RowHeightsTest, ANewHeightMovesTheRowsAfterIt)
{
    std::vector<int> heights(37, 68);
    heights[0] = 44;
    RowHeights placed;
    placed.reset(heights);
    const std::pair<int, int> changes[] { { 5, 77 }, { 36, 120 }, { 0, 44 }, { 5, 68 }, { 17, 0 },
        { 1, 90 } };
    for (const auto& [row, height] : changes) {
        placed.setHeight(row, height);
        heights[std::size_t(row)] = height;
        SCOPED_TRACE(testing::Message() << "row " << row << " now " << height);
        expectPlacedAsWalked(placed, heights);
    }
    EXPECT_EQ(placed.total(), std::accumulate(heights.begin(), heights.end(), 0));
}
