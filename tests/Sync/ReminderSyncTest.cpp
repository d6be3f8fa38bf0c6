#include "ItemSyncTestSupport.h"

#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <gtest/gtest.h>

namespace {

const QDateTime dueAt = QDateTime(QDate(2027, 6, 1), QTime(9, 0), QTimeZone::utc());

TEST(ReminderSyncRoad, AReminderAndItsSettingTravelBothWaysAndADeletionReachesTheOtherDevice)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    a.signIn(account);
    b.signIn(account);
    const QUuid reminderId = QUuid::createUuid();
    const QUuid settingId = QUuid::createUuid();
    auto* reminder = a.context().insert(std::make_unique<LocalReminder>(reminderId, QStringLiteral("Dentist"),
        dueAt, QStringLiteral("Check-up"), QStringLiteral("Main street")));
    reminder->setRepeatsEnabled(true);
    reminder->setRepeatsCount(6);
    reminder->setRepeatsPer(QStringLiteral("monthly"));
    auto* setting = a.context().insert(std::make_unique<LocalReminderNotification>(
        settingId, reminderId, account.userId, true, NotificationTiming::oneDay, true));
    setting->setFireAt(dueAt.addDays(-1));
    a.save();
    a.syncNow();
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    EXPECT_EQ(a.serverRow(QStringLiteral("reminders"), reminderId).value("repeats_per").toString(), "month");

    b.syncNow();
    LocalReminder* copy = b.find<LocalReminder>(reminderId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title(), "Dentist");
    EXPECT_EQ(copy->location(), QStringLiteral("Main street"));
    EXPECT_EQ(copy->targetDate(), dueAt);
    EXPECT_EQ(copy->repeatsCount(), 6);
    EXPECT_EQ(copy->repeatsPer(), QStringLiteral("month"));
    EXPECT_FALSE(copy->pending());
    LocalReminderNotification* copiedSetting = b.find<LocalReminderNotification>(settingId);
    ASSERT_NE(copiedSetting, nullptr);
    EXPECT_EQ(copiedSetting->timingRawValue(), "1_day");
    EXPECT_EQ(copiedSetting->fireAt(), dueAt.addDays(-1));
    EXPECT_TRUE(copiedSetting->hasAlarm());

    // On B: the place cleared and the repetition switched off.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(3));
    copy->setLocation(std::nullopt);
    copy->setRepeatsEnabled(false);
    copy->setUpdatedAt(Clock::now());
    copy->setPending(true);
    copiedSetting->setHasAlarm(false);
    copiedSetting->setUpdatedAt(Clock::now());
    b.save();
    Clock::reset();
    b.syncNow();
    a.syncNow();
    LocalReminder* onA = a.find<LocalReminder>(reminderId);
    EXPECT_FALSE(onA->location()) << "a cleared place reaches the other device";
    EXPECT_FALSE(onA->repeatsEnabled());
    EXPECT_FALSE(onA->repeatsCount()) << "the old rule does not come back";
    EXPECT_FALSE(a.find<LocalReminderNotification>(settingId)->hasAlarm());

    // A deletes it; B marks it deleted.
    // Later than B's edits above (stamped a few seconds ahead): the later
    // edit wins on the server too.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(10));
    onA->setDeletedAt(Clock::now());
    onA->setUpdatedAt(Clock::now());
    onA->setPending(true);
    a.save();
    a.syncNow();
    EXPECT_TRUE(a.serverRow(QStringLiteral("reminders"), reminderId).value("deleted_at").isString());
    b.syncNow();
    EXPECT_TRUE(b.find<LocalReminder>(reminderId)->deletedAt());
    EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty());
    Clock::reset();
}

class ReminderRulesTest : public ::testing::Test
{
protected:
    SyncContext cycle() { return device.cycle(userId); }

    const QUuid userId = QUuid::createUuid();
    ItemSyncDevice device;
};

