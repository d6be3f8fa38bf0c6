#include "NoteCalls.h"

#include "NoteTable.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

QCoro::Task<BackendResult<void>> NoteCalls::markRead(ItemKind kind, QList<QUuid> noteIds)
{
    const NoteReadStatus::Kind* table
        = visitFamily(kind, [](auto family) { return NoteTable<decltype(family)>::readStatus; });
    if (!table)
        co_return DirectWrites::refusedFor(kind, QStringLiteral("note"));
    co_return co_await NoteReadStatus::markRead(m_client, *table, noteIds);
}

QCoro::Task<BackendResult<void>> NoteCalls::softDelete(ItemKind kind, QUuid noteId)
{
    return visitFamily(kind, [&](auto family) { return softDeleteOf<decltype(family)>(noteId); });
}

template <typename Family>
QCoro::Task<BackendResult<void>> NoteCalls::softDeleteOf(QUuid noteId)
{
    using Notes = NoteTable<Family>;
    const QString table = Notes::table.toString();
    if constexpr (Notes::table.isEmpty()) {
        co_return DirectWrites::refusedFor(Family::kind, QStringLiteral("note deletion"));
    } else if constexpr (requires { Notes::noun; }) {
        co_return co_await DirectWrites::softDelete(m_client, table, noteId, Notes::noun.toString());
    } else {
        QueryBuilder update = m_client.from(table);
        update.update(SoftDelete::at(Clock::now().toUTC()).toJson()).eq(QStringLiteral("id"), noteId);
        const BackendResult<void> deleted = co_await DirectWrites::provedWrite(update, table);
        if (!deleted)
            Log::write(Notes::failureLine(noteId, deleted.error().description()));
        co_return deleted;
    }
}
