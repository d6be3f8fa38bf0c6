#pragma once

#include "NoteFieldSet.h"

// A note in an event's thread for everyone, or in its contributors-only thread.
class LocalEventNote final : public NoteFields<LocalEventNote, ContributorNotePositions>
{
public:
    static constexpr const char* entityName = "LocalEventNote";
    static PropertyList schemaMetadata();

    using NoteFields::NoteFields;
    LocalEventNote(const QUuid& localId, const QString& text, bool isContributorsOnly, const QUuid& eventId,
        const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
        const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
};
