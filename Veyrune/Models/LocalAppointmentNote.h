#pragma once

#include "NoteFieldSet.h"

// A note in an appointment's thread for everyone, or in its contributors-only
// thread. Its creator hands over every time stamp, the pull the server's.
class LocalAppointmentNote final : public NoteFields<LocalAppointmentNote, ContributorNotePositions>
{
public:
    static constexpr const char* entityName = "LocalAppointmentNote";
    static PropertyList schemaMetadata();

    using NoteFields::NoteFields;
    LocalAppointmentNote(const QUuid& localId, const QString& text, bool isContributorsOnly,
        const QUuid& appointmentId, const NoteAuthor& author, const QDateTime& createdAt,
        const QDateTime& updatedAt, const std::optional<QDateTime>& lastSeenAt);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
};
