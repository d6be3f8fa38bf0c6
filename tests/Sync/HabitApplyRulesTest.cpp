#include "ItemSyncTestSupport.h"

#include "Veyrune/Backend/HabitRecords.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"
#include "Veyrune/Sync/Domains/Habit/HabitPull.h"
#include "Veyrune/Sync/Domains/Habit/HabitPush.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

// How pulled habit rows land in the store, without the network.
namespace {

const QDateTime base = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());

class HabitApplyRulesTest : public ::testing::Test
{
protected:
    HabitPull pull()
    {
        m_context.emplace(device.cycle(userId));
        return HabitPull(*m_context, device.notices);
    }

    LocalHabit* localHabit(const QUuid& id, bool pending, std::optional<QDateTime> deletedAt = {})
    {
        std::optional<UnrecordedChanges> pulled;
        if (!pending)
            pulled.emplace(device.context());
        auto* habit = device.context().insert(std::make_unique<LocalHabit>(
            id, QStringLiteral("Local"), QStringLiteral("local text"), HabitType::positive));
        habit->setPausedReason(QStringLiteral("holiday"));
        habit->setUpdatedAt(base);
        habit->setDeletedAt(deletedAt);
        habit->setPending(pending);
        device.save();
        return habit;
    }

    static RemoteHabitDTO row(const QUuid& id, std::optional<QDateTime> deletedAt = {})
    {
        RemoteHabitDTO row;
        row.id = id;
        row.title = QStringLiteral("Server");
        row.habitType = QStringLiteral("positive");
        row.status = QStringLiteral("active");
        row.createdAt = base.addDays(-3);
        row.updatedAt = base.addSecs(-60);
        row.deletedAt = deletedAt;
        return row;
    }

    LocalHabitLog* localLog(const QUuid& id, const QUuid& habitId, const QDateTime& day, bool pending)
    {
        std::optional<UnrecordedChanges> pulled;
        if (!pending)
            pulled.emplace(device.context());
        auto* log = device.context().insert(std::make_unique<LocalHabitLog>(id, habitId, userId, day));
        log->setNotes(QStringLiteral("local"));
        log->setPending(pending);
        device.save();
        return log;
    }

    static RemoteHabitLogDTO logRow(
        const QUuid& id, const QUuid& habitId, const QUuid& userId, const QDateTime& day)
    {
        RemoteHabitLogDTO row;
        row.id = id;
        row.habitId = habitId;
        row.userId = userId;
        row.logDate = day;
        row.completed = true;
        row.notes = QStringLiteral("server");
        row.createdAt = base.addDays(-1);
        row.updatedAt = base;
        return row;
    }

    const QUuid userId = QUuid::createUuid();
    ItemSyncDevice device;

private:
    std::optional<SyncContext> m_context;
};

