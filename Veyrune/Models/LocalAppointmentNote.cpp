#include "LocalAppointmentNote.h"

PropertyList LocalAppointmentNote::schemaMetadata()
{
    return NoteFieldSet::contributorNoteEntries(QStringLiteral("appointmentId"));
}

LocalAppointmentNote::LocalAppointmentNote(const QUuid& localId, const QString& text, bool isContributorsOnly,
    const QUuid& appointmentId, const NoteAuthor& author, const QDateTime& createdAt,
    const QDateTime& updatedAt, const std::optional<QDateTime>& lastSeenAt)
{
    setLocalId(localId);
    setText(text);
    setIsContributorsOnly(isContributorsOnly);
    setAppointmentId(appointmentId);
    setAuthorUserId(author.userId);
    setAuthorName(author.name);
    setAuthorEmail(author.email);
    setAuthorProfilePictureUrl(author.profilePictureUrl);
    setCreatedAt(createdAt);
    setUpdatedAt(updatedAt);
    setLastSeenAt(lastSeenAt);
}
