#include "TimeBlockCleanup.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

namespace {

void log(const QString& message)
{
    Log::write(QStringLiteral("[SyncService] Cleanup: ") + message);
}

// The server's own rule: every block counts at least itself.
bool isRefused(const LocalTimeBlock& block)
{
    return block.totalBlocks() < 1;
}

} // namespace

namespace TimeBlockCleanup {

QCoro::Task<void> cleanupInvalidTimeBlocks(ModelContext& context, BackendClient& client)
{
    const Result<QList<LocalTimeBlock*>> blocks = context.fetch<LocalTimeBlock>();
    if (!blocks) {
        log(QStringLiteral("Failed to fetch time blocks"));
        co_return;
    }
    log(QStringLiteral("Checking %1 time blocks for invalid values").arg(blocks->size()));
    QList<QUuid> invalid;
    for (LocalTimeBlock* block : *blocks) {
        if (!isRefused(*block))
            continue;
        log(QStringLiteral("Block %1 has totalBlocks=%2 (constraint requires >= 1), will delete")
                .arg(uuidText(block->localId()))
                .arg(block->totalBlocks()));
        invalid.append(block->localId());
    }
    if (invalid.isEmpty()) {
        log(QStringLiteral("No invalid time blocks found"));
        co_return;
    }
    {
        // The block is given up whole, whatever of it waited for upload: the
        // server's copy goes below, by this clean-up itself, so nothing is
        // left for the push to send.
        UnrecordedChanges unrecorded(context);
        for (LocalTimeBlock* block : *blocks) {
            if (!isRefused(*block))
                continue;
            context.discardRecordedChange(block);
            context.remove(block);
        }
    }
    if (const Result<void> saved = context.save(); saved)
        log(QStringLiteral("Successfully deleted %1 invalid time blocks locally").arg(invalid.size()));
    else
        log(QStringLiteral("ERROR saving deletions: ") + saved.error().message);

    const std::optional<QUuid> user = client.auth().currentUserId();
    if (!user)
        co_return;
    for (const QUuid& id : std::as_const(invalid)) {
        QueryBuilder removal = client.from(QStringLiteral("time_blocks"));
        removal.remove().eq(QStringLiteral("id"), id).eq(QStringLiteral("user_id"), *user);
        const BackendResult<QJsonValue> removed = co_await removal.execute();
        if (removed)
            log(QStringLiteral("Successfully deleted block %1 from server").arg(uuidText(id)));
        else
            log(QStringLiteral("Failed to delete block %1 from server: %2")
                    .arg(uuidText(id), removed.error().description()));
    }
}

} // namespace TimeBlockCleanup
