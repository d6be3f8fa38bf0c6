#include "ItemSyncTestSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"
#include "Veyrune/Sync/Domains/Task/TaskPull.h"
#include "Veyrune/Sync/Domains/Task/TaskPush.h"

#include <gtest/gtest.h>

// How pulled task rows land in the store, without the network: the rules of
// each kind at their boundaries.
namespace {

const QDateTime base = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());

class TaskApplyRulesTest : public ::testing::Test
{
protected:
    void TearDown() override { Clock::reset(); }

    TaskPull pull()
    {
        m_context.emplace(device.cycle(userId));
        return TaskPull(*m_context, device.notices);
    }

    // A task as a pull left it (no change waiting), or as the user left it.
    LocalTask* localTask(const QUuid& id, bool pending, const QDateTime& updatedAt,
        std::optional<QDateTime> deletedAt = std::nullopt)
    {
        std::optional<UnrecordedChanges> pulled;
        if (!pending)
            pulled.emplace(device.context());
        auto* task
            = device.context().insert(std::make_unique<LocalTask>(id, QStringLiteral("Local"), std::nullopt));
        task->setUpdatedAt(updatedAt);
        task->setDeletedAt(deletedAt);
        task->setPending(pending);
        device.save();
        return task;
    }

    static RemoteTaskDTO row(
        const QUuid& id, const QDateTime& updatedAt, std::optional<QDateTime> deletedAt = {})
    {
        RemoteTaskDTO row;
        row.id = id;
        row.title = QStringLiteral("Server");
        row.updatedAt = updatedAt;
        row.createdAt = base.addDays(-1);
        row.deletedAt = deletedAt;
        return row;
    }

    const QUuid userId = QUuid::createUuid();
    ItemSyncDevice device;

private:
    std::optional<SyncContext> m_context;
};

// A deletion is weighed like an edit (this once asserted that any deletion
// won over a pending change: the device that synced first then decided).
TEST_F(TaskApplyRulesTest, OwnTasksFollowTheServerOnlyWhenItChangedOrDeletedLater)
{
    struct Case
    {
        const char* name;
        bool localExists;
        bool localPending;
        std::optional<QDateTime> localDeletedAt;
        qint64 rowSecondsAfterLocal;
        bool rowDeleted;
        const char* expectedTitle;
        bool expectDeleted;
        bool expectPending;
    };
    const QList<Case> cases {
        { "a newer live row undeletes a task deleted here", true, false, base, 5, false, "Server", false,
            false },
        { "an older deleted row keeps a newer pending local change", true, true, std::nullopt, -60, true,
            "Local", false, true },
        // The removal is the row's latest edit: the task holds the row as the server does.
        { "a later deleted row beats a pending local change", true, true, std::nullopt, 60, true, "Server",
            true, false },
        { "a row with nothing unsent takes the server's", true, false, std::nullopt, 0, false, "Server",
            false, false },
        { "an equal time keeps a pending change", true, true, std::nullopt, 0, false, "Local", false, true },
        { "an older row keeps a pending change", true, true, std::nullopt, -5, false, "Local", false, true },
        { "a deleted row without a local task arrives deleted", false, false, std::nullopt, 0, true, "Server",
            true, false },
        { "a new live row arrives live", false, false, std::nullopt, 0, false, "Server", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        if (c.localExists)
            localTask(id, c.localPending, base, c.localDeletedAt);
        const QDateTime rowTime = base.addSecs(c.rowSecondsAfterLocal);
        pull().applyOwnTasks({ row(id, rowTime, c.rowDeleted ? std::optional(rowTime) : std::nullopt) });
        LocalTask* task = device.find<LocalTask>(id);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->title(), QString::fromLatin1(c.expectedTitle));
        EXPECT_EQ(task->deletedAt().has_value(), c.expectDeleted);
        EXPECT_EQ(task->pending(), c.expectPending);
    }
}

