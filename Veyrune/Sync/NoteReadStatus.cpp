#include "NoteReadStatus.h"

#include "SyncQueries.h"

#include "Veyrune/Backend/NoteReadStatusRecords.h"

namespace NoteReadStatus {

QCoro::Task<BackendResult<QHash<QUuid, QDateTime>>> fetch(
    SyncContext& context, QString table, QList<QUuid> noteIds)
{
    QHash<QUuid, QDateTime> seen;
    if (noteIds.isEmpty() || context.userId.isNull())
        co_return seen;
    const QUuid userId = context.userId;
    // A named function: as a temporary inside the co_await, GCC 12 destroys
    // it twice, and the table name it holds with it.
    const std::function<QueryBuilder()> statuses = [&context, table, userId] {
        return context.client.from(table)
            .select(QStringLiteral("note_id,user_id,last_seen_at"))
            .eq(QStringLiteral("user_id"), QVariant::fromValue(userId))
            .cancelledBy(context.cancel);
    };
    const BackendResult<QList<NoteReadStatusDTO>> rows = co_await SyncQueries::readChunked<NoteReadStatusDTO>(
        statuses, QStringLiteral("note_id"), noteIds, SyncQueries::IdChunkSize);
    if (!rows)
        co_return rows.error();
    for (const NoteReadStatusDTO& row : *rows)
        seen.insert(row.note_id, row.last_seen_at);
    co_return seen;
}

} // namespace NoteReadStatus
