#include "ItemOrder.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QTimeZone>

#include <algorithm>
#include <numeric>
#include <optional>

QDateTime SortKeys::distantFuture()
{
    static const QDateTime future(QDate(4001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return future;
}

namespace {

// Titles in the user's locale, ignoring case. A title's collation key is made
// the first time an order needs it: most sorts only break a few ties by title.
class TitleCollation
{
public:
    explicit TitleCollation(const std::vector<SortKeys>& keys)
        : m_keys(keys)
        , m_collated(keys.size())
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    int compare(qsizetype a, qsizetype b) { return collated(a).compare(collated(b)); }

private:
    const QCollatorSortKey& collated(qsizetype position)
    {
        std::optional<QCollatorSortKey>& key = m_collated[std::size_t(position)];
        if (!key)
            // Folded first: the collator of the C locale compares keys by code
            // point whatever its case setting.
            key.emplace(m_collator.sortKey(m_keys[std::size_t(position)].title.toCaseFolded()));
        return *key;
    }

    const std::vector<SortKeys>& m_keys;
    QCollator m_collator;
    std::vector<std::optional<QCollatorSortKey>> m_collated;
};

bool newerFirst(const SortKeys& a, const SortKeys& b)
{
    return a.updatedAt > b.updatedAt;
}

} // namespace

namespace ItemOrder {

std::vector<qsizetype> permutation(const std::vector<SortKeys>& keys, GoalSortMode mode, OrderRules rules)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    TitleCollation titles(keys);
    const auto before = [&](qsizetype ia, qsizetype ib) {
        const SortKeys& a = keys[std::size_t(ia)];
        const SortKeys& b = keys[std::size_t(ib)];
        switch (mode) {
        case GoalSortMode::manual:
            if (a.manualRank != b.manualRank || !rules.keysBreakTies)
                return a.manualRank < b.manualRank;
            return rules.newerFirstOnEqualRank ? newerFirst(a, b) : a.updatedAt < b.updatedAt;
        case GoalSortMode::alphabetical:
            return titles.compare(ia, ib) < 0;
        case GoalSortMode::priority:
            if (a.priority != b.priority || !rules.keysBreakTies)
                return a.priority > b.priority;
            if (rules.priorityRankBreaksTies && a.priorityRank != b.priorityRank)
                return a.priorityRank < b.priorityRank;
            return titles.compare(ia, ib) < 0;
        case GoalSortMode::dueDate:
            if (a.dueDate != b.dueDate || !rules.keysBreakTies)
                return a.dueDate < b.dueDate;
            if (a.dueDateRank != b.dueDateRank)
                return a.dueDateRank < b.dueDateRank;
            return titles.compare(ia, ib) < 0;
        case GoalSortMode::completed:
            return newerFirst(a, b);
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

} // namespace ItemOrder
