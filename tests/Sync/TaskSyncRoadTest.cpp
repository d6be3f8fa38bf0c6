#include "ItemSyncTestSupport.h"

#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

struct TaskIds
{
    QUuid task = QUuid::createUuid();
    QUuid firstStep = QUuid::createUuid();
    QUuid secondStep = QUuid::createUuid();
    QUuid note = QUuid::createUuid();
    QUuid notification = QUuid::createUuid();
};

// A task as the screens leave it, with steps, a note and a reminder setting.
void createTaskWithItsRows(
    ItemSyncDevice& device, const TaskIds& ids, const QUuid& userId, const QDateTime& fireAt)
{
    ModelContext& store = device.context();
    auto* task = store.insert(std::make_unique<LocalTask>(
        ids.task, QStringLiteral("File the taxes"), QStringLiteral("Before May")));
    task->setPriority(3);
    task->setStatus(QStringLiteral("in_progress"));
    task->setTargetDurationValue(2);
    task->setTargetDurationUnit(QStringLiteral("hours"));
    task->setTimeOfDayType(QStringLiteral("custom"));
    task->setCustomStartTime(QDateTime(QDate(2000, 1, 1), QTime(7, 30), Qt::LocalTime));
    task->setCustomEndTime(QDateTime(QDate(2000, 1, 1), QTime(9, 0), Qt::LocalTime));
    task->setBlockTimes({ QDateTime(QDate(2027, 3, 1), QTime(8, 0), QTimeZone::utc()) });
    int order = 1;
    for (const auto& [id, title] : { std::pair { ids.firstStep, QStringLiteral("Gather receipts") },
             std::pair { ids.secondStep, QStringLiteral("Fill the form") } }) {
        auto* step = store.insert(std::make_unique<LocalTaskStep>(id, ids.task, title, order++));
        step->setTask(task);
    }
    store.insert(std::make_unique<LocalTaskNote>(ids.note, QStringLiteral("Ask about the deduction"),
        ids.task, std::nullopt, QStringLiteral("Me"), std::nullopt, std::nullopt));
    auto* notification = store.insert(std::make_unique<LocalTaskNotification>(
        ids.notification, ids.task, userId, true, NotificationTiming::oneDay, false));
    notification->setFireAt(fireAt);
    device.save();
}

TEST(TaskSyncRoad, ATaskAndItsRowsReachTheOtherDeviceEditsComeBackAndDeletionsGo)
{
    const TestAccount account = TestAccount::create();
    ItemSyncDevice a;
    ItemSyncDevice b;
    a.signIn(account);
    b.signIn(account);
    const TaskIds ids;
    const QDateTime fireAt = serverTime(QDateTime::currentDateTimeUtc().addDays(2));
    createTaskWithItsRows(a, ids, account.userId, fireAt);

    a.syncNow();
    EXPECT_FALSE(a.find<LocalTask>(ids.task)->pending());
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty()) << "the server took everything";
    b.syncNow();

    LocalTask* task = b.find<LocalTask>(ids.task);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->title(), "File the taxes");
    EXPECT_EQ(task->desc(), QStringLiteral("Before May"));
    EXPECT_EQ(task->priority(), 3);
    EXPECT_EQ(task->status(), QStringLiteral("in_progress"));
    EXPECT_EQ(task->targetDurationUnit(), QStringLiteral("hours"));
    EXPECT_EQ(task->customStartTime()->toLocalTime().time(), QTime(7, 30));
    EXPECT_EQ(task->customEndTime()->toLocalTime().time(), QTime(9, 0));
    EXPECT_EQ(
        task->blockTimes(), QList<QDateTime> { QDateTime(QDate(2027, 3, 1), QTime(8, 0), QTimeZone::utc()) });
    EXPECT_EQ(task->updatedAt(), serverTime(a.find<LocalTask>(ids.task)->updatedAt()));
    EXPECT_FALSE(task->pending());
    ASSERT_EQ(task->steps().size(), 2);
    EXPECT_EQ(b.find<LocalTaskStep>(ids.secondStep)->order(), 2);
    EXPECT_EQ(b.find<LocalTaskStep>(ids.secondStep)->title(), "Fill the form");
    LocalTaskNote* note = b.find<LocalTaskNote>(ids.note);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Ask about the deduction");
    EXPECT_FALSE(note->authorUserId()) << "the user's own note";
    EXPECT_TRUE(b.notices->notesAdded.isEmpty()) << "one's own note is no news";
    LocalTaskNotification* notification = b.find<LocalTaskNotification>(ids.notification);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->timingRawValue(), "1_day");
    EXPECT_EQ(notification->fireAt(), fireAt);
    EXPECT_TRUE(b.notices->remindersArmed.contains(ItemRef { ItemKind::task, ids.notification }));
    EXPECT_TRUE(runToEnd(b.service().unsentChanges()).isEmpty()) << "what a pull wrote goes nowhere";

    // An edit on B, with a field emptied, comes back to A.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(5));
    task->setTitle(QStringLiteral("File the taxes early"));
    task->setDesc(std::nullopt);
    task->setBlockTimes({});
    task->setUpdatedAt(Clock::now());
    b.find<LocalTaskStep>(ids.firstStep)->setCompleted(true);
    b.find<LocalTaskStep>(ids.firstStep)->setUpdatedAt(Clock::now());
    b.find<LocalTaskNote>(ids.note)->setText(QStringLiteral("Deduction is fine"));
    b.find<LocalTaskNote>(ids.note)->setUpdatedAt(Clock::now());
    b.save();
    b.syncNow();
    Clock::reset();
    a.syncNow();
    LocalTask* onA = a.find<LocalTask>(ids.task);
    EXPECT_EQ(onA->title(), "File the taxes early");
    EXPECT_FALSE(onA->desc()) << "a cleared field is sent as null and cleared everywhere";
    EXPECT_TRUE(onA->blockTimes().isEmpty());
    EXPECT_TRUE(a.find<LocalTaskStep>(ids.firstStep)->completed());
    EXPECT_EQ(a.find<LocalTaskNote>(ids.note)->text(), "Deduction is fine");

    // Deletions on A leave B: the task (soft), a step and the note.
    // Later than B's edits above (stamped a few seconds ahead): the later
    // edit wins on the server too.
    Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(10));
    a.context().remove(a.find<LocalTaskStep>(ids.secondStep));
    a.find<LocalTaskNote>(ids.note)->setDeletedAt(Clock::now());
    a.find<LocalTaskNote>(ids.note)->setPending(true);
    a.save();
    a.syncNow();
    EXPECT_TRUE(a.serverRow(QStringLiteral("task_steps"), ids.secondStep).value("deleted_at").isString());
    EXPECT_TRUE(a.serverRow(QStringLiteral("task_notes"), ids.note).value("deleted_at").isString());
    b.syncNow();
    EXPECT_EQ(b.find<LocalTaskStep>(ids.secondStep), nullptr);
    EXPECT_NE(b.find<LocalTaskStep>(ids.firstStep), nullptr);
    EXPECT_EQ(b.find<LocalTaskNote>(ids.note), nullptr);

    onA = a.find<LocalTask>(ids.task);
    onA->setDeletedAt(Clock::now());
    onA->setUpdatedAt(Clock::now());
    onA->setPending(true);
    a.save();
    EXPECT_TRUE(runToEnd(a.service().tasks().softDeleteTask(*onA)).ok());
    a.syncNow();
    b.syncNow();
    ASSERT_NE(b.find<LocalTask>(ids.task), nullptr);
    EXPECT_TRUE(b.find<LocalTask>(ids.task)->deletedAt()) << "deleted on the server, marked deleted here";
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
    Clock::reset();
}

} // namespace

