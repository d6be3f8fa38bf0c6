#include "LocalEventNote.h"

PropertyList LocalEventNote::schemaMetadata()
{
    return NoteFieldSet::contributorNoteEntries(QStringLiteral("eventId"));
}

LocalEventNote::LocalEventNote(const QUuid& localId, const QString& text, bool isContributorsOnly,
    const QUuid& eventId, const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
    const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl)
{
    setIsContributorsOnly(isContributorsOnly);
    initialise(localId, text, eventId, { authorUserId, authorName, authorEmail, authorProfilePictureUrl });
}
