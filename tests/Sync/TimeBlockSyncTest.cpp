#include "LoopbackProxy.h"
#include "OdysseySyncTestSupport.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Sync/Domains/TimeBlock/TimeBlockLinks.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"
#include "Veyrune/Sync/TimeBlockCleanup.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Time blocks: the pull's apply and its watermark, linking a block into its
// item's list, the part numbers an upload repairs, the push whose refused row
// holds back no other, and the start-up clean-up.

namespace {

const QDateTime T(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());

RemoteTimeBlockDTO blockRow(
    const QUuid& id, const QUuid& entity, const QString& kind, const QDateTime& changed)
{
    RemoteTimeBlockDTO row;
    row.id = id;
    row.entityId = entity;
    row.entityType = kind;
    row.startDate = T;
    row.endDate = T.addSecs(3600);
    row.blockIndex = 1;
    row.totalBlocks = 2;
    row.createdAt = T;
    row.updatedAt = changed;
    return row;
}

class TimeBlockSyncTest : public ::testing::Test
{
protected:
    TimeBlockSyncTest()
        : context(device.cycle(user))
    { }
    void TearDown() override { Clock::reset(); }

    LocalTimeBlock& localBlock(
        const QDateTime& changed, bool pending, const QString& kind = QStringLiteral("goal"))
    {
        auto* block = device.context().create<LocalTimeBlock>(
            blockId, goalId, kind, T, T.addSecs(3600), 1, 2, changed, pending);
        EXPECT_TRUE(device.context().save().ok());
        return *block;
    }
    LocalGoal& goal(const QUuid& id, const QString& title)
    {
        auto* goal = device.context().create<LocalGoal>(id, title, std::nullopt);
        EXPECT_TRUE(device.context().save().ok());
        return *goal;
    }
    TimeBlockSyncDomain::Counts apply(const QList<RemoteTimeBlockDTO>& rows)
    {
        TimeBlockSyncDomain::Counts counts;
        EXPECT_TRUE(TimeBlockSyncDomain::applyRemoteTimeBlocks(context, rows, counts).ok());
        return counts;
    }
    void clearBlocks()
    {
        for (LocalTimeBlock* block : device.all<LocalTimeBlock>())
            device.context().remove(block);
        ASSERT_TRUE(device.context().save().ok());
    }

