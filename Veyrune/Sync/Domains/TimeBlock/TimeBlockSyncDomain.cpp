#include "TimeBlockSyncDomain.h"

#include "TimeBlockLinks.h"
#include "TimeBlockTables.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/LocalChanges.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <algorithm>

namespace {

constexpr QStringView Tag = u"[SyncService]";

void detail(const QString& message)
{
    Log::writeDebug(QStringLiteral("[SyncService]    → ") + message);
}

int countOf(ModelContext& store, const Predicate& predicate)
{
    FetchDescriptor<LocalTimeBlock> descriptor;
    descriptor.predicate = predicate;
    const Result<int> counted = store.fetchCount(descriptor);
    return counted ? *counted : 0;
}

// Blocks of one kind as the summary counts them: the lower-case and the
// capitalised spelling, no other.
int countOfKind(ModelContext& store, const QString& kind)
{
    QString capitalised = kind;
    capitalised[0] = capitalised[0].toUpper();
    return countOf(store, Predicate::in(QStringLiteral("entityType"), { kind, capitalised }));
}

void logStore(ModelContext& store)
{
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Local database after pull: %1 time blocks total")
            .arg(countOf(store, Predicate::all())));
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Time blocks by type: %1 goals, %2 tasks, %3 events")
            .arg(countOfKind(store, QStringLiteral("goal")))
            .arg(countOfKind(store, QStringLiteral("task")))
            .arg(countOfKind(store, QStringLiteral("event"))));
}

void logRows(const QList<RemoteTimeBlockDTO>& rows)
{
    for (const RemoteTimeBlockDTO& row : rows)
        Log::writeDebug(
            QStringLiteral("[SyncService]    - Time Block: entityType=%1, entityId=%2, blockIndex=%3/%4%5")
                .arg(row.entityType, uuidText(row.entityId))
                .arg(row.blockIndex)
                .arg(row.totalBlocks)
                .arg(row.deletedAt ? QStringLiteral(" [DELETED]") : QString()));
}

QString partNumbers(const LocalTimeBlock& block)
{
    return QStringLiteral("totalBlocks=%1, blockIndex=%2").arg(block.totalBlocks()).arg(block.blockIndex());
}

TimeBlockUpload uploadOf(const LocalTimeBlock& block, const QUuid& userId)
{
    static const RecordFields::ColumnNames computed { "user_id" };
    TimeBlockUpload row = RecordFields::readRecord<TimeBlockUpload>(block, {}, computed);
    row.userId = userId;
    return row;
}

} // namespace

QString TimeBlockSyncDomain::name() const
{
    return QStringLiteral("time blocks");
}

SyncedTables TimeBlockSyncDomain::tables() const
{
    return TimeBlockTables::all();
}

void TimeBlockSyncDomain::repairPartNumbers(ModelContext& context, LocalTimeBlock& block)
{
    const qint64 storedTotal = block.totalBlocks();
    const qint64 storedIndex = block.blockIndex();
    const QString id = uuidText(block.localId());
    qint64 total = storedTotal;
    qint64 index = storedIndex;
    if (total < 1) {
        total = 1;
        Log::write(QStringLiteral("[SyncService] Invalid totalBlocks for block %1: was %2, fixing to 1")
                       .arg(id)
                       .arg(storedTotal));
    }
    if (index < 1) {
        index = 1;
        Log::write(QStringLiteral("[SyncService] Invalid blockIndex for block %1: was %2, fixing to 1")
                       .arg(id)
                       .arg(storedIndex));
    } else if (index > total) {
        index = total;
        Log::write(
            QStringLiteral("[SyncService] blockIndex exceeds totalBlocks for block %1: was %2, fixing to %3")
                .arg(id)
                .arg(storedIndex)
                .arg(total));
    }
    if (total == storedTotal && index == storedIndex)
        return;
    // The repaired numbers go up with this push: no further change to send.
    UnrecordedChanges unrecorded(context);
    block.setTotalBlocks(total);
    block.setBlockIndex(index);
    Log::write(QStringLiteral("[SyncService] Fixed time block %1: totalBlocks=%2, blockIndex=%3")
                   .arg(id)
                   .arg(total)
                   .arg(index));
}

