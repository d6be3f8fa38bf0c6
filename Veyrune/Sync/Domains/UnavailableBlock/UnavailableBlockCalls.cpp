#include "UnavailableBlockCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonObject>

QCoro::Task<BackendResult<void>> UnavailableBlockCalls::applyUnavailableBlockChanges(
    QList<UnavailableBlockChange> changes)
{
    // Held before the request: the calls may be gone when it answers.
    const SyncNow afterUpdate = m_afterUpdate;
    BackendClient& client = m_client;
    if (!DirectWrites::signedInUser(client)) {
        Log::write(QStringLiteral("updateUnavailableBlocks: No user ID found"));
        co_return BackendResult<void> {};
    }
    if (changes.isEmpty())
        co_return BackendResult<void> {};
    Log::debug(u"[SyncService]", {},
        QStringLiteral("updateUnavailableBlocks: Sending %1 changed blocks").arg(changes.size()));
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
    if (afterUpdate)
        co_await afterUpdate();
    co_return BackendResult<void> {};
}

QCoro::Task<std::optional<QList<RemoteUnavailableBlock>>> UnavailableBlockCalls::fetchUnavailableBlocks()
{
    BackendClient& client = m_client;
    const std::optional<QUuid> user = DirectWrites::signedInUser(client);
    if (!user) {
        Log::write(QStringLiteral("fetchUnavailableBlocks: No user ID found"));
        co_return std::nullopt;
    }
    QueryBuilder query = client.from(QStringLiteral("unavailable_blocks"));
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("user_id"), *user)
        .order(QStringLiteral("created_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
    BackendResult<QList<RemoteUnavailableBlock>> rows = co_await query.decodeRows<RemoteUnavailableBlock>();
    if (!rows) {
        Log::write(QStringLiteral("fetchUnavailableBlocks error: ") + rows.error().description());
        co_return std::nullopt;
    }
    Log::debug(u"[SyncService]", {},
        QStringLiteral("fetchUnavailableBlocks: Received %1 blocks from server").arg(rows->size()));
    co_return std::move(rows).value();
}
