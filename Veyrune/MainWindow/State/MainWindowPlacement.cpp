#include "MainWindowState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/EventLists.h"
#include "Veyrune/MainWindow/Lists/HabitLists.h"
#include "Veyrune/MainWindow/Lists/OdysseyLists.h"
#include "Veyrune/MainWindow/Lists/TaskLists.h"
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

} // namespace

void MainWindowState::placeAtEnd(ItemKind kind, PersistentModel& item)
{
    ModelContext& context = m_env.modelContext;
    switch (kind) {
    case ItemKind::goal:
        // The end of the order needs only the largest rank listed, not the order itself.
        settleGoalStatuses();
        rankAtEnd(
            static_cast<LocalGoal&>(item),
            [&](const auto& rankOf) {
                return GoalLists::largestListedRank(context, MainWindowQueries::rows(m_queries.goalsAll),
                    m_filter, m_sortMode, m_hiddenCompleted, rankOf);
            },
            m_sortMode);
        break;
    case ItemKind::task:
        rankAtEnd(static_cast<LocalTask&>(item), largestIn<LocalTask>([&] {
            return TaskLists::sortedTasks(context, MainWindowQueries::rows(m_queries.tasksAll), m_filter,
                sortModes().forKind(ItemKind::task, m_sidebarView), m_hiddenCompletedTasks);
        }),
            m_taskSortMode);
        break;
    case ItemKind::habit:
        rankAtEnd(static_cast<LocalHabit&>(item), largestIn<LocalHabit>([&] {
            return HabitLists::filteredHabits(
                context, MainWindowQueries::rows(m_queries.habitsAll), m_filter, m_sortMode);
        }),
            m_sortMode);
        break;
    case ItemKind::event:
        rankAtEnd(static_cast<LocalEvent&>(item), largestIn<LocalEvent>([&] {
            return EventLists::sorted(context, MainWindowQueries::rows(m_queries.eventsAll), m_filter,
                sortModes().forKind(ItemKind::event, m_sidebarView));
        }),
            m_eventSortMode);
        break;
    case ItemKind::appointment:
        rankAtEnd(static_cast<LocalAppointment&>(item), largestIn<LocalAppointment>([&] {
            return EventLists::sorted(context, MainWindowQueries::rows(m_queries.appointmentsAll), m_filter,
                sortModes().forKind(ItemKind::appointment, m_sidebarView));
        }),
            m_appointmentSortMode);
        break;
    case ItemKind::odyssey:
        rankAtEnd(static_cast<LocalOdyssey&>(item), largestIn<LocalOdyssey>([&] {
            return OdysseyLists::sortedOdysseys(
                MainWindowQueries::rows(m_queries.odysseysAll), m_odysseySortMode);
        }),
            m_odysseySortMode);
        break;
    case ItemKind::reminder:
        // Their list keeps no rank of its own.
        break;
    }
}