// A removal made on B after A's retitle, which A has not sent, wins in
// either order of their syncs; A then holds the task as the server does,
// removed, with the server's title, and nothing left to send.
TEST(TaskSyncRoad, ARemovalMadeLaterElsewhereLeavesTheTaskAsTheServerHoldsIt)
{
    for (const bool removalSyncsFirst : { true, false }) {
        SCOPED_TRACE(removalSyncsFirst ? "B's removal syncs first" : "A's retitle syncs first");
        const TestAccount account = TestAccount::create();
        ItemSyncDevice a;
        ItemSyncDevice b;
        a.signIn(account);
        b.signIn(account);
        const QUuid id = QUuid::createUuid();
        a.context().insert(std::make_unique<LocalTask>(id, QStringLiteral("Draft"), std::nullopt));
        a.save();
        a.syncNow();
        b.syncNow();
        ASSERT_NE(b.find<LocalTask>(id), nullptr);

        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(5));
        LocalTask* onA = a.find<LocalTask>(id);
        onA->setTitle(QStringLiteral("Retitled on A"));
        onA->setUpdatedAt(Clock::now());
        a.save();
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(10));
        LocalTask* onB = b.find<LocalTask>(id);
        onB->setDeletedAt(Clock::now());
        onB->setUpdatedAt(Clock::now());
        onB->setPending(true);
        b.save();
        EXPECT_TRUE(runToEnd(b.service().tasks().softDeleteTask(*onB)).ok());
        Clock::reset();
        if (removalSyncsFirst) {
            b.syncNow();
            a.syncNow();
        } else {
            a.syncNow();
            b.syncNow();
            a.syncNow();
        }

        const QJsonObject server = a.serverRow(QStringLiteral("tasks"), id);
        EXPECT_TRUE(server.value("deleted_at").isString()) << "the later removal stands on the server";
        for (ItemSyncDevice* device : { &a, &b }) {
            const LocalTask* task = device->find<LocalTask>(id);
            ASSERT_NE(task, nullptr);
            EXPECT_TRUE(task->deletedAt()) << "removed on every device";
            EXPECT_EQ(task->title(), server.value("title").toString()) << "each holds the server's row";
            EXPECT_TRUE(runToEnd(device->service().unsentChanges()).isEmpty());
        }
    }
}
