#include "GoalSyncTestSupport.h"
#include "RecordingNotices.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Sync/Domains/Goal/GoalApply.h"
#include "Veyrune/Sync/Domains/Goal/ParticipantCopy.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime localTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

class GoalApplyTest : public ::testing::Test
{
protected:
    void apply(const GoalDomainPull& pulled)
    {
        SyncContext context = device.cycle(user);
        GoalApply applier(context, nullptr);
        ASSERT_TRUE(runToEnd(applier.run(pulled)).ok());
    }

    LocalGoal& localGoal(bool pending = true)
    {
        auto* goal = device.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Local title"), std::nullopt));
        goal->setPriority(2);
        goal->setUpdatedAt(localTime);
        goal->setPending(pending);
        if (!pending)
            device.markSent();
        return *goal;
    }

    static RemoteGoalDTO goalRow(const LocalGoal& goal, qint64 secondsFromLocal)
    {
        RemoteGoalDTO row;
        row.id = goal.localId();
        row.userId = QUuid::createUuid();
        row.title = QStringLiteral("Server title");
        row.updatedAt = localTime.addSecs(secondsFromLocal);
        return row;
    }

    GoalSyncDevice device;
    const QUuid user = QUuid::createUuid();
    LogCapture log;
};

TEST_F(GoalApplyTest, APulledGoalOverwritesAnUnsentEditOnlyWhenChangedLaterOnTheServer)
{
    struct Case
    {
        const char* name;
        bool pending;
        qint64 seconds;
        bool localHasPriority;
        bool overwritten;
    };
    const QList<Case> cases {
        // A goal with nothing unsent takes the server's copy, even an older
        // one: the server bounded the stamp of a device whose clock ran ahead.
        { "sent: equal change times", false, 0, true, true },
        { "sent: 3 s older", false, -3, true, true },
        { "sent: a day older", false, -86400, true, true },
        { "sent: 6 s older and fills a missing priority", false, -6, false, true },
        { "sent: newer", false, 60, true, true },
        // An edit made moments after the copy this device uploaded last: that
        // copy, pulled back, must not undo the edit.
        { "unsent: equal change times", true, 0, true, false },
        { "unsent: 4 s older", true, -4, true, false },
        { "unsent: 6 s older but fills a missing priority", true, -6, false, false },
        { "unsent: changed later on the server", true, 1, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalGoal& goal = localGoal(c.pending);
        if (!c.localHasPriority) {
            goal.setPriority(std::nullopt);
            if (!c.pending)
                device.markSent();
        }
        RemoteGoalDTO row = goalRow(goal, c.seconds);
        row.priority = 4;
        GoalDomainPull pulled;
        pulled.goals = { row };
        log.clear();
        apply(pulled);
        EXPECT_EQ(goal.title(), c.overwritten ? "Server title" : "Local title");
        EXPECT_EQ(goal.pending(), c.pending && !c.overwritten);
        EXPECT_EQ(log.contains(QStringLiteral("replaces unsent local changes")), c.pending && c.overwritten)
            << "overwriting an unsent edit is logged";
    }
}

// A live row later than the deletion is a change made elsewhere after it,
// which brought the goal back on the server (this once asserted that no row
// ever undeleted it: the device that synced first then decided).
TEST_F(GoalApplyTest, APulledDeletionMarksTheGoalAndALaterRowBringsItBack)
{
    LocalGoal& goal = localGoal(false);
    RemoteGoalDTO deleted = goalRow(goal, 10);
    deleted.deletedAt = localTime.addSecs(10);
    GoalDomainPull pulled;
    pulled.goals = { deleted };
    apply(pulled);
    EXPECT_EQ(goal.deletedAt(), localTime.addSecs(10));
    pulled.goals = { goalRow(goal, 20) };
    apply(pulled);
    EXPECT_FALSE(goal.deletedAt());
    EXPECT_EQ(goal.title(), "Server title");
}

// A pending goal yields only to a deletion made after its change.
TEST_F(GoalApplyTest, APendingGoalYieldsOnlyToALaterDeletion)
{
    LocalGoal& goal = localGoal(true);
    RemoteGoalDTO deleted = goalRow(goal, -10);
    deleted.deletedAt = deleted.updatedAt;
    GoalDomainPull pulled;
    pulled.goals = { deleted };
    apply(pulled);
    EXPECT_FALSE(goal.deletedAt()) << "an older deletion gives way";
    EXPECT_TRUE(goal.pending());
    deleted = goalRow(goal, 10);
    deleted.deletedAt = deleted.updatedAt;
    pulled.goals = { deleted };
    apply(pulled);
    EXPECT_EQ(goal.deletedAt(), localTime.addSecs(10));
    EXPECT_FALSE(goal.pending());
}

// The later edit wins: a pending row keeps its values, whole, against an
// older server row, and takes a later one. (This once asserted that a newer
// unsent reminder setting took the server's older "enabled" and timing,
// which lost the change for good: the push then sent the old values.)
TEST_F(GoalApplyTest, APendingRowYieldsOnlyToALaterServerEdit)
{
    LocalGoal& goal = localGoal(false);
    auto* step = device.context().insert(
        std::make_unique<LocalStep>(QUuid::createUuid(), goal.localId(), QStringLiteral("Local step"), 1));
    step->setGoal(&goal);
    step->setUpdatedAt(localTime);
    auto* session = device.context().insert(std::make_unique<LocalTimerSession>(
        QUuid::createUuid(), goal.localId(), std::nullopt, std::nullopt, user, localTime));
    session->setDurationSeconds(600);
    session->setUpdatedAt(localTime);
    auto* settings = device.context().insert(
        std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), goal.localId(), user));
    settings->setPriority(1);
    settings->setUpdatedAt(localTime);
    auto* notification = device.context().insert(std::make_unique<LocalGoalNotification>(
        QUuid::createUuid(), goal.localId(), user, false, NotificationTiming::oneHour, false));
    notification->setFireAt(localTime.addSecs(3600));
    notification->setUpdatedAt(localTime);

    RemoteStepDTO stepRow;
    stepRow.id = step->localId();
    stepRow.goalId = goal.localId();
    stepRow.title = QStringLiteral("Server step");
    RemoteTimerSessionDTO sessionRow;
    sessionRow.id = session->localId();
    sessionRow.userId = user;
    sessionRow.startedAt = localTime;
    sessionRow.durationSeconds = 5;
    sessionRow.createdAt = localTime;
    RemoteParticipantSettingsDTO settingsRow;
    settingsRow.id = settings->localId();
    settingsRow.goalId = goal.localId();
    settingsRow.userId = user;
    settingsRow.priority = 5;
    settingsRow.createdAt = localTime;
    RemoteNotificationDTO notificationRow;
    notificationRow.id = notification->localId();
    notificationRow.goalId = goal.localId();
    notificationRow.userId = user;
    notificationRow.isEnabled = true;
    notificationRow.timing = QStringLiteral("1_day");
    notificationRow.notificationFireAt = localTime.addDays(2);
    notificationRow.createdAt = localTime;
    const auto pulledAt = [&](qint64 secondsFromLocal) {
        const QDateTime edited = localTime.addSecs(secondsFromLocal);
        stepRow.updatedAt = sessionRow.updatedAt = settingsRow.updatedAt = notificationRow.updatedAt = edited;
        GoalDomainPull pulled;
        pulled.steps = { stepRow };
        pulled.timerSessions = { sessionRow };
        pulled.participantSettings = { settingsRow };
        pulled.notifications = { notificationRow };
        return pulled;
    };

    // Older server rows (and this device's own upload coming back, no later):
    // every pending row stays whole and goes up with the push.
    for (const qint64 older : { -600, 0 }) {
        SCOPED_TRACE(older);
        apply(pulledAt(older));
        EXPECT_EQ(step->title(), "Local step");
        EXPECT_TRUE(log.contains(QStringLiteral("Skipping server update for step 'Local step'")));
        EXPECT_EQ(session->durationSeconds(), 600);
        EXPECT_TRUE(session->pending());
        EXPECT_EQ(settings->priority(), 1);
        EXPECT_TRUE(settings->pending());
        EXPECT_FALSE(notification->isEnabled()) << "the reminder switched off here stays off";
        EXPECT_EQ(notification->timingRawValue(), Timing::rawValue(NotificationTiming::oneHour));
        EXPECT_EQ(notification->fireAt(), localTime.addSecs(3600));
        EXPECT_TRUE(notification->pending());
    }

    // A later edit on the server wins over the pending rows.
    apply(pulledAt(600));
    EXPECT_EQ(step->title(), "Server step");
    EXPECT_EQ(session->durationSeconds(), 5);
    EXPECT_EQ(settings->priority(), 5);
    EXPECT_TRUE(notification->isEnabled());
    EXPECT_EQ(notification->timingRawValue(), "1_day");
    EXPECT_EQ(notification->fireAt(), localTime.addDays(2));
    EXPECT_FALSE(notification->pending());

    // A server deletion made later removes even a pending step, as a soft
    // delete stamps its row.
    step->setPending(true);
    stepRow.deletedAt = stepRow.updatedAt = localTime.addSecs(700);
    GoalDomainPull deletion;
    deletion.steps = { stepRow };
    apply(deletion);
    EXPECT_EQ(device.find<LocalStep>(stepRow.id), nullptr);
}

