#include "GoalSyncTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Sync/DirectWrites.h"

#include <gtest/gtest.h>

namespace {

// Two devices of one account that both hold a goal with two steps and the
// user's participant rows of it.
class PulledDeletionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
        ModelContext& store = a.context();
        auto* goal
            = store.insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Garden"), std::nullopt));
        for (const QUuid& id : { keptStep, deletedStep }) {
            auto* step = store.insert(std::make_unique<LocalStep>(id, goalId, QStringLiteral("Dig"), 1));
            step->setGoal(goal);
        }
        store.insert(std::make_unique<LocalParticipantProgress>(
            progressId, goalId, account.userId, keptStep, false, std::nullopt));
        store.insert(std::make_unique<LocalParticipantSettings>(settingsId, goalId, account.userId));
        ASSERT_TRUE(store.save().ok());
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalStep>(deletedStep), nullptr);
        ASSERT_NE(b.find<LocalParticipantProgress>(progressId), nullptr);
    }

    // Another client marks the row deleted, as the server's soft delete does.
    void deleteOnServer(const char* table, const QUuid& id)
    {
        GoalSyncDevice other;
        other.signIn(account);
        ASSERT_TRUE(runToEnd(
            DirectWrites::softDelete(other.client(), QString::fromLatin1(table), id, QStringLiteral("row")))
                        .ok());
    }

    const TestAccount account = TestAccount::create();
    GoalSyncDevice a;
    GoalSyncDevice b;
    const QUuid goalId = QUuid::createUuid();
    const QUuid keptStep = QUuid::createUuid();
    const QUuid deletedStep = QUuid::createUuid();
    const QUuid progressId = QUuid::createUuid();
    const QUuid settingsId = QUuid::createUuid();
};

TEST_F(PulledDeletionsTest, AStepSoftDeletedElsewhereLeavesThisDevice)
{
    deleteOnServer("goal_steps", deletedStep);
    b.syncNow();
    EXPECT_EQ(b.find<LocalStep>(deletedStep), nullptr);
    ASSERT_NE(b.find<LocalStep>(keptStep), nullptr);
    EXPECT_EQ(b.find<LocalGoal>(goalId)->steps().size(), 1);
    b.reopenStore();
    EXPECT_EQ(b.find<LocalStep>(deletedStep), nullptr) << "the removal was saved";
}

TEST_F(PulledDeletionsTest, ParticipantRowsDeletedOnTheServerLeaveEveryDevice)
{
    deleteOnServer("participant_progress", progressId);
    deleteOnServer("participant_settings", settingsId);
    b.syncNow();
    EXPECT_EQ(b.find<LocalParticipantProgress>(progressId), nullptr);
    EXPECT_EQ(b.find<LocalParticipantSettings>(settingsId), nullptr);

    // A device that never had them gets none of the deleted rows.
    GoalSyncDevice fresh;
    fresh.signIn(account);
    fresh.syncNow();
    EXPECT_NE(fresh.find<LocalGoal>(goalId), nullptr);
    EXPECT_TRUE(fresh.all<LocalParticipantProgress>().isEmpty());
    EXPECT_TRUE(fresh.all<LocalParticipantSettings>().isEmpty());
}

} // namespace
