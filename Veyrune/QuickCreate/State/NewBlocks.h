#pragma once

#include "Veyrune/Scheduling/SplitError.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

class LocalTimeBlock;
class ModelContext;

// The work blocks a sentence plans for a new item, placed at the start times
// it names rather than cut from one span. Each lasts the given length snapped
// to a multiple of 15 minutes as the block splitter snaps; a length under 15
// minutes after snapping makes no blocks at all (a block would end where it
// starts, or before).
namespace NewBlocks {

// Blocks in the given order, indexed from 1, appended to the item's blocks
// and saved; the item is found by `entityType` ("task", in any letter case)
// and id. On failure no new block stays in the context.
Result<QList<LocalTimeBlock*>, BlockSplitFailure> place(ModelContext& context, const QUuid& entityId,
    const QString& entityType, const QList<QDateTime>& starts, qint64 minutes);

// One block's length when `starts` blocks share a span of `seconds`.
qint64 minutesEach(qint64 seconds, qint64 starts);

} // namespace NewBlocks