TEST_F(GoalApplyTest, ANoteDeletedHereStaysUntilItsDeletionIsSent)
{
    LocalGoal& goal = localGoal(false);
    auto makeNote = [&](bool pending) {
        auto* note = device.context().insert(std::make_unique<LocalNote>(QUuid::createUuid(),
            QStringLiteral("note"), goal.localId(), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        note->setDeletedAt(localTime);
        note->setPending(pending);
        return note->localId();
    };
    const QUuid sent = makeNote(false);
    device.markSent();
    const QUuid unsent = makeNote(true);
    apply({});
    EXPECT_NE(device.find<LocalNote>(unsent), nullptr);
    EXPECT_EQ(device.find<LocalNote>(sent), nullptr);
}

TEST_F(GoalApplyTest, AFailedSharedGoalFetchRemovesNothing)
{
    LocalGoal& shared = localGoal(false);
    shared.setIsShared(true);
    shared.setGoalOwnerId(QUuid::createUuid());
    const QUuid id = shared.localId();
    GoalDomainPull failed;
    failed.sharedGoalsFailed = true;
    apply(failed);
    EXPECT_NE(device.find<LocalGoal>(id), nullptr);
    apply(GoalDomainPull {});
    EXPECT_EQ(device.find<LocalGoal>(id), nullptr)
        << "an answered empty list means nothing is shared any more";
}

TEST_F(GoalApplyTest, AGoalNoLongerSharedLeavesWithTheUsersPlanningValuesAndNothingIsSentForIt)
{
    auto sharedGoal = [&] {
        LocalGoal& goal = localGoal(false);
        goal.setIsShared(true);
        goal.setGoalOwnerId(QUuid::createUuid());
        device.context().insert(
            std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), goal.localId(), user));
        return goal.localId();
    };
    const QUuid leaving = sharedGoal();
    const QUuid kept = sharedGoal();
    const QUuid own = localGoal(false).localId();
    device.markSent();
    GoalDomainPull pulled;
    pulled.sharedGoals = { goalRow(*device.find<LocalGoal>(kept), 0) };
    apply(pulled);

    EXPECT_EQ(device.find<LocalGoal>(leaving), nullptr);
    EXPECT_EQ(ParticipantCopy::find(device.context(), leaving, user), nullptr) << "its settings go with it";
    EXPECT_NE(device.find<LocalGoal>(kept), nullptr);
    EXPECT_NE(ParticipantCopy::find(device.context(), kept, user), nullptr);
    EXPECT_NE(device.find<LocalGoal>(own), nullptr) << "the user's own goals are no copies";
    EXPECT_TRUE(StoreRows::deletedHere<LocalGoal>(device.context()).isEmpty()) << "no deletion to send";
    EXPECT_TRUE(StoreRows::deletedHere<LocalParticipantSettings>(device.context()).isEmpty());
}

