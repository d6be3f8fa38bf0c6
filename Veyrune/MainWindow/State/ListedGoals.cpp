#include "ListedGoals.h"

#include "MainWindowState.h"

#include "Veyrune/App/AppEnvironment.h"

namespace ListedGoals {

QList<LocalGoal*> sorted(MainWindowState& window)
{
    const OwnParticipantSettings& own = window.ownSettings();
    return GoalLists::sortedGoals(window.environment().modelContext,
        MainWindowQueries::rows(window.queries().goalsAll), window.lists().filter(),
        window.lists().sortModes().goals, window.completedGoals().hidden(),
        [&own](const LocalGoal& goal) { return own.of(goal); });
}

QList<LocalGoal*> shared(MainWindowState& window)
{
    return GoalLists::sharedGoals(window.environment().modelContext,
        MainWindowQueries::rows(window.queries().goalsAll), window.lists().filter());
}

} // namespace ListedGoals
