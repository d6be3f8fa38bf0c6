#pragma once

#include "GoalSortMode.h"
#include "ItemListFilter.h"
#include "SortKeys.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class LocalGoal;
class LocalParticipantSettings;
class LocalStep;
class ModelContext;

// The sidebar's goal lists, computed afresh from the main window's query of
// goals (not deleted, newest change first) each time they are read.
namespace GoalLists {

// A goal's lower-cased status; a goal without one is "todo".
QString statusOf(const LocalGoal& goal);
bool isDone(const LocalGoal& goal);

// The signed-in user's own settings of a goal someone shares with them.
using ParticipantLookup = std::function<const LocalParticipantSettings*(const LocalGoal&)>;
// The first of `all` for the goal and the user; none without a user.
const LocalParticipantSettings* participantSettingsOf(
    const LocalGoal& goal, const QList<LocalParticipantSettings*>& all, const std::optional<QUuid>& userId);

// The user's own goals outside odysseys.
QList<LocalGoal*> standaloneGoals(const QList<LocalGoal*>& goalsAll);
// The own goals the list shows, in store order: filtered, without the
// completed ones the window hides (under `completed`: only the completed ones).
QList<LocalGoal*> listedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted);
// The largest `rankOf` among the listed goals; 0 when none has one above 0.
qint64 largestListedRank(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted,
    const std::function<std::optional<qint64>(const LocalGoal&)>& rankOf);
// The listed goals in the mode's order (under `completed`: newest first).
QList<LocalGoal*> sortedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted,
    const ParticipantLookup& participantSettings);
// The goals others share with the user, outside odysseys, filtered, in query
// order, done ones included in every mode.
QList<LocalGoal*> sharedGoals(
    ModelContext& context, const QList<LocalGoal*>& goalsAll, const ItemListFilter& filter);

// The larger of the goal's priority (a participant's own for a shared goal
// they hold as a partner) and its open steps' highest; 0 when none has one.
qint64 effectivePriority(const LocalGoal& goal, const LocalParticipantSettings* settings);
// The next due day as stored, else the start of the target date's day, else
// the distant future.
QDateTime dueSortDate(const LocalGoal& goal);
// The first step in the goal's collection that is not completed and is due
// on `day` (local calendar); none when no step is.
LocalStep* openStepDueOn(const LocalGoal& goal, QDate day);

// What the mode's order reads of a goal (its priority and due date only when
// the mode orders by them: working them out reads the goal's steps).
SortKeys sortKeysOf(const LocalGoal& goal, GoalSortMode mode, const LocalParticipantSettings* settings);

} // namespace GoalLists