    const QUuid user = QUuid::createUuid();
    const QUuid blockId = QUuid::createUuid();
    const QUuid goalId = QUuid::createUuid();
    OdysseySyncDevice device;
    SyncContext context;
};

TEST_F(TimeBlockSyncTest, APulledRowCreatesUpdatesDeletesOrSkipsTheLocalBlock)
{
    struct Case
    {
        const char* name;
        std::optional<QDateTime> localChange; // none: no local block
        bool localPending;
        std::function<void(RemoteTimeBlockDTO&)> row;
        int created, updated, deleted, skipped;
        std::function<void(const LocalTimeBlock*)> check;
    };
    const Case cases[] = {
        { "a new block keeps its index, and its count is at least 1", std::nullopt, false,
            [](RemoteTimeBlockDTO& r) {
                r.totalBlocks = 0;
                r.blockIndex = 0;
            },
            1, 0, 0, 0,
            [](const LocalTimeBlock* b) {
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->totalBlocks(), 1);
                EXPECT_EQ(b->blockIndex(), 0);
                EXPECT_FALSE(b->pending());
            } },
        { "the same change time is skipped", T, false, [](RemoteTimeBlockDTO& r) { r.blockIndex = 2; }, 0, 0,
            0, 1, [](const LocalTimeBlock* b) { EXPECT_EQ(b->blockIndex(), 1); } },
        { "a later row replaces an older unsent block", T.addSecs(-60), true,
            [](RemoteTimeBlockDTO& r) { r.blockIndex = 2; }, 0, 1, 0, 0,
            [](const LocalTimeBlock* b) {
                EXPECT_EQ(b->blockIndex(), 2);
                EXPECT_EQ(b->updatedAt(), T);
                EXPECT_FALSE(b->pending());
            } },
        { "an unsent block changed later stays", T.addSecs(60), true,
            [](RemoteTimeBlockDTO& r) { r.blockIndex = 2; }, 0, 0, 0, 1,
            [](const LocalTimeBlock* b) {
                EXPECT_EQ(b->blockIndex(), 1);
                EXPECT_TRUE(b->pending());
            } },
        { "a deleted row of a block not here is skipped", std::nullopt, false,
            [](RemoteTimeBlockDTO& r) { r.deletedAt = T; }, 0, 0, 0, 1,
            [](const LocalTimeBlock* b) { EXPECT_EQ(b, nullptr); } },
        // A deletion is weighed like an edit (this once asserted that it won
        // over any unsent change: the device that synced first then decided).
        { "a deleted row deletes an unsent block changed before", T.addSecs(-60), true,
            [](RemoteTimeBlockDTO& r) { r.deletedAt = T; }, 0, 0, 1, 0,
            [](const LocalTimeBlock* b) { EXPECT_EQ(b, nullptr); } },
        { "an unsent block changed after its deletion stays", T.addSecs(3600), true,
            [](RemoteTimeBlockDTO& r) { r.deletedAt = T; }, 0, 0, 0, 1,
            [](const LocalTimeBlock* b) {
                ASSERT_NE(b, nullptr);
                EXPECT_TRUE(b->pending());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearBlocks();
        if (c.localChange)
            localBlock(*c.localChange, c.localPending);
        RemoteTimeBlockDTO row = blockRow(blockId, goalId, QStringLiteral("goal"), T);
        c.row(row);
        const TimeBlockSyncDomain::Counts counts = apply({ row });
        EXPECT_EQ(counts.created, c.created);
        EXPECT_EQ(counts.updated, c.updated);
        EXPECT_EQ(counts.deleted, c.deleted);
        EXPECT_EQ(counts.skipped, c.skipped);
        c.check(device.find<LocalTimeBlock>(blockId));
    }
}

TEST_F(TimeBlockSyncTest, ABlockDeletedOnTheServerIsLoggedOnce)
{
    localBlock(T, false);
    RemoteTimeBlockDTO row = blockRow(blockId, goalId, QStringLiteral("goal"), T.addSecs(60));
    row.deletedAt = row.updatedAt;
    LogCapture log;
    apply({ row });
    EXPECT_EQ(log.lines().filter(QStringLiteral("deleted on the server")).size(), 1)
        << log.lines().join('\n').toStdString();
}

TEST_F(TimeBlockSyncTest, ABlockIsLinkedIntoTheListOfTheItemItsKindNamesInAnyLetterCase)
{
    const QUuid stepId = QUuid::createUuid();
    LocalGoal& owner = goal(goalId, QStringLiteral("Report"));
    auto* step = device.context().create<LocalStep>(stepId, goalId, QStringLiteral("Outline"), 1);
    struct Case
    {
        const char* kind;
        QUuid entity;
        bool inGoal;
        bool inStep;
        QString line; // what the link writes; empty: nothing at all
    };
    const Case cases[] = {
        { "Goal", goalId, true, false, "✓ Associated time block with goal 'Report'" },
        { "GOAL", goalId, true, false, "✓ Associated time block with goal 'Report'" },
        { "Goal_Step", stepId, false, true, "" },
        { " goal", goalId, false, false, "" },
        { "goalstep", stepId, false, false, "" },
        { "habit", goalId, false, false, "" },
        { "task", goalId, false, false,
            "⚠️ Could not find task " + uuidText(goalId) + " to associate time block" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearBlocks();
        LocalTimeBlock& block = localBlock(T, false, QString::fromUtf8(c.kind));
        block.setEntityId(c.entity);
        LogCapture log;
        ASSERT_TRUE(TimeBlockLinks::link(device.context(), block).ok());
        EXPECT_EQ(owner.timeBlocks().size() == 1 && owner.timeBlocks()[0]->localId() == blockId, c.inGoal);
        EXPECT_EQ(step->timeBlocks().size() == 1, c.inStep);
        if (c.line.isEmpty()) {
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        } else {
            EXPECT_TRUE(log.contains(QStringLiteral("[SyncService]       ") + c.line))
                << log.lines().join('\n').toStdString();
        }
        if (!c.inGoal)
            continue;
        log.clear();
        ASSERT_TRUE(TimeBlockLinks::link(device.context(), block).ok());
        EXPECT_EQ(owner.timeBlocks().size(), 1) << "linked twice, held once";
        EXPECT_TRUE(log.contains(
            QStringLiteral("[SyncService]       → Time block already associated with goal 'Report'")));
    }
}

TEST_F(TimeBlockSyncTest, ABlockMovedToAnotherItemLeavesItsOldOneSoDeletingThatKeepsTheBlock)
{
    LocalGoal& first = goal(goalId, QStringLiteral("First"));
    const QUuid secondId = QUuid::createUuid();
    LocalGoal& second = goal(secondId, QStringLiteral("Second"));
    apply({ blockRow(blockId, goalId, QStringLiteral("goal"), T) });
    ASSERT_EQ(first.timeBlocks().size(), 1);

    apply({ blockRow(blockId, secondId, QStringLiteral("goal"), T.addSecs(60)) });
    EXPECT_TRUE(first.timeBlocks().isEmpty());
    ASSERT_EQ(second.timeBlocks().size(), 1);

    device.context().remove(&first);
    ASSERT_TRUE(device.context().save().ok());
    ASSERT_NE(device.find<LocalTimeBlock>(blockId), nullptr)
        << "the first goal's deletion does not take it along";
    EXPECT_EQ(second.timeBlocks().size(), 1);
}

TEST_F(TimeBlockSyncTest, ImpossiblePartNumbersAreRepairedBeforeTheUploadAndKeptHere)
{
    struct Case
    {
        qint64 total, index;
        qint64 repairedTotal, repairedIndex;
        QStringList lines;
    };
    const QString id = uuidText(blockId);
    const Case cases[] = {
        { 0, 0, 1, 1,
            { "Invalid totalBlocks for block " + id + ": was 0, fixing to 1",
                "Invalid blockIndex for block " + id + ": was 0, fixing to 1",
                "Fixed time block " + id + ": totalBlocks=1, blockIndex=1" } },
        { 3, 5, 3, 3,
            { "blockIndex exceeds totalBlocks for block " + id + ": was 5, fixing to 3",
                "Fixed time block " + id + ": totalBlocks=3, blockIndex=3" } },
        { -2, 2, 1, 1,
            { "Invalid totalBlocks for block " + id + ": was -2, fixing to 1",
                "blockIndex exceeds totalBlocks for block " + id + ": was 2, fixing to 1",
                "Fixed time block " + id + ": totalBlocks=1, blockIndex=1" } },
        { 1, 1, 1, 1, {} },
        { 4, 4, 4, 4, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.index).arg(c.total).toStdString());
        clearBlocks();
        LocalTimeBlock& block = localBlock(T, true);
        block.setTotalBlocks(c.total);
        block.setBlockIndex(c.index);
        LogCapture log;
        TimeBlockSyncDomain::repairPartNumbers(device.context(), block);
        EXPECT_EQ(block.totalBlocks(), c.repairedTotal);
        EXPECT_EQ(block.blockIndex(), c.repairedIndex);
        EXPECT_EQ(block.updatedAt(), T) << "a repair is no change of its own";
        EXPECT_TRUE(block.pending());
        QStringList expected;
        for (const QString& line : c.lines)
            expected.append(QStringLiteral("[SyncService] ") + line);
        EXPECT_EQ(log.lines(), expected);
    }
}

// Against the backend: two devices of one account.
class TimeBlockRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        writer.signIn(account);
        reader.signIn(account);
    }
    void TearDown() override { Clock::reset(); }

