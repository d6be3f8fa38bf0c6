#include "DetailStateFixture.h"

#include "Veyrune/Detail/State/StepListState.h"
#include "Veyrune/Models/LocalStep.h"

// The checklist: its two orders, ticks and moves, new steps, due dates and
// deletion, with every step edit reaching the next push.
namespace {

class StepList : public DetailStateTest
{
protected:
    StepList() { steps = std::make_unique<StepListState>(*state); }

    LocalStep* step(const char* title, std::optional<qint64> order, std::optional<QDateTime> due = {})
    {
        auto* made = ui.context().create<LocalStep>(
            QUuid::createUuid(), goal->localId(), QString::fromLatin1(title), order);
        made->setDueDate(due);
        made->setPending(false);
        QList<LocalStep*> all = goal->steps();
        all.append(made);
        goal->setSteps(all);
        return made;
    }

    QStringList titles()
    {
        QStringList shown;
        for (const StepRef& ref : steps->sortedSteps())
            shown.append(ref.title());
        return shown;
    }

    std::unique_ptr<StepListState> steps;
};

TEST_F(StepList, DueDateOrderThenManualOrder)
{
    step("undated a", 2);
    const LocalStep* tomorrow = step("tomorrow first", 1, at(2026, 3, 3, 8));
    step("today ninth", 9, at(2026, 3, 2, 20));
    step("today third", 3, at(2026, 3, 2, 7));
    step("undated b", std::nullopt);
    const LocalStep* undated = step("undated c", 1);
    saveAndSettle();
    EXPECT_EQ(titles(),
        (QStringList {
            "today third", "today ninth", "tomorrow first", "undated c", "undated a", "undated b" }));
    steps->setSort(StepListState::Sort::manual);
    // Two steps of one order stand in the order of their ids, the same on every device.
    const QStringList tied = tomorrow->localId() < undated->localId()
        ? QStringList { "tomorrow first", "undated c" }
        : QStringList { "undated c", "tomorrow first" };
    const QStringList rest { "undated a", "today third", "today ninth", "undated b" };
    EXPECT_EQ(titles(), tied + rest);
}

TEST_F(StepList, TickingAndMovingStampEveryStepTheyTouchAndTheGoal)
{
    LocalStep* a = step("a", 1);
    step("b", 2);
    LocalStep* c = step("c", 3);
    step("d", 4);
    markSynced();
    steps->setSort(StepListState::Sort::manual);
    steps->setCompleted(StepRef(c), true);
    EXPECT_TRUE(c->completed());
    EXPECT_TRUE(c->pending()) << "a step edit reaches the next push";
    EXPECT_EQ(c->updatedAt(), now());
    EXPECT_TRUE(goal->pending());
    EXPECT_EQ(steps->progress().done, 1);
    EXPECT_EQ(steps->progress().total, 4);

    steps->move({ 2 }, 0);
    EXPECT_EQ(titles(), (QStringList { "c", "a", "b", "d" }));
    QList<qint64> orders;
    for (const StepRef& ref : steps->sortedSteps())
        orders.append(*ref.order());
    EXPECT_EQ(orders, (QList<qint64> { 1, 2, 3, 4 }));
    EXPECT_TRUE(a->pending());
}

TEST_F(StepList, ANewStepTakesTheNextOrderTheDueDateAndTheTimeOfDay)
{
    step("two", 2);
    step("seven", 7);
    step("none", std::nullopt);
    goal->setTimeOfDayType(QStringLiteral("evening"));
    saveAndSettle();
    steps->setNewTitle(QStringLiteral("   "));
    EXPECT_FALSE(steps->canAdd());
    steps->toggleNewStepDate();
    EXPECT_EQ(steps->newStepDate().value(), at(2026, 3, 2));
    StepListState::pickTomorrow(steps->newStepDate());
    steps->applyNewStepDate();
    steps->setNewTitle(QStringLiteral("  Stretch  "));
    steps->addStep();
    const QList<LocalStep*> all = goal->steps();
    ASSERT_EQ(all.size(), 4);
    const LocalStep* added = all.last();
    EXPECT_EQ(added->title(), "Stretch");
    EXPECT_EQ(added->order(), 8);
    EXPECT_EQ(added->dueDate(), at(2026, 3, 3));
    EXPECT_EQ(added->timeOfDay(), "evening");
    EXPECT_EQ(added->status(), "notStarted");
    EXPECT_TRUE(added->pending());
    EXPECT_EQ(steps->newTitle(), QString());
    EXPECT_EQ(steps->newStepDueDate(), std::nullopt);
}

TEST_F(StepList, TheDueDateEditorSavesClearsOrLeavesTheStep)
{
    LocalStep* s = step("s", 1);
    markSynced();
    steps->openDueDateEditor(StepRef(s));
    EXPECT_EQ(steps->editorDate().value(), now()) << "a step without a date starts at now";
    steps->cancelDueDate();
    EXPECT_FALSE(s->pending());
    EXPECT_FALSE(goal->pending());

    steps->openDueDateEditor(StepRef(s));
    StepListState::pickToday(steps->editorDate());
    steps->saveDueDate();
    EXPECT_EQ(s->dueDate(), at(2026, 3, 2));
    EXPECT_TRUE(s->pending());
    EXPECT_EQ(steps->editingStep(), std::nullopt);

    steps->openDueDateEditor(StepRef(s));
    steps->clearDueDate();
    EXPECT_EQ(s->dueDate(), std::nullopt);
}

TEST_F(StepList, DeletionWaitsForConfirmationAndHandsTheIdOnFirst)
{
    LocalStep* s = step("Doomed", 1);
    const QUuid id = s->localId();
    saveAndSettle();
    QList<QUuid> sentToServer;
    steps->deleteOnServer = [&](const QUuid& stepId) {
        sentToServer.append(stepId);
        EXPECT_EQ(goal->steps().size(), 1) << "the id is taken before the step goes";
    };
    steps->requestDeletion(StepRef(s));
    ASSERT_TRUE(steps->pendingDeletion());
    steps->cancelDeletion();
    EXPECT_EQ(goal->steps().size(), 1);

    steps->requestDeletion(StepRef(s));
    steps->confirmDeletion();
    EXPECT_EQ(sentToServer, QList<QUuid> { id });
    EXPECT_TRUE(goal->steps().isEmpty());
    EXPECT_TRUE(goal->pending());
    auto stored = ui.context().fetchUnique<LocalStep>(id);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(*stored, nullptr);
}

} // namespace
