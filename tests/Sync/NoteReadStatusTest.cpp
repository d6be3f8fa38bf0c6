#include "ItemSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"

#include <gtest/gtest.h>

// When the user last saw each note, for the six kinds of note: marked on one
// device, read on the other, and never lost to a failed mark.
namespace {

class NoteReadStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.signIn(account);
        b.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    QDateTime serverMark(const QString& table, const QUuid& noteId)
    {
        auto rows = runToEnd(b.client()
                                 .from(table)
                                 .select(QStringLiteral("last_seen_at"))
                                 .eq(QStringLiteral("note_id"), noteId)
                                 .rows());
        if (!rows || rows->isEmpty())
            return {};
        return *RecordCoding::parseDate(rows->first().toObject().value("last_seen_at").toString());
    }

    // A note of each kind that has a pull here, on items synced to both devices.
    struct Notes
    {
        QUuid goal = QUuid::createUuid();
        QUuid task = QUuid::createUuid();
        QUuid habit = QUuid::createUuid();
    };
    Notes createNotes()
    {
        Notes ids;
        ModelContext& store = a.context();
        const QUuid goalId = QUuid::createUuid();
        const QUuid taskId = QUuid::createUuid();
        const QUuid habitId = QUuid::createUuid();
        store.insert(std::make_unique<LocalGoal>(goalId, QStringLiteral("Goal"), std::nullopt));
        store.insert(std::make_unique<LocalTask>(taskId, QStringLiteral("Task"), std::nullopt));
        store.insert(std::make_unique<LocalHabit>(
            habitId, QStringLiteral("Habit"), std::nullopt, HabitType::positive));
        store.insert(std::make_unique<LocalNote>(
            ids.goal, QStringLiteral("g"), goalId, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        store.insert(std::make_unique<LocalTaskNote>(
            ids.task, QStringLiteral("t"), taskId, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        store.insert(std::make_unique<LocalHabitNote>(
            ids.habit, QStringLiteral("h"), habitId, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
        a.save();
        a.syncNow();
        b.syncNow();
        return ids;
    }

    const TestAccount account = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    ItemSyncDevice a { proxy.url() };
    ItemSyncDevice b;
};

TEST_F(NoteReadStatusTest, AMarkMadeOnOneDeviceReachesTheOther)
{
    const Notes ids = createNotes();
    const QDateTime seen = QDateTime(QDate(2026, 5, 4), QTime(12, 0, 7), QTimeZone::utc());
    Clock::setNow(seen);
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::goal, { ids.goal, ids.goal })).ok())
        << "a note given twice";
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::task, { ids.task })).ok());
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::habit, { ids.habit })).ok());
    Clock::reset();
    b.syncNow();
    EXPECT_EQ(b.find<LocalNote>(ids.goal)->lastSeenAt(), seen);
    EXPECT_EQ(b.find<LocalTaskNote>(ids.task)->lastSeenAt(), seen);
    EXPECT_EQ(b.find<LocalHabitNote>(ids.habit)->lastSeenAt(), seen);

    // A later mark on B comes back; an earlier one sent late moves nothing.
    Clock::setNow(seen.addSecs(60));
    EXPECT_TRUE(runToEnd(b.service().notes().markRead(ItemKind::task, { ids.task })).ok());
    Clock::setNow(seen.addSecs(-60));
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::task, { ids.task })).ok());
    Clock::reset();
    EXPECT_EQ(serverMark(QStringLiteral("task_note_read_status"), ids.task), seen.addSecs(60));
    a.syncNow();
    EXPECT_EQ(a.find<LocalTaskNote>(ids.task)->lastSeenAt(), seen.addSecs(60));
}

TEST_F(NoteReadStatusTest, AMarkThatFailedGoesWithTheNextSync)
{
    const Notes ids = createNotes();
    proxy.setMode(LoopbackProxy::Mode::Refuse);
    const QDateTime seen = QDateTime(QDate(2026, 5, 4), QTime(13, 0), QTimeZone::utc());
    LogCapture log;
    // The screen writes the time it showed the notes, then marks them.
    a.find<LocalTaskNote>(ids.task)->setLastSeenAt(seen);
    a.find<LocalHabitNote>(ids.habit)->setLastSeenAt(seen);
    a.save();
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::task, { ids.task })).ok())
        << "a goal or task mark says so in the log";
    EXPECT_TRUE(log.contains(QStringLiteral("[Sync][ERROR] Failed to mark task notes as read: ")));
    EXPECT_FALSE(runToEnd(a.service().notes().markRead(ItemKind::habit, { ids.habit })).ok())
        << "the others answer the failure";
    EXPECT_FALSE(runToEnd(a.service().unsentChanges()).isEmpty());

    proxy.setMode(LoopbackProxy::Mode::Forward);
    a.syncNow();
    EXPECT_EQ(serverMark(QStringLiteral("task_note_read_status"), ids.task), seen);
    EXPECT_EQ(serverMark(QStringLiteral("habit_note_read_status"), ids.habit), seen);
    EXPECT_EQ(a.find<LocalTaskNote>(ids.task)->lastSeenAt(), seen) << "the pull did not move it back";
    EXPECT_TRUE(runToEnd(a.service().unsentChanges()).isEmpty());
}

TEST_F(NoteReadStatusTest, EveryKindMarksAndRefusesWhatItMust)
{
    LogCapture log;
    const QUuid unknown = QUuid::createUuid();
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::goal, { unknown })).ok());
    EXPECT_TRUE(log.contains(
        QStringLiteral("[Sync][DEBUG] Some notes not synced yet, skipping read status for goal notes")));
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::task, { unknown })).ok());
    EXPECT_TRUE(log.contains(
        QStringLiteral("[Sync][DEBUG] Some notes not synced yet, skipping read status for task notes")));
    for (const QString& table :
        { QStringLiteral("goal_note_read_status"), QStringLiteral("task_note_read_status") })
        EXPECT_FALSE(serverMark(table, unknown).isValid()) << table.toStdString();

    // The kinds whose notes have no key on the mark take it as it comes.
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::event, { unknown })).ok());
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::appointment, { unknown })).ok());
    EXPECT_TRUE(runToEnd(a.service().notes().markRead(ItemKind::odyssey, { unknown })).ok());
    EXPECT_TRUE(serverMark(QStringLiteral("odyssey_note_read_status"), unknown).isValid());

    ItemSyncDevice signedOut;
    const BackendResult<void> refused = runToEnd(signedOut.service().notes().markRead(ItemKind::habit, {}));
    ASSERT_FALSE(refused.ok()) << "even for no notes";
    EXPECT_EQ(refused.error().code, "401");
}

TEST_F(NoteReadStatusTest, NobodyMarksAnotherUsersPrivateNote)
{
    const Notes ids = createNotes();
    const TestAccount stranger = TestAccount::create();
    ItemSyncDevice other;
    other.signIn(stranger);
    LogCapture log;
    EXPECT_TRUE(runToEnd(other.service().notes().markRead(ItemKind::task, { ids.task })).ok());
    EXPECT_TRUE(log.contains(QStringLiteral("[Sync][ERROR] Failed to mark task notes as read: ")));
    EXPECT_FALSE(serverMark(QStringLiteral("task_note_read_status"), ids.task).isValid());
}

} // namespace
