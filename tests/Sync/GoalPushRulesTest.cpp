#include "GoalSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/Goal/GoalPush.h"
#include "Veyrune/Sync/Engine/PushRefusals.h"

#include <gtest/gtest.h>

namespace {

class GoalPushRulesTest : public ::testing::Test
{
protected:
    void SetUp() override { device.signIn(account); }

    void push()
    {
        SyncContext cycle = device.cycle(account.userId);
        GoalPush goalPush(cycle);
        ASSERT_TRUE(runToEnd(goalPush.run()).ok());
    }

    LocalGoal& goal(const QString& title)
    {
        return *device.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
    }

    TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    GoalSyncDevice device { proxy.url() };
    LogCapture log;
};

TEST_F(GoalPushRulesTest, GoalsHeldBackOrEditedDuringTheUploadStayPending)
{
    LocalGoal& sent = goal(QStringLiteral("Sent as it is"));
    LocalGoal& edited = goal(QStringLiteral("Edited while under way"));
    LocalGoal& heldBack = goal(QStringLiteral("Category not here yet"));
    heldBack.setCategoryId(QUuid::createUuid());
    ASSERT_TRUE(device.context().save().ok());

    // The user edits one goal while the goals request is on its way.
    proxy.setRule([&edited](const QByteArray& requestLine) {
        if (requestLine.startsWith("POST /rest/v1/goals?")) {
            edited.setTitle(QStringLiteral("Edited again"));
            edited.setUpdatedAt(Clock::now().addSecs(1));
        }
        return LoopbackProxy::Mode::Forward;
    });
    push();
    EXPECT_FALSE(sent.pending());
    EXPECT_TRUE(edited.pending()) << "the server holds the older version";
    EXPECT_TRUE(heldBack.pending()) << "never sent";
}

TEST_F(GoalPushRulesTest, RowsOfOtherUsersAreNotUploadedUnderThisUser)
{
    LocalGoal& own = goal(QStringLiteral("Own goal"));
    const QUuid someoneElse = QUuid::createUuid();
    device.context().insert(std::make_unique<LocalTag>(
        QUuid::createUuid(), QStringLiteral("their tag"), std::nullopt, someoneElse, Clock::now()));
    auto* theirs = device.context().insert(std::make_unique<LocalGoalNotification>(
        QUuid::createUuid(), own.localId(), someoneElse, true, NotificationTiming::atTime, false));
    auto* mine = device.context().insert(std::make_unique<LocalGoalNotification>(
        QUuid::createUuid(), own.localId(), account.userId, true, NotificationTiming::atTime, false));
    ASSERT_TRUE(device.context().save().ok());
    QList<QByteArray> posts;
    proxy.setRule([&posts](const QByteArray& requestLine) {
        if (requestLine.startsWith("POST"))
            posts.append(requestLine);
        return LoopbackProxy::Mode::Forward;
    });
    push();
    EXPECT_FALSE(log.contains(QStringLiteral("[Sync][ERROR]"))) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(std::none_of(posts.begin(), posts.end(), [](const QByteArray& line) {
        return line.contains("/rest/v1/tags");
    })) << "the only tag is someone else's";
    EXPECT_FALSE(mine->pending());
    EXPECT_TRUE(theirs->pending()) << "not this user's to send";
}

TEST_F(GoalPushRulesTest, OneBatchCarriesOneRowPerConflictKeyTheNewestWins)
{
    LocalGoal& own = goal(QStringLiteral("Goal with settings"));
    auto settingsAt = [&](int priority, qint64 secondsAgo) {
        auto* settings = device.context().insert(
            std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), own.localId(), account.userId));
        settings->setPriority(priority);
        settings->setUpdatedAt(Clock::now().addSecs(-secondsAgo));
        return settings;
    };
    LocalParticipantSettings* older = settingsAt(1, 60);
    LocalParticipantSettings* newer = settingsAt(5, 5);
    ASSERT_TRUE(device.context().save().ok());
    push();
    EXPECT_FALSE(log.contains(QStringLiteral("[Sync][ERROR] Upsert participant_settings:")))
        << log.lines().join(u'\n').toStdString();
    EXPECT_FALSE(newer->pending());
    EXPECT_TRUE(older->pending()) << "not sent, so not confirmed";
}

TEST_F(GoalPushRulesTest, ADatedStepIsSentAgainWithoutLookingNewerThanItIs)
{
    LocalGoal& own = goal(QStringLiteral("Goal with a dated step"));
    auto* step = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), own.localId(), QStringLiteral("Dated"), 1));
    step->setGoal(&own);
    step->setStartDate(Clock::now().addDays(1));
    const QDateTime changed = Clock::now().addSecs(-3600);
    step->setUpdatedAt(changed);
    step->setPending(false);
    ASSERT_TRUE(device.context().save().ok());
    push();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Marking step 'Dated' as pending (has startDate but pending=false)")));
    EXPECT_TRUE(log.contains(QStringLiteral("Successfully uploaded 1 goal steps")));
    EXPECT_FALSE(step->pending());
    EXPECT_EQ(step->updatedAt(), changed) << "another device's later edit must still win";
}

// A partner's edit of a shared goal's own rows can never go up: only its
// owner changes them. The user hears of it once per goal, nothing of it is
// sent or left waiting, and the owner's own goal goes up as ever.
TEST_F(GoalPushRulesTest, APartnersEditOfASharedGoalsOwnRowsIsToldOnceAndLeftBehind)
{
    LocalGoal& shared = goal(QStringLiteral("Run a marathon"));
    shared.setIsShared(true);
    shared.setGoalOwnerId(QUuid::createUuid());
    auto* step = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), shared.localId(), QStringLiteral("Buy shoes"), 1));
    step->setGoal(&shared);
    LocalGoal& own = goal(QStringLiteral("Own goal"));
    ASSERT_TRUE(device.context().save().ok());
    QList<QByteArray> posts;
    proxy.setRule([&posts](const QByteArray& requestLine) {
        if (!requestLine.startsWith("GET"))
            posts.append(requestLine);
        return LoopbackProxy::Mode::Forward;
    });

    PushRefusals refusals;
    QStringList told;
    refusals.setTeller([&told](const QString& notice) { told.append(notice); });
    SyncContext cycle = device.cycle(account.userId);
    cycle.refusals = &refusals;
    GoalPush goalPush(cycle);
    ASSERT_TRUE(runToEnd(goalPush.run()).ok());

    const QString notice
        = QStringLiteral("Your change to the goal was not sent: only its owner can change “Run a marathon”");
    EXPECT_EQ(told.join(u'\n').toStdString(), notice.toStdString()) << "once for the goal and its step";
    EXPECT_TRUE(log.contains(notice));
    EXPECT_FALSE(shared.pending());
    EXPECT_FALSE(step->pending()) << "nothing waits that cannot go";
    EXPECT_FALSE(own.pending()) << "the user's own goal went up";
    for (const QByteArray& line : std::as_const(posts))
        EXPECT_FALSE(line.contains("goal_steps")) << line.toStdString();
    EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty());
}

} // namespace