// The matrix of a pull: the local habit's state against the row's deletion.
// A deletion is weighed like an edit (this once asserted that any deletion
// won over a pending change: the device that synced first then decided).
TEST_F(HabitApplyRulesTest, APendingHabitIsKeptUnlessTheServerChangedOrDeletedItLater)
{
    struct Case
    {
        const char* name;
        bool localExists;
        bool localPending;
        bool localDeleted;
        bool rowDeleted;
        bool rowLater;
        const char* expectedTitle;
        bool expectDeleted;
        bool expectPending;
    };
    const QList<Case> cases {
        { "new live row", false, false, false, false, false, "Server", false, false },
        { "new deleted row", false, false, false, true, false, "Server", true, false },
        { "older deleted row under a pending habit", true, true, false, true, false, "Local", false, true },
        // The removal is the row's latest edit: the habit holds the row as the server does.
        { "later deleted row over a pending habit", true, true, false, true, true, "Server", true, false },
        { "live row over a pending habit", true, true, false, false, false, "Local", false, true },
        { "live row restores a habit deleted here", true, false, true, false, false, "Server", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        if (c.localExists)
            localHabit(id, c.localPending, c.localDeleted ? std::optional(base) : std::nullopt);
        RemoteHabitDTO pulled = row(id, c.rowDeleted ? std::optional(base) : std::nullopt);
        if (c.rowLater)
            pulled.updatedAt = base.addSecs(60);
        pull().applyHabits({ pulled });
        LocalHabit* habit = device.find<LocalHabit>(id);
        ASSERT_NE(habit, nullptr);
        EXPECT_EQ(habit->title(), QString::fromLatin1(c.expectedTitle));
        EXPECT_EQ(habit->deletedAt().has_value(), c.expectDeleted);
        EXPECT_EQ(habit->pending(), c.expectPending);
    }
}

TEST_F(HabitApplyRulesTest, MissingColumnsTakeTheDefaultsOrClearTheValue)
{
    const QUuid existing = QUuid::createUuid();
    {
        UnrecordedChanges pulled(device.context());
        localHabit(existing, false)->setHabitTypeRaw(QStringLiteral("negative"));
        device.save();
    }
    RemoteHabitDTO updated = row(existing);
    updated.habitType = QStringLiteral("mixed");
    RemoteHabitDTO created = row(QUuid::createUuid());
    created.habitType = QStringLiteral("mixed");
    created.blockTimes = QStringLiteral(R"(["2024-05-01T08:30:00Z","bad","2024-05-01T12:00:00.500Z"])");
    pull().applyHabits({ updated, created });

    LocalHabit* habit = device.find<LocalHabit>(existing);
    EXPECT_EQ(habit->durationValue(), 15);
    EXPECT_EQ(habit->durationUnit(), "minutes");
    EXPECT_FALSE(habit->shortcutEnabled());
    EXPECT_FALSE(habit->pausedReason()) << "a missing optional column clears the value";
    EXPECT_FALSE(habit->desc());
    EXPECT_EQ(habit->habitTypeRaw(), "mixed") << "an existing habit takes the text as it is";
    LocalHabit* fresh = device.find<LocalHabit>(created.id);
    EXPECT_EQ(fresh->habitTypeRaw(), "positive") << "a new one only a type it knows";
    EXPECT_EQ(fresh->createdAt(), created.createdAt);
    EXPECT_EQ(fresh->blockTimes().size(), 2) << "the bad string is dropped; fractional seconds are read";

    // A row a partner's older device sent with its own view of the habit: the
    // owner's copy stays the owner's.
    RemoteHabitDTO marked = created;
    marked.isShared = true;
    marked.partnerRole = QStringLiteral("viewer");
    marked.updatedAt = created.updatedAt.addSecs(1);
    pull().applyHabits({ marked });
    EXPECT_FALSE(device.find<LocalHabit>(created.id)->isShared());
    EXPECT_FALSE(device.find<LocalHabit>(created.id)->partnerRole());
}

TEST_F(HabitApplyRulesTest, TheUploadRowCarriesTheOwnerAndEveryColumn)
{
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt, HabitType::positive);
    const QUuid owner = QUuid::createUuid();
    habit.setIsShared(true);
    habit.setHabitOwnerId(owner);
    EXPECT_EQ(HabitPush::ownerOf(habit, userId), owner);
    const QJsonObject json = HabitPush::habitRow(habit, owner).toJson();
    EXPECT_EQ(json.value("user_id").toString(), uuidText(owner));
    EXPECT_EQ(json.keys().size(), RecordCoding::keys<HabitUpsert>().size());
    EXPECT_TRUE(json.value("block_times").isNull());
    EXPECT_TRUE(json.value("deleted_at").isNull());
    EXPECT_EQ(json.value("duration_value").toInt(), 15);
    EXPECT_FALSE(json.contains("created_at"));
    habit.setPartnerRole(QStringLiteral("participant"));
    const QJsonObject shared = HabitPush::habitRow(habit, owner).toJson();
    EXPECT_FALSE(shared.value("is_shared").toBool()) << "a partner's view of the habit stays on its device";
    EXPECT_TRUE(shared.value("partner_role").isNull());
    EXPECT_TRUE(shared.value("habit_owner_id").isNull());
    habit.setHabitOwnerId(std::nullopt);
    EXPECT_FALSE(HabitPush::ownerOf(habit, userId)) << "an owner not known yet: the habit waits";
}