TEST_F(ReminderRulesTest, TheRowCarriesTheRecurrenceOnlyWhileItRepeatsAndItsUnitInTheTablesWords)
{
    struct Case
    {
        const char* name;
        bool repeats;
        std::optional<QString> unit;
        QJsonValue expectedUnit;
        QJsonValue expectedCount;
    };
    const QList<Case> cases {
        { "repeating weekly", true, QStringLiteral("Week"), QStringLiteral("week"), 2 },
        { "the editor's word", true, QStringLiteral("daily"), QStringLiteral("day"), 2 },
        { "an unknown unit", true, QStringLiteral("fortnight"), QJsonValue::Null, 2 },
        { "switched off", false, QStringLiteral("week"), QJsonValue::Null, QJsonValue::Null },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalReminder reminder(
            QUuid::createUuid(), QStringLiteral("Water the plants"), dueAt, std::nullopt, std::nullopt);
        reminder.setRepeatsEnabled(c.repeats);
        reminder.setRepeatsPer(c.unit);
        reminder.setRepeatsCount(2);
        const QJsonObject row = ReminderSyncDomain::reminderRow(reminder, userId).toJson();
        EXPECT_EQ(row.value("repeats_per"), c.expectedUnit);
        EXPECT_EQ(row.value("repeats_count"), c.expectedCount);
        EXPECT_TRUE(row.contains("location") && row.value("location").isNull())
            << "every key, null when empty";
    }
}

// An unsent change stays against an older server row and yields to a later
// one (this once asserted that it stayed against any row: a change sent late
// from another device then lost the later rename here and on the server); a
// deletion on the server is weighed the same way (this once asserted that it
// won over any change: the device that synced first then decided).
TEST_F(ReminderRulesTest, AnUnsentChangeYieldsOnlyToALaterEditOrDeletion)
{
    const QUuid kept = QUuid::createUuid();
    const QUuid replaced = QUuid::createUuid();
    const QUuid deleted = QUuid::createUuid();
    const QUuid outlived = QUuid::createUuid();
    for (const QUuid& id : { kept, replaced, deleted, outlived }) {
        auto* reminder = device.context().insert(
            std::make_unique<LocalReminder>(id, QStringLiteral("Local"), dueAt, std::nullopt, std::nullopt));
        reminder->setUpdatedAt(dueAt);
    }
    device.save();
    auto rowOf = [](const QUuid& id, const QDateTime& edited) {
        ReminderDTO row;
        row.id = id;
        row.title = QStringLiteral("Server");
        row.target_date = dueAt;
        row.status = QStringLiteral("pending");
        row.updated_at = edited;
        return row;
    };
    SyncContext context = cycle();
    ReminderSyncDomain::applyReminders(context,
        { rowOf(kept, dueAt.addSecs(-60)), rowOf(replaced, dueAt.addSecs(60)) },
        { DeletedRowDTO { deleted, dueAt.addSecs(60) }, DeletedRowDTO { outlived, dueAt.addSecs(-60) } });
    EXPECT_EQ(device.find<LocalReminder>(kept)->title(), "Local");
    EXPECT_TRUE(device.find<LocalReminder>(kept)->pending());
    EXPECT_EQ(device.find<LocalReminder>(replaced)->title(), "Server");
    EXPECT_FALSE(device.find<LocalReminder>(replaced)->pending());
    EXPECT_EQ(device.find<LocalReminder>(deleted)->deletedAt(), dueAt.addSecs(60));
    EXPECT_FALSE(device.find<LocalReminder>(deleted)->pending());
    EXPECT_FALSE(device.find<LocalReminder>(outlived)->deletedAt()) << "a deletion older than the change";
    EXPECT_TRUE(device.find<LocalReminder>(outlived)->pending());
}

TEST_F(ReminderRulesTest, ANewSettingTakesOnlyATimingItKnows)
{
    const QUuid existing = QUuid::createUuid();
    {
        UnrecordedChanges pulled(device.context());
        auto* setting = device.context().insert(std::make_unique<LocalReminderNotification>(
            existing, QUuid::createUuid(), userId, true, NotificationTiming::none, false));
        setting->setPending(false);
        device.save();
    }
    auto row = [&](const QUuid& id) {
        ReminderNotificationDTO row;
        row.id = id;
        row.reminder_id = QUuid::createUuid();
        row.user_id = userId;
        row.timing = QStringLiteral("whenever");
        row.created_at = dueAt;
        row.updated_at = dueAt;
        return row;
    };
    const QUuid created = QUuid::createUuid();
    SyncContext context = cycle();
    ReminderSyncDomain::applyReminderNotifications(context, { row(existing), row(created) }, {});
    EXPECT_EQ(device.find<LocalReminderNotification>(existing)->timingRawValue(), "whenever");
    EXPECT_EQ(device.find<LocalReminderNotification>(created)->timingRawValue(), "at_time");
    EXPECT_FALSE(device.find<LocalReminderNotification>(created)->fireAt()) << "a row without a fire time";
}

} // namespace
