#pragma once

#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

// When the signed-in user last saw each note: one table per kind of note
// ("goal_note_read_status", "odyssey_note_read_status" …), one row per note
// and user. The pulls copy these times into their local notes.
namespace NoteReadStatus {

// The user's last-seen time of every note among `noteIds` that has a row.
// Ids go in chunks; a chunk that fails fails the read. No ids, or no user:
// no request and no times.
QCoro::Task<BackendResult<QHash<QUuid, QDateTime>>> fetch(
    SyncContext& context, QString table, QList<QUuid> noteIds);

// Sets `lastSeenAt` of the notes that have a row; the others keep theirs,
// and a note removed from the store meanwhile is left alone. The server's
// times are no local change, so nothing is recorded for the push. A failed
// read changes nothing and is answered.
template <typename Note>
QCoro::Task<BackendResult<void>> apply(SyncContext& context, QString table, QHash<QUuid, Note*> notes)
{
    const BackendResult<QHash<QUuid, QDateTime>> seen = co_await fetch(context, table, notes.keys());
    if (!seen)
        co_return seen.error();
    UnrecordedChanges unrecorded(context.modelContext);
    for (auto time = seen->cbegin(); time != seen->cend(); ++time) {
        if (Note* note = notes.value(time.key()); note && !note->isDeleted())
            note->setLastSeenAt(time.value());
    }
    co_return BackendResult<void> {};
}

} // namespace NoteReadStatus