TEST_F(HabitApplyRulesTest, LogDatesAreReadInEveryFormTheBackendSends)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::optional<QDateTime> expected;
    };
    const QList<Case> cases {
        { "a bare date is the day's start in UTC", "2024-05-03",
            QDateTime(QDate(2024, 5, 3), QTime(0, 0), QTimeZone::utc()) },
        { "fractional seconds", "2024-05-03T10:00:00.250Z",
            QDateTime(QDate(2024, 5, 3), QTime(10, 0, 0, 250), QTimeZone::utc()) },
        { "an offset", "2024-05-03T10:00:00+02:00",
            QDateTime(QDate(2024, 5, 3), QTime(8, 0), QTimeZone::utc()) },
        { "no seconds", "2024-05-03 10:00", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = logRow(QUuid::createUuid(), QUuid::createUuid(), userId, base).toJson();
        json.insert(QStringLiteral("completed_at"), QString::fromLatin1(c.text));
        const Result<HabitLogRow> decoded = HabitLogRow::fromJson(json);
        ASSERT_EQ(decoded.ok(), c.expected.has_value());
        if (decoded) {
            EXPECT_EQ(decoded->completedAt, c.expected);
        }
        // A pull decodes the response's bytes, with the same rules.
        const Result<QList<HabitLogRow>> pulled = RecordCoding::decodeRows<HabitLogRow>(
            QJsonDocument(QJsonArray { json }).toJson(QJsonDocument::Compact), u"habit_logs");
        ASSERT_TRUE(pulled.ok());
        ASSERT_EQ(pulled->size(), c.expected ? 1 : 0);
        if (c.expected) {
            EXPECT_EQ(pulled->front(), *decoded);
        }
    }
    // One bad row costs only itself.
    QJsonArray reply { logRow(QUuid::createUuid(), QUuid::createUuid(), userId, base).toJson() };
    QJsonObject bad = logRow(QUuid::createUuid(), QUuid::createUuid(), userId, base).toJson();
    bad.insert(QStringLiteral("log_date"), QStringLiteral("2024-05-03 10:00"));
    reply.append(bad);
    EXPECT_EQ(RecordCoding::decodeList<HabitLogRow>(reply, u"habit_logs").size(), 1);
}

