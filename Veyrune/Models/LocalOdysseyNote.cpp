#include "LocalOdysseyNote.h"

PropertyList LocalOdysseyNote::schemaMetadata()
{
    return NoteFieldSet::noteEntries(QStringLiteral("odysseyId"));
}

LocalOdysseyNote::LocalOdysseyNote(const QUuid& localId, const QString& text, const QUuid& odysseyId,
    const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
    const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl)
{
    initialise(localId, text, odysseyId, { authorUserId, authorName, authorEmail, authorProfilePictureUrl });
}
