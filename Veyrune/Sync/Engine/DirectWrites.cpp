#include "DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

namespace DirectWrites {

BackendError noRowChanged(const QString& table)
{
    BackendError error;
    error.kind = BackendError::Kind::Http;
    error.code = QStringLiteral("PGRST116");
    error.message = QStringLiteral("No row of %1 was changed").arg(table);
    return error;
}

QCoro::Task<BackendResult<void>> provedWrite(QueryBuilder query, QString table)
{
    const BackendResult<QJsonArray> touched = co_await query.select(QStringLiteral("*")).rows();
    if (!touched)
        co_return touched.error();
    if (touched->isEmpty())
        co_return noRowChanged(table);
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> softDeleteRow(BackendClient& client, QString table, QUuid id)
{
    QueryBuilder update = client.from(table);
    update.update(SoftDelete::at(Clock::now().toUTC()).toJson()).eq(QStringLiteral("id"), id);
    co_return co_await provedWrite(update, table);
}

QCoro::Task<BackendResult<void>> softDelete(BackendClient& client, QString table, QUuid id, QString what)
{
    const BackendResult<void> updated = co_await softDeleteRow(client, table, id);
    // The id names the row that stays live on the server: with several steps, goals or notes deleted
    // in a row, the error alone does not tell which one to look at.
    if (!updated)
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("Soft-delete %1 %2: %3").arg(what, uuidText(id), updated.error().description()));
    co_return updated;
}

BackendError notSignedIn(const QString& message)
{
    return BackendError::auth(QStringLiteral("401"), message);
}

BackendError refusedFor(ItemKind kind, const QString& what)
{
    return BackendError::fromHttp(400,
        QStringLiteral("{\"message\":\"No %1 of a %2 here\"}").arg(what, ItemKinds::title(kind)).toUtf8());
}

} // namespace DirectWrites
