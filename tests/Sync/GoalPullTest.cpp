#include "RecordingDomain.h"
#include "SyncTestSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute).addMSecs(ms), Qt::UTC);
}

// A goal with every column the record carries set, the recurrence, block
// times and rescheduling columns included.
RemoteGoalDTO fullGoal(const QUuid& userId, const QString& title, const QDateTime& updatedAt)
{
    RemoteGoalDTO goal;
    goal.id = QUuid::createUuid();
    goal.userId = userId;
    goal.title = title;
    goal.description = QStringLiteral("Every column travels");
    goal.status = QStringLiteral("in_progress");
    goal.startDate = utc(2026, 3, 1, 8, 0);
    goal.targetDate = utc(2026, 6, 30, 17, 0);
    goal.priority = 2;
    goal.difficulty = 3;
    goal.manualRank = 4;
    goal.priorityRank = 5;
    goal.dueDateRank = 6;
    goal.categoryId = QUuid::createUuid();
    goal.nextDueDay = utc(2026, 3, 4, 0, 0);
    goal.updatedAt = updatedAt;
    goal.targetDurationValue = 45;
    goal.targetDurationUnit = QStringLiteral("minutes");
    goal.targetDurationPer = QStringLiteral("day");
    goal.repeatsEnabled = true;
    goal.repeatsCount = 3;
    goal.repeatsPer = QStringLiteral("week");
    goal.repeatsMode = QStringLiteral("advanced");
    goal.repeatsWeekdays = QStringLiteral("[2,4,6]");
    goal.repeatsMonthDays = QStringLiteral("[1,15]");
    goal.repeatsOrdinal = QStringLiteral("second");
    goal.repeatsDayType = QStringLiteral("weekday");
    goal.repeatsMonths = QStringLiteral("[3,4]");
    goal.repeatsEndType = QStringLiteral("on_date");
    goal.repeatsEndDate = utc(2026, 12, 31, 0, 0);
    goal.repeatsEndOccurrences = 12;
    goal.seriesId = QUuid::createUuid();
    goal.occurrenceIndex = 7;
    goal.timeOfDayType = QStringLiteral("custom");
    goal.customStartTime = QStringLiteral("07:30:00");
    goal.customEndTime = QStringLiteral("08:15:00");
    goal.blockTimes = QStringLiteral("[\"2026-03-02T07:30:00.000Z\",\"2026-03-03T07:30:00.000Z\"]");
    goal.autoRescheduleEnabled = true;
    goal.autoRescheduleStrategy = QStringLiteral("next_free_slot");
    goal.autoRescheduleOnMiss = false;
    goal.autoRescheduleBufferDays = 2;
    goal.startedAt = utc(2026, 3, 1, 8, 5);
    goal.completedAt = std::nullopt;
    return goal;
}

RemoteStepDTO fullStep(const QUuid& goalId, const QDateTime& updatedAt)
{
    RemoteStepDTO step;
    step.id = QUuid::createUuid();
    step.goalId = goalId;
    step.title = QStringLiteral("First step");
    step.completed = true;
    step.order = 1;
    step.priority = 2;
    step.dueDate = utc(2026, 3, 10, 12, 0);
    step.startDate = utc(2026, 3, 9, 12, 0);
    step.targetDurationValue = 20;
    step.targetDurationUnit = QStringLiteral("minutes");
    step.timeOfDay = QStringLiteral("morning");
    step.updatedAt = updatedAt;
    step.pending = false;
    return step;
}

template <typename Row>
void writeRows(TestDevice& writer, const QString& table, const QList<Row>& rows)
{
    QJsonArray body;
    for (const Row& row : rows)
        body.append(RecordCoding::encode(row));
    auto written = runToEnd(writer.client().from(table).upsert(body, QStringLiteral("id")).execute());
    ASSERT_TRUE(written.ok()) << written.error().description().toStdString();
}

template <typename Row>
std::optional<Row> findById(const QList<Row>& rows, const QUuid& id)
{
    for (const Row& row : rows)
        if (row.id == id)
            return row;
    return std::nullopt;
}

