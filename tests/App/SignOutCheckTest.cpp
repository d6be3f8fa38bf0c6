#include "EveryDomainDevice.h"

#include "Support/QtPrinters.h"
#include "Support/RunToEnd.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/FeatureRequestCalls.h"
#include "Veyrune/Sync/SyncService.h"

#include <gtest/gtest.h>

#include <functional>

// The question before a sign-out counts what a push would send, by the
// push's own rules: every kind a user changes is named until a sync has sent
// it, and nothing the push never sends keeps the question coming.
namespace {

struct Seeded
{
    QUuid goalId;
    QUuid userId;
};

struct PendingKind
{
    const char* name;
    std::function<void(ModelContext&, const Seeded&)> change;
    // What the question says of it.
    const char* named;
};

QDateTime tomorrow()
{
    return QDateTime::currentDateTimeUtc().addDays(1);
}

const QList<PendingKind>& pendingKinds()
{
    static const QList<PendingKind> kinds {
        { "goal",
            [](ModelContext& store, const Seeded&) {
                store.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run a marathon"), std::nullopt);
            },
            "Goal \"Run a marathon\"" },
        { "goal step",
            [](ModelContext& store, const Seeded& s) {
                store.create<LocalStep>(QUuid::createUuid(), s.goalId, QStringLiteral("Buy shoes"), 1);
            },
            "1 step" },
        { "goal note",
            [](ModelContext& store, const Seeded& s) {
                store.create<LocalNote>(QUuid::createUuid(), QStringLiteral("Went well"), s.goalId, s.userId,
                    std::nullopt, std::nullopt, std::nullopt);
            },
            "1 note" },
        { "goal notification",
            [](ModelContext& store, const Seeded& s) {
                store.create<LocalGoalNotification>(
                    QUuid::createUuid(), s.goalId, s.userId, true, NotificationTiming::atTime, false);
            },
            "1 notification setting" },
        { "tag on a goal",
            [](ModelContext& store, const Seeded& s) {
                auto* tag = store.create<LocalTag>(
                    QUuid::createUuid(), QStringLiteral("Health"), std::nullopt, s.userId, Clock::now());
                store.create<LocalGoalTag>(s.goalId, tag->localId(), Clock::now());
            },
            "1 tag and 1 tag change" },
        { "category",
            [](ModelContext& store, const Seeded&) {
                store.create<LocalCategory>(
                    QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#336699"), Clock::now());
            },
            "1 category" },
        { "kind color",
            [](ModelContext& store, const Seeded&) {
                store.create<LocalEntityTypeColor>(QStringLiteral("goal"), QStringLiteral("#AA3355"));
            },
            "1 kind color" },
        { "timer session",
            [](ModelContext& store, const Seeded& s) {
                auto* session = store.create<LocalTimerSession>(QUuid::createUuid(), s.goalId, std::nullopt,
                    std::nullopt, s.userId, Clock::now().addSecs(-600));
                session->setEndedAt(Clock::now());
            },
            "1 timer session" },
        { "task with its step, note and notification",
            [](ModelContext& store, const Seeded& s) {
                auto* task
                    = store.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Buy shoes"), std::nullopt);
                auto* step = store.create<LocalTaskStep>(
                    QUuid::createUuid(), task->localId(), QStringLiteral("Size"), 1);
                step->setTask(task);
                store.create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("Blue"), task->localId(),
                    s.userId, std::nullopt, std::nullopt, std::nullopt);
                store.create<LocalTaskNotification>(
                    QUuid::createUuid(), task->localId(), s.userId, true, NotificationTiming::atTime, false);
            },
            "Task \"Buy shoes\", 1 step, 1 note and 1 notification setting" },
        { "reminder with its notification",
            [](ModelContext& store, const Seeded& s) {
                auto* reminder = store.create<LocalReminder>(
                    QUuid::createUuid(), QStringLiteral("Call mum"), tomorrow(), std::nullopt, std::nullopt);
                store.create<LocalReminderNotification>(QUuid::createUuid(), reminder->localId(), s.userId,
                    true, NotificationTiming::atTime, false);
            },
            "Reminder \"Call mum\" and 1 notification setting" },
        { "habit with its log, note and linked application",
            [](ModelContext& store, const Seeded& s) {
                auto* habit = store.create<LocalHabit>(
                    QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
                store.create<LocalHabitLog>(QUuid::createUuid(), habit->localId(), s.userId, Clock::now());
                store.create<LocalHabitNote>(QUuid::createUuid(), QStringLiteral("Easy"), habit->localId(),
                    s.userId, std::nullopt, std::nullopt, std::nullopt);
                store.create<LocalGoalAppRef>(QUuid::createUuid(), s.goalId, QStringLiteral("Files"),
                    QStringLiteral("org.gnome.Nautilus.desktop"), std::nullopt);
            },
            "Habit \"Stretch\", 1 habit log entry, 1 note and 1 linked application" },
        { "event with a step",
            [](ModelContext& store, const Seeded&) {
                auto* event = store.create<LocalEvent>(
                    QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
                store.create<LocalEventStep>(
                    QUuid::createUuid(), event->localId(), QStringLiteral("Floss"), 1);
            },
            "Event \"Dentist\" and 1 step" },
        { "appointment",
            [](ModelContext& store, const Seeded&) {
                store.create<LocalAppointment>(
                    QUuid::createUuid(), QStringLiteral("Haircut"), std::nullopt, std::nullopt, std::nullopt);
            },
            "Appointment \"Haircut\"" },
        { "odyssey with the goal in it",
            [](ModelContext& store, const Seeded& s) {
                auto* odyssey = store.create<LocalOdyssey>(
                    QUuid::createUuid(), QStringLiteral("Fit by June"), std::nullopt);
                store.create<LocalOdysseyItem>(
                    QUuid::createUuid(), odyssey->localId(), s.goalId, QStringLiteral("goal"), 0);
            },
            "Odyssey \"Fit by June\" and 1 odyssey item" },
        { "team",
            [](ModelContext& store, const Seeded& s) {
                store.create<LocalTeam>(
                    QUuid::createUuid(), s.userId, QStringLiteral("Runners"), std::nullopt);
            },
            "Team \"Runners\"" },
        { "time block",
            [](ModelContext& store, const Seeded& s) {
                const QDateTime start = tomorrow();
                for (int part = 1; part <= 2; ++part)
                    store.create<LocalTimeBlock>(QUuid::createUuid(), s.goalId, QStringLiteral("goal"),
                        start.addSecs(3600 * part), start.addSecs(3600 * part + 1800), part, 2, Clock::now(),
                        true);
            },
            "2 time blocks" },
        { "deleted goal step",
            [](ModelContext& store, const Seeded& s) {
                const auto steps = store.fetch<LocalStep>();
                for (LocalStep* step : steps.value()) {
                    if (step->goalId() == s.goalId)
                        store.remove(step);
                }
            },
            "2 deleted steps" },
    };
    return kinds;
}

class SignOutCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device.signIn(account);
        seeded = { QUuid::createUuid(), account.userId };
        device.context().create<LocalGoal>(seeded.goalId, QStringLiteral("Home"), std::nullopt);
        device.context().create<LocalStep>(QUuid::createUuid(), seeded.goalId, QStringLiteral("Sweep"), 1);
        device.save();
        device.syncNow();
        ASSERT_TRUE(device.unsent().isEmpty()) << device.unsent().description().toStdString();
    }

    const TestAccount account = TestAccount::create();
    EveryDomainDevice device;
    Seeded seeded;
};

TEST_F(SignOutCheckTest, EveryKindIsNamedUntilASyncHasSentIt)
{
    for (const PendingKind& kind : pendingKinds()) {
        SCOPED_TRACE(kind.name);
        kind.change(device.context(), seeded);
        device.save();
        const PushCensus before = device.unsent();
        EXPECT_EQ(before.description(), QString::fromUtf8(kind.named));

        device.syncNow();
        const PushCensus after = device.unsent();
        EXPECT_TRUE(after.isEmpty()) << after.description().toStdString();
        EXPECT_EQ(device.waiting(), QStringList {}) << "nothing is left marked unsent for good";
    }
}

// The feature board mirrors the server's rows into the store; no push sends
// them, so nothing of them may stay marked as unsent.
TEST_F(SignOutCheckTest, WhatTheFeatureBoardMirrorsIsNothingToSend)
{
    ASSERT_TRUE(runToEnd(FeatureRequestCalls::submit(device.client(), device.context(),
                             QStringLiteral("Dark icons"), QStringLiteral("Please")))
                    .ok());
    runToEnd(FeatureRequestCalls::fetch(device.client(), device.context()));
    const auto requests = device.context().fetch<LocalFeatureRequest>();
    ASSERT_TRUE(requests.ok());
    ASSERT_FALSE(requests->isEmpty());
    ASSERT_TRUE(runToEnd(
        FeatureRequestCalls::toggleVote(device.client(), device.context(), requests->first()->localId()))
                    .ok());
    EXPECT_TRUE(device.unsent().isEmpty()) << device.unsent().description().toStdString();
    EXPECT_EQ(device.waiting(), QStringList {});
}

// A change the server refuses under row-level security (a viewer's edit of
// a shared habit) is logged and kept: it exists nowhere else, so the question
// names it with the reason rather than let a sign-out wipe it unasked.
TEST_F(SignOutCheckTest, ARowTheServerRefusedIsNamedWithTheReason)
{
    const QUuid habitId = QUuid::createUuid();
    device.context().create<LocalHabit>(
        habitId, QStringLiteral("Read daily"), std::nullopt, HabitType::positive);
    device.save();
    device.syncNow();
    const TestAccount viewerAccount = TestAccount::create();
    EveryDomainDevice viewer;
    viewer.signIn(viewerAccount);
    shareHabit(device, habitId, viewer, viewerAccount.userId, QStringLiteral("viewer"));
    auto* copy = viewer.context().fetchUnique<LocalHabit>(habitId).value();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(viewer.unsent().isEmpty()) << "what the pull wrote is nothing to send";
    EXPECT_EQ(viewer.waiting(), QStringList {}) << "nor is anything of the owner's left marked unsent";

    copy->setTitle(QStringLiteral("A viewer's title"));
    copy->setUpdatedAt(Clock::now());
    copy->setPending(true);
    viewer.save();
    EXPECT_EQ(viewer.unsent().description(), "Habit \"A viewer's title\"");
    LogCapture log(Log::Detail::Default);
    viewer.syncNow();
    EXPECT_TRUE(log.contains(QStringLiteral("habits refused row ") + uuidText(habitId)))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(
        viewer.unsent().description(), "Habit \"A viewer's title\": the server does not let you change it");
    EXPECT_TRUE(viewer.context().fetchUnique<LocalHabit>(habitId).value()->pending());
}

} // namespace