TEST_F(TaskApplyRulesTest, TimeOfDayAndBlockTimesAreReadOrLeftEmpty)
{
    struct Case
    {
        const char* name;
        std::optional<QString> start;
        std::optional<QString> blockTimes;
        std::optional<QTime> expectedStart;
        QList<QDateTime> expectedBlocks;
    };
    const QList<Case> cases {
        { "valid", QStringLiteral("07:15:00"), QStringLiteral(R"(["2024-05-01T08:30:00Z"])"), QTime(7, 15),
            { QDateTime(QDate(2024, 5, 1), QTime(8, 30), QTimeZone::utc()) } },
        { "an hour that does not exist", QStringLiteral("25:00:00"), std::nullopt, std::nullopt, {} },
        { "empty text", QString(), QStringLiteral(R"(["2024-05-01T08:30:00Z","no date"])"), std::nullopt,
            { QDateTime(QDate(2024, 5, 1), QTime(8, 30), QTimeZone::utc()) } },
        { "not an array of strings", std::nullopt, QStringLiteral(R"([1,2])"), std::nullopt, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteTaskDTO pulled = row(QUuid::createUuid(), base);
        pulled.customStartTime = c.start;
        pulled.blockTimes = c.blockTimes;
        pull().applyOwnTasks({ pulled });
        LocalTask* task = device.find<LocalTask>(pulled.id);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->customStartTime() ? std::optional(task->customStartTime()->toLocalTime().time())
                                          : std::nullopt,
            c.expectedStart);
        EXPECT_EQ(task->blockTimes(), c.expectedBlocks);
    }
}

TEST_F(TaskApplyRulesTest, StepsKeepUnsentChangesAndTheSweepRemovesOnlyWhatTheServerDropped)
{
    const QUuid taskId = QUuid::createUuid();
    LocalTask* task = localTask(taskId, false, base);
    auto step = [&](const QString& title, bool pending, const QDateTime& updatedAt) {
        std::optional<UnrecordedChanges> pulled;
        if (!pending)
            pulled.emplace(device.context());
        auto* made
            = device.context().insert(std::make_unique<LocalTaskStep>(QUuid::createUuid(), taskId, title, 1));
        made->setTask(task);
        made->setUpdatedAt(updatedAt);
        made->setPending(pending);
        device.save();
        return made->localId();
    };
    // Changed here after the server's copy, not sent yet.
    const QUuid pendingStep = step(QStringLiteral("pending here"), true, base.addSecs(100));
    const QUuid quietStep = step(QStringLiteral("quiet"), false, base.addSecs(-100));
    const QUuid droppedOld = step(QStringLiteral("dropped long ago"), false, base.addSecs(-10));
    const QUuid droppedRecently = step(QStringLiteral("dropped recently"), false, base.addSecs(10));
    const QUuid pendingDropped = step(QStringLiteral("pending, not on the server"), true, base.addSecs(-10));
    const QUuid deletedThere = step(QStringLiteral("deleted there"), false, base.addSecs(50));

    auto stepRow = [&](const QUuid& id, const QString& title, std::optional<bool> pending) {
        RemoteTaskStepDTO row;
        row.id = id;
        row.itemId = taskId;
        row.title = title;
        row.updatedAt = base;
        row.pending = pending;
        return row;
    };
    const QUuid arrived = QUuid::createUuid();
    RemoteTaskStepDTO orphan = stepRow(QUuid::createUuid(), QStringLiteral("orphan"), false);
    orphan.itemId = QUuid::createUuid();
    LogCapture log;
    pull().applySteps({ stepRow(pendingStep, QStringLiteral("server title"), false),
                          stepRow(quietStep, QStringLiteral("server title"), std::nullopt),
                          stepRow(arrived, QStringLiteral("new"), std::nullopt), orphan },
        { taskId });

    EXPECT_EQ(device.find<LocalTaskStep>(pendingStep)->title(), "pending here");
    EXPECT_TRUE(log.contains(
        QStringLiteral("Skipping server update for task step 'pending here' - has local pending changes")));
    EXPECT_EQ(device.find<LocalTaskStep>(quietStep)->title(), "server title");
    EXPECT_FALSE(device.find<LocalTaskStep>(quietStep)->pending()) << "an empty server flag reads false";
    ASSERT_NE(device.find<LocalTaskStep>(arrived), nullptr);
    EXPECT_EQ(device.find<LocalTaskStep>(arrived)->task(), task);
    EXPECT_EQ(device.find<LocalTaskStep>(orphan.id), nullptr) << "no step without its task";
    // The read holds every live step of the task: what it lacks is gone on
    // the server, whenever it last changed.
    EXPECT_EQ(device.find<LocalTaskStep>(droppedOld), nullptr);
    EXPECT_EQ(device.find<LocalTaskStep>(droppedRecently), nullptr);
    EXPECT_NE(device.find<LocalTaskStep>(pendingDropped), nullptr) << "an unsent step is never swept";
    EXPECT_EQ(device.find<LocalTaskStep>(deletedThere), nullptr) << "deleted there, after the last pull";
}

