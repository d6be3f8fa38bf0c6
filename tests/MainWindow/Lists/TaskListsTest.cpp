#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/TaskLists.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskTag.h"

// The task lists: the goal lists' rules with the task's own priority and its
// exact target date.
namespace {

class TaskListsTest : public ListFixture
{
protected:
    LocalTask* task(const QString& title, std::optional<QString> status = QStringLiteral("todo"))
    {
        LocalTask* made = make<LocalTask>(title);
        made->setStatus(status);
        return made;
    }

    QStringList sorted(GoalSortMode mode, const ItemListFilter& filter = {}, const QSet<QUuid>& hidden = {})
    {
        return titles(TaskLists::sortedTasks(context(), all<LocalTask>(), filter, mode, hidden));
    }
};

} // namespace

TEST_F(TaskListsTest, DoneTasksShowOnlyInTheirPlaceByMode)
{
    task(QStringLiteral("Open"));
    task(QStringLiteral("Done in capitals"), QStringLiteral("DONE"));
    task(QStringLiteral("Cancelled"), QStringLiteral("cancelled"));
    task(QStringLiteral("No status"), std::nullopt);
    // Outside the completed mode done tasks stay among the open ones.
    EXPECT_EQ(sorted(GoalSortMode::alphabetical),
        (QStringList { "Cancelled", "Done in capitals", "No status", "Open" }));
    EXPECT_EQ(sorted(GoalSortMode::completed), QStringList { "Done in capitals" });
}

TEST_F(TaskListsTest, ADoneTaskTheWindowHidesLeavesTheActiveListOnly)
{
    LocalTask* hidden = task(QStringLiteral("Hidden"), QStringLiteral("done"));
    task(QStringLiteral("Shown"), QStringLiteral("done"));
    EXPECT_EQ(sorted(GoalSortMode::manual, {}, { hidden->localId() }), QStringList { "Shown" });
    EXPECT_EQ(
        sorted(GoalSortMode::completed, {}, { hidden->localId() }), (QStringList { "Shown", "Hidden" }));
}

TEST_F(TaskListsTest, DueDatesCompareInstantsAndUndatedComeLast)
{
    task(QStringLiteral("Undated"));
    task(QStringLiteral("Five pm, rank 0"))->setTargetDate(at(2026, 3, 4, 17));
    LocalTask* nine = task(QStringLiteral("Nine am, rank 5"));
    nine->setTargetDate(at(2026, 3, 4, 9));
    nine->setDueDateRank(5);
    task(QStringLiteral("b same instant"))->setTargetDate(at(2026, 3, 5, 9));
    task(QStringLiteral("a same instant"))->setTargetDate(at(2026, 3, 5, 9));
    EXPECT_EQ(sorted(GoalSortMode::dueDate),
        (QStringList {
            "Nine am, rank 5", "Five pm, rank 0", "a same instant", "b same instant", "Undated" }));
}

TEST_F(TaskListsTest, PriorityUsesTheTasksOwnPriority)
{
    task(QStringLiteral("None"));
    LocalTask* zero = task(QStringLiteral("Zero, ranked"));
    zero->setPriority(0);
    zero->setPriorityRank(1);
    task(QStringLiteral("Three"))->setPriority(3);
    EXPECT_EQ(sorted(GoalSortMode::priority), (QStringList { "Three", "Zero, ranked", "None" }));
}

TEST_F(TaskListsTest, SharedTasksAreFilteredButNeitherSortedNorThinned)
{
    const QUuid tag = QUuid::createUuid();
    LocalTask* sharedDone = task(QStringLiteral("Shared done"), QStringLiteral("done"));
    sharedDone->setIsShared(true);
    LocalTask* sharedOpen = task(QStringLiteral("Shared open"));
    sharedOpen->setIsShared(true);
    LocalTask* inOdyssey = task(QStringLiteral("Shared in an odyssey"));
    inOdyssey->setIsShared(true);
    inOdyssey->setOdysseyId(QUuid::createUuid());
    task(QStringLiteral("Own"));
    EXPECT_EQ(titles(TaskLists::sharedTasks(context(), all<LocalTask>(), {})),
        (QStringList { "Shared open", "Shared done" }));
    EXPECT_FALSE(sorted(GoalSortMode::manual).contains("Shared open"));

    context().create<LocalTaskTag>(sharedDone->localId(), tag, std::nullopt);
    EXPECT_EQ(titles(TaskLists::sharedTasks(context(), all<LocalTask>(), { std::nullopt, { tag } })),
        QStringList { "Shared done" });
    const QUuid category = QUuid::createUuid();
    EXPECT_TRUE(TaskLists::sharedTasks(context(), all<LocalTask>(), { category, {} }).isEmpty());
}
