#include "Veyrune/MenuBar/State/BlockEarlyEnd.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {
const QString tag = QStringLiteral("[MenuBar]");
}

Result<void> endCurrentBlockEarly(ModelContext& context, const QUuid& entityId, const QDateTime& now)
{
    FetchDescriptor<LocalTimeBlock> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("entityId"), entityId);
    descriptor.sortBy = { { QStringLiteral("startDate") } };
    auto blocks = context.fetch(descriptor);
    if (!blocks)
        return blocks.error();

    bool shortened = false;
    int deleted = 0;
    for (LocalTimeBlock* block : *blocks) {
        if (block->startDate() > now) {
            context.remove(block);
            ++deleted;
        } else if (!shortened && now <= block->endDate()) {
            block->setEndDate(now);
            block->setUpdatedAt(now);
            block->setPending(true);
            shortened = true;
        }
    }
    if (auto saved = context.save(); !saved) {
        Log::line(tag, Log::Marker::Failed,
            QStringLiteral("Error cleaning up time blocks: %1").arg(saved.error().message));
        return saved.error();
    }
    Log::line(tag, Log::Marker::Done,
        QStringLiteral("Time blocks cleaned up (%1 ended early, %2 later deleted)")
            .arg(int(shortened))
            .arg(deleted));
    return {};
}