// Two devices of one account: the writer puts rows on the server through the
// backend like any other client would, the reader syncs them in.
class GoalPullTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        writer.signIn(account);
        reader.signIn(account);
        reader.registry().add(std::make_shared<GoalSyncDomain>());
        reader.registry().add(recorder);
    }

    QStringList syncReader()
    {
        LogCapture log;
        runToEnd(reader.service().sync(SyncService::Force::Yes));
        EXPECT_FALSE(log.contains("Sync failed")) << log.lines().join('\n').toStdString();
        EXPECT_FALSE(log.contains("Network error")) << log.lines().join('\n').toStdString();
        return log.lines();
    }

    // The watermark stops below any transaction still open on the server, and
    // the other suites share that server: it moves once theirs have ended.
    std::optional<qint64> syncUntilWatermarkPasses(qint64 mark)
    {
        std::optional<qint64> stored = SyncWatermark(reader.context(), reader.defaults()).stored();
        for (int attempt = 0; attempt < 100 && !(stored && *stored > mark); ++attempt) {
            syncReader();
            stored = SyncWatermark(reader.context(), reader.defaults()).stored();
        }
        return stored;
    }

    LocalGoal* localGoal(const QUuid& id)
    {
        auto goal = reader.context().fetchUnique<LocalGoal>(id);
        return goal ? *goal : nullptr;
    }

    TestAccount account;
    TestDevice writer;
    TestDevice reader;
    std::shared_ptr<RecordingDomain> recorder = std::make_shared<RecordingDomain>();
};

TEST_F(GoalPullTest, RowsFromAnotherClientArriveWithEveryColumn)
{
    // Written long ago: a first sync with no watermark must still fetch it.
    const RemoteGoalDTO old = fullGoal(account.userId, QStringLiteral("Old goal"), utc(2001, 1, 1, 0, 0));
    const RemoteGoalDTO goal
        = fullGoal(account.userId, QStringLiteral("Run a marathon"), utc(2026, 3, 2, 9, 0, 250));
    const RemoteStepDTO step = fullStep(goal.id, utc(2026, 3, 2, 9, 0, 500));
    writeRows(writer, QStringLiteral("goals"), QList { old, goal });
    writeRows(writer, QStringLiteral("goal_steps"), QList { step });

    const QStringList lines = syncReader();
    EXPECT_FALSE(lines.filter("🔄 FULL SYNC").isEmpty()) << "no watermark means no lower bound";

    ASSERT_FALSE(recorder->applied.isEmpty());
    const GoalDomainPull& first = recorder->applied.first();
    EXPECT_EQ(findById(first.goals, goal.id), goal) << "every column of the goal reaches the apply";
    EXPECT_EQ(findById(first.goals, old.id), old);
    EXPECT_EQ(findById(first.steps, step.id), step);

    LocalGoal* stored = localGoal(goal.id);
    ASSERT_NE(stored, nullptr) << "the goal sync's apply wrote the goal";
    EXPECT_EQ(stored->title(), goal.title);
    EXPECT_EQ(stored->repeatsMode(), goal.repeatsMode);
    EXPECT_EQ(stored->repeatsEndOccurrences(), goal.repeatsEndOccurrences);
    EXPECT_EQ(stored->blockTimes().size(), 2);
    EXPECT_EQ(stored->startedAt(), goal.startedAt);
    EXPECT_FALSE(stored->pending());
    auto steps = reader.context().fetch<LocalStep>();
    ASSERT_TRUE(steps.ok());
    EXPECT_EQ(steps->size(), 1);

    // The first pull stores the horizon the server answered before its reads.
    const QStringList moves = lines.filter("Watermark updated");
    ASSERT_FALSE(moves.isEmpty());
    const std::optional<qint64> moved = SyncWatermark(reader.context(), reader.defaults()).stored();
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moves.first().endsWith("Watermark updated: nil → " + QString::number(*moved)))
        << moves.join('\n').toStdString();
}

TEST_F(GoalPullTest, TheStoredGoalKeepsTheReschedulingColumns)
{
    const RemoteGoalDTO goal
        = fullGoal(account.userId, QStringLiteral("Reschedule me"), utc(2026, 3, 2, 9, 0));
    writeRows(writer, QStringLiteral("goals"), QList { goal });
    syncReader();
    LocalGoal* stored = localGoal(goal.id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->autoRescheduleEnabled(), *goal.autoRescheduleEnabled);
    EXPECT_EQ(stored->autoRescheduleStrategy(), goal.autoRescheduleStrategy);
    EXPECT_EQ(stored->autoRescheduleOnMiss(), *goal.autoRescheduleOnMiss);
    EXPECT_EQ(stored->autoRescheduleBufferDays(), *goal.autoRescheduleBufferDays);
}

