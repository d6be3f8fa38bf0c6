#include "Support/StoreFixture.h"

#include "Veyrune/MenuBar/State/StepCompletion.h"

#include "Veyrune/MenuBar/State/CurrentEntity.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

class StepCompletionTest : public StoreFixture
{
protected:
    static CurrentEntity stepOf(ItemKind kind, const QUuid& id, bool isStep = true)
    {
        CurrentEntity entity;
        entity.id = id;
        entity.kind = kind;
        entity.isStep = isStep;
        return entity;
    }
};

TEST_F(StepCompletionTest, CompletesTheStepAndStampsItsParentForEveryKind)
{
    auto* goal = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt);
    auto* event = context().create<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Fair"), std::nullopt, std::nullopt, std::nullopt);
    auto* goalStep
        = context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Ch. 1"), 0);
    auto* eventStep
        = context().create<LocalEventStep>(QUuid::createUuid(), event->localId(), QStringLiteral("Book"), 0);
    auto* orphan
        = context().create<LocalStep>(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Lost"), 0);
    goal->setPending(false);
    event->setPending(false);
    goalStep->setPending(false);
    ASSERT_TRUE(context().save().ok());

    ASSERT_TRUE(completeStep(context(), stepOf(ItemKind::goal, goalStep->localId()), now).ok());
    EXPECT_TRUE(goalStep->completed());
    EXPECT_EQ(goalStep->updatedAt(), now);
    EXPECT_FALSE(goalStep->pending()) << "the parent carries the change";
    EXPECT_TRUE(goal->pending());
    EXPECT_EQ(goal->updatedAt(), now);

    ASSERT_TRUE(completeStep(context(), stepOf(ItemKind::event, eventStep->localId()), now).ok());
    EXPECT_TRUE(eventStep->completed());
    EXPECT_TRUE(event->pending());

    ASSERT_TRUE(completeStep(context(), stepOf(ItemKind::goal, orphan->localId()), now).ok());
    EXPECT_TRUE(orphan->completed());

    EXPECT_FALSE(completeStep(context(), stepOf(ItemKind::goal, QUuid::createUuid()), now).ok());
    EXPECT_FALSE(completeStep(context(), stepOf(ItemKind::goal, goalStep->localId(), false), now).ok())
        << "the goal is no step";
    EXPECT_FALSE(completeStep(context(), stepOf(ItemKind::habit, goalStep->localId()), now).ok())
        << "a habit has no steps";
    EXPECT_FALSE(completeStep(context(), stepOf(ItemKind::task, goalStep->localId()), now).ok());
}

// The dropdown's step comes from its block, whose entity type text becomes a
// kind there: a text naming a step type in any letter case completes the
// step, and any other text, even one close to a step type's, completes nothing.
TEST_F(StepCompletionTest, OnlyABlockNamingAStepTypeCompletesItsStep)
{
    Log::discard();
    auto* goal = context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt);
    auto* goalStep
        = context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Ch. 1"), 0);
    ASSERT_TRUE(context().save().ok());
    MenuBarIndex index;
    index.items[ItemKind::goal].insert(goal->localId(), { QStringLiteral("Read"), {}, {}, {} });
    index.steps[ItemKind::goal].insert(goalStep->localId(), { QStringLiteral("Ch. 1"), goal->localId() });

    const struct
    {
        const char* type;
        bool completes;
    } cases[] {
        { "goal_step", true },
        { "Goal_Step", true },
        { "GOAL_STEP", true },
        { "goalStep", false },
        { "goal step", false },
        { "goal_steps", false },
        { " goal_step", false },
        { "goal", false },
        { "task_step", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        goalStep->setCompleted(false);
        const std::optional<CurrentEntity> entity = entityFromBlock(
            { QUuid::createUuid(), goalStep->localId(), QString::fromLatin1(c.type), {}, {}, {} }, index);
        const bool completed = entity && completeStep(context(), *entity, now).ok();
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(goalStep->completed(), c.completes);
    }
}

} // namespace
