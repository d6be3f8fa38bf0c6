#include "ItemSyncTestSupport.h"

#include "Support/CaseName.h"
#include "Support/ProcessTimeZone.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray oslo = "Europe/Oslo";
const QByteArray newYork = "America/New_York";

// As the time editor leaves them: a clock time on the day it was chosen.
const QDateTime nineInTheMorning = QDateTime(QDate(2027, 6, 1), QTime(9, 0), Qt::LocalTime);
const QDateTime halfPastTen = QDateTime(QDate(2027, 6, 1), QTime(10, 30), Qt::LocalTime);

struct Window
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

// One kind whose times of day travel as clock text.
struct TimeOfDayCase
{
    const char* name;
    QString table;
    // Makes the item with 09:00 to 10:30 chosen; answers the row's id.
    std::function<QUuid(ItemSyncDevice&, const QUuid& userId)> choose;
    // An edit of another field, which sends the whole row again.
    std::function<void(ItemSyncDevice&, const QUuid& id)> touch;
    std::function<Window(ItemSyncDevice&, const QUuid& id)> read;
};

template <typename M>
void chooseWindow(M& item)
{
    item.setTimeOfDayType(QStringLiteral("custom"));
    item.setCustomStartTime(nineInTheMorning);
    item.setCustomEndTime(halfPastTen);
}

template <typename M>
Window windowOf(ItemSyncDevice& device, const QUuid& id)
{
    M* item = device.find<M>(id);
    return item ? Window { item->customStartTime(), item->customEndTime() } : Window {};
}

template <typename M>
void touchPriority(ItemSyncDevice& device, const QUuid& id)
{
    M* item = device.find<M>(id);
    ASSERT_NE(item, nullptr);
    item->setPriority(5);
    item->setUpdatedAt(Clock::now());
    item->setPending(true);
    device.save();
}

LocalGoal& newGoal(ItemSyncDevice& device)
{
    return *device.context().insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Learn Norwegian"), std::nullopt));
}

const TimeOfDayCase timeOfDayCases[] {
    { "TaskStartTime", QStringLiteral("tasks"),
        [](ItemSyncDevice& device, const QUuid&) {
            auto* task = device.context().insert(std::make_unique<LocalTask>(
                QUuid::createUuid(), QStringLiteral("Call the dentist"), std::nullopt));
            chooseWindow(*task);
            device.save();
            return task->localId();
        },
        touchPriority<LocalTask>, windowOf<LocalTask> },
    { "GoalTimeWindow", QStringLiteral("goals"),
        [](ItemSyncDevice& device, const QUuid&) {
            LocalGoal& goal = newGoal(device);
            chooseWindow(goal);
            device.save();
            return goal.localId();
        },
        touchPriority<LocalGoal>, windowOf<LocalGoal> },
    { "ParticipantsOwnTimes", QStringLiteral("participant_settings"),
        [](ItemSyncDevice& device, const QUuid& userId) {
            LocalGoal& goal = newGoal(device);
            auto* settings = device.context().insert(
                std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), goal.localId(), userId));
            chooseWindow(*settings);
            device.save();
            return settings->localId();
        },
        touchPriority<LocalParticipantSettings>, windowOf<LocalParticipantSettings> },
};

class TimeOfDayZonesRoad : public ::testing::TestWithParam<TimeOfDayCase>
{ };

void expectClockTimes(const Window& window, const char* where)
{
    ASSERT_TRUE(window.start && window.end) << where;
    EXPECT_EQ(window.start->toLocalTime().time(), QTime(9, 0)) << where;
    EXPECT_EQ(window.end->toLocalTime().time(), QTime(10, 30)) << where;
}

// Chosen in Oslo on a laptop that syncs only once it is in New York, edited
// there on another device, and read at home in Oslo: the clock times stay.
TEST_P(TimeOfDayZonesRoad, AChosenTimeOfDayStaysWhereverTheDeviceSyncsFrom)
{
    const TimeOfDayCase& c = GetParam();
    ProcessTimeZone zone(oslo);
    const TestAccount account = TestAccount::create();
    ItemSyncDevice laptop;
    ItemSyncDevice newYorkDevice;
    ItemSyncDevice home;
    laptop.signIn(account);
    newYorkDevice.signIn(account);
    home.signIn(account);
    const QUuid id = c.choose(laptop, account.userId);

    zone.moveTo(newYork);
    laptop.syncNow();
    EXPECT_EQ(laptop.serverRow(c.table, id).value(QStringLiteral("custom_start_time")), "09:00:00");
    EXPECT_EQ(laptop.serverRow(c.table, id).value(QStringLiteral("custom_end_time")), "10:30:00");
    expectClockTimes(c.read(laptop, id), "on the laptop in New York");
    newYorkDevice.syncNow();
    expectClockTimes(c.read(newYorkDevice, id), "on the device in New York");
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(5));
    c.touch(newYorkDevice, id);
    Clock::reset();
    newYorkDevice.syncNow();

    zone.moveTo(oslo);
    home.syncNow();
    expectClockTimes(c.read(home, id), "at home in Oslo");
    EXPECT_EQ(home.serverRow(c.table, id).value(QStringLiteral("custom_start_time")), "09:00:00");
}

INSTANTIATE_TEST_SUITE_P(EveryColumn, TimeOfDayZonesRoad, ::testing::ValuesIn(timeOfDayCases), CaseName());

} // namespace
