#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include "Veyrune/Backend/TimeBlockRecords.h"

class LocalTimeBlock;

// The scheduled time blocks of every schedulable item in the sync pipeline.
// Its pull reads the user's rows changed since its own watermark
// ("lastTimeBlocksSync"), creates, updates and deletes local blocks (the later
// change wins) and puts each into its item's list; its push uploads the
// blocks changed here, with impossible part numbers repaired, and sends the
// blocks deleted here as the table's soft delete.
class TimeBlockSyncDomain : public SyncDomain
{
public:
    static constexpr const char* WatermarkKey = "lastTimeBlocksSync";

    QString name() const override;
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;

    // What a pull did with its rows, for its summary line.
    struct Counts
    {
        int created = 0;
        int updated = 0;
        int deleted = 0;
        int skipped = 0;
    };
    // Writes pulled rows into the store, in their order, and saves once,
    // with whatever was set to go with that save (the watermark); answers
    // the save.
    static Result<void> applyRemoteTimeBlocks(
        SyncContext& context, const QList<RemoteTimeBlockDTO>& rows, Counts& counts);

    // The part numbers a block goes up with: a count below 1 becomes 1, an
    // index below 1 becomes 1, an index past the count becomes the count.
    // Repairs are logged and written back into the block, as the sync's own
    // bookkeeping (its change time and pending flag stay).
    static void repairPartNumbers(ModelContext& context, LocalTimeBlock& block);
};