    // A block written on the writer with its own clock's time.
    QUuid writeBlock(qint64 total = 2)
    {
        const QUuid id = QUuid::createUuid();
        writer.context().create<LocalTimeBlock>(id, QUuid::createUuid(), QStringLiteral("goal"), T,
            T.addSecs(3600), 1, int(total), QDateTime::currentDateTimeUtc(), true);
        EXPECT_TRUE(writer.context().save().ok());
        return id;
    }

    TestAccount account;
    OdysseySyncDevice writer;
    OdysseySyncDevice reader;
};

// The watermark is the server's change order, never a clock: a reader ten
// minutes ahead or behind skips nothing and reads nothing twice.
TEST_F(TimeBlockRoadTest, AReaderWhoseClockIsAheadOrBehindSkipsNoBlock)
{
    for (const qint64 skew : { 600, -600 }) {
        SCOPED_TRACE(skew);
        const QUuid first = writeBlock();
        writer.syncNow();
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(skew));
        reader.syncNow();
        ASSERT_NE(reader.find<LocalTimeBlock>(first), nullptr);
        EXPECT_TRUE(SyncWatermark(
            reader.context(), reader.defaults(), QString::fromLatin1(TimeBlockSyncDomain::WatermarkKey))
                        .stored())
            << "a change stamp of the server's, not a time";

        Clock::reset();
        const QUuid second = writeBlock();
        writer.syncNow();
        Clock::setNow(QDateTime::currentDateTimeUtc().addSecs(skew));
        reader.syncNow();
        EXPECT_NE(reader.find<LocalTimeBlock>(second), nullptr);
        Clock::reset();
    }
}

