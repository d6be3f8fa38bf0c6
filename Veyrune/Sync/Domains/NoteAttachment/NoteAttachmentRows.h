#pragma once

#include "Veyrune/Backend/RemoteGoalActivityRecords.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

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

// A note deleted here takes its files with it: the user's own attachments of
// it are marked deleted for the push (another user's are the server's to
// mark), and every cached copy of them is removed.
void deleteWithNote(ModelContext& store, const QUuid& userId, const QUuid& noteId, const QDateTime& now);

// After every kind's notes were pulled: the attachments whose note this
// store no longer holds (deleted on another device, or gone with its item)
// are removed with their cached copies, recorded as nothing to send; the
// user's own one not sent yet is marked deleted for the push instead, and
// leaves after it. Answers whether the store changed.
bool removeOrphans(ModelContext& store, const QUuid& userId);

} // namespace NoteAttachmentRows
