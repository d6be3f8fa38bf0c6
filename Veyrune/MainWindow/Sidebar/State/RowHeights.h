#pragma once

#include <vector>

// The heights of a list's rows and where each row starts, kept so that one
// row's new height moves the rows after it without walking them: a row's top,
// the row at a height and a change of one height each take a logarithmic
// number of steps and a walk of one block of rows, however long the list.
// Rows are kept in blocks; a block whose rows all keep the list's plain
// height holds no height of its own, so a long list of plain rows is placed
// without a step per row.
class RowHeights
{
public:
    // Every row's height, in row order.
    void reset(const std::vector<int>& heights);
    // `count` rows of `height` each.
    void reset(int count, int height);

    int count() const { return m_count; }
    // A row past the list has no height, and takes none.
    int height(int row) const;
    void setHeight(int row, int height);
    // The sum of the heights of the rows before `row` (the total for the row count).
    int top(int row) const;
    int total() const { return top(count()); }
    // The row whose span holds `y`; -1 above the first row or past the last.
    int rowAt(int y) const;

    static constexpr int BlockRows = 256;

private:
    int blockCount() const { return int(m_blockTotals.size()); }
    int rowsIn(int block) const;
    // The sum of the totals of the blocks before `block`.
    int blocksBefore(int block) const;
    void buildSums();

    int m_count = 0;
    // The height of a row in a block that holds none of its own.
    int m_plain = 0;
    // Each block's rows' heights, once one of them took another height than the plain one.
    std::vector<std::vector<int>> m_blocks;
    std::vector<int> m_blockTotals;
    // Fenwick tree over the blocks' totals, 1-based: entry i sums the blocks (i - lowbit(i), i].
    std::vector<int> m_sums;
};