QCoro::Task<BackendResult<void>> TimeBlockSyncDomain::push(SyncContext& context)
{
    if (context.userId.isNull())
        co_return BackendResult<void> {};
    ModelContext& store = context.modelContext;
    const auto changes = LocalChanges<LocalTimeBlock>::read(store, context.sweepPendingRows);
    if (changes.rows.isEmpty() && changes.deletions.isEmpty())
        co_return BackendResult<void> {};

    QList<PushRow> rows;
    if (!changes.rows.isEmpty())
        Log::debug(
            Tag, {}, QStringLiteral("Push: Found %1 pending time blocks to upload").arg(changes.rows.size()));
    for (LocalTimeBlock* block : changes.rows) {
        const QString id = uuidText(block->localId());
        Log::debug(Tag, {},
            QStringLiteral("Push: Attempting to upload block %1 with %2").arg(id, partNumbers(*block)));
        repairPartNumbers(store, *block);
        Log::debug(Tag, {},
            QStringLiteral("Upload: Sending payload for block %1: block_index=%2, total_blocks=%3")
                .arg(id)
                .arg(block->blockIndex())
                .arg(block->totalBlocks()));
        rows.append(PushStage::rowOf(*block, uploadOf(*block, context.userId), changes.recordOf(block)));
    }

    PushStage stage { TimeBlockTables::blocks(),
        QStringLiteral("[SyncService] Push: FAILED to upload time blocks:") };
    stage.isolateRowFailures = true;
    // A block the server refused alone is named with the part numbers it went up with.
    stage.reportRowFailure
        = [](SyncContext&, const PushRow& row, const BackendError& error) -> QCoro::Task<void> {
        const auto* block = static_cast<const LocalTimeBlock*>(row.model);
        Log::write(QStringLiteral("[SyncService] Push: FAILED to upload block %1 with %2: %3")
                       .arg(uuidText(block->localId()), partNumbers(*block), error.description()));
        co_return;
    };
    const PushOutcome outcome = co_await stage.runWithDeletions(
        context, rows, LocalTimeBlock::entityDescription(), changes.deletions);
    for (const PersistentModel* block : outcome.confirmed)
        Log::debug(Tag, {},
            QStringLiteral("Push: Successfully uploaded block %1")
                .arg(uuidText(static_cast<const LocalTimeBlock*>(block)->localId())));
    saveInBackground(store, Tag, QStringLiteral("The accepted time blocks"));
    if (outcome.error && outcome.error->isUrlError())
        co_return *outcome.error;
    co_return BackendResult<void> {};
}

QCoro::Task<Result<void>> TimeBlockSyncDomain::pull(SyncContext& context)
{
    Log::debug(Tag, {}, QStringLiteral("→ pullTimeBlocks() started"));
    if (context.userId.isNull()) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("No user ID in pullTimeBlocks()"));
        co_return Result<void> {};
    }
    SyncWatermark watermark(context.modelContext, context.defaults, QString::fromLatin1(WatermarkKey));
    const std::optional<qint64> since = watermark.stored();
    if (since && !context.changes.mayHaveRowsSince(QLatin1StringView("time_blocks"), since)) {
        Log::debug(Tag, {}, QStringLiteral("No time blocks to process"));
        co_return Result<void> {};
    }
    if (since)
        Log::debug(Tag, Log::Marker::Counts,
            QStringLiteral("Incremental sync - Fetching time blocks changed since stamp: %1").arg(*since));
    else
        Log::debug(
            Tag, Log::Marker::FullSync, QStringLiteral("FULL SYNC - Fetching ALL time blocks from server"));
    Log::debug(Tag, Log::Marker::Pull,
        QStringLiteral("Fetching time blocks for user: %1").arg(uuidText(context.userId)));

    const BackendResult<QList<RemoteTimeBlockDTO>> rows
        = co_await SyncQueries::readOwnChangedSince(context, QStringLiteral("time_blocks"), watermark)
              .decodeRows<RemoteTimeBlockDTO>();
    if (!rows) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("Failed to pull time blocks: %1").arg(rows.error().description()));
        co_return Result<void> {};
    }
    Log::debug(
        Tag, Log::Marker::Done, QStringLiteral("Fetched %1 time blocks from server").arg(rows->size()));
    if (rows->isEmpty()) {
        Log::debug(Tag, {}, QStringLiteral("No time blocks to process"));
        context.changes.advance(watermark);
        co_return Result<void> {};
    }
    if (Log::isDebugEnabled())
        logRows(*rows);
    Counts counts;
    // Stored in one save with the rows it covers: a failed save takes both
    // back, and the rows are read again next time.
    context.changes.stage(watermark);
    const Result<void> saved = applyRemoteTimeBlocks(context, *rows, counts);
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Time blocks processing summary: %1 created, %2 updated, %3 deleted, %4 skipped")
            .arg(counts.created)
            .arg(counts.updated)
            .arg(counts.deleted)
            .arg(counts.skipped));
    logStore(context.modelContext);
    if (saved)
        Log::debug(Tag, Log::Marker::Done, QStringLiteral("pullTimeBlocks() completed successfully"));
    co_return saved;
}