TEST_F(GoalPullTest, LaterChangesAndSoftDeletesArriveAndTheWatermarkOnlyMovesForward)
{
    RemoteGoalDTO kept = fullGoal(account.userId, QStringLiteral("Kept"), utc(2026, 3, 2, 9, 0));
    const RemoteGoalDTO removed = fullGoal(account.userId, QStringLiteral("Removed"), utc(2026, 3, 2, 9, 1));
    writeRows(writer, QStringLiteral("goals"), QList { kept, removed });
    syncReader();
    const std::optional<qint64> afterFirst = SyncWatermark(reader.context(), reader.defaults()).stored();
    ASSERT_TRUE(afterFirst);

    kept.title = QStringLiteral("Kept, renamed");
    kept.repeatsMode = QStringLiteral("simple");
    kept.updatedAt = utc(2026, 3, 2, 10, 0);
    writeRows(writer, QStringLiteral("goals"), QList { kept });
    const QDateTime deletedAt = utc(2026, 3, 2, 10, 5);
    auto softDeleted = runToEnd(writer.client()
                                    .from(QStringLiteral("goals"))
                                    .update(SoftDelete::at(deletedAt).toJson())
                                    .eq(QStringLiteral("id"), removed.id)
                                    .select(QStringLiteral("id"))
                                    .rows());
    ASSERT_TRUE(softDeleted.ok() && softDeleted->size() == 1);

    recorder->applied.clear();
    const QStringList lines = syncReader();
    EXPECT_FALSE(
        lines.filter("   - 'Removed' (ID: " + RecordCoding::uuidText(removed.id) + ") [DELETED]").isEmpty())
        << "the store listing marks the soft-deleted goal";
    EXPECT_FALSE(
        lines.filter("   - 'Kept, renamed' (ID: " + RecordCoding::uuidText(kept.id) + ")").isEmpty());
    ASSERT_FALSE(recorder->applied.isEmpty());
    const GoalDomainPull& second = recorder->applied.first();
    EXPECT_EQ(findById(second.goals, kept.id), kept);
    ASSERT_TRUE(findById(second.goals, removed.id));
    EXPECT_EQ(findById(second.goals, removed.id)->deletedAt, deletedAt);

    LocalGoal* renamed = localGoal(kept.id);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->title(), kept.title);
    EXPECT_EQ(renamed->repeatsMode(), kept.repeatsMode);
    LocalGoal* gone = localGoal(removed.id);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->deletedAt(), deletedAt);

    const std::optional<qint64> afterSecond = syncUntilWatermarkPasses(*afterFirst);
    ASSERT_TRUE(afterSecond);
    EXPECT_GT(*afterSecond, *afterFirst);

    // A row uploaded late with an edit time far behind every watermark (a
    // device that was offline) is still read: the bound is the server's
    // change order, not the writer's time.
    RemoteGoalDTO late = fullGoal(account.userId, QStringLiteral("Late"), utc(2025, 1, 1, 8, 0));
    writeRows(writer, QStringLiteral("goals"), QList { late });
    syncReader();
    EXPECT_NE(localGoal(late.id), nullptr);
    EXPECT_GT(syncUntilWatermarkPasses(*afterSecond), afterSecond);
}

TEST_F(GoalPullTest, ADateKeptByAnOlderVersionReadsWholeOnce)
{
    const RemoteGoalDTO goal = fullGoal(account.userId, QStringLiteral("Older"), utc(2025, 6, 1, 9, 0));
    writeRows(writer, QStringLiteral("goals"), QList { goal });
    reader.defaults().set(QString::fromLatin1(SyncWatermark::Key), QDateTime::currentDateTimeUtc());
    EXPECT_FALSE(SyncWatermark(reader.context(), reader.defaults()).stored()) << "a date is no change stamp";
    const QStringList lines = syncReader();
    EXPECT_FALSE(lines.filter("FULL SYNC").isEmpty());
    EXPECT_NE(localGoal(goal.id), nullptr);
    EXPECT_TRUE(SyncWatermark(reader.context(), reader.defaults()).stored());
}

} // namespace
