#pragma once

#include <vector>

// The heights of a list's rows and where each row starts, kept so that one
// row's new height moves the rows after it without walking them: a row's top,
// the row at a height and a change of one height each take a logarithmic
// number of steps, however long the list.
class RowHeights
{
public:
    // Every row's height, in row order.
    void reset(std::vector<int> heights);

    int count() const { return int(m_heights.size()); }
    int height(int row) const { return m_heights.at(std::size_t(row)); }
    void setHeight(int row, int height);
    // The sum of the heights of the rows before `row` (the total for the row count).
    int top(int row) const;
    int total() const { return top(count()); }
    // The row whose span holds `y`; -1 above the first row or past the last.
    int rowAt(int y) const;

private:
    std::vector<int> m_heights;
    // Fenwick tree over the heights, 1-based: entry i sums the rows (i - lowbit(i), i].
    std::vector<int> m_sums;
};
