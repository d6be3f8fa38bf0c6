#include "MergedRows.h"

#include <algorithm>

namespace {

// A screenful and its margin first; then pages that double, so that a jump to
// the end walks each list's keys in a few dozen reads rather than thousands.
constexpr qsizetype FirstPage = 128;
constexpr qsizetype LargestPage = 16384;

std::vector<MergedRows::Key> keysOf(const MergedRows::Source& source, qsizetype offset, qsizetype limit)
{
    if (source.keys)
        return source.keys(offset, limit);
    std::vector<MergedRows::Key> keys;
    for (const MergedRows::Head& head : source.read(offset, limit))
        keys.push_back(head.key);
    return keys;
}

} // namespace

MergedRows::MergedRows(std::vector<Source> sources, qsizetype blockRows)
    : m_blockRows(std::max<qsizetype>(blockRows, 1))
{
    m_cursors.reserve(sources.size());
    for (Source& source : sources) {
        m_count += source.count;
        Cursor cursor;
        cursor.source = std::move(source);
        cursor.pageSize = FirstPage;
        m_cursors.push_back(std::move(cursor));
    }
    m_starts.emplace_back(m_cursors.size(), 0);
    // Sized once, so that a row handed out stays where it is while other blocks are read.
    m_blocks.resize(std::size_t((m_count + m_blockRows - 1) / m_blockRows));
}

const MergedRows::Key* MergedRows::headOf(Cursor& cursor)
{
    if (cursor.next < cursor.page.size())
        return &cursor.page[cursor.next];
    if (cursor.exhausted || cursor.read >= cursor.source.count) {
        cursor.exhausted = true;
        return nullptr;
    }
    const qsizetype limit = std::min(cursor.pageSize, cursor.source.count - cursor.read);
    cursor.page = keysOf(cursor.source, cursor.read, limit);
    cursor.next = 0;
    cursor.read += qsizetype(cursor.page.size());
    cursor.pageSize = std::min(cursor.pageSize * 2, LargestPage);
    if (qsizetype(cursor.page.size()) < limit)
        cursor.exhausted = true;
    return cursor.page.empty() ? nullptr : &cursor.page.front();
}

// Merges the next block by the keys alone and notes where each source then stands.
bool MergedRows::walkBlock()
{
    qsizetype walked = 0;
    for (; walked < m_blockRows; ++walked) {
        Cursor* smallest = nullptr;
        const Key* best = nullptr;
        for (Cursor& cursor : m_cursors) {
            const Key* head = headOf(cursor);
            // Strictly smaller: on equal keys the earlier list's row comes first.
            if (head && (!best || *head < *best)) {
                best = head;
                smallest = &cursor;
            }
        }
        if (!best)
            break;
        ++smallest->next;
    }
    if (walked < m_blockRows)
        m_walked = true;
    if (walked == 0)
        return false;
    std::vector<qsizetype> reached;
    reached.reserve(m_cursors.size());
    for (const Cursor& cursor : m_cursors)
        reached.push_back(cursor.read - qsizetype(cursor.page.size()) + qsizetype(cursor.next));
    m_starts.push_back(std::move(reached));
    return true;
}

bool MergedRows::reachBlock(qsizetype block)
{
    while (qsizetype(m_starts.size()) <= block + 1 && !m_walked)
        walkBlock();
    return qsizetype(m_starts.size()) > block + 1;
}

// The block's rows: each source's rows between the block's start and the next one's, merged.
const std::vector<MergedRows::Entry>& MergedRows::blockRows(qsizetype block)
{
    std::optional<std::vector<Entry>>& rows = m_blocks[std::size_t(block)];
    if (rows)
        return *rows;
    const std::vector<qsizetype>& from = m_starts[std::size_t(block)];
    const std::vector<qsizetype>& to = m_starts[std::size_t(block) + 1];
    std::vector<std::vector<Head>> parts(m_cursors.size());
    for (std::size_t s = 0; s < m_cursors.size(); ++s) {
        if (to[s] > from[s])
            parts[s] = m_cursors[s].source.read(from[s], to[s] - from[s]);
    }
    rows.emplace();
    rows->reserve(std::size_t(m_blockRows));
    std::vector<std::size_t> next(parts.size(), 0);
    for (;;) {
        std::size_t smallest = parts.size();
        for (std::size_t s = 0; s < parts.size(); ++s) {
            if (next[s] < parts[s].size()
                && (smallest == parts.size() || parts[s][next[s]].key < parts[smallest][next[smallest]].key))
                smallest = s;
        }
        if (smallest == parts.size())
            break;
        rows->push_back(parts[smallest][next[smallest]++].entry);
    }
    for (qsizetype b = m_merged / m_blockRows; b < qsizetype(m_blocks.size()) && m_blocks[std::size_t(b)];
         ++b) {
        m_merged = b * m_blockRows + qsizetype(m_blocks[std::size_t(b)]->size());
        if (qsizetype(m_blocks[std::size_t(b)]->size()) < m_blockRows)
            break;
    }
    return *rows;
}

const MergedRows::Entry* MergedRows::at(qsizetype position)
{
    if (position < 0 || position >= m_count)
        return nullptr;
    const qsizetype block = position / m_blockRows;
    if (!reachBlock(block))
        return nullptr;
    const std::vector<Entry>& rows = blockRows(block);
    const std::size_t inBlock = std::size_t(position % m_blockRows);
    return inBlock < rows.size() ? &rows[inBlock] : nullptr;
}

qsizetype MergedRows::positionOf(const QUuid& id, std::optional<ItemKind> kind)
{
    const auto matches = [&](const Entry& entry) { return entry.id == id && (!kind || entry.kind == *kind); };
    for (qsizetype block = 0; reachBlock(block); ++block) {
        const std::vector<Entry>& rows = blockRows(block);
        const auto found = std::find_if(rows.cbegin(), rows.cend(), matches);
        if (found != rows.cend())
            return block * m_blockRows + (found - rows.cbegin());
    }
    return -1;
}
