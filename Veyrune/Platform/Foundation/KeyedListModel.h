#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <vector>

// A list model over rows of plain values, each named by its `id` (a QUuid),
// that follows a fresh list by change: the rows gone are removed, the kept
// ones take the fresh order (persistent indexes follow them), the new ones
// are inserted where they stand and a kept row that shows otherwise now is
// changed in place. A view over it keeps its current row and measures again
// only the rows that changed.
//
// A row shows otherwise when Row's == says it differs, or, where Row has
// `bool showsAs(const Row&) const`, when that says so. A row that holds a
// choice made on the list alone keeps it across a change through
// `void keepChoicesOf(const Row& kept)`.
template <typename R>
class KeyedListModel : public QAbstractListModel
{
public:
    using Row = R;
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    const Row& row(int at) const { return m_rows[std::size_t(at)]; }
    // The row named `id`, if any.
    std::optional<int> rowOf(const QUuid& id) const
    {
        const auto found
            = std::find_if(m_rows.cbegin(), m_rows.cend(), [&id](const Row& row) { return row.id == id; });
        if (found == m_rows.cend())
            return std::nullopt;
        return int(found - m_rows.cbegin());
    }

protected:
    // For a choice made on a row: the caller says what changed (changed()).
    Row& editRow(int at) { return m_rows[std::size_t(at)]; }
    void changed(int first, int last) { Q_EMIT dataChanged(index(first), index(last)); }

    void changeTo(std::vector<Row> fresh)
    {
        QHash<QUuid, int> freshAt;
        freshAt.reserve(qsizetype(fresh.size()));
        for (std::size_t at = 0; at < fresh.size(); ++at)
            freshAt.insert(fresh[at].id, int(at));
        removeLeft(freshAt);
        reorder(freshAt);
        insertAndUpdate(fresh);
    }

private:
    // Runs of rows that left the list go from the last run to the first.
    void removeLeft(const QHash<QUuid, int>& freshAt)
    {
        for (int last = int(m_rows.size()) - 1; last >= 0; --last) {
            if (freshAt.contains(m_rows[std::size_t(last)].id))
                continue;
            int first = last;
            while (first > 0 && !freshAt.contains(m_rows[std::size_t(first - 1)].id))
                --first;
            beginRemoveRows({}, first, last);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            endRemoveRows();
            last = first;
        }
    }

    void reorder(const QHash<QUuid, int>& freshAt)
    {
        const auto before = [&freshAt](const Row& a, const Row& b) { return freshAt[a.id] < freshAt[b.id]; };
        if (std::is_sorted(m_rows.cbegin(), m_rows.cend(), before))
            return;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> order(m_rows.size());
        for (std::size_t at = 0; at < order.size(); ++at)
            order[at] = int(at);
        std::sort(order.begin(), order.end(),
            [&](int a, int b) { return before(m_rows[std::size_t(a)], m_rows[std::size_t(b)]); });
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        std::vector<int> newRowOf(m_rows.size());
        for (std::size_t at = 0; at < order.size(); ++at) {
            newRowOf[std::size_t(order[at])] = int(at);
            sorted.push_back(std::move(m_rows[std::size_t(order[at])]));
        }
        m_rows = std::move(sorted);
        const QModelIndexList kept = persistentIndexList();
        QModelIndexList moved;
        moved.reserve(kept.size());
        for (const QModelIndex& index : kept)
            moved.append(index.isValid() ? this->index(newRowOf[std::size_t(index.row())]) : QModelIndex());
        changePersistentIndexList(kept, moved);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    static bool showsAs(const Row& kept, const Row& fresh)
    {
        if constexpr (requires { kept.showsAs(fresh); })
            return kept.showsAs(fresh);
        else
            return kept == fresh;
    }

    // The kept rows are in order now: a new row stands wherever the next kept
    // one is not, and a kept one takes what it shows now; the runs of rows
    // that changed are told as runs.
    void insertAndUpdate(std::vector<Row>& fresh)
    {
        int at = 0;
        int changedFrom = -1;
        const auto flush = [this, &changedFrom](int end) {
            if (changedFrom >= 0)
                changed(changedFrom, end - 1);
            changedFrom = -1;
        };
        for (std::size_t next = 0; next < fresh.size();) {
            if (at < int(m_rows.size()) && m_rows[std::size_t(at)].id == fresh[next].id) {
                Row& kept = m_rows[std::size_t(at)];
                const bool differs = !showsAs(kept, fresh[next]);
                if constexpr (requires { fresh[next].keepChoicesOf(kept); })
                    fresh[next].keepChoicesOf(kept);
                kept = std::move(fresh[next]);
                if (differs && changedFrom < 0)
                    changedFrom = at;
                else if (!differs)
                    flush(at);
                ++at;
                ++next;
                continue;
            }
            flush(at);
            std::size_t end = next;
            while (end < fresh.size()
                && (at >= int(m_rows.size()) || fresh[end].id != m_rows[std::size_t(at)].id))
                ++end;
            const int count = int(end - next);
            beginInsertRows({}, at, at + count - 1);
            m_rows.insert(m_rows.begin() + at, std::make_move_iterator(fresh.begin() + std::ptrdiff_t(next)),
                std::make_move_iterator(fresh.begin() + std::ptrdiff_t(end)));
            endInsertRows();
            at += count;
            next = end;
        }
        flush(at);
    }

    std::vector<Row> m_rows;
};
