#pragma once

#include "GoalSortMode.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

class LocalGoal;

// The first part of the sidebar's goal list, whose shape follows the goals'
// sort mode: one "My Goals" section (manual and alphabetical share it), the
// goals grouped by priority or by due day under "Goals", or the completed ones.
// The shared goals' section follows it in every mode.
namespace GoalListSections {

enum class Layout { myGoals, byPriority, byDueDate, completed };

struct Group
{
    QString title; // empty for the layouts with one group
    QList<LocalGoal*> goals;
    // The user may drag rows into a new order inside this group.
    bool reorderable = false;
};

struct Sections
{
    Layout layout;
    QString header; // "My Goals" or "Goals"
    QList<Group> groups;
};

Layout layoutFor(GoalSortMode mode);

// myGoals: the own goals as the list sorted them for `mode`; priorityOf gives
// a goal's effective priority.
Sections build(GoalSortMode mode, const QList<LocalGoal*>& myGoals,
    const std::function<qint64(const LocalGoal&)>& priorityOf, const QLocale& locale = QLocale());

// A drag inside one due-date group: moves the rows at `from` (positions in
// `group`, the group's goals as shown) to before position `to`, then writes
// due-date ranks 0, 1, … in the new order with one change time and marks
// each goal pending. Goals of other groups keep their ranks. The caller saves.
void moveWithinDueDateGroup(
    QList<LocalGoal*> group, const QList<qsizetype>& from, qsizetype to, const QDateTime& now);

} // namespace GoalListSections
