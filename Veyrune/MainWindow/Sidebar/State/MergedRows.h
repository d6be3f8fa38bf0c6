#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One long list made of several lists, each already in the list's order, by
// merging them only as far as it is read. The merge walks the lists' order keys
// alone, a block of rows at a time, and notes where each list stands at every
// block's start; a block's rows (an id and a kind each, no item) are read only
// when one of them is asked for, from exactly the rows each list gives it. So a
// jump far down passes over the rows before it by their keys, and reads whole
// rows only around the place it lands. Rows of equal keys come in the order of
// the lists, and within a list in that list's order, as a stable sort of them
// all would leave them.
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
    // A list in the merge's order: its length, `limit` rows from `offset`, and the
    // keys alone of `limit` rows from `offset` (when not given, those of the rows).
    struct Source
    {
        qsizetype count = 0;
        std::function<std::vector<Head>(qsizetype offset, qsizetype limit)> read;
        std::function<std::vector<Key>(qsizetype offset, qsizetype limit)> keys = {};
    };

    // The rows a block holds: a window and its margin, read at once.
    static constexpr qsizetype DefaultBlockRows = 256;

    explicit MergedRows(std::vector<Source> sources, qsizetype blockRows = DefaultBlockRows);

    // Every source's rows.
    qsizetype count() const { return m_count; }
    // The row at `position`; none past the end, or when the lists gave fewer
    // rows than they counted (the store changed under them).
    const Entry* at(qsizetype position);
    // The rows read from the top on without a gap: their ids are known without
    // reading the store.
    qsizetype merged() const { return m_merged; }
    // The first row with that id (and of that kind, when given), reading as far
    // as it takes; -1 when none.
    qsizetype positionOf(const QUuid& id, std::optional<ItemKind> kind = std::nullopt);

private:
    // A source's keys as the merge walks them.
    struct Cursor
    {
        Source source;
        std::vector<Key> page;
        std::size_t next = 0;
        qsizetype read = 0;
        qsizetype pageSize = 0;
        bool exhausted = false;
    };

    const Key* headOf(Cursor& cursor);
    bool walkBlock();
    bool reachBlock(qsizetype block);
    const std::vector<Entry>& blockRows(qsizetype block);

    std::vector<Cursor> m_cursors;
    qsizetype m_blockRows = DefaultBlockRows;
    // Per block start, how many rows of each source come before it; the last one
    // is the walk's place (the end, once every source is exhausted).
    std::vector<std::vector<qsizetype>> m_starts;
    bool m_walked = false;
    // The rows of the blocks read so far.
    std::vector<std::optional<std::vector<Entry>>> m_blocks;
    qsizetype m_merged = 0;
    qsizetype m_count = 0;
};
