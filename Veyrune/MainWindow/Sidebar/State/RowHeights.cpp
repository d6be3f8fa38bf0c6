#include "RowHeights.h"

#include <bit>

void RowHeights::reset(std::vector<int> heights)
{
    m_heights = std::move(heights);
    m_sums.assign(m_heights.size() + 1, 0);
    // Each entry passes its sum on to the one entry that covers it, so building is linear.
    for (std::size_t i = 1; i < m_sums.size(); ++i) {
        m_sums[i] += m_heights[i - 1];
        if (const std::size_t parent = i + (i & -i); parent < m_sums.size())
            m_sums[parent] += m_sums[i];
    }
}

void RowHeights::setHeight(int row, int height)
{
    const int change = height - m_heights.at(std::size_t(row));
    if (!change)
        return;
    m_heights[std::size_t(row)] = height;
    for (std::size_t i = std::size_t(row) + 1; i < m_sums.size(); i += i & -i)
        m_sums[i] += change;
}

int RowHeights::top(int row) const
{
    int sum = 0;
    for (std::size_t i = std::size_t(row); i > 0; i -= i & -i)
        sum += m_sums[i];
    return sum;
}

int RowHeights::rowAt(int y) const
{
    if (y < 0 || m_heights.empty())
        return -1;
    // Descends the tree: `row` rows together end at or before y.
    std::size_t row = 0;
    int remaining = y;
    for (std::size_t step = std::bit_floor(m_heights.size()); step > 0; step >>= 1) {
        if (row + step < m_sums.size() && m_sums[row + step] <= remaining) {
            row += step;
            remaining -= m_sums[row];
        }
    }
    return row < m_heights.size() ? int(row) : -1;
}