// A whole item's time in one block (as Make Me Productive writes it) goes up
// like the parts of a split; a row the server refuses (another account's
// block id) holds back neither of them.
TEST_F(TimeBlockRoadTest, ABlockOfOnePartGoesUpAndARefusedRowHoldsBackNoOther)
{
    const TestAccount other = TestAccount::create();
    OdysseySyncDevice stranger;
    stranger.signIn(other);
    const QUuid taken = QUuid::createUuid();
    stranger.context().create<LocalTimeBlock>(taken, QUuid::createUuid(), QStringLiteral("goal"), T,
        T.addSecs(3600), 1, 2, QDateTime::currentDateTimeUtc(), true);
    ASSERT_TRUE(stranger.context().save().ok());
    stranger.syncNow();

    const QUuid single = writeBlock(1);
    const QUuid pair = writeBlock(2);
    writer.context().create<LocalTimeBlock>(taken, QUuid::createUuid(), QStringLiteral("task"), T,
        T.addSecs(60), 1, 1, QDateTime::currentDateTimeUtc(), true);
    ASSERT_TRUE(writer.context().save().ok());
    LogCapture log;
    writer.syncNow();
    EXPECT_TRUE(log.contains(
        QStringLiteral("[SyncService] Push: FAILED to upload block %1 with totalBlocks=1, blockIndex=1: ")
            .arg(uuidText(taken))))
        << log.lines().join('\n').toStdString();
    EXPECT_FALSE(writer.find<LocalTimeBlock>(single)->pending());
    EXPECT_FALSE(writer.find<LocalTimeBlock>(pair)->pending());

    reader.syncNow();
    const LocalTimeBlock* arrived = reader.find<LocalTimeBlock>(single);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->blockIndex(), 1);
    EXPECT_EQ(arrived->totalBlocks(), 1);
    EXPECT_NE(reader.find<LocalTimeBlock>(pair), nullptr);
    EXPECT_EQ(reader.find<LocalTimeBlock>(taken), nullptr) << "another account's block stays theirs";
    stranger.syncNow();
    EXPECT_EQ(stranger.find<LocalTimeBlock>(taken)->entityType(), "goal");
}

