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

// A long list of plain rows, some of which then take their own heights: placed as the walk over
// the same heights places them, across the blocks the rows are kept in, and as a list given every
// height at once.
TEST(RowHeightsTest, PlainRowsTakingHeightsArePlacedAsTheWalkPlacesThem)
{
    constexpr int Block = RowHeights::BlockRows;
    const struct
    {
        const char* name;
        int count;
        int plain;
        std::vector<std::pair<int, int>> changes;
    } cases[] {
        { "no rows", 0, 68, {} },
        { "fewer rows than a block", 5, 68, { { 2, 90 }, { 4, 0 } } },
        { "rows filling whole blocks", 3 * Block, 10,
            { { Block - 1, 30 }, { Block, 0 }, { 3 * Block - 1, 1 } } },
        { "a last block part filled", 2 * Block + 7, 12,
            { { 0, 40 }, { 2 * Block + 6, 50 }, { Block + 3, 12 }, { 2 * Block, 0 } } },
        { "plain rows of no height", Block + 3, 0, { { Block + 1, 20 }, { 3, 5 } } },
        { "a row set back to the plain height", 2 * Block, 9, { { 7, 30 }, { 7, 9 }, { Block + 7, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowHeights placed;
        placed.reset(c.count, c.plain);
        std::vector<int> heights(std::size_t(c.count), c.plain);
        expectPlacedAsWalked(placed, heights);
        for (const auto& [row, height] : c.changes) {
            SCOPED_TRACE(testing::Message() << "row " << row << " now " << height);
            placed.setHeight(row, height);
            heights[std::size_t(row)] = height;
            expectPlacedAsWalked(placed, heights);
            for (int at = 0; at < c.count; ++at)
                ASSERT_EQ(placed.height(at), heights[std::size_t(at)]) << "row " << at;
        }
        RowHeights given;
        given.reset(heights);
        expectPlacedAsWalked(given, heights);
    }
}
