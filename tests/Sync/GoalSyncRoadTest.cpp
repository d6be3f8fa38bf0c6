#include "GoalSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/Goal/GoalPush.h"
#include "Veyrune/Sync/Engine/PushRefusals.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QDateTime wholeMilliseconds(const QDateTime& time)
{
    return QDateTime::fromMSecsSinceEpoch(time.toMSecsSinceEpoch(), QTimeZone::utc());
}

struct RoadIds
{
    QUuid goal = QUuid::createUuid();
    QUuid category = QUuid::createUuid();
    QUuid firstStep = QUuid::createUuid();
    QUuid secondStep = QUuid::createUuid();
    QUuid note = QUuid::createUuid();
    QUuid tag = QUuid::createUuid();
    QUuid notification = QUuid::createUuid();
    QUuid session = QUuid::createUuid();
    QUuid progress = QUuid::createUuid();
    QUuid settings = QUuid::createUuid();
};

// A goal as the new-goal sheet leaves it, with everything that hangs off it.
void createGoalWithItsRows(
    GoalSyncDevice& device, const RoadIds& ids, const QUuid& userId, const QDateTime& fireAt)
{
    ModelContext& store = device.context();
    store.insert(std::make_unique<LocalCategory>(
        ids.category, QStringLiteral("Health"), QStringLiteral("#22AA44"), Clock::now()));
    auto* goal = store.insert(
        std::make_unique<LocalGoal>(ids.goal, QStringLiteral("Run a marathon"), QStringLiteral("In spring")));
    goal->setPriority(2);
    goal->setCategoryId(ids.category);
    goal->setTargetDate(QDateTime(QDate(2027, 4, 18), QTime(8, 0), QTimeZone::utc()));
    int order = 1;
    for (const auto& [id, title] : { std::pair { ids.firstStep, QStringLiteral("Buy shoes") },
             std::pair { ids.secondStep, QStringLiteral("Run 10 km") } }) {
        auto* step = store.insert(std::make_unique<LocalStep>(id, ids.goal, title, order++));
        step->setGoal(goal);
    }
    store.insert(std::make_unique<LocalNote>(ids.note, QStringLiteral("Stretch first"), ids.goal,
        std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
    store.insert(
        std::make_unique<LocalTag>(ids.tag, QStringLiteral("fitness"), std::nullopt, userId, Clock::now()));
    store.insert(std::make_unique<LocalGoalTag>(ids.goal, ids.tag, Clock::now()));
    auto* notification = store.insert(std::make_unique<LocalGoalNotification>(
        ids.notification, ids.goal, userId, true, NotificationTiming::oneHour, true));
    notification->setFireAt(fireAt);
    auto* session = store.insert(std::make_unique<LocalTimerSession>(
        ids.session, ids.goal, std::nullopt, std::nullopt, userId, Clock::now().addSecs(-1500)));
    session->setEndedAt(Clock::now());
    session->setDurationSeconds(1500);
    session->setIsPomodoroSession(true);
    session->setPomodoroCyclesCompleted(1);
    session->setNotes(QStringLiteral("Felt good"));
    store.insert(std::make_unique<LocalParticipantProgress>(
        ids.progress, ids.goal, userId, ids.firstStep, true, QStringLiteral("Done early")));
    auto* settings = store.insert(std::make_unique<LocalParticipantSettings>(ids.settings, ids.goal, userId));
    settings->setPriority(4);
    settings->setCategoryName(QStringLiteral("Health"));
    settings->setTimeOfDayType(QStringLiteral("custom"));
    settings->setCustomStartTime(QDateTime(QDate(2000, 1, 1), QTime(6, 45, 0), Qt::LocalTime));
    ASSERT_TRUE(store.save().ok());
}

TEST(GoalSyncRoad, AGoalAndItsRowsReachTheOtherDeviceAndAnEditComesBack)
{
    const TestAccount account = TestAccount::create();
    GoalSyncDevice a;
    GoalSyncDevice b;
    a.signIn(account);
    b.signIn(account);
    const RoadIds ids;
    const QDateTime fireAt = wholeMilliseconds(QDateTime::currentDateTimeUtc().addDays(3));
    createGoalWithItsRows(a, ids, account.userId, fireAt);

    a.syncNow();
    for (LocalGoal* goal : a.all<LocalGoal>())
        EXPECT_FALSE(goal->pending()) << "the push cleared what the server took";
    b.syncNow();

    LocalGoal* goal = b.find<LocalGoal>(ids.goal);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->title(), "Run a marathon");
    EXPECT_EQ(goal->desc(), QStringLiteral("In spring"));
    EXPECT_EQ(goal->priority(), 2);
    EXPECT_EQ(goal->categoryId(), ids.category);
    EXPECT_EQ(goal->targetDate(), QDateTime(QDate(2027, 4, 18), QTime(8, 0), QTimeZone::utc()));
    EXPECT_EQ(goal->updatedAt(), wholeMilliseconds(a.find<LocalGoal>(ids.goal)->updatedAt()));
    EXPECT_FALSE(goal->pending());
    QStringList stepTitles;
    for (const LocalStep* step : goal->steps())
        stepTitles.append(step->title());
    stepTitles.sort();
    EXPECT_EQ(stepTitles, (QStringList { "Buy shoes", "Run 10 km" }));
    ASSERT_NE(b.find<LocalStep>(ids.secondStep), nullptr);
    EXPECT_EQ(b.find<LocalStep>(ids.secondStep)->order(), 2);
    ASSERT_NE(b.find<LocalCategory>(ids.category), nullptr);
    EXPECT_EQ(b.find<LocalCategory>(ids.category)->name(), "Health");
    LocalNote* note = b.find<LocalNote>(ids.note);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Stretch first");
    EXPECT_FALSE(note->authorUserId()) << "the user's own note has no author id";
    EXPECT_FALSE(note->deletedAt());
    ASSERT_NE(b.find<LocalTag>(ids.tag), nullptr);
    EXPECT_EQ(b.find<LocalTag>(ids.tag)->name(), "fitness");
    EXPECT_EQ(b.all<LocalGoalTag>().size(), 1);
    LocalGoalNotification* notification = b.find<LocalGoalNotification>(ids.notification);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->timingRawValue(), "1_hour");
    EXPECT_TRUE(notification->isEnabled());
    EXPECT_TRUE(notification->hasAlarm());
    EXPECT_EQ(notification->fireAt(), fireAt);
    LocalTimerSession* session = b.find<LocalTimerSession>(ids.session);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->goalId(), ids.goal);
    EXPECT_EQ(session->durationSeconds(), 1500);
    EXPECT_TRUE(session->isPomodoroSession());
    EXPECT_EQ(session->pomodoroCyclesCompleted(), 1);
    EXPECT_EQ(session->notes(), QStringLiteral("Felt good"));
    LocalParticipantProgress* progress = b.find<LocalParticipantProgress>(ids.progress);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->stepId(), ids.firstStep);
    EXPECT_TRUE(progress->completed());
    EXPECT_EQ(progress->personalNotes(), QStringLiteral("Done early"));
    LocalParticipantSettings* settings = b.find<LocalParticipantSettings>(ids.settings);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->priority(), 4);
    EXPECT_EQ(settings->categoryName(), QStringLiteral("Health"));
    EXPECT_EQ(settings->timeOfDayType(), QStringLiteral("custom"));
    ASSERT_TRUE(settings->customStartTime());
    EXPECT_EQ(settings->customStartTime()->toLocalTime().time(), QTime(6, 45, 0));

    // The user edits on B a little later; within 5 s of the server's version
    // the next pull would take the server's side of the goal.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(10));
    goal->setTitle(QStringLiteral("Run a half marathon"));
    goal->setUpdatedAt(Clock::now());
    goal->setPending(true);
    LocalStep* step = b.find<LocalStep>(ids.firstStep);
    step->setCompleted(true);
    step->setUpdatedAt(Clock::now());
    step->setPending(true);
    Clock::reset();
    ASSERT_TRUE(b.context().save().ok());
    b.syncNow();
    a.syncNow();

    EXPECT_EQ(a.find<LocalGoal>(ids.goal)->title(), "Run a half marathon");
    EXPECT_TRUE(a.find<LocalStep>(ids.firstStep)->completed());
    EXPECT_FALSE(a.find<LocalGoal>(ids.goal)->pending());
}

