#include "LocalNote.h"

PropertyList LocalNote::schemaMetadata()
{
    return NoteFieldSet::noteEntries(QStringLiteral("goalId"));
}

LocalNote::LocalNote(const QUuid& localId, const QString& text, const QUuid& goalId,
    const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
    const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl)
{
    initialise(localId, text, goalId, { authorUserId, authorName, authorEmail, authorProfilePictureUrl });
}
