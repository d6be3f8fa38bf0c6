#pragma once

#include "SidebarInputs.h"

#include "Veyrune/MainWindow/Lists/FilterNarrowing.h"
#include "Veyrune/MainWindow/Lists/GoalSortMode.h"
#include "Veyrune/Platform/Persistence/Predicate.h"

#include <QUuid>

#include <optional>

class LocalAppointment;
class LocalEvent;
class LocalGoal;

// The conditions the sidebar's lists hand the store: which rows of a kind a view keeps,
// found by the store through its indexes rather than by reading every row.
namespace StoreListTerms {

// The rows of a kind's own (false) or shared (true) list before the mode keeps some:
// not deleted, in no odyssey.
Predicate standaloneRows(bool shared);
// Done in any case: what every kind's completed list keeps.
Predicate doneRows();
// Neither done nor cancelled: the events and appointments every mode but "Completed" lists.
Predicate openRows();
// What of the own goals' list the store leaves out in `mode` when the list can be read
// from the store (every row: Predicate::all()); none when the list must be read whole.
std::optional<Predicate> storeKept(const SidebarInputs& inputs, GoalSortMode mode, bool hidesCompleted);
// What the habits' own list keeps in every mode but "Completed"; in that one, the others.
Predicate activeHabits();
// What the mixed list counts as a done habit.
Predicate doneHabits();
// The notes of any kind the unread list can show: not deleted, never seen, written by
// someone other than `user` (by anyone, with no user).
Predicate unseenFromOthers(const std::optional<QUuid>& user);

// The rows of `Item` a category or tag filter lets through (every row without one): those
// its link rows name, found by the store.
template <typename Item>
Predicate filterKept(const SidebarInputs& inputs)
{
    return FilterNarrowing::allowedRows<Item>(inputs.filter).value_or(Predicate::all());
}

// What a kind's own view keeps of its rows when they are read from the store, beside
// what every kind keeps (see windowsOf); the kinds without one are never read so.
template <typename Item>
struct StoreListRules
{
    // The goals done and hidden are left out of the manual order.
    static constexpr bool hidesCompleted = false;
    // Every mode but "Completed" lists the open rows alone, in the shared list too.
    static constexpr bool openOnly = false;
};

template <>
struct StoreListRules<LocalGoal>
{
    static constexpr bool hidesCompleted = true;
    static constexpr bool openOnly = false;
};

template <>
struct StoreListRules<LocalEvent>
{
    static constexpr bool hidesCompleted = false;
    static constexpr bool openOnly = true;
};

template <>
struct StoreListRules<LocalAppointment>
{
    static constexpr bool hidesCompleted = false;
    static constexpr bool openOnly = true;
};

} // namespace StoreListTerms
