#pragma once

#include "ItemUploadRows.h"
#include "NoteReadStatus.h"
#include "Veyrune/Sync/Engine/PushRun.h"

#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <functional>
#include <optional>

// A push run with what the item domains (tasks, habits, events …) share: the
// thread of notes on an item and the user's read marks of them.
class ItemPushRun : public PushRun
{
protected:
    using PushRun::PushRun;

    // Uploads the notes the signed-in user wrote and changed here, of the
    // items `itemHeld` knows (a note of an item not here yet waits), and the
    // notes deleted here as the table's soft delete. Other users' notes are
    // theirs to upload: only the user's read marks of them go up, which also
    // settles their change records (a mark is all this device changes of
    // them). Marks of the user's own notes go once the note is stored. The
    // answer is the notes' upload.
    template <typename Row, typename Note>
    QCoro::Task<PushOutcome> pushOwnNotes(
        PushStage stage, NoteReadStatus::Kind kind, std::function<bool(const Note&)> itemHeld)
    {
        const auto changes = LocalChanges<Note>::read(m_context.modelContext, m_context.sweepPendingRows);
        QList<PushRow> rows;
        QList<const Note*> own;
        for (Note* note : std::as_const(changes.rows)) {
            const std::optional<QUuid> author = note->authorUserId();
            if (author && *author != m_context.userId)
                continue;
            own.append(note);
            if (itemHeld(*note))
                rows.append(PushStage::rowOf(
                    *note, ItemUploadRows::noteRow<Row>(*note, m_context.userId), changes.recordOf(note)));
        }
        stage.rowsMayBeOthers = true;
        const PushOutcome outcome = co_await pushChanged(stage, changes, rows);
        if (transferFailed())
            co_return outcome;

        QList<QJsonObject> marks;
        QList<ChangeRecord> settled;
        for (Note* note : std::as_const(changes.rows)) {
            const bool isOwn = own.contains(note);
            if (isOwn && !outcome.confirmed.contains(note))
                continue;
            if (note->lastSeenAt())
                marks.append(NoteReadStatus::row(note->localId(), m_context.userId, *note->lastSeenAt()));
            if (const std::optional<ChangeRecord> record = changes.recordOf(note); record && !isOwn)
                settled.append(*record);
        }
        const BackendResult<void> sent = co_await NoteReadStatus::sendMarks(m_context, kind, marks);
        if (!sent) {
            noteFailure(sent.error());
            co_return outcome;
        }
        // Counted, not sent: the marks still wait.
        if (!m_context.census)
            m_context.modelContext.acceptChanges(Note::entityDescription(), settled);
        co_return outcome;
    }
};
