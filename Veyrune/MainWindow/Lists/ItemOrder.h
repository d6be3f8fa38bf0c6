#pragma once

#include "GoalSortMode.h"
#include "SortKeys.h"

#include <QList>

#include <vector>

// How ties fall: the kinds' own lists and the mixed list of every kind differ
// in two places; an odyssey's members break no ties by their keys (they come
// gathered by id).
struct OrderRules
{
    // Equal manual ranks: the newer change first (own lists) or the older (mixed list).
    bool newerFirstOnEqualRank = true;
    // The priority order asks the priority rank before the title (not the mixed list).
    bool priorityRankBreaksTies = true;
    // Equal keys are told apart by change time, ranks and title; without,
    // they keep the order they arrived in.
    bool keysBreakTies = true;

    static OrderRules ownLists() { return {}; }
    static OrderRules mixedList() { return { false, false }; }
    // An odyssey's members: kind by kind as gathered, each kind by id.
    static OrderRules members() { return { false, false, false }; }
};

// The sidebar's orders, one set for every kind:
//   manual        manual rank, then updatedAt
//   alphabetical  title (localised, case-insensitive)
//   priority      priority (highest first), then priority rank, then title
//   due date      due date (earliest first), then due-date rank, then title
//   completed     updatedAt, newest first
// Each is a strict weak ordering and the sort is stable, so items no key
// separates keep the order they arrived in (the query's: newest change first).
namespace ItemOrder {

// The positions of `keys` in the mode's order.
std::vector<qsizetype> permutation(
    const std::vector<SortKeys>& keys, GoalSortMode mode, OrderRules rules = OrderRules::ownLists());

// Sorts `items` by the keys `keysOf` gives each of them, computed once per item.
template <typename Item, typename KeysOf>
void sort(QList<Item>& items, GoalSortMode mode, KeysOf&& keysOf, OrderRules rules = OrderRules::ownLists())
{
    if (items.size() < 2)
        return;
    std::vector<SortKeys> keys;
    keys.reserve(std::size_t(items.size()));
    for (const Item& item : std::as_const(items))
        keys.push_back(keysOf(item));
    QList<Item> sorted;
    sorted.reserve(items.size());
    for (qsizetype position : permutation(keys, mode, rules))
        sorted.append(items.at(position));
    items = std::move(sorted);
}

} // namespace ItemOrder
