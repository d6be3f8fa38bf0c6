#include "NewBlocks.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"

namespace NewBlocks {

Result<QList<LocalTimeBlock*>, BlockSplitFailure> place(ModelContext& context, const QUuid& entityId,
    const QString& entityType, const QList<QDateTime>& starts, qint64 minutes)
{
    const qint64 length = BlockSplitHandler::snappedMinutes(minutes);
    if (length < BlockSplitHandler::MinimumBlockMinutes)
        return BlockSplitFailure::of(SplitError::durationTooSmall);
    const QDateTime now = Clock::now();
    const qint64 total = starts.size();
    QList<LocalTimeBlock*> blocks;
    for (qint64 index = 1; index <= total; ++index) {
        const QDateTime& start = starts[index - 1];
        blocks.append(context.create<LocalTimeBlock>(QUuid::createUuid(), entityId, entityType, start,
            start.addSecs(length * 60), index, total, now, true));
    }
    BlockSplitHandler handler(context);
    if (auto attached = handler.attachBlocks(entityId, entityType, blocks); !attached) {
        context.rollback();
        return attached.error();
    }
    if (const Result<void> saved
        = StoreWrite(context, QStringLiteral("[NewBlocks]"), AfterSave::NextSync).save().result();
        !saved)
        return BlockSplitFailure::fromStore(saved.error());
    return blocks;
}

qint64 minutesEach(qint64 seconds, qint64 starts)
{
    return starts > 0 ? (seconds / 60) / starts : 0;
}

} // namespace NewBlocks
