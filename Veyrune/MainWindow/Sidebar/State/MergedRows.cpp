#include "MergedRows.h"

#include <algorithm>

namespace {

// A screenful and its margin first; then pages that double, so that a jump to
// the end reads each list in a few dozen queries rather than thousands.
constexpr qsizetype FirstPage = 128;
constexpr qsizetype LargestPage = 16384;

} // namespace

MergedRows::MergedRows(std::vector<Source> sources)
{
    m_cursors.reserve(sources.size());
    for (Source& source : sources) {
        m_count += source.count;
        Cursor cursor;
        cursor.source = std::move(source);
        cursor.pageSize = FirstPage;
        m_cursors.push_back(std::move(cursor));
    }
}

const MergedRows::Head* MergedRows::headOf(Cursor& cursor)
{
    if (cursor.next < cursor.page.size())
        return &cursor.page[cursor.next];
    if (cursor.exhausted || cursor.read >= cursor.source.count) {
        cursor.exhausted = true;
        return nullptr;
    }
    const qsizetype limit = std::min(cursor.pageSize, cursor.source.count - cursor.read);
    cursor.page = cursor.source.read(cursor.read, limit);
    cursor.next = 0;
    cursor.read += limit;
    cursor.pageSize = std::min(cursor.pageSize * 2, LargestPage);
    if (qsizetype(cursor.page.size()) < limit)
        cursor.exhausted = true;
    return cursor.page.empty() ? nullptr : &cursor.page.front();
}

bool MergedRows::mergeOne()
{
    Cursor* smallest = nullptr;
    const Head* best = nullptr;
    for (Cursor& cursor : m_cursors) {
        const Head* head = headOf(cursor);
        // Strictly smaller: on equal keys the earlier list's row comes first.
        if (head && (!best || head->key < best->key)) {
            best = head;
            smallest = &cursor;
        }
    }
    if (!best)
        return false;
    m_merged.push_back(best->entry);
    ++smallest->next;
    return true;
}

const MergedRows::Entry* MergedRows::at(qsizetype position)
{
    if (position < 0 || position >= m_count)
        return nullptr;
    while (qsizetype(m_merged.size()) <= position) {
        if (!mergeOne())
            return nullptr;
    }
    return &m_merged[std::size_t(position)];
}

qsizetype MergedRows::positionOf(const QUuid& id, std::optional<ItemKind> kind)
{
    const auto matches = [&](const Entry& entry) { return entry.id == id && (!kind || entry.kind == *kind); };
    const auto found = std::find_if(m_merged.cbegin(), m_merged.cend(), matches);
    if (found != m_merged.cend())
        return found - m_merged.cbegin();
    while (mergeOne()) {
        if (matches(m_merged.back()))
            return qsizetype(m_merged.size()) - 1;
    }
    return -1;
}
