#include "ItemSyncTestSupport.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"

#include <gtest/gtest.h>

#include <tuple>

// What the server bounds, against the real backend: the stamps of a device
// whose clock runs ahead, and texts longer than the store keeps.
namespace {

// Two devices of one account: one whose clock runs a day ahead edits, the
// other, with a right clock, edits the same item later. The server bounds the
// first stamp by its own time, so the later edit wins on the server and on
// both devices instead of being dropped.

class ClockAheadRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ahead.signIn(account);
        right.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    // The item, made and synced by the device ahead, renamed there with its
    // clock a day ahead, then renamed later on the device with the right clock.
    template <typename Model>
    void expectTheLaterRenameWins(const QString& table, std::unique_ptr<Model> made)
    {
        const QUuid id = made->localId();
        ahead.context().insert(std::move(made));
        ahead.save();
        ahead.syncNow();
        right.syncNow();
        ASSERT_NE(right.find<Model>(id), nullptr) << "both devices hold the item";

        const auto rename = [&](ItemSyncDevice& device, const QString& title) {
            Model* model = device.find<Model>(id);
            model->setTitle(title);
            model->setUpdatedAt(Clock::now());
            model->setPending(true);
            device.save();
        };
        Clock::setNow(QDateTime::currentDateTimeUtc().addDays(1));
        rename(ahead, QStringLiteral("From the device a day ahead"));
        Clock::reset();
        ahead.syncNow();
        right.syncNow();
        rename(right, QStringLiteral("Later, from the right clock"));
        right.syncNow();
        ahead.syncNow();

        EXPECT_EQ(right.serverRow(table, id).value("title").toString(), "Later, from the right clock");
        for (ItemSyncDevice* device : { &ahead, &right }) {
            SCOPED_TRACE(device == &ahead ? "the device ahead" : "the device with the right clock");
            EXPECT_EQ(device->find<Model>(id)->title(), "Later, from the right clock");
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
        }
    }

    const TestAccount account = TestAccount::create();
    ItemSyncDevice ahead;
    ItemSyncDevice right;
};

TEST_F(ClockAheadRoadTest, TheLaterEditWinsOverADeviceWhoseClockRunsADayAhead)
{
    {
        SCOPED_TRACE("a goal");
        expectTheLaterRenameWins(QStringLiteral("goals"),
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt));
    }
    {
        SCOPED_TRACE("a task");
        expectTheLaterRenameWins(QStringLiteral("tasks"),
            std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("Buy shoes"), std::nullopt));
    }
    {
        SCOPED_TRACE("a reminder");
        expectTheLaterRenameWins(QStringLiteral("reminders"),
            std::make_unique<LocalReminder>(QUuid::createUuid(), QStringLiteral("Dentist"),
                QDateTime(QDate(2027, 6, 1), QTime(9, 0), QTimeZone::utc()), std::nullopt, std::nullopt));
    }
}

// Texts longer than the server keeps (a row made before the fields held
// them to their limits, an import) reach the other device cut to their
// columns' limits, where a whole character ends: the item is never refused
// and never left out of what a sign-out counts.
TEST(TextLimitRoadTest, AnOverLongTextReachesTheOtherDeviceCutToItsLimit)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice device;
    ItemSyncDevice other;
    for (ItemSyncDevice* each : { &device, &other }) {
        each->registry().add(std::make_shared<EventSyncDomain>());
        each->signIn(account);
    }
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
    const QUuid goalId = QUuid::createUuid();
    const QUuid taskId = QUuid::createUuid();
    const QUuid eventId = QUuid::createUuid();
    const QUuid noteId = QUuid::createUuid();
    // 1,001 characters: the flag's second half would be the 1,001st.
    device.context().insert(std::make_unique<LocalGoal>(goalId, QString(999, u'g') + flag, std::nullopt));
    device.context().insert(
        std::make_unique<LocalTask>(taskId, QStringLiteral("Read"), QString(100'001, u't')));
    auto* event = device.context().insert(std::make_unique<LocalEvent>(
        eventId, QStringLiteral("Concert"), std::nullopt, QString(1001, u'e'), std::nullopt));
    event->setStartDate(QDateTime(QDate(2027, 6, 1), QTime(19, 0), QTimeZone::utc()));
    device.context().insert(std::make_unique<LocalNote>(
        noteId, QString(100'001, u'n'), goalId, account.userId, std::nullopt, std::nullopt, std::nullopt));
    device.save();

    LogCapture log;
    device.syncNow();
    for (const auto& [table, id, column] :
        { std::tuple { "goals", goalId, "title" }, { "tasks", taskId, "description" },
            { "events", eventId, "location" }, { "goal_notes", noteId, "text" } }) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(
            log.contains(QStringLiteral("%1 row %2: its %3 is longer than the server keeps")
                             .arg(QLatin1String(table), RecordCoding::uuidText(id), QLatin1String(column))))
            << log.lines().join('\n').toStdString();
    }
    EXPECT_FALSE(log.contains(QStringLiteral("refused"))) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty());

    other.syncNow();
    ASSERT_NE(other.find<LocalGoal>(goalId), nullptr);
    EXPECT_EQ(other.find<LocalGoal>(goalId)->title(), QString(999, u'g')) << "the flag is left out whole";
    ASSERT_NE(other.find<LocalTask>(taskId), nullptr);
    EXPECT_EQ(other.find<LocalTask>(taskId)->desc(), QString(100'000, u't'));
    ASSERT_NE(other.find<LocalEvent>(eventId), nullptr);
    EXPECT_EQ(other.find<LocalEvent>(eventId)->location(), QString(1000, u'e'));
    ASSERT_NE(other.find<LocalNote>(noteId), nullptr);
    EXPECT_EQ(other.find<LocalNote>(noteId)->text(), QString(100'000, u'n'));
}

} // namespace
