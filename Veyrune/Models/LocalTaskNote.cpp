#include "LocalTaskNote.h"

PropertyList LocalTaskNote::schemaMetadata()
{
    return NoteFieldSet::noteEntries(QStringLiteral("taskId"));
}

LocalTaskNote::LocalTaskNote(const QUuid& localId, const QString& text, const QUuid& taskId,
    const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
    const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl)
{
    initialise(localId, text, taskId, { authorUserId, authorName, authorEmail, authorProfilePictureUrl });
}