Result<void> TimeBlockSyncDomain::applyRemoteTimeBlocks(
    SyncContext& context, const QList<RemoteTimeBlockDTO>& rows, Counts& counts)
{
    ModelContext& store = context.modelContext;
    {
        UnrecordedChanges unrecorded(store);
        QHash<QUuid, LocalTimeBlock*> index = StoreRows::byIds<LocalTimeBlock>(store, StoreRows::idsOf(rows));
        auto rules = ApplyRules<LocalTimeBlock, RemoteTimeBlockDTO>::of(
            TimeBlockTables::blocks(),
            [&counts](const RemoteTimeBlockDTO& row) {
                detail(QStringLiteral("Creating new time block %1 for %2 %3")
                           .arg(uuidText(row.id), row.entityType, uuidText(row.entityId)));
                ++counts.created;
                return std::make_unique<LocalTimeBlock>(row.id, row.entityId, row.entityType, row.startDate,
                    row.endDate, 0, 0, row.updatedAt, false);
            },
            [&store, &counts](LocalTimeBlock& block, const RemoteTimeBlockDTO& row, bool created) {
                const QString formerType = block.entityType();
                const QUuid formerItem = block.entityId();
                if (!created) {
                    detail(QStringLiteral("Updating time block %1 for %2 %3")
                               .arg(uuidText(row.id), row.entityType, uuidText(row.entityId)));
                    ++counts.updated;
                }
                block.setEntityId(row.entityId);
                block.setEntityType(row.entityType);
                block.setStartDate(row.startDate);
                block.setEndDate(row.endDate);
                block.setBlockIndex(row.blockIndex);
                block.setTotalBlocks(std::max<qint64>(row.totalBlocks, 1));
                block.setUpdatedAt(row.updatedAt);
                block.setPending(false);
                if (formerItem != row.entityId
                    || TimeBlockOwner::kindOf(formerType) != TimeBlockOwner::kindOf(row.entityType))
                    TimeBlockLinks::detach(store, block, formerType, formerItem);
                // A store that cannot be read leaves the block unlinked until a
                // later pull changes it again.
                (void)TimeBlockLinks::link(store, block);
            });
        // Told apart before the apply, while the index still says whether
        // each removed block is here.
        QList<QUuid> deletedHeld;
        for (const RemoteTimeBlockDTO& row : rows) {
            if (!row.deletedAt)
                continue;
            if (index.contains(row.id))
                deletedHeld.append(row.id);
            else {
                detail(QStringLiteral("Skipping already-deleted time block %1").arg(uuidText(row.id)));
                ++counts.skipped;
            }
        }
        rules.kept = [&counts](const LocalTimeBlock&, const RemoteTimeBlockDTO&) { ++counts.skipped; };
        rules.applyTo(store, index, rows);
        // The apply rules logged each removal, as every kind's; a block
        // changed here after its deletion there stayed, and was skipped.
        for (const QUuid& id : std::as_const(deletedHeld)) {
            if (index.contains(id))
                continue;
            detail(QStringLiteral("Deleting local time block %1").arg(uuidText(id)));
            ++counts.deleted;
        }
    }
    PulledSaves saves(store, QStringLiteral("The pulled time blocks"));
    saves.save();
    return saves.result();
}
