#include "UnavailableBlockCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace {

// The blocks the rows hold for the scheduling tab; a deleted block's row only
// says it is gone.
void logLiveBlocks(const QList<RemoteUnavailableBlock>& rows)
{
    QStringList lines;
    for (const RemoteUnavailableBlock& row : rows) {
        if (!row.deletedAt)
            lines.append(QStringLiteral("  - %1: %2-%3").arg(row.label, row.startTime, row.endTime));
    }
    Log::writeDebug(QStringLiteral("fetchUnavailableBlocks: Returning %1 blocks").arg(lines.size()));
    for (const QString& line : std::as_const(lines))
        Log::writeDebug(line);
}

} // namespace

QCoro::Task<BackendResult<void>> UnavailableBlockCalls::applyUnavailableBlockChanges(
    QList<UnavailableBlockChange> changes)
{
    // Held before the request: the calls may be gone when it answers.
    const SyncNow afterUpdate = m_afterUpdate;
    BackendClient& client = m_client;
    if (!client.auth().currentUserId()) {
        Log::write(QStringLiteral("updateUnavailableBlocks: No user ID found"));
        co_return BackendResult<void> {};
    }
    if (changes.isEmpty())
        co_return BackendResult<void> {};
    Log::writeDebug(
        QStringLiteral("updateUnavailableBlocks: Syncing %1 blocks to server").arg(changes.size()));
    QJsonArray rows;
    for (const UnavailableBlockChange& change : std::as_const(changes))
        rows.append(change.toJson());
    QJsonObject params;
    params.insert(QStringLiteral("p_changes"), rows);
    const QString function = QStringLiteral("apply_unavailable_block_changes");
    const BackendResult<QJsonValue> answer = co_await client.rpc(function, params);
    if (!answer) {
        Log::write(QStringLiteral("updateUnavailableBlocks error: ") + answer.error().description());
        co_return answer.error();
    }
    Log::writeDebug(QStringLiteral("updateUnavailableBlocks: Successfully upserted blocks"));
    if (afterUpdate)
        co_await afterUpdate();
    co_return BackendResult<void> {};
}

QCoro::Task<std::optional<QList<RemoteUnavailableBlock>>> UnavailableBlockCalls::fetchUnavailableBlocks()
{
    BackendClient& client = m_client;
    const std::optional<QUuid> user = client.auth().currentUserId();
    if (!user) {
        Log::write(QStringLiteral("fetchUnavailableBlocks: No user ID found"));
        co_return std::nullopt;
    }
    Log::writeDebug(QStringLiteral("fetchUnavailableBlocks: Fetching blocks for user ") + uuidText(*user));
    QueryBuilder query = client.from(QStringLiteral("unavailable_blocks"));
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("user_id"), *user)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
    BackendResult<QList<RemoteUnavailableBlock>> rows = co_await query.decodeRows<RemoteUnavailableBlock>();
    if (!rows) {
        Log::write(QStringLiteral("fetchUnavailableBlocks error: ") + rows.error().description());
        co_return std::nullopt;
    }
    Log::writeDebug(
        QStringLiteral("fetchUnavailableBlocks: Received %1 blocks from server").arg(rows->size()));
    if (Log::isDebugEnabled())
        logLiveBlocks(*rows);
    co_return std::move(rows).value();
}
