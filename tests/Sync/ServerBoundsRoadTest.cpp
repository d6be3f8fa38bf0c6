#include "ItemSyncTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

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

// A row whose text the server refuses as too long is logged and settled,
// not sent again at every sync, and holds none of the other rows back.
TEST(TextLimitRoadTest, ARowWithATextTooLongIsRefusedOnceAndHoldsNoOtherBack)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice device;
    device.signIn(account);
    const QUuid longTitle = QUuid::createUuid();
    const QUuid longDescription = QUuid::createUuid();
    const QUuid fits = QUuid::createUuid();
    device.context().insert(std::make_unique<LocalGoal>(longTitle, QString(1001, u'x'), std::nullopt));
    device.context().insert(std::make_unique<LocalGoal>(fits, QStringLiteral("Run"), std::nullopt));
    device.context().insert(
        std::make_unique<LocalTask>(longDescription, QStringLiteral("Read"), QString(100'001, u'x')));
    device.save();

    LogCapture log;
    device.syncNow();
    for (const auto& [table, id] : { std::pair { "goals", longTitle }, { "tasks", longDescription } }) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(
            log.contains(QStringLiteral("%1 refused row %2 (a text longer than the server keeps, 22001)")
                             .arg(QLatin1String(table), RecordCoding::uuidText(id))))
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(device.serverRow(QLatin1String(table), id).isEmpty());
    }
    EXPECT_EQ(device.serverRow(QStringLiteral("goals"), fits).value("title").toString(), "Run");
    EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty());

    log.clear();
    device.syncNow();
    EXPECT_FALSE(log.contains(QStringLiteral("refused"))) << "no loop";
}

} // namespace
