#pragma once

#include "GoalSortMode.h"

#include <QDateTime>
#include <QString>

#include <limits>
#include <optional>

// What the sidebar's orders read of one item, taken once per item before a
// sort: each kind fills it from its own fields (a goal's priority is its
// effective priority, an odyssey's due date its `dueDate` …). An absent rank
// is the largest integer, an absent priority 0 and an absent date the
// distant future, so they sort after every stored value.
struct SortKeys
{
    static constexpr qint64 unranked = std::numeric_limits<qint64>::max();

    QString title;
    QDateTime updatedAt;
    qint64 manualRank = unranked;
    qint64 priority = 0;
    qint64 priorityRank = unranked;
    QDateTime dueDate = distantFuture();
    qint64 dueDateRank = unranked;

    // The keys every kind stores under the same names: title, change time
    // and the three ranks (the rank the mode reads). Priority and due date
    // differ by kind; the caller adds them.
    template <typename Item>
    static SortKeys basic(const Item& item, GoalSortMode mode)
    {
        SortKeys keys;
        keys.title = item.title();
        keys.updatedAt = item.updatedAt();
        switch (mode) {
        case GoalSortMode::manual:
            keys.manualRank = rank(item.manualRank());
            break;
        case GoalSortMode::priority:
            keys.priorityRank = rank(item.priorityRank());
            break;
        case GoalSortMode::dueDate:
            keys.dueDateRank = rank(item.dueDateRank());
            break;
        case GoalSortMode::alphabetical:
        case GoalSortMode::completed:
            break;
        }
        return keys;
    }

    // Where undated items sort; also what the rows show as "No date".
    static QDateTime distantFuture();
    static qint64 rank(const std::optional<qint64>& rank) { return rank.value_or(unranked); }
    static QDateTime dateOrDistantFuture(const std::optional<QDateTime>& date)
    {
        return date.value_or(distantFuture());
    }
};
