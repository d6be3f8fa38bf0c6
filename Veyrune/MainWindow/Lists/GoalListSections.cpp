#include "GoalListSections.h"

#include "GoalLists.h"
#include "SortKeys.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using GoalListSections::Group;

QList<Group> byPriority(
    const QList<LocalGoal*>& goals, const std::function<qint64(const LocalGoal&)>& priorityOf)
{
    // Highest first; goals without any priority fall in 0, after every positive one.
    std::map<qint64, QList<LocalGoal*>, std::greater<>> groups;
    for (LocalGoal* goal : goals)
        groups[priorityOf(*goal)].append(goal);
    QList<Group> sections;
    for (const auto& [priority, members] : groups)
        sections.append({ QStringLiteral("Priority %1").arg(priority), members, false });
    return sections;
}

QList<Group> byDueDay(const QList<LocalGoal*>& goals, const QLocale& locale)
{
    const QDateTime undated = SortKeys::distantFuture();
    std::map<QDate, QList<LocalGoal*>> days;
    QList<LocalGoal*> noDate;
    for (LocalGoal* goal : goals) {
        const QDateTime due = GoalLists::dueSortDate(*goal);
        if (due == undated)
            noDate.append(goal);
        else
            days[due.toLocalTime().date()].append(goal);
    }
    QList<Group> sections;
    for (const auto& [day, members] : days) {
        const QDateTime start(day, QTime(0, 0));
        sections.append(
            { DateText::format(start, DateStyle::short_, TimeStyle::none, locale), members, true });
    }
    if (!noDate.isEmpty())
        sections.append({ QStringLiteral("No Date"), noDate, true });
    return sections;
}

} // namespace

namespace GoalListSections {

Layout layoutFor(GoalSortMode mode)
{
    switch (mode) {
    case GoalSortMode::manual:
    case GoalSortMode::alphabetical:
        return Layout::myGoals;
    case GoalSortMode::priority:
        return Layout::byPriority;
    case GoalSortMode::dueDate:
        return Layout::byDueDate;
    case GoalSortMode::completed:
        return Layout::completed;
    }
    return Layout::myGoals;
}

Sections build(GoalSortMode mode, const QList<LocalGoal*>& myGoals,
    const std::function<qint64(const LocalGoal&)>& priorityOf, const QLocale& locale)
{
    const Layout layout = layoutFor(mode);
    switch (layout) {
    case Layout::myGoals:
        return { layout, QStringLiteral("My Goals"), { { QString(), myGoals, false } } };
    case Layout::byPriority:
        return { layout, QStringLiteral("Goals"), byPriority(myGoals, priorityOf) };
    case Layout::byDueDate:
        return { layout, QStringLiteral("Goals"), byDueDay(myGoals, locale) };
    case Layout::completed:
        return { layout, QStringLiteral("Goals"), { { QString(), myGoals, false } } };
    }
    return { layout, {}, {} };
}

void moveWithinDueDateGroup(
    QList<LocalGoal*> group, const QList<qsizetype>& from, qsizetype to, const QDateTime& now)
{
    QList<LocalGoal*> moved;
    qsizetype before = to;
    for (qsizetype offset : std::as_const(from)) {
        moved.append(group.at(offset));
        if (offset < to)
            --before;
    }
    QList<qsizetype> descending = from;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    for (qsizetype offset : std::as_const(descending))
        group.removeAt(offset);
    for (qsizetype i = 0; i < moved.size(); ++i)
        group.insert(before + i, moved.at(i));
    for (qsizetype rank = 0; rank < group.size(); ++rank) {
        LocalGoal* goal = group.at(rank);
        goal->setDueDateRank(rank);
        goal->setUpdatedAt(now);
        goal->setPending(true);
    }
}

} // namespace GoalListSections
