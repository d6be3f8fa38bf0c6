#pragma once

#include "SplitError.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

class LocalTimeBlock;
class ModelContext;
class PersistentModel;

// Cuts one scheduled item's span into two to five back-to-back time blocks of
// equal length, and merges an item's blocks back into one span on the item.
// It works on the local store only; the blocks and the items it changes are
// left pending for the next sync. Made over the caller's context for one
// operation.
//
// The item is named by its id and an entity type text: "goal", "task",
// "event", "appointment", "odyssey", "goal_step", "task_step", "event_step" or
// "appointment_step", in any letter case.
class BlockSplitHandler
{
public:
    explicit BlockSplitHandler(ModelContext& modelContext);

    ModelContext& modelContext() const { return m_modelContext; }

    // A block length of whole minutes taken to the nearest multiple of 15 (a
    // remainder of 8 or more goes up, a negative one towards zero).
    static qint64 snappedMinutes(qint64 minutes);
    // The shortest block a split or a placement makes.
    static constexpr qint64 MinimumBlockMinutes = 15;

    // The id of part `index` of `total` of a split of the item's span that
    // starts at `spanStart`: the same on every device, so the same split made
    // on two is one set of blocks, and the server tells two splits of one
    // span apart from a part that has not moved (the later split stands).
    static QUuid partId(const QUuid& entityId, const QDateTime& spanStart, qint64 index, qint64 total);
    // Whether `block` is a part, where the split left it, of a split of the
    // span that starts at `spanStart`.
    static bool isPartOfSplitAt(const LocalTimeBlock& block, const QDateTime& spanStart);

    // Each block lasts the span's whole minutes divided by the count, taken to
    // the nearest multiple of 15 (a remainder of 8 or more goes up); the first
    // starts at `startDate`. The blocks are saved together with the item that
    // now lists them; on any failure nothing of the split stays in the context.
    // An earlier split of the same span gives way: its parts of the same
    // place take the new spans, the others are removed. Splits of other
    // spans of the item stay.
    Result<QList<LocalTimeBlock*>, BlockSplitFailure> splitBlock(const QUuid& entityId,
        const QString& entityType, qint64 numberOfBlocks, const QDateTime& startDate,
        const QDateTime& endDate);
    // Appends the blocks to the item's list; an item that does not exist gets nothing. Does not save.
    Result<void, BlockSplitFailure> attachBlocks(
        const QUuid& entityId, const QString& entityType, const QList<LocalTimeBlock*>& blocks);
    // Writes the span from the earliest block start to the latest block end onto
    // the item, deletes the blocks and saves. An item without blocks is left alone.
    Result<void, BlockSplitFailure> mergeBlocks(const QUuid& entityId, const QString& entityType);
    // Writes a merged span onto the item. Does not save.
    Result<void, BlockSplitFailure> updateEntityDates(const QUuid& entityId, const QString& entityType,
        const QDateTime& startDate, const QDateTime& endDate);
    // Every block of the item, by its `blockIndex`, whatever entity type it carries.
    Result<QList<LocalTimeBlock*>, BlockSplitFailure> fetchBlocks(const QUuid& entityId);

private:
    ModelContext& m_modelContext;
};
