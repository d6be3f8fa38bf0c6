#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Backend/RequestQueue.h"

#include <gtest/gtest.h>

// Every table of the item domains survives a network that fails in the
// middle of its upload: nothing the server did not take is given up, and
// the next sync sends it.
namespace {

// One new row of every kind the item domains upload, by table.
struct SeededRows
{
    QHash<QString, QUuid> byTable;
};

class ItemSyncFaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.signIn(account);
        observer.signIn(account);
        goalId = QUuid::createUuid();
        device.context().insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Home"), std::nullopt));
        device.save();
        device.syncNow();
    }
    void TearDown() override
    {
        RequestQueue::idleTimeout = savedIdleTimeout;
        proxy.setRule({});
        proxy.setMode(LoopbackProxy::Mode::Forward);
    }

    SeededRows seed()
    {
        ModelContext& store = device.context();
        SeededRows seeded;
        auto id = [&seeded](const char* table) {
            const QUuid made = QUuid::createUuid();
            seeded.byTable.insert(QString::fromLatin1(table), made);
            return made;
        };
        auto* task
            = store.insert(std::make_unique<LocalTask>(id("tasks"), QStringLiteral("Task"), std::nullopt));
        auto* step = store.insert(
            std::make_unique<LocalTaskStep>(id("task_steps"), task->localId(), QStringLiteral("Step"), 1));
        step->setTask(task);
        store.insert(std::make_unique<LocalTaskNote>(id("task_notes"), QStringLiteral("Note"),
            task->localId(), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        store.insert(std::make_unique<LocalTaskNotification>(id("task_notifications"), task->localId(),
            account.userId, true, NotificationTiming::atTime, false));
        auto* reminder
            = store.insert(std::make_unique<LocalReminder>(id("reminders"), QStringLiteral("Reminder"),
                QDateTime::currentDateTimeUtc().addDays(1), std::nullopt, std::nullopt));
        store.insert(std::make_unique<LocalReminderNotification>(id("reminder_notifications"),
            reminder->localId(), account.userId, true, NotificationTiming::atTime, false));
        auto* habit = store.insert(std::make_unique<LocalHabit>(
            id("habits"), QStringLiteral("Habit"), std::nullopt, HabitType::positive));
        store.insert(std::make_unique<LocalHabitLog>(
            id("habit_logs"), habit->localId(), account.userId, QDateTime::currentDateTime()));
        store.insert(std::make_unique<LocalHabitNote>(id("habit_notes"), QStringLiteral("Note"),
            habit->localId(), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        auto* habitApp = store.insert(std::make_unique<LocalHabitApp>(id("habit_apps"), habit->localId(),
            QStringLiteral("Files"), QStringLiteral("org.gnome.Nautilus.desktop"), std::nullopt));
        habit->setHabitApps({ habitApp });
        store.insert(std::make_unique<LocalGoalAppRef>(id("goal_apps"), goalId, QStringLiteral("Files"),
            QStringLiteral("org.gnome.Nautilus.desktop"), std::nullopt));
        device.save();
        return seeded;
    }

    QStringList missingOnServer(const SeededRows& seeded)
    {
        QStringList missing;
        for (auto it = seeded.byTable.cbegin(); it != seeded.byTable.cend(); ++it) {
            if (observer.serverRow(it.key(), it.value()).isEmpty())
                missing.append(it.key());
        }
        missing.sort();
        return missing;
    }

    const std::chrono::milliseconds savedIdleTimeout = RequestQueue::idleTimeout;
    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice device { proxy.url() };
    ItemSyncDevice observer;
    QUuid goalId;
};

bool uploads(const QByteArray& requestLine, const QString& table)
{
    return requestLine.startsWith("POST /rest/v1/" + table.toLatin1() + '?');
}

TEST_F(ItemSyncFaultTest, EveryTableKeepsWhatTheServerDidNotTakeAndSendsItNextSync)
{
    struct Fault
    {
        const char* name;
        QStringList tables;
        LoopbackProxy::Mode mode;
    };
    const QStringList everyTable { "tasks", "task_steps", "task_notes", "task_notifications", "reminders",
        "reminder_notifications", "habits", "habit_logs", "habit_notes", "habit_apps", "goal_apps" };
    const QList<Fault> faults {
        { "gateway dropped in the middle of the push", { "habits", "tasks", "reminders" },
            LoopbackProxy::Mode::Refuse },
        { "gateway answering 500", everyTable, LoopbackProxy::Mode::Answer500 },
        { "gateway timing out", { "habit_logs", "task_steps", "reminder_notifications" },
            LoopbackProxy::Mode::Hang },
    };
    RequestQueue::idleTimeout = std::chrono::milliseconds(1500);
    for (const Fault& fault : faults) {
        for (const QString& table : fault.tables) {
            SCOPED_TRACE(std::string(fault.name) + ": " + table.toStdString());
            const SeededRows seeded = seed();
            proxy.setRule([this, &fault, &table](const QByteArray& line) {
                if (!uploads(line, table))
                    return LoopbackProxy::Mode::Forward;
                // Dropped: from this request on, nothing gets through.
                if (fault.mode == LoopbackProxy::Mode::Refuse)
                    proxy.setMode(LoopbackProxy::Mode::Refuse);
                return fault.mode;
            });
            device.syncNow();
            EXPECT_TRUE(missingOnServer(seeded).contains(table));
            EXPECT_FALSE(runToEnd(device.service().unsentChanges()).isEmpty())
                << "the rows not taken still wait";

            proxy.setRule({});
            proxy.setMode(LoopbackProxy::Mode::Forward);
            device.syncNow();
            EXPECT_EQ(missingOnServer(seeded), QStringList {}) << "the next sync sends them";
            EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty());
        }
    }
}

// A deletion the screen sends at once and the server does not take waits for
// the next push: a task's (its pending soft deletion), a step's and a linked
// application's (their recorded deletions).
TEST_F(ItemSyncFaultTest, DeletionsWhoseDirectCallFailedGoWithTheNextSync)
{
    const SeededRows seeded = seed();
    device.syncNow();
    ASSERT_EQ(missingOnServer(seeded), QStringList {});
    proxy.setMode(LoopbackProxy::Mode::Answer500);

    LocalTask* task = device.find<LocalTask>(seeded.byTable.value("tasks"));
    task->setDeletedAt(QDateTime::currentDateTimeUtc());
    task->setUpdatedAt(QDateTime::currentDateTimeUtc());
    task->setPending(true);
    device.save();
    EXPECT_FALSE(runToEnd(device.service().tasks().softDeleteTask(*task)).ok());
    device.context().remove(device.find<LocalTaskStep>(seeded.byTable.value("task_steps")));
    device.save();
    EXPECT_FALSE(runToEnd(device.service().appReferences().deleteHabitApp(
                              device.find<LocalHabitApp>(seeded.byTable.value("habit_apps"))))
                     .ok());
    EXPECT_EQ(device.find<LocalHabitApp>(seeded.byTable.value("habit_apps")), nullptr) << "gone here at once";
    EXPECT_FALSE(runToEnd(device.service().unsentChanges()).isEmpty());

    proxy.setMode(LoopbackProxy::Mode::Forward);
    device.syncNow();
    for (const char* table : { "tasks", "task_steps", "habit_apps" })
        EXPECT_TRUE(
            observer.serverRow(QString::fromLatin1(table), seeded.byTable.value(QString::fromLatin1(table)))
                .value("deleted_at")
                .isString())
            << table;
    EXPECT_TRUE(runToEnd(device.service().unsentChanges()).isEmpty());
    EXPECT_EQ(device.find<LocalTaskStep>(seeded.byTable.value("task_steps")), nullptr)
        << "and not brought back";
}

} // namespace