TEST_F(GoalApplyTest, NewNotesOfOthersAreAnnouncedOnceAndPulledRemindersScheduled)
{
    LocalGoal& goal = localGoal(false);
    RemoteNoteDTO note;
    note.id = QUuid::createUuid();
    note.goalId = goal.localId();
    note.userId = QUuid::createUuid();
    note.text = QStringLiteral("Nice progress!");
    note.authorName = QStringLiteral("Partner");
    note.createdAt = note.updatedAt = localTime;
    RemoteNoteDTO ownNote = note;
    ownNote.id = QUuid::createUuid();
    ownNote.userId = user;
    RemoteNotificationDTO reminder;
    reminder.id = QUuid::createUuid();
    reminder.goalId = goal.localId();
    reminder.userId = user;
    reminder.timing = QStringLiteral("at_time");
    reminder.createdAt = reminder.updatedAt = localTime;
    GoalDomainPull pulled;
    pulled.notes = { note, ownNote };
    pulled.notifications = { reminder };

    auto notices = std::make_shared<RecordingNotices>();
    SyncContext context = device.cycle(user);
    ASSERT_TRUE(runToEnd(GoalApply(context, notices).run(pulled)).ok());
    ASSERT_TRUE(runToEnd(GoalApply(context, notices).run(pulled)).ok());
    spinUntil([&] { return !notices->notes.isEmpty(); }, 1000);

    ASSERT_EQ(notices->notes.size(), 1) << "only the other author's note, and only while it is new";
    EXPECT_EQ(notices->notes.front().mid(1, 3), (QStringList { "Partner", "Local title", "Goal" }));
    EXPECT_EQ(notices->reminders.size(), 2) << "each pulled reminder that is applied";
    EXPECT_EQ(device.find<LocalNote>(ownNote.id)->authorUserId(), std::nullopt);
    EXPECT_EQ(device.find<LocalNote>(note.id)->authorUserId(), note.userId);
}

} // namespace
