#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One long list made of several lists, each already in the list's order, by
// merging them only as far as it is read: the first screenful costs a page of
// each list, a jump far down merges the ids up to there (an id and a kind
// per row, no item). Rows of equal keys come in the order of the lists, and
// within a list in that list's order, as a stable sort of them all would
// leave them.
class MergedRows
{
public:
    // What the merge compares, smallest first.
    using Key = std::pair<qint64, qint64>;
    struct Entry
    {
        QUuid id;
        ItemKind kind = ItemKind::goal;
    };
    struct Head
    {
        Entry entry;
        Key key;
    };
    // A list in the merge's order: its length, and `limit` rows from `offset`.
    struct Source
    {
        qsizetype count = 0;
        std::function<std::vector<Head>(qsizetype offset, qsizetype limit)> read;
    };

    explicit MergedRows(std::vector<Source> sources);

    // Every source's rows.
    qsizetype count() const { return m_count; }
    // The row at `position`; none past the end, or when the lists gave fewer
    // rows than they counted (the store changed under them).
    const Entry* at(qsizetype position);
    // The rows merged so far: their ids are known without reading the store.
    qsizetype merged() const { return qsizetype(m_merged.size()); }
    // The first row with that id (and of that kind, when given), merging as far
    // as it takes; -1 when none.
    qsizetype positionOf(const QUuid& id, std::optional<ItemKind> kind = std::nullopt);

private:
    struct Cursor
    {
        Source source;
        std::vector<Head> page;
        std::size_t next = 0;
        qsizetype read = 0;
        qsizetype pageSize = 0;
        bool exhausted = false;
    };

    const Head* headOf(Cursor& cursor);
    bool mergeOne();

    std::vector<Cursor> m_cursors;
    std::vector<Entry> m_merged;
    qsizetype m_count = 0;
};
