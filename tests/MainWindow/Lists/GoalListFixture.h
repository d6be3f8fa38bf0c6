#pragma once

#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/GoalLists.h"

// The goal lists over a ListFixture store.
class GoalListFixture : public ListFixture
{
protected:
    LocalGoal* goal(const QString& title, const QString& status = QStringLiteral("todo"))
    {
        LocalGoal* made = make<LocalGoal>(title);
        made->setStatus(status);
        return made;
    }

    LocalStep* step(LocalGoal* owner, std::optional<qint64> priority, bool completed)
    {
        auto* made = context().insert(std::make_unique<LocalStep>(
            QUuid::createUuid(), owner->localId(), QStringLiteral("step"), std::nullopt));
        made->setGoal(owner);
        made->setPriority(priority);
        made->setCompleted(completed);
        return made;
    }

    QList<LocalGoal*> goalsAll() { return all<LocalGoal>(); }

    QList<LocalGoal*> sorted(
        GoalSortMode mode, const ItemListFilter& filter = {}, const QSet<QUuid>& hidden = {})
    {
        return GoalLists::sortedGoals(context(), goalsAll(), filter, mode, hidden, {});
    }
};