TEST(GoalSyncFaults, AGatewayThatDropsMidPushLosesNothingAndTheNextSyncSendsTheRest)
{
    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy(QUrl(TestBackend::require().url));
    GoalSyncDevice a(proxy.url());
    a.signIn(account);
    const RoadIds ids;
    createGoalWithItsRows(a, ids, account.userId, QDateTime::currentDateTimeUtc().addDays(1));

    // The goals go up; then the connection drops for every later table.
    bool goalsSent = false;
    proxy.setRule([&goalsSent](const QByteArray& requestLine) {
        if (requestLine.contains("/rest/v1/goals?") && requestLine.startsWith("POST")) {
            goalsSent = true;
            return LoopbackProxy::Mode::Forward;
        }
        return goalsSent && requestLine.startsWith("POST") ? LoopbackProxy::Mode::Refuse
                                                           : LoopbackProxy::Mode::Forward;
    });
    LogCapture log;
    a.syncNow();
    EXPECT_TRUE(goalsSent);
    EXPECT_TRUE(log.contains(QStringLiteral("[Sync][ERROR] Upsert steps:")));
    EXPECT_FALSE(log.contains(QStringLiteral("[Sync][ERROR] Upsert notes:")))
        << "without a connection the push ends instead of timing out table by table";
    EXPECT_FALSE(a.find<LocalGoal>(ids.goal)->pending());
    EXPECT_TRUE(a.find<LocalStep>(ids.firstStep)->pending());
    EXPECT_TRUE(a.find<LocalNote>(ids.note)->pending());
    EXPECT_TRUE(a.find<LocalGoalNotification>(ids.notification)->pending());

    proxy.setRule({});
    a.syncNow();
    EXPECT_FALSE(a.find<LocalStep>(ids.firstStep)->pending());
    EXPECT_FALSE(a.find<LocalNote>(ids.note)->pending());
    EXPECT_FALSE(a.find<LocalGoalNotification>(ids.notification)->pending());

    GoalSyncDevice b;
    b.signIn(account);
    b.syncNow();
    ASSERT_NE(b.find<LocalGoal>(ids.goal), nullptr);
    EXPECT_EQ(b.find<LocalGoal>(ids.goal)->steps().size(), 2);
    EXPECT_NE(b.find<LocalNote>(ids.note), nullptr);
    EXPECT_NE(b.find<LocalGoalNotification>(ids.notification), nullptr);
}

