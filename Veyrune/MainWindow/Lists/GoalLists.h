#pragma once

#include "GoalSortMode.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class LocalGoal;
class LocalParticipantSettings;
class ModelContext;

// The filter popover's choice: a category and any of a set of tags.
struct ItemListFilter
{
    std::optional<QUuid> category;
    QSet<QUuid> tags;

    bool isActive() const { return category.has_value() || !tags.isEmpty(); }
};

// The sidebar's goal lists, computed afresh from the main window's query of
// goals (not deleted, newest change first) each time they are read. Every sort
// is stable: goals a mode leaves equal keep that order.
namespace GoalLists {

// A goal's lower-cased status; a goal without one is "todo".
QString statusOf(const LocalGoal& goal);
bool isDone(const LocalGoal& goal);

// The signed-in user's own settings of a goal someone shares with them.
using ParticipantLookup = std::function<const LocalParticipantSettings*(const LocalGoal&)>;
const LocalParticipantSettings* participantSettingsOf(
    const LocalGoal& goal, const QList<LocalParticipantSettings*>& all, const std::optional<QUuid>& userId);

// The user's own goals outside odysseys.
QList<LocalGoal*> standaloneGoals(const QList<LocalGoal*>& goalsAll);
// The own goals the list shows: filtered, without the completed ones it hides
// (under `completed`: only the completed ones), in the mode's order.
QList<LocalGoal*> sortedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted,
    const ParticipantLookup& participantSettings);
// The goals others share with the user, outside odysseys, filtered, in query order.
QList<LocalGoal*> sharedGoals(
    ModelContext& context, const QList<LocalGoal*>& goalsAll, const ItemListFilter& filter);

// The larger of the goal's priority (a participant's own for a shared goal)
// and its open steps' highest; 0 when none has one.
qint64 effectivePriority(const LocalGoal& goal, const LocalParticipantSettings* settings);
// The next due day, else the start of the target day, else undatedDueDate().
QDateTime dueSortDate(const LocalGoal& goal);
// The distant future, where goals without a date sort.
QDateTime undatedDueDate();

} // namespace GoalLists
