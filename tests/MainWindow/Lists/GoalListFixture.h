#pragma once

#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

// A store with goals made one after the other, each changed a minute after the
// one before, so the newest-first query order is the reverse of making.
class GoalListFixture : public testing::Test
{
protected:
    GoalListFixture()
    {
        auto opened = ModelContainer::open(appSchema(), dir.filePath(QStringLiteral("default.store")));
        EXPECT_TRUE(opened.ok());
        container = std::move(opened).value();
    }

    ModelContext& context() { return container->mainContext(); }

    LocalGoal* goal(const QString& title, const QString& status = QStringLiteral("todo"))
    {
        auto* made = context().insert(std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
        made->setStatus(status);
        made->setUpdatedAt(base.addSecs(60 * made_++));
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

    // What the main window's query hands the lists: newest change first.
    QList<LocalGoal*> goalsAll()
    {
        FetchDescriptor<LocalGoal> newestFirst;
        newestFirst.sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } };
        return context().fetch(newestFirst).value();
    }

    QStringList titles(const QList<LocalGoal*>& goals)
    {
        QStringList list;
        for (const LocalGoal* g : goals)
            list.append(g->title());
        return list;
    }

    QList<LocalGoal*> sorted(
        GoalSortMode mode, const ItemListFilter& filter = {}, const QSet<QUuid>& hidden = {})
    {
        return GoalLists::sortedGoals(context(), goalsAll(), filter, mode, hidden, {});
    }

    const QDateTime base { QDate(2026, 3, 2), QTime(8, 0), QTimeZone("Europe/Berlin") };
    int made_ = 0;
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
};