TEST(TimeBlockCleanup, BlocksOfNoPartLeaveTheStoreAndTheServerAndABlockOfOneStays)
{
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    const TestAccount account = TestAccount::create();
    OdysseySyncDevice device(proxy.url());
    const auto block = [&device](qint64 total, qint64 index) {
        const QUuid id = QUuid::createUuid();
        device.context().create<LocalTimeBlock>(id, QUuid::createUuid(), QStringLiteral("task"), T,
            T.addSecs(60), int(index), int(total), T, false);
        return id;
    };

    {
        LogCapture log;
        const int before = proxy.requestsSeen();
        runToEnd(TimeBlockCleanup::cleanupInvalidTimeBlocks(device.context(), device.client()));
        EXPECT_TRUE(
            log.contains(QStringLiteral("[SyncService] Cleanup: Checking 0 time blocks for invalid values")));
        EXPECT_TRUE(log.contains(QStringLiteral("[SyncService] Cleanup: No invalid time blocks found")));
        EXPECT_EQ(proxy.requestsSeen(), before);
    }

    const QUuid whole = block(1, 1);
    const QUuid none = block(0, 1);
    block(-1, 3);
    const QUuid valid = block(2, 5);
    ASSERT_TRUE(device.context().save().ok());
    {
        LogCapture log;
        const int before = proxy.requestsSeen();
        runToEnd(TimeBlockCleanup::cleanupInvalidTimeBlocks(device.context(), device.client()));
        EXPECT_EQ(device.all<LocalTimeBlock>().size(), 2) << "signed out, the store is cleaned all the same";
        EXPECT_NE(device.find<LocalTimeBlock>(whole), nullptr) << "a block of one part is the whole item";
        EXPECT_NE(device.find<LocalTimeBlock>(valid), nullptr);
        EXPECT_TRUE(
            log.contains(QStringLiteral("Block %1 has totalBlocks=0 (constraint requires >= 1), will delete")
                             .arg(uuidText(none))));
        EXPECT_TRUE(log.contains(QStringLiteral("Successfully deleted 2 invalid time blocks locally")));
        EXPECT_EQ(proxy.requestsSeen(), before) << "no request without a signed-in user";
        const auto records = device.context().recordedChanges(LocalTimeBlock::entityDescription());
        ASSERT_TRUE(records.ok());
        QList<QUuid> recorded;
        for (const auto& record : *records)
            recorded.append(record.key.toUuid());
        std::sort(recorded.begin(), recorded.end());
        QList<QUuid> kept { whole, valid };
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(recorded, kept) << "nothing of the removed blocks is left for the push";
    }

    device.signIn(account);
    const QUuid refused = block(0, 1);
    const QUuid removed = block(-1, 1);
    ASSERT_TRUE(device.context().save().ok());
    // The server refuses the first block's deletion; the other is still sent.
    const QByteArray refusedId = uuidText(refused).toLower().toLatin1();
    proxy.setRule([&refusedId](const QByteArray& line) {
        return line.startsWith("DELETE /rest/v1/time_blocks?") && line.toLower().contains(refusedId)
            ? LoopbackProxy::Mode::Answer500
            : LoopbackProxy::Mode::Forward;
    });
    LogCapture log;
    runToEnd(TimeBlockCleanup::cleanupInvalidTimeBlocks(device.context(), device.client()));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Cleanup: Failed to delete block %1 from server: ").arg(uuidText(refused))));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Cleanup: Successfully deleted block %1 from server").arg(uuidText(removed))));
    EXPECT_EQ(device.all<LocalTimeBlock>().size(), 2) << "only the valid blocks are left here";
}

} // namespace
