#include "NoteAttachmentRows.h"

#include "NoteAttachmentTables.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/OwnFileName.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>

namespace {

// What a pulled attachment changes of a stored one.
const RecordFields::ColumnNames& attachmentColumns()
{
    static const RecordFields::ColumnNames set { "file_name", "file_size", "mime_type", "moderation_status",
        "updated_at", "deleted_at" };
    return set;
}

template <typename Note>
void addNoteIds(ModelContext& store, QSet<QUuid>& ids)
{
    for (const Note* note : StoreRows::fetchAll<Note>(store))
        ids.insert(note->localId());
}

void removeCopies(const QUuid& attachmentId)
{
    OwnFileName::removeAll(OwnFileName::attachmentCopies(), attachmentId);
}

} // namespace

namespace NoteAttachmentRows {

void apply(ModelContext& store, const QList<RemoteNoteAttachmentDTO>& rows)
{
    auto rules = ApplyRules<LocalNoteAttachment, RemoteNoteAttachmentDTO>::of(
        NoteAttachmentTables::attachments(),
        [](const RemoteNoteAttachmentDTO& row) {
            auto attachment
                = std::make_unique<LocalNoteAttachment>(row.id, row.noteId, row.userId, row.fileName,
                    row.filePath, row.fileSize, row.mimeType, row.fileExtension, row.videoDurationSeconds,
                    row.videoWidth, row.videoHeight, row.thumbnailPath, row.moderationStatus);
            attachment->setCreatedAt(row.createdAt);
            return attachment;
        },
        [](LocalNoteAttachment& local, const RemoteNoteAttachmentDTO& row, bool) {
            writeColumns(row, local, attachmentColumns());
            local.setPending(false);
            if (row.deletedAt)
                removeCopies(row.id);
        });
    // The server's rows are no change of this device's: recorded, a pulled
    // removal would wait as an unsent deletion of a row already gone there.
    UnrecordedChanges unrecorded(store);
    rules.applyTo(store, rows);
}

RemoteNoteAttachmentDTO uploadRow(const LocalNoteAttachment& a)
{
    return { a.localId(), a.noteId(), a.userId(), a.fileName(), a.filePath(), a.fileSize(), a.mimeType(),
        a.fileExtension(), a.videoDurationSeconds(), a.videoWidth(), a.videoHeight(), a.thumbnailPath(),
        a.moderationStatus(), a.createdAt(), a.updatedAt(), a.deletedAt() };
}

void deleteWithNote(ModelContext& store, const QUuid& userId, const QUuid& noteId, const QDateTime& now)
{
    for (LocalNoteAttachment* attachment :
        StoreRows::where<LocalNoteAttachment>(store, Predicate::equal(QStringLiteral("noteId"), noteId))) {
        removeCopies(attachment->localId());
        if (attachment->userId() != userId || attachment->deletedAt())
            continue;
        attachment->setDeletedAt(now);
        attachment->setUpdatedAt(now);
        attachment->setPending(true);
    }
}

bool removeOrphans(ModelContext& store, const QUuid& userId)
{
    bool changed = false;
    QSet<QUuid> notes;
    addNoteIds<LocalNote>(store, notes);
    addNoteIds<LocalTaskNote>(store, notes);
    addNoteIds<LocalHabitNote>(store, notes);
    addNoteIds<LocalEventNote>(store, notes);
    addNoteIds<LocalAppointmentNote>(store, notes);
    addNoteIds<LocalOdysseyNote>(store, notes);
    UnsentChanges unsent(store);
    const QDateTime now = Clock::now();
    for (LocalNoteAttachment* attachment : StoreRows::fetchAll<LocalNoteAttachment>(store)) {
        if (notes.contains(attachment->noteId()))
            continue;
        removeCopies(attachment->localId());
        // The user's own row not sent yet goes up as deleted first: the
        // server may hold it live (sent while its note was deleted).
        if (attachment->userId() == userId && (attachment->pending() || unsent.contains(*attachment))) {
            if (!attachment->deletedAt()) {
                attachment->setDeletedAt(now);
                attachment->setUpdatedAt(now);
                attachment->setPending(true);
                changed = true;
            }
            continue;
        }
        Log::line(u"[Sync]", Log::Marker::Deletion,
            QStringLiteral("Attachment %1 removed with its note %2")
                .arg(uuidText(attachment->localId()), uuidText(attachment->noteId())));
        UnrecordedChanges unrecorded(store);
        store.remove(attachment);
        changed = true;
    }
    return changed;
}

} // namespace NoteAttachmentRows
