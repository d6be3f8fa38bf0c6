#include "NoteReadStatus.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/PushCensus.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"

#include "Veyrune/Backend/NoteReadStatusRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QJsonArray>
#include <QSet>

namespace {

const QString conflictTarget = QStringLiteral("note_id,user_id");

bool isMissingNote(const BackendError& error)
{
    const QString text = error.description();
    return text.contains(QLatin1String("23503")) || text.contains(QLatin1String("foreign key constraint"))
        || text.contains(QLatin1String("note_id_fkey"));
}

void logMarkFailure(const NoteReadStatus::Kind& kind, const BackendError& error)
{
    if (isMissingNote(error))
        Log::writeDebug(QStringLiteral("[Sync][DEBUG] Some notes not synced yet, skipping read status for ")
            + kind.notes);
    else
        Log::write(QStringLiteral("[Sync][ERROR] Failed to mark %1 as read: %2")
                       .arg(kind.notes, error.description()));
}

// One row per note: a statement may not touch one row twice.
QJsonArray onePerNote(const QList<QJsonObject>& rows)
{
    QJsonArray body;
    QSet<QString> notes;
    for (const QJsonObject& mark : rows) {
        const QString note = mark.value(QStringLiteral("note_id")).toString();
        if (!notes.contains(note)) {
            notes.insert(note);
            body.append(mark);
        }
    }
    return body;
}

} // namespace

namespace NoteReadStatus {

const Kind goal { QStringLiteral("goal_note_read_status"), QStringLiteral("goal notes"), true };
const Kind task { QStringLiteral("task_note_read_status"), QStringLiteral("task notes"), true };
const Kind habit { QStringLiteral("habit_note_read_status"), QStringLiteral("habit notes"), false };
const Kind event { QStringLiteral("event_note_read_status"), QStringLiteral("event notes"), false };
const Kind appointment { QStringLiteral("appointment_note_read_status"), QStringLiteral("appointment notes"),
    false };
const Kind odyssey { QStringLiteral("odyssey_note_read_status"), QStringLiteral("odyssey notes"), false };

QJsonObject row(const QUuid& noteId, const QUuid& userId, const QDateTime& seenAt)
{
    return QJsonObject { { QStringLiteral("note_id"), uuidText(noteId) },
        { QStringLiteral("user_id"), uuidText(userId) },
        { QStringLiteral("last_seen_at"),
            seenAt.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")) } };
}

QCoro::Task<BackendResult<void>> markRead(BackendClient& client, Kind kind, QList<QUuid> noteIds)
{
    const std::optional<QUuid> user = client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    if (noteIds.isEmpty())
        co_return BackendResult<void> {};
    const QDateTime now = Clock::now();
    QList<QJsonObject> rows;
    for (const QUuid& id : std::as_const(noteIds))
        rows.append(row(id, *user, now));
    const QJsonArray body = onePerNote(rows);
    const BackendResult<QJsonValue> written
        = co_await client.from(kind.table).upsert(body, conflictTarget).execute();
    if (written)
        co_return BackendResult<void> {};
    if (!kind.logsFailures)
        co_return written.error();
    logMarkFailure(kind, written.error());
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> sendMarks(SyncContext& context, Kind kind, QList<QJsonObject> rows)
{
    if (rows.isEmpty())
        co_return BackendResult<void> {};
    const QJsonArray body = onePerNote(rows);
    if (context.census) {
        context.census->countChanges(kind.table, body.size());
        co_return BackendResult<void> {};
    }
    context.rowsSent += int(body.size());
    const BackendResult<QJsonValue> written = co_await context.client.from(kind.table)
                                                  .upsert(body, conflictTarget)
                                                  .cancelledBy(context.cancel)
                                                  .execute();
    if (written)
        co_return BackendResult<void> {};
    Log::write(QStringLiteral("[Sync][ERROR] Upsert %1: %2").arg(kind.table, written.error().description()));
    co_return written.error();
}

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
