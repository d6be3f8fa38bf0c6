#include "LocalHabitNote.h"

PropertyList LocalHabitNote::schemaMetadata()
{
    return NoteFieldSet::noteEntries(QStringLiteral("habitId"));
}

LocalHabitNote::LocalHabitNote(const QUuid& localId, const QString& text, const QUuid& habitId,
    const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
    const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl)
{
    initialise(localId, text, habitId, { authorUserId, authorName, authorEmail, authorProfilePictureUrl });
}
