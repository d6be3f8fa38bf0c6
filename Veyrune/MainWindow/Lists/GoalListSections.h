#pragma once

#include "GoalSortMode.h"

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

} // namespace GoalListSections