TEST_F(HabitApplyRulesTest, LogsKeepUnsentChangesAndOneLogADayWhateverItsId)
{
    const QUuid habitId = QUuid::createUuid();
    const QDateTime day = QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::LocalTime);
    const QUuid pendingId = QUuid::createUuid();
    const QUuid quietId = QUuid::createUuid();
    const QUuid otherDevicesDay = QUuid::createUuid();
    const QUuid pendingDay = QUuid::createUuid();
    const QUuid reDatedId = QUuid::createUuid();
    localLog(pendingId, habitId, day, true);
    localLog(reDatedId, habitId, day.addDays(4), true);
    localLog(quietId, habitId, day.addDays(1), false);
    localLog(otherDevicesDay, habitId, day.addDays(2), false);
    localLog(pendingDay, habitId, day.addDays(3), true);
    const QUuid serversId = QUuid::createUuid();
    const QUuid serversPendingDayId = QUuid::createUuid();
    const QUuid newId = QUuid::createUuid();
    const QDateTime afternoon = QDateTime(QDate(2026, 3, 9), QTime(15, 30), Qt::LocalTime);
    RemoteHabitLogDTO quiet = logRow(quietId, habitId, userId, day.addDays(1).addSecs(3600));
    // Its day as a device six hours east of this one logged it.
    const RemoteHabitLogDTO reDated = logRow(reDatedId, habitId, userId, day.addDays(4).addSecs(-6 * 3600));
    pull().applyLogs(
        { logRow(pendingId, habitId, userId, day), quiet,
            logRow(serversId, habitId, userId, device.find<LocalHabitLog>(otherDevicesDay)->logDate()),
            logRow(serversPendingDayId, habitId, userId, device.find<LocalHabitLog>(pendingDay)->logDate()),
            logRow(newId, habitId, userId, afternoon), reDated },
        {});

    EXPECT_EQ(device.find<LocalHabitLog>(pendingId)->notes(), QStringLiteral("local"));
    EXPECT_TRUE(device.find<LocalHabitLog>(pendingId)->pending());
    LocalHabitLog* keptDay = device.find<LocalHabitLog>(reDatedId);
    EXPECT_EQ(keptDay->notes(), QStringLiteral("local")) << "its later change stays";
    EXPECT_EQ(keptDay->logDate(), reDated.logDate) << "under the server's day, the key of its upload";
    LocalHabitLog* overwritten = device.find<LocalHabitLog>(quietId);
    EXPECT_EQ(overwritten->notes(), QStringLiteral("server"));
    EXPECT_EQ(overwritten->logDate(), quiet.logDate) << "taken as decoded";
    EXPECT_NE(overwritten->createdAt(), quiet.createdAt) << "its creation stays";
    EXPECT_EQ(device.find<LocalHabitLog>(otherDevicesDay), nullptr)
        << "the server's log of that day replaces it";
    EXPECT_NE(device.find<LocalHabitLog>(serversId), nullptr);
    EXPECT_NE(device.find<LocalHabitLog>(pendingDay), nullptr) << "an unsent log of the day goes up instead";
    EXPECT_EQ(device.find<LocalHabitLog>(serversPendingDayId), nullptr);
    LocalHabitLog* created = device.find<LocalHabitLog>(newId);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->logDate(), afternoon) << "a new log holds the server's date as it is";
    EXPECT_FALSE(created->pending());
}

// A deletion is weighed like an edit (this once asserted that any deletion
// won over a pending note: the device that synced first then decided).
TEST_F(HabitApplyRulesTest, PendingNotesAreKeptUnlessTheServerChangedOrDeletedThemLater)
{
    const QUuid habitId = QUuid::createUuid();
    localHabit(habitId, false);
    const QUuid edited = QUuid::createUuid();
    const QUuid deletedThere = QUuid::createUuid();
    const QUuid deletedBefore = QUuid::createUuid();
    for (const QUuid& id : { edited, deletedThere, deletedBefore })
        device.context().insert(std::make_unique<LocalHabitNote>(
            id, QStringLiteral("local"), habitId, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    device.save();
    auto noteRow = [&](const QUuid& id, std::optional<QDateTime> deletedAt) {
        RemoteHabitNoteDTO row;
        row.id = id;
        row.itemId = habitId;
        row.userId = userId;
        row.text = QStringLiteral("server");
        row.createdAt = base;
        row.updatedAt = base;
        row.deletedAt = deletedAt;
        return row;
    };
    RemoteHabitNoteDTO deletedLater = noteRow(deletedThere, base);
    deletedLater.updatedAt = QDateTime::currentDateTimeUtc().addDays(1);
    pull().applyNotes({ noteRow(edited, std::nullopt), deletedLater, noteRow(deletedBefore, base) });
    EXPECT_EQ(device.find<LocalHabitNote>(edited)->text(), "local");
    EXPECT_EQ(device.find<LocalHabitNote>(deletedThere), nullptr) << "a later deletion removes it here";
    ASSERT_NE(device.find<LocalHabitNote>(deletedBefore), nullptr) << "an earlier one gives way";
    EXPECT_EQ(device.find<LocalHabitNote>(deletedBefore)->text(), "local");
}

} // namespace
