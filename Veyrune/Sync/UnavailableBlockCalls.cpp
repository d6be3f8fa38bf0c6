#include "UnavailableBlockCalls.h"

#include "DirectWrites.h"

#include "Veyrune/Backend/UnavailableBlockRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString table = QStringLiteral("unavailable_blocks");

QueryBuilder rowsOf(BackendClient& client, const QUuid& userId)
{
    QueryBuilder query = client.from(table);
    query.select(QStringLiteral("*")).eq(QStringLiteral("user_id"), userId);
    return query;
}

BackendResult<void> failed(const BackendError& error)
{
    Log::write(QStringLiteral("updateUnavailableBlocks error: ") + error.description());
    return error;
}

UnavailableBlockUpload uploadOf(const HabitUnavailableBlock& block, const QUuid& userId)
{
    UnavailableBlockUpload row;
    row.id = block.id;
    row.userId = userId;
    row.label = block.label;
    row.startTime = block.startTime;
    row.endTime = block.endTime;
    row.days = block.days;
    return row;
}

HabitUnavailableBlock blockOf(const RemoteUnavailableBlock& row)
{
    HabitUnavailableBlock block;
    block.id = row.id;
    block.label = row.label;
    block.startTime = row.startTime;
    block.endTime = row.endTime;
    block.days = row.days;
    return block;
}

} // namespace

QCoro::Task<BackendResult<void>> UnavailableBlockCalls::updateUnavailableBlocks(
    QList<HabitUnavailableBlock> blocks)
{
    // Held before the request: the calls may be gone when it answers.
    const SyncNow afterUpdate = m_afterUpdate;
    BackendClient& client = m_client;
    const std::optional<QUuid> user = DirectWrites::signedInUser(client);
    if (!user) {
        Log::write(QStringLiteral("updateUnavailableBlocks: No user ID found"));
        co_return BackendResult<void> {};
    }
    Log::write(QStringLiteral("updateUnavailableBlocks: Syncing %1 blocks to server").arg(blocks.size()));
    // One call: the server deletes the rows the list lacks and upserts the
    // rest in one transaction, so a failure leaves the rows as they were.
    QJsonArray rows;
    for (const HabitUnavailableBlock& block : std::as_const(blocks))
        rows.append(uploadOf(block, *user).toJson());
    QJsonObject params;
    params.insert(QStringLiteral("p_blocks"), rows);
    const QString function = QStringLiteral("replace_unavailable_blocks");
    const BackendResult<QJsonValue> answer = co_await client.rpc(function, params);
    if (!answer)
        co_return failed(answer.error());
    Log::write(QStringLiteral("updateUnavailableBlocks: Successfully upserted blocks"));
    if (afterUpdate)
        co_await afterUpdate();
    co_return BackendResult<void> {};
}

QCoro::Task<std::optional<QList<HabitUnavailableBlock>>> UnavailableBlockCalls::fetchUnavailableBlocks()
{
    BackendClient& client = m_client;
    const std::optional<QUuid> user = DirectWrites::signedInUser(client);
    if (!user) {
        Log::write(QStringLiteral("fetchUnavailableBlocks: No user ID found"));
        co_return std::nullopt;
    }
    Log::write(QStringLiteral("fetchUnavailableBlocks: Fetching blocks for user %1").arg(uuidText(*user)));
    QueryBuilder query = rowsOf(client, *user);
    query.order(QStringLiteral("created_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
    const BackendResult<QList<RemoteUnavailableBlock>> rows
        = co_await query.decodeRows<RemoteUnavailableBlock>();
    if (!rows) {
        Log::write(QStringLiteral("fetchUnavailableBlocks error: ") + rows.error().description());
        co_return std::nullopt;
    }
    Log::write(QStringLiteral("fetchUnavailableBlocks: Received %1 blocks from server").arg(rows->size()));
    QList<HabitUnavailableBlock> blocks;
    blocks.reserve(rows->size());
    for (const RemoteUnavailableBlock& row : *rows)
        blocks.append(blockOf(row));
    Log::write(QStringLiteral("fetchUnavailableBlocks: Returning %1 blocks").arg(blocks.size()));
    for (const HabitUnavailableBlock& block : std::as_const(blocks))
        Log::write(QStringLiteral("  - %1: %2-%3").arg(block.label, block.startTime, block.endTime));
    co_return blocks;
}
