#pragma once

#include "Veyrune/Backend/RemoteGoalActivityRecords.h"

#include <QList>


class LocalNoteAttachment;
class ModelContext;

// Pulled attachment rows into the store, for the notes of every kind: a new
// row is made, a known one takes the server's name, size, type, moderation
// and deletion by the later edit (a change not sent yet stays against an
// older row).
namespace NoteAttachmentRows {

void apply(ModelContext& store, const QList<RemoteNoteAttachmentDTO>& rows);

// The row an upload sends of one of the user's own attachments.
RemoteNoteAttachmentDTO uploadRow(const LocalNoteAttachment& attachment);

} // namespace NoteAttachmentRows
