#include "UnscheduledFixture.h"

#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Unscheduled/State/UnscheduledCollection.h"

namespace {

class UnscheduledCollectionTest : public UnscheduledFixture
{
protected:
    QStringList listed(UnscheduledSort sort = UnscheduledSort::type)
    {
        save();
        QStringList titles;
        for (const UnscheduledItem& item :
            UnscheduledCollection::unscheduledItems(CalendarSources::fetch(context()), sort))
            titles.append(item.typeLabel() + u':' + item.title());
        return titles;
    }
};

TEST_F(UnscheduledCollectionTest, OnlyItemsWithNoPlaceInTimeAreListed)
{
    task(QStringLiteral("Free"));
    task(QStringLiteral("Deadline"))->setTargetDate(berlin(20, 17));
    task(QStringLiteral("Started"))->setStartDate(berlin(11, 9));
    task(QStringLiteral("Done"))->setStatus(QStringLiteral("DONE"));
    task(QStringLiteral("Completed"))->setCompletedAt(now);
    LocalTask* blocked = task(QStringLiteral("Blocked"));
    block(blocked->localId(), QStringLiteral("TASK"));
    LocalTask* otherKind = task(QStringLiteral("Block of a goal"));
    block(otherKind->localId(), QStringLiteral("goal"));
    LocalEvent* cancelled = event(QStringLiteral("Cancelled"));
    cancelled->setLifecycleStatus(QStringLiteral("Cancelled"));
    event(QStringLiteral("Party"));
    goal(QStringLiteral("Learn"))->setStatus(QStringLiteral("paused"));
    context().create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call mum"), now, std::nullopt, std::nullopt);
    EXPECT_EQ(listed(UnscheduledSort::alphabetical),
        QStringList({ "Task:Block of a goal", "Task:Free", "Goal:Learn", "Event:Party" }));
}

TEST_F(UnscheduledCollectionTest, ADatedOpenStepKeepsItsParentOutButIsListedItself)
{
    LocalTask* move = task(QStringLiteral("Move"));
    LocalTaskStep* pack = taskStep(*move, QStringLiteral("Pack"));
    pack->setDueDate(berlin(15, 12));
    taskStep(*move, QStringLiteral("Sell sofa"))->setStartDate(berlin(12, 9));
    EXPECT_EQ(listed(), QStringList({ "Task Step:Pack" }));
    pack->setCompleted(true);
    EXPECT_EQ(listed(), QStringList({ "Task:Move" })) << "a completed step no longer holds its task back";
}

TEST_F(UnscheduledCollectionTest, TheThreeSortsOrderTheSameItems)
{
    LocalTask* low = task(QStringLiteral("b low"));
    low->setPriority(7);
    task(QStringLiteral("A none"));
    LocalTask* high = task(QStringLiteral("c high"));
    high->setPriority(1);
    LocalGoal* learn = goal(QStringLiteral("Learn"));
    goalStep(*learn, QStringLiteral("Zed dated"))->setDueDate(berlin(14, 9));
    goalStep(*learn, QStringLiteral("apple"));
    event(QStringLiteral("Dance"));

    struct Case
    {
        UnscheduledSort sort;
        QStringList order;
    };
    const Case cases[] = {
        { UnscheduledSort::type,
            { "Event:Dance", "Goal Step:Zed dated", "Goal Step:apple", "Task:c high", "Task:A none",
                "Task:b low" } },
        { UnscheduledSort::alphabetical,
            { "Task:A none", "Goal Step:apple", "Task:b low", "Task:c high", "Event:Dance",
                "Goal Step:Zed dated" } },
        { UnscheduledSort::date,
            { "Goal Step:Zed dated", "Task:A none", "Goal Step:apple", "Task:b low", "Task:c high",
                "Event:Dance" } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(UnscheduledCollection::label(row.sort).toStdString());
        EXPECT_EQ(listed(row.sort), row.order);
    }
}

TEST_F(UnscheduledCollectionTest, AnEmptyStoreListsNothing)
{
    for (UnscheduledSort sort : UnscheduledCollection::sorts())
        EXPECT_TRUE(listed(sort).isEmpty());
}

} // namespace
