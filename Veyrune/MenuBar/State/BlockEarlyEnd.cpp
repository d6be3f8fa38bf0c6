#include "Veyrune/MenuBar/State/BlockEarlyEnd.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

const QString tag = QStringLiteral("[MenuBar]");

} // namespace

void BlockEarlyEnd::log() const
{
    if (shortenedFrom)
        Log::line(tag, Log::Marker::Schedule,
            QStringLiteral("Ended current time block early: %1 -> %2")
                .arg(dateDescription(*shortenedFrom), dateDescription(endedAt)));
    if (deleted > 0)
        Log::line(
            tag, Log::Marker::Schedule, QStringLiteral("Deleting %1 future time block(s)").arg(deleted));
    Log::line(tag, Log::Marker::Done, QStringLiteral("Time blocks cleaned up successfully"));
}

void BlockEarlyEnd::logFailure(const QString& reason)
{
    Log::line(tag, Log::Marker::Failed, QStringLiteral("Error cleaning up time blocks: ") + reason);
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
    ended.endedAt = now;
    for (LocalTimeBlock* block : *blocks) {
        if (block->startDate() > now) {
            context.remove(block);
            ++ended.deleted;
        } else if (!ended.shortenedFrom && now <= block->endDate()) {
            ended.shortenedFrom = block->startDate();
            // Stamped and pending: an end that is not pushed is undone by the next pull.
            block->setEndDate(now);
            block->setUpdatedAt(now);
            block->setPending(true);
        }
    }
    return ended;
}
