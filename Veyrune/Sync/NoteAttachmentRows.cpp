#include "NoteAttachmentRows.h"

#include "ApplyRules.h"
#include "RecordFields.h"

#include "Veyrune/Models/LocalNoteAttachment.h"

namespace {

// What a pulled attachment changes of a stored one.
const RecordFields::ColumnNames& attachmentColumns()
{
    static const RecordFields::ColumnNames set { "file_name", "file_size", "mime_type", "moderation_status",
        "updated_at", "deleted_at" };
    return set;
}

} // namespace

namespace NoteAttachmentRows {

void apply(ModelContext& store, const QList<RemoteNoteAttachmentDTO>& rows)
{
    ApplyRules<LocalNoteAttachment, RemoteNoteAttachmentDTO> rules;
    rules.deletedAt = [](const RemoteNoteAttachmentDTO& row) { return row.deletedAt; };
    rules.create = [](const RemoteNoteAttachmentDTO& row) {
        auto attachment = std::make_unique<LocalNoteAttachment>(row.id, row.noteId, row.userId, row.fileName,
            row.filePath, row.fileSize, row.mimeType, row.fileExtension, row.videoDurationSeconds,
            row.videoWidth, row.videoHeight, row.thumbnailPath, row.moderationStatus);
        attachment->setCreatedAt(row.createdAt);
        return attachment;
    };
    rules.editedAt = &RemoteNoteAttachmentDTO::updatedAt;
    rules.apply = [](LocalNoteAttachment& local, const RemoteNoteAttachmentDTO& row, bool) {
        writeColumns(row, local, attachmentColumns());
        local.setPending(false);
    };
    rules.applyTo(store, rows);
}

RemoteNoteAttachmentDTO uploadRow(const LocalNoteAttachment& a)
{
    return { a.localId(), a.noteId(), a.userId(), a.fileName(), a.filePath(), a.fileSize(), a.mimeType(),
        a.fileExtension(), a.videoDurationSeconds(), a.videoWidth(), a.videoHeight(), a.thumbnailPath(),
        a.moderationStatus(), a.createdAt(), a.updatedAt(), a.deletedAt() };
}

} // namespace NoteAttachmentRows
