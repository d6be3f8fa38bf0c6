#include "ItemSyncTestSupport.h"

#include "Support/ProcessTimeZone.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/HabitPeriod.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const QByteArray oslo = "Europe/Oslo";
const QByteArray newYork = "America/New_York";

// 00:30 on 1 June in Oslo is 18:30 on 31 May in New York.
const QDateTime sameMoment = QDateTime(QDate(2027, 5, 31), QTime(22, 30), QTimeZone::utc());

// The server's log dates of the habit, by id.
std::map<QUuid, QDateTime> serverDays(ItemSyncDevice& device, const QUuid& habitId)
{
    auto rows = runToEnd(device.client()
                             .from(QStringLiteral("habit_logs"))
                             .select(QStringLiteral("id,log_date"))
                             .eq(QStringLiteral("habit_id"), habitId)
                             .rows());
    std::map<QUuid, QDateTime> days;
    if (!rows) {
        ADD_FAILURE() << rows.error().description().toStdString();
        return days;
    }
    for (const QJsonValue& row : *rows) {
        const QJsonObject object = row.toObject();
        days.emplace(QUuid(object.value(QStringLiteral("id")).toString()),
            RecordCoding::parseDate(object.value(QStringLiteral("log_date")).toString())
                .value_or(QDateTime()));
    }
    return days;
}

std::map<QUuid, QDateTime> localDays(ItemSyncDevice& device, const QUuid& habitId)
{
    std::map<QUuid, QDateTime> days;
    for (const LocalHabitLog* log : device.all<LocalHabitLog>()) {
        if (log->habitId() == habitId)
            days.emplace(log->localId(), log->logDate());
    }
    return days;
}

QUuid tickToday(ItemSyncDevice& device, const QUuid& habitId, const QUuid& userId)
{
    auto* log = device.context().insert(
        std::make_unique<LocalHabitLog>(QUuid::createUuid(), habitId, userId, sameMoment));
    log->setCompleted(true);
    device.save();
    return log->localId();
}

qint64 todaysProgress(ItemSyncDevice& device, const QUuid& habitId)
{
    return HabitPeriod::progress(*device.find<LocalHabit>(habitId), device.all<LocalHabitLog>(), sameMoment);
}

// Two devices of one user tick "today" at one moment, one in Oslo just past
// midnight, the other in New York in the evening before: two days, each
// held once and as the server holds it, whichever zone reads it.
TEST(HabitDayZonesRoad, ADayLoggedInOneZoneKeepsItsDateInAnotherAndItsNoteGoesUp)
{
    ProcessTimeZone zone(oslo);
    const TestAccount account = TestAccount::create();
    ItemSyncDevice osloDevice;
    ItemSyncDevice newYorkDevice;
    osloDevice.signIn(account);
    newYorkDevice.signIn(account);
    const QUuid habitId = QUuid::createUuid();
    osloDevice.context().insert(std::make_unique<LocalHabit>(
        habitId, QStringLiteral("Morning run"), std::nullopt, HabitType::positive));
    osloDevice.save();
    const QUuid osloDay = tickToday(osloDevice, habitId, account.userId);
    osloDevice.syncNow();

    zone.moveTo(newYork);
    newYorkDevice.syncNow();
    const QUuid newYorkDay = tickToday(newYorkDevice, habitId, account.userId);
    newYorkDevice.syncNow();
    const std::map<QUuid, QDateTime> onServer = serverDays(newYorkDevice, habitId);
    ASSERT_EQ(onServer.size(), 2u);
    EXPECT_EQ(localDays(newYorkDevice, habitId), onServer);
    ASSERT_NE(newYorkDevice.find<LocalHabitLog>(osloDay), nullptr);
    EXPECT_EQ(newYorkDevice.find<LocalHabitLog>(osloDay)->day(), QDate(2027, 6, 1));
    EXPECT_EQ(newYorkDevice.find<LocalHabitLog>(newYorkDay)->day(), QDate(2027, 5, 31));
    EXPECT_EQ(todaysProgress(newYorkDevice, habitId), 1) << "31 May in New York holds its own tick only";

    zone.moveTo(oslo);
    osloDevice.syncNow();
    EXPECT_EQ(localDays(osloDevice, habitId), onServer);
    ASSERT_NE(osloDevice.find<LocalHabitLog>(newYorkDay), nullptr);
    EXPECT_EQ(osloDevice.find<LocalHabitLog>(newYorkDay)->day(), QDate(2027, 5, 31));
    EXPECT_EQ(todaysProgress(osloDevice, habitId), 1) << "1 June in Oslo holds its own tick only";

    // A note on the Oslo day, written in New York.
    zone.moveTo(newYork);
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(5));
    LocalHabitLog* log = newYorkDevice.find<LocalHabitLog>(osloDay);
    log->setNotes(QStringLiteral("Ran along the fjord"));
    log->setUpdatedAt(Clock::now());
    log->setPending(true);
    newYorkDevice.save();
    Clock::reset();
    newYorkDevice.syncNow();
    EXPECT_TRUE(runToEnd(newYorkDevice.service().unsentChanges()).isEmpty()) << "the server took the note";
    EXPECT_EQ(newYorkDevice.serverRow(QStringLiteral("habit_logs"), osloDay).value(QStringLiteral("notes")),
        "Ran along the fjord");
    EXPECT_EQ(serverDays(newYorkDevice, habitId), onServer) << "no day was added or moved";

    zone.moveTo(oslo);
    osloDevice.syncNow();
    ASSERT_NE(osloDevice.find<LocalHabitLog>(osloDay), nullptr);
    EXPECT_EQ(osloDevice.find<LocalHabitLog>(osloDay)->notes(), QStringLiteral("Ran along the fjord"));
    EXPECT_EQ(localDays(osloDevice, habitId), onServer);
}

} // namespace