TEST_F(TaskApplyRulesTest, TheSweepReachesOnlyTheTasksTheReadCovered)
{
    const QUuid readTask = QUuid::createUuid();
    const QUuid otherTask = QUuid::createUuid();
    auto quietStep = [&](const QUuid& taskId) {
        LocalTask* task = localTask(taskId, false, base);
        UnrecordedChanges pulled(device.context());
        auto* step
            = device.context().insert(std::make_unique<LocalTaskStep>(QUuid::createUuid(), taskId, "old", 1));
        step->setTask(task);
        step->setUpdatedAt(base.addYears(-3));
        step->setPending(false);
        device.save();
        return step->localId();
    };
    const QUuid swept = quietStep(readTask);
    const QUuid kept = quietStep(otherTask);
    pull().applySteps({}, { readTask });
    EXPECT_EQ(device.find<LocalTaskStep>(swept), nullptr) << "the server has no step of the task";
    EXPECT_NE(device.find<LocalTaskStep>(kept), nullptr) << "a task the read did not cover";
}

TEST_F(TaskApplyRulesTest, AStepDeletedHereIsNotBroughtBackBeforeItsDeletionIsSent)
{
    const QUuid taskId = QUuid::createUuid();
    LocalTask* task = localTask(taskId, false, base);
    const QUuid stepId = QUuid::createUuid();
    {
        UnrecordedChanges pulled(device.context());
        auto* step = device.context().insert(std::make_unique<LocalTaskStep>(stepId, taskId, "Dig", 1));
        step->setTask(task);
        step->setPending(false);
        device.save();
    }
    device.context().remove(device.find<LocalTaskStep>(stepId));
    device.save();
    RemoteTaskStepDTO row;
    row.id = stepId;
    row.itemId = taskId;
    row.title = QStringLiteral("Dig");
    row.updatedAt = base.addDays(1);
    pull().applySteps({ row }, { taskId });
    EXPECT_EQ(device.find<LocalTaskStep>(stepId), nullptr);
}

TEST_F(TaskApplyRulesTest, NotesKeepUnsentEditsAndLeaveWhenDeletedOnTheServer)
{
    const QUuid taskId = QUuid::createUuid();
    localTask(taskId, false, base);
    const QUuid edited = QUuid::createUuid();
    const QUuid removed = QUuid::createUuid();
    const QUuid outlived = QUuid::createUuid();
    const QUuid foreign = QUuid::createUuid();
    for (const QUuid& id : { edited, removed, outlived }) {
        device.context().insert(std::make_unique<LocalTaskNote>(id, QStringLiteral("local text"), taskId,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    }
    device.save();
    auto noteRow = [&](const QUuid& id, const QUuid& author) {
        RemoteTaskNoteDTO row;
        row.id = id;
        row.itemId = taskId;
        row.userId = author;
        row.text = QStringLiteral("server text");
        row.createdAt = base;
        row.updatedAt = base;
        return row;
    };
    const QUuid someoneElse = QUuid::createUuid();
    pull().applyNotes(
        { noteRow(edited, userId), noteRow(foreign, someoneElse), noteRow(QUuid::createUuid(), userId) },
        { DeletedRowDTO { removed, QDateTime::currentDateTimeUtc().addDays(1) },
            DeletedRowDTO { outlived, base } });
    EXPECT_EQ(device.find<LocalTaskNote>(edited)->text(), "local text") << "an unsent edit stays";
    EXPECT_EQ(device.find<LocalTaskNote>(removed), nullptr) << "deleted after its unsent edit";
    EXPECT_NE(device.find<LocalTaskNote>(outlived), nullptr) << "deleted before its unsent edit";
    ASSERT_NE(device.find<LocalTaskNote>(foreign), nullptr);
    EXPECT_EQ(device.find<LocalTaskNote>(foreign)->authorUserId(), someoneElse);
    EXPECT_TRUE(spinUntil([&] { return device.notices->notesAdded.size() == 1; }))
        << "one notice, for the other author's new note only";
}

TEST_F(TaskApplyRulesTest, AnUploadRowCarriesEveryColumnNullWhenEmpty)
{
    const LocalTask bare(QUuid::createUuid(), QStringLiteral("Bare"), std::nullopt);
    const QJsonObject json = TaskPush::taskRow(bare, userId).toJson();
    EXPECT_EQ(json.keys().size(), RecordCoding::keys<TaskUpload>().size());
    for (const char* key : { "description", "priority", "difficulty", "started_at", "completed_at",
             "deleted_at", "target_duration_value", "custom_start_time", "custom_end_time", "block_times" })
        EXPECT_TRUE(json.value(QLatin1String(key)).isNull()) << key;
    EXPECT_EQ(json.value("user_id").toString(), uuidText(userId));
    EXPECT_FALSE(json.contains("created_at")) << "the server's own";
}

} // namespace
