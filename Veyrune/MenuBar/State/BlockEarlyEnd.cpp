#include "Veyrune/MenuBar/State/BlockEarlyEnd.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

void BlockEarlyEnd::log() const
{
    Log::line(QStringLiteral("[MenuBar]"), Log::Marker::Done,
        QStringLiteral("Time blocks cleaned up (%1 ended early, %2 later deleted)")
            .arg(int(shortened))
            .arg(deleted));
}

Result<BlockEarlyEnd> endCurrentBlockEarly(ModelContext& context, const QUuid& entityId, const QDateTime& now)
{
    FetchDescriptor<LocalTimeBlock> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("entityId"), entityId);
    descriptor.sortBy = { { QStringLiteral("startDate") } };
    auto blocks = context.fetch(descriptor);
    if (!blocks)
        return blocks.error();

    BlockEarlyEnd ended;
    for (LocalTimeBlock* block : *blocks) {
        if (block->startDate() > now) {
            context.remove(block);
            ++ended.deleted;
        } else if (!ended.shortened && now <= block->endDate()) {
            block->setEndDate(now);
            block->setUpdatedAt(now);
            block->setPending(true);
            ended.shortened = true;
        }
    }
    return ended;
}