// A row the server refuses is never taken for sent: it stays pending and
// goes again at every push, each refusal logged with the table and the row
// and kept with its reason, and the rows batched with it are stored.
TEST(GoalSyncFaults, AGoalTheServerRefusesStaysPendingAndTheRestOfItsBatchIsStored)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount partner = TestAccount::create();
    GoalSyncDevice ownerDevice;
    ownerDevice.signIn(owner);
    const QUuid theirs = QUuid::createUuid();
    ownerDevice.context().insert(
        std::make_unique<LocalGoal>(theirs, QStringLiteral("Owner's goal"), std::nullopt));
    ASSERT_TRUE(ownerDevice.context().save().ok());
    ownerDevice.syncNow();

    // The partner's copy records no owner, so it counts as writable here; the
    // server's row-level security says otherwise.
    GoalSyncDevice device;
    device.signIn(partner);
    auto* shared = device.context().insert(
        std::make_unique<LocalGoal>(theirs, QStringLiteral("Partner's edit"), std::nullopt));
    shared->setIsShared(true);
    const QUuid mine = QUuid::createUuid();
    device.context().insert(
        std::make_unique<LocalGoal>(mine, QStringLiteral("Partner's own goal"), std::nullopt));
    ASSERT_TRUE(device.context().save().ok());

    PushRefusals refusals;
    for (int push = 1; push <= 2; ++push) {
        SCOPED_TRACE(push);
        LogCapture log;
        {
            SyncContext cycle = device.cycle(partner.userId);
            cycle.refusals = &refusals;
            GoalPush run(cycle);
            ASSERT_TRUE(runToEnd(run.run()).ok());
        }
        EXPECT_TRUE(device.find<LocalGoal>(theirs)->pending()) << "kept: the server never took it";
        EXPECT_FALSE(device.find<LocalGoal>(mine)->pending()) << "the batch's other goal was stored";
        EXPECT_EQ(
            log.lines()
                .filter(QStringLiteral("goals refused row %1 (the server does not let you change it, 42501")
                            .arg(RecordCoding::uuidText(theirs)))
                .size(),
            1)
            << log.lines().join('\n').toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("[Sync][ERROR] Upsert goals:")));
        EXPECT_FALSE(refusals.isEmpty());
    }

    ownerDevice.syncNow();
    EXPECT_EQ(ownerDevice.find<LocalGoal>(theirs)->title(), "Owner's goal");
    GoalSyncDevice partnerSecond;
    partnerSecond.signIn(partner);
    partnerSecond.syncNow();
    EXPECT_NE(partnerSecond.find<LocalGoal>(mine), nullptr);
}

} // namespace
