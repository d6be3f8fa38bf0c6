#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/CombinedList.h"
#include "Veyrune/Models/ItemKind.h"

// The "All" view's mixed list: every shown kind gathered in a fixed order,
// then ordered across kinds.
namespace {

class CombinedListTest : public ListFixture
{
protected:
    QStringList combined(GoalSortMode mode, QSet<ItemKind> shown = allKinds())
    {
        QStringList names;
        for (const CombinedItem& item : CombinedList::combinedItems(lists, shown, mode, at(2026, 3, 2, 12)))
            names.append(item.sortTitle());
        return names;
    }

    static QSet<ItemKind> allKinds()
    {
        const QList<ItemKind> kinds = ItemKinds::allCases();
        return { kinds.begin(), kinds.end() };
    }

    KindLists lists;
};

} // namespace

TEST_F(CombinedListTest, TiesKeepTheGatheringOrderOfKindsAndOwnBeforeShared)
{
    lists.goals = { make<LocalGoal>(QStringLiteral("Goal")) };
    lists.tasks = { make<LocalTask>(QStringLiteral("Own task")) };
    lists.sharedTasks = { make<LocalTask>(QStringLiteral("Shared task")) };
    lists.habits = { make<LocalHabit>(QStringLiteral("Habit")) };
    lists.reminders = { make<LocalReminder>(QStringLiteral("Reminder")) };
    for (CombinedItem item : CombinedList::combinedItems(lists, allKinds(), GoalSortMode::manual, base))
        std::visit([this](auto* held) { held->setUpdatedAt(base); }, item.held());
    EXPECT_EQ(combined(GoalSortMode::manual),
        (QStringList { "Goal", "Own task", "Shared task", "Habit", "Reminder" }));
}

TEST_F(CombinedListTest, AHiddenKindContributesNothing)
{
    lists.habits = { make<LocalHabit>(QStringLiteral("Habit")) };
    lists.goals = { make<LocalGoal>(QStringLiteral("Goal")) };
    QSet<ItemKind> shown = allKinds();
    shown.remove(ItemKind::habit);
    EXPECT_EQ(combined(GoalSortMode::manual, shown), QStringList { "Goal" });
}

TEST_F(CombinedListTest, CompletedKeepsOnlyDoneGoalsTasksAppointmentsAndReminders)
{
    const QString done = QStringLiteral("Done");
    lists.goals = { make<LocalGoal>(QStringLiteral("Goal")) };
    lists.goals.first()->setStatus(done);
    lists.tasks = { make<LocalTask>(QStringLiteral("Task")) };
    lists.tasks.first()->setStatus(done);
    lists.events = { make<LocalEvent>(QStringLiteral("Event")) };
    lists.events.first()->setStatus(done);
    lists.appointments = { make<LocalAppointment>(QStringLiteral("Appointment")) };
    lists.appointments.first()->setStatus(done);
    lists.habits = { make<LocalHabit>(QStringLiteral("Habit")) };
    lists.habits.first()->setStatusRaw(QStringLiteral("archived"));
    lists.odysseys = { make<LocalOdyssey>(QStringLiteral("Odyssey")) };
    lists.odysseys.first()->setStatus(QStringLiteral("completed"));
    lists.reminders = { make<LocalReminder>(QStringLiteral("Reminder")) };
    lists.reminders.first()->setStatus(QStringLiteral("done"));
    EXPECT_EQ(combined(GoalSortMode::completed), (QStringList { "Reminder", "Appointment", "Task", "Goal" }));
}

TEST_F(CombinedListTest, ManualPutsUnrankedLastAndEqualRanksOlderFirst)
{
    lists.goals = { make<LocalGoal>(QStringLiteral("Unranked goal")) };
    LocalTask* older = make<LocalTask>(QStringLiteral("Older rank 1"));
    LocalTask* newer = make<LocalTask>(QStringLiteral("Newer rank 1"));
    older->setManualRank(1);
    newer->setManualRank(1);
    lists.tasks = { newer, older };
    EXPECT_EQ(
        combined(GoalSortMode::manual), (QStringList { "Older rank 1", "Newer rank 1", "Unranked goal" }));
}

TEST_F(CombinedListTest, TitlesFallBackAndStepBasedGoalsOrderByTheirStep)
{
    lists.tasks = { make<LocalTask>(QString()) };
    LocalGoal* stepped = make<LocalGoal>(QStringLiteral("Zz goal"));
    stepped->setRepeatsEnabled(true);
    stepped->setRepeatsMode(QStringLiteral("step-based"));
    stepped->setNextDueDay(at(2026, 3, 3, 10));
    auto* step
        = context().create<LocalStep>(QUuid::createUuid(), stepped->localId(), QStringLiteral("Aa step"), 0);
    step->setGoal(stepped);
    step->setDueDate(at(2026, 3, 3, 18));
    lists.goals = { stepped };
    lists.odysseys = { make<LocalOdyssey>(QStringLiteral("Mid odyssey")) };
    EXPECT_EQ(
        combined(GoalSortMode::alphabetical), (QStringList { "Aa step", "Mid odyssey", "Untitled task" }));
    step->setCompleted(true);
    EXPECT_EQ(
        combined(GoalSortMode::alphabetical), (QStringList { "Mid odyssey", "Untitled task", "Zz goal" }));
}

TEST_F(CombinedListTest, PriorityIgnoresStepsAndGoesStraightToTitles)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal three"));
    goal->setPriority(3);
    auto* urgent
        = context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("step"), 0);
    urgent->setGoal(goal);
    urgent->setPriority(9);
    LocalTask* task = make<LocalTask>(QStringLiteral("A task three"));
    task->setPriority(3);
    task->setPriorityRank(7);
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Event five"));
    event->setPriority(5);
    lists.goals = { goal };
    lists.tasks = { task };
    lists.events = { event };
    EXPECT_EQ(combined(GoalSortMode::priority), (QStringList { "Event five", "A task three", "Goal three" }));
}

TEST_F(CombinedListTest, DueDatesFollowEachKindsOwnDate)
{
    // Two tasks on one UTC day tie even at different times; two events do not.
    LocalTask* lateTask = make<LocalTask>(QStringLiteral("a task at 18:00"));
    lateTask->setTargetDate(at(2026, 3, 5, 18));
    LocalTask* earlyTask = make<LocalTask>(QStringLiteral("b task at 09:00"));
    earlyTask->setTargetDate(at(2026, 3, 5, 9));
    LocalEvent* lateEvent = make<LocalEvent>(QStringLiteral("a event at 18:00"));
    lateEvent->setTargetDate(at(2026, 3, 6, 18));
    LocalEvent* earlyEvent = make<LocalEvent>(QStringLiteral("b event at 09:00"));
    earlyEvent->setTargetDate(at(2026, 3, 6, 9));
    // An odyssey starting ahead orders by its start; once started, by its due date.
    LocalOdyssey* ahead = make<LocalOdyssey>(QStringLiteral("odyssey starting ahead"));
    ahead->setStartDate(at(2026, 3, 4, 12));
    ahead->setDueDate(at(2026, 9, 1));
    LocalOdyssey* started = make<LocalOdyssey>(QStringLiteral("odyssey started"));
    started->setStartDate(at(2026, 1, 1));
    lists.tasks = { lateTask, earlyTask };
    lists.events = { lateEvent, earlyEvent };
    lists.odysseys = { ahead, started };
    EXPECT_EQ(combined(GoalSortMode::dueDate),
        (QStringList { "odyssey starting ahead", "a task at 18:00", "b task at 09:00", "b event at 09:00",
            "a event at 18:00", "odyssey started" }));
}
