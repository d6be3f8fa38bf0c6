#pragma once

#include "NoteFieldSet.h"

class LocalHabitNote final : public NoteFields<LocalHabitNote, NotePositions>
{
public:
    static constexpr const char* entityName = "LocalHabitNote";
    static PropertyList schemaMetadata();

    using NoteFields::NoteFields;
    LocalHabitNote(const QUuid& localId, const QString& text, const QUuid& habitId,
        const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
        const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl);

    QUuid habitId() const { return get<QUuid>(ParentId); }
    void setHabitId(const QUuid& v) { set(ParentId, v); }
};
