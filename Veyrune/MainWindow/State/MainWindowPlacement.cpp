#include "MainWindowState.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/EventLists.h"
#include "Veyrune/MainWindow/Lists/HabitLists.h"
#include "Veyrune/MainWindow/Lists/OdysseyLists.h"
#include "Veyrune/MainWindow/Lists/TaskLists.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <algorithm>

// Where a new item goes: the end of the order its list shows now (the items
// the category and tag filters let through).

namespace {

// One more than the largest rank `largest` finds among the listed items (0
// when none has one); a rank already at the largest integer stays there.
template <typename Largest, typename Rank>
qint64 nextRank(const Largest& largest, Rank rankOf)
{
    return CheckedArithmetic::saturatingAdd(largest(rankOf), qint64(1));
}

// Ranks the new item at the end of the list's order under the mode; the
// alphabetical and completed orders keep no rank, so the list is not read.
template <typename Item, typename Largest>
void rankAtEnd(Item& item, const Largest& largest, GoalSortMode mode)
{
    switch (mode) {
    case GoalSortMode::manual:
        item.setManualRank(nextRank(largest, [](const Item& i) { return i.manualRank(); }));
        break;
    case GoalSortMode::priority:
        item.setPriorityRank(nextRank(largest, [](const Item& i) { return i.priorityRank(); }));
        break;
    case GoalSortMode::dueDate:
        if constexpr (std::is_same_v<Item, LocalHabit>)
            item.setPriorityRank(nextRank(largest, [](const Item& i) { return i.priorityRank(); }));
        else
            item.setDueDateRank(nextRank(largest, [](const Item& i) { return i.dueDateRank(); }));
        break;
    case GoalSortMode::alphabetical:
    case GoalSortMode::completed:
        break;
    }
}

// The largest rank in the list `listed()` makes, when it is asked for one.
template <typename Item, typename Listed>
auto largestIn(Listed listed)
{
    return [listed](const auto& rankOf) {
        qint64 largest = 0;
        for (const Item* item : listed())
            largest = std::max(largest, rankOf(*item).value_or(0));
        return largest;
    };
}

// Each kind's list as it shows now, or for goals the largest rank in it: the
// end of their order needs only that, not the order itself.
auto largestListed(MainWindowState& state, ItemFamily<ItemKind::goal>)
{
    // Settles the goals' statuses now, before the new goal is ranked among them.
    const QSet<QUuid>& hidden = state.completedGoals().hidden();
    return [&state, &hidden](const auto& rankOf) {
        return GoalLists::largestListedRank(state.environment().modelContext,
            MainWindowQueries::rows(state.queries().goalsAll), state.lists().filter(),
            state.lists().sortModes().goals, hidden, rankOf);
    };
}

QList<LocalTask*> listedNow(MainWindowState& state, ItemFamily<ItemKind::task>)
{
    return TaskLists::sortedTasks(state.environment().modelContext,
        MainWindowQueries::rows(state.queries().tasksAll), state.lists().filter(),
        state.lists().sortModes().forKind(ItemKind::task, state.currentSidebarView()));
}

QList<LocalHabit*> listedNow(MainWindowState& state, ItemFamily<ItemKind::habit>)
{
    return HabitLists::filteredHabits(state.environment().modelContext,
        MainWindowQueries::rows(state.queries().habitsAll), state.lists().filter(),
        state.lists().sortModes().goals);
}

template <typename Family>
requires Family::dated QList<typename Family::Item*> listedNow(MainWindowState& state, Family)
{
    return EventLists::sorted(state.environment().modelContext,
        MainWindowQueries::rows(state.queries().all<Family>()), state.lists().filter(),
        state.lists().sortModes().forKind(Family::kind, state.currentSidebarView()));
}

QList<LocalOdyssey*> listedNow(MainWindowState& state, ItemFamily<ItemKind::odyssey>)
{
    return OdysseyLists::sortedOdysseys(
        MainWindowQueries::rows(state.queries().odysseysAll), state.lists().sortModes().odysseys);
}

template <typename Family>
auto largestListed(MainWindowState& state, Family family)
{
    return largestIn<typename Family::Item>([&state, family] { return listedNow(state, family); });
}

} // namespace

void MainWindowState::placeAtEnd(ItemKind kind, PersistentModel& item)
{
    visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (MainWindowKindRules<Family::kind>::keepsRank)
            rankAtEnd(static_cast<typename Family::Item&>(item), largestListed(*this, family),
                m_lists.sortModes().ownMode(kind));
    });
}
