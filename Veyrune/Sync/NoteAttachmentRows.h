#pragma once

#include "Veyrune/Backend/RemoteGoalActivityRecords.h"

#include <QList>

#include <functional>

class LocalNoteAttachment;
class ModelContext;

// Pulled attachment rows into the store, for the notes of every kind: a new
// row is made, a known one takes the server's name, size, type, moderation
// and deletion unless `accepts` keeps the local one (a change not sent yet).
namespace NoteAttachmentRows {

void apply(ModelContext& store, const QList<RemoteNoteAttachmentDTO>& rows,
    const std::function<bool(const LocalNoteAttachment&)>& accepts);

// The row an upload sends of one of the user's own attachments.
RemoteNoteAttachmentDTO uploadRow(const LocalNoteAttachment& attachment);

} // namespace NoteAttachmentRows
