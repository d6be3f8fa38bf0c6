#include "ItemSyncTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

#include <functional>

// Two devices of one account against the real backend, on the roads where an
// edit used to be lost: a change made while a device did not sync, uploaded
// after the other device's pull had passed its edit time; an older unsent
// change sent after a newer one; a newer unsent setting across its own sync.
namespace {

const QDateTime dueAt = QDateTime(QDate(2027, 6, 1), QTime(9, 0), QTimeZone::utc());

class LateEditRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
        // What both devices share was made two hours ago.
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-7200));
    }
    void TearDown() override { Clock::reset(); }

    // Both devices hold what A made.
    void shareFromA()
    {
        Clock::reset();
        a.save();
        a.syncNow();
        b.syncNow();
    }

    // B changes something an hour ago (offline, or while a work timer held
    // every sync back). A goes on: it changes and pulls newer rows, so a pull
    // bounded by edit times would have passed B's change. Then B comes back.
    void changeOnBWhileAway(const std::function<void()>& change)
    {
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(-3600));
        change();
        b.save();
        Clock::reset();
        a.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Newer"), std::nullopt));
        a.save();
        a.syncNow();
        b.syncNow();
        a.syncNow();
    }

    // A's reminder and habit, not synced yet.
    void makeReminderAndHabit()
    {
        a.context().insert(std::make_unique<LocalReminder>(
            reminderId, QStringLiteral("Dentist"), dueAt, std::nullopt, std::nullopt));
        a.context().insert(
            std::make_unique<LocalHabit>(habitId, QStringLiteral("Walk"), std::nullopt, HabitType::positive));
    }

    LocalReminder* reminderOn(ItemSyncDevice& device) { return device.find<LocalReminder>(reminderId); }

    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    const QUuid reminderId = QUuid::createUuid();
    const QUuid habitId = QUuid::createUuid();
};

TEST_F(LateEditRoadTest, AChangeUploadedLateReachesADeviceWhoseWatermarkPassedIt)
{
    const QUuid noteId = QUuid::createUuid();
    makeReminderAndHabit();
    shareFromA();
    ASSERT_NE(reminderOn(b), nullptr);

    struct Case
    {
        const char* name;
        std::function<void()> changeOnB;
        std::function<bool()> arrivedOnA;
    };
    const Case cases[] = {
        { "a reminder renamed",
            [&] {
                reminderOn(b)->setTitle(QStringLiteral("Dentist at nine"));
                reminderOn(b)->setUpdatedAt(Clock::now());
                reminderOn(b)->setPending(true);
            },
            [&] { return reminderOn(a)->title() == u"Dentist at nine"; } },
        { "a habit note written",
            [&] {
                b.context().insert(
                    std::make_unique<LocalHabitNote>(noteId, QStringLiteral("Took the long way"), habitId,
                        std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
            },
            [&] { return a.find<LocalHabitNote>(noteId) != nullptr; } },
        { "a reminder deleted",
            [&] {
                reminderOn(b)->setDeletedAt(Clock::now());
                reminderOn(b)->setUpdatedAt(Clock::now());
                reminderOn(b)->setPending(true);
            },
            [&] { return reminderOn(a)->deletedAt().has_value(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changeOnBWhileAway(c.changeOnB);
        EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty()) << "B's change went up";
        EXPECT_TRUE(c.arrivedOnA());
    }
}

// B renames first and sends late; A renamed later and sent at once. The later
// rename wins on the server and on both devices, whichever arrives last.
TEST_F(LateEditRoadTest, AnOlderUnsentChangeSentAfterANewerOneGivesWay)
{
    const QUuid logId = QUuid::createUuid();
    makeReminderAndHabit();
    auto* log = a.context().insert(
        std::make_unique<LocalHabitLog>(logId, habitId, account.userId, QDateTime::currentDateTimeUtc()));
    log->setValue(1);
    shareFromA();
    ASSERT_NE(b.find<LocalHabitLog>(logId), nullptr);

    const auto editBoth
        = [&](const QDateTime& when, const QString& title, qint64 value, ItemSyncDevice& device) {
              Clock::setNow(when);
              device.find<LocalReminder>(reminderId)->setTitle(title);
              device.find<LocalReminder>(reminderId)->setUpdatedAt(when);
              device.find<LocalReminder>(reminderId)->setPending(true);
              device.find<LocalHabit>(habitId)->setTitle(title);
              device.find<LocalHabit>(habitId)->setUpdatedAt(when);
              device.find<LocalHabit>(habitId)->setPending(true);
              device.find<LocalHabitLog>(logId)->setValue(value);
              device.find<LocalHabitLog>(logId)->setUpdatedAt(when);
              device.find<LocalHabitLog>(logId)->setPending(true);
              device.save();
              Clock::reset();
          };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    editBoth(now.addSecs(-120), QStringLiteral("Older, from B"), 2, b);
    editBoth(now.addSecs(-60), QStringLiteral("Later, from A"), 3, a);
    a.syncNow();
    b.syncNow();
    a.syncNow();

    for (ItemSyncDevice* device : { &a, &b }) {
        SCOPED_TRACE(device == &a ? "A" : "B");
        EXPECT_EQ(device->find<LocalReminder>(reminderId)->title(), "Later, from A");
        EXPECT_EQ(device->find<LocalHabit>(habitId)->title(), "Later, from A");
        EXPECT_EQ(device->find<LocalHabitLog>(logId)->value(), 3);
        EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
    }
    EXPECT_EQ(
        a.serverRow(QStringLiteral("reminders"), reminderId).value("title").toString(), "Later, from A");
    EXPECT_EQ(a.serverRow(QStringLiteral("habits"), habitId).value("title").toString(), "Later, from A");
}

// A reminder switched off here, newer than the server's setting, survives the
// pull that opens its own sync and goes up as it is.
TEST_F(LateEditRoadTest, ANewerUnsentNotificationSettingSurvivesItsOwnSync)
{
    const QUuid goalId = QUuid::createUuid();
    const QUuid settingId = QUuid::createUuid();
    a.context().insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Run"), std::nullopt));
    a.context().insert(std::make_unique<LocalGoalNotification>(
        settingId, goalId, account.userId, true, NotificationTiming::oneHour, false));
    shareFromA();
    ASSERT_NE(b.find<LocalGoalNotification>(settingId), nullptr);

    // A changes the timing first; B switches the reminder off afterwards.
    auto* onA = a.find<LocalGoalNotification>(settingId);
    onA->setTimingRawValue(QStringLiteral("1_day"));
    onA->setUpdatedAt(QDateTime::currentDateTimeUtc().addSecs(-30));
    onA->setPending(true);
    a.save();
    a.syncNow();
    auto* onB = b.find<LocalGoalNotification>(settingId);
    onB->setIsEnabled(false);
    onB->setUpdatedAt(QDateTime::currentDateTimeUtc());
    onB->setPending(true);
    b.save();
    b.syncNow();
    a.syncNow();

    EXPECT_FALSE(b.find<LocalGoalNotification>(settingId)->isEnabled()) << "the later change stays here";
    EXPECT_FALSE(a.find<LocalGoalNotification>(settingId)->isEnabled()) << "and reaches the other device";
    EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty());
}

} // namespace
