#include "RowHeights.h"

#include <algorithm>
#include <bit>
#include <numeric>

void RowHeights::reset(int count, int height)
{
    m_count = std::max(0, count);
    m_plain = height;
    const int blocks = (m_count + BlockRows - 1) / BlockRows;
    m_blocks.assign(std::size_t(blocks), {});
    m_blockTotals.resize(std::size_t(blocks));
    for (int block = 0; block < blocks; ++block)
        m_blockTotals[std::size_t(block)] = rowsIn(block) * height;
    buildSums();
}

void RowHeights::reset(const std::vector<int>& heights)
{
    reset(int(heights.size()), 0);
    for (int block = 0; block < blockCount(); ++block) {
        const auto first = heights.begin() + std::ptrdiff_t(block) * BlockRows;
        std::vector<int>& rows = m_blocks[std::size_t(block)];
        rows.assign(first, first + rowsIn(block));
        m_blockTotals[std::size_t(block)] = std::accumulate(rows.begin(), rows.end(), 0);
    }
    buildSums();
}

int RowHeights::rowsIn(int block) const
{
    return std::min(BlockRows, m_count - block * BlockRows);
}

// Each entry passes its sum on to the one entry that covers it, so building is linear.
void RowHeights::buildSums()
{
    m_sums.assign(m_blockTotals.size() + 1, 0);
    for (std::size_t i = 1; i < m_sums.size(); ++i) {
        m_sums[i] += m_blockTotals[i - 1];
        if (const std::size_t parent = i + (i & -i); parent < m_sums.size())
            m_sums[parent] += m_sums[i];
    }
}

int RowHeights::height(int row) const
{
    if (row < 0 || row >= m_count)
        return 0;
    const std::vector<int>& rows = m_blocks[std::size_t(row / BlockRows)];
    return rows.empty() ? m_plain : rows[std::size_t(row % BlockRows)];
}

void RowHeights::setHeight(int row, int height)
{
    const int change = height - this->height(row);
    if (row < 0 || row >= m_count || !change)
        return;
    const int block = row / BlockRows;
    std::vector<int>& rows = m_blocks[std::size_t(block)];
    if (rows.empty())
        rows.assign(std::size_t(rowsIn(block)), m_plain);
    rows[std::size_t(row % BlockRows)] = height;
    m_blockTotals[std::size_t(block)] += change;
    for (std::size_t i = std::size_t(block) + 1; i < m_sums.size(); i += i & -i)
        m_sums[i] += change;
}

int RowHeights::blocksBefore(int block) const
{
    int sum = 0;
    for (std::size_t i = std::size_t(block); i > 0; i -= i & -i)
        sum += m_sums[i];
    return sum;
}

int RowHeights::top(int row) const
{
    const int block = row / BlockRows;
    const int within = row % BlockRows;
    if (block >= blockCount())
        return blocksBefore(blockCount());
    const std::vector<int>& rows = m_blocks[std::size_t(block)];
    const int above
        = rows.empty() ? within * m_plain : std::accumulate(rows.begin(), rows.begin() + within, 0);
    return blocksBefore(block) + above;
}

int RowHeights::rowAt(int y) const
{
    if (y < 0 || m_count == 0)
        return -1;
    // Descends the tree: `block` blocks together end at or before y.
    std::size_t block = 0;
    int remaining = y;
    for (std::size_t step = std::bit_floor(m_blockTotals.size()); step > 0; step >>= 1) {
        if (block + step < m_sums.size() && m_sums[block + step] <= remaining) {
            block += step;
            remaining -= m_sums[block];
        }
    }
    if (block >= m_blockTotals.size())
        return -1;
    const int first = int(block) * BlockRows;
    const std::vector<int>& rows = m_blocks[block];
    if (rows.empty())
        return first + remaining / m_plain;
    for (int within = 0; within < int(rows.size()); ++within) {
        if (remaining < rows[std::size_t(within)])
            return first + within;
        remaining -= rows[std::size_t(within)];
    }
    return -1;
}
