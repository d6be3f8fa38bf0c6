#include "UnavailableBlockSyncDomain.h"

#include "UnavailableBlockCalls.h"
#include "UnavailableBlockStore.h"
#include "UnavailableBlockTables.h"
#include "Veyrune/Sync/Engine/PushCensus.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

QString UnavailableBlockSyncDomain::name() const
{
    return QStringLiteral("unavailable blocks");
}

SyncedTables UnavailableBlockSyncDomain::tables() const
{
    return UnavailableBlockTables::all();
}

QCoro::Task<BackendResult<void>> UnavailableBlockSyncDomain::push(SyncContext& context)
{
    if (context.userId.isNull())
        co_return BackendResult<void> {};
    UnavailableBlockStore store(context.defaults);
    const QList<UnavailableBlockChange> changes = store.changes();
    if (changes.isEmpty())
        co_return BackendResult<void> {};
    if (context.census) {
        context.census->countChanges(UnavailableBlockTables::blocks().name, changes.size());
        co_return BackendResult<void> {};
    }
    UnavailableBlockCalls calls(context.client);
    const BackendResult<void> sent = co_await calls.applyUnavailableBlockChanges(changes);
    if (!sent)
        co_return sent.error().isUrlError() ? sent : BackendResult<void> {};
    store.accepted(changes);
    context.rowsSent += int(changes.size());
    co_return BackendResult<void> {};
}

QCoro::Task<Result<void>> UnavailableBlockSyncDomain::pull(SyncContext& context)
{
    if (context.userId.isNull())
        co_return Result<void> {};
    SyncWatermark watermark(context.modelContext, context.defaults, QString::fromLatin1(WatermarkKey));
    const std::optional<qint64> since = watermark.stored();
    if (since && !context.changes.mayHaveRowsSince(QLatin1StringView("unavailable_blocks"), since))
        co_return Result<void> {};
    UnavailableBlockCalls calls(context.client);
    const std::optional<QList<RemoteUnavailableBlock>> rows = co_await calls.fetchUnavailableBlocks();
    if (!rows)
        co_return Result<void> {};
    UnavailableBlockStore store(context.defaults);
    store.merge(*rows);
    context.changes.advance(watermark);
    co_return Result<void> {};
}
