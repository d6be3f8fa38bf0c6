#pragma once

#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;

// When the signed-in user last saw each note: one table per kind of note
// ("goal_note_read_status", "odyssey_note_read_status" …), one row per note
// and user. The notes screens mark what the user has seen (and write the
// notes' `lastSeenAt` themselves); the pulls copy the server's times into
// their local notes; the pushes send again the marks that may not have
// reached the server, so a mark made offline is not lost. The server keeps
// the latest time of a note and user, and a pull never moves a local time
// back, so a mark sent late is never undone.
namespace NoteReadStatus {

struct Kind
{
    QString table;
    // "goal notes", for the log lines.
    QString notes;
    // Goal and task marks report their failures in the log and answer
    // success (a note not on the server yet is refused by the table's
    // foreign key, "23503"); the other kinds answer the failure.
    bool logsFailures = false;
};
extern const Kind goal;
extern const Kind task;
extern const Kind habit;
extern const Kind event;
extern const Kind appointment;
extern const Kind odyssey;

// Marks the notes seen now by the signed-in user, in one request, one row per
// note. Fails with the not-authenticated error when nobody is signed in.
QCoro::Task<BackendResult<void>> markRead(BackendClient& client, Kind kind, QList<QUuid> noteIds);

// The one row of a mark: the note, the user and the time as UTC text with
// whole seconds.
QJsonObject row(const QUuid& noteId, const QUuid& userId, const QDateTime& seenAt);

// The push's part: marks of notes changed here that may not have reached the
// server, sent again in one upsert.
QCoro::Task<BackendResult<void>> sendMarks(SyncContext& context, Kind kind, QList<QJsonObject> rows);

// The user's last-seen time of every note among `noteIds` that has a row.
// Ids go in chunks; a chunk that fails fails the read. No ids, or no user:
// no request and no times.
QCoro::Task<BackendResult<QHash<QUuid, QDateTime>>> fetch(
    SyncContext& context, QString table, QList<QUuid> noteIds);

// Sets `lastSeenAt` of the notes that have a row to the server's time, unless
// the local one is later (a mark still on its way); the others keep theirs,
// and a note removed from the store meanwhile is left alone. The server's
// times are no local change, so nothing is recorded for the push. A failed
// read changes nothing and is answered.
template <typename Note>
QCoro::Task<BackendResult<void>> apply(SyncContext& context, QString table, QHash<QUuid, Note*> notes)
{
    const QList<QUuid> noteIds = notes.keys();
    const BackendResult<QHash<QUuid, QDateTime>> seen = co_await fetch(context, table, noteIds);
    if (!seen)
        co_return seen.error();
    UnrecordedChanges unrecorded(context.modelContext);
    for (auto time = seen->cbegin(); time != seen->cend(); ++time) {
        Note* note = notes.value(time.key());
        if (note && !note->isDeleted() && (!note->lastSeenAt() || *note->lastSeenAt() < time.value()))
            note->setLastSeenAt(time.value());
    }
    co_return BackendResult<void> {};
}

} // namespace NoteReadStatus
