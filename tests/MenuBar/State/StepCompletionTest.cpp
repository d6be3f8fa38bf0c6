#include "Support/StoreFixture.h"

#include "Veyrune/MenuBar/State/StepCompletion.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"

namespace {

class StepCompletionTest : public StoreFixture
{ };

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

    ASSERT_TRUE(completeStep(context(), QStringLiteral("goal_step"), goalStep->localId(), now).ok());
    EXPECT_TRUE(goalStep->completed());
    EXPECT_EQ(goalStep->updatedAt(), now);
    EXPECT_FALSE(goalStep->pending()) << "the parent carries the change";
    EXPECT_TRUE(goal->pending());
    EXPECT_EQ(goal->updatedAt(), now);

    ASSERT_TRUE(completeStep(context(), QStringLiteral("event_step"), eventStep->localId(), now).ok());
    EXPECT_TRUE(eventStep->completed());
    EXPECT_TRUE(event->pending());

    ASSERT_TRUE(completeStep(context(), QStringLiteral("goal_step"), orphan->localId(), now).ok());
    EXPECT_TRUE(orphan->completed());

    EXPECT_FALSE(completeStep(context(), QStringLiteral("goal_step"), QUuid::createUuid(), now).ok());
    EXPECT_FALSE(completeStep(context(), QStringLiteral("Goal_Step"), goalStep->localId(), now).ok());
    EXPECT_FALSE(completeStep(context(), QStringLiteral("task_step"), goalStep->localId(), now).ok());
}

} // namespace
