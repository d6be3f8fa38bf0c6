#pragma once

#include "NoteFieldSet.h"

class LocalNote final : public NoteFields<LocalNote, NotePositions>
{
public:
    static constexpr const char* entityName = "LocalNote";
    static PropertyList schemaMetadata();

    using NoteFields::NoteFields;
    LocalNote(const QUuid& localId, const QString& text, const QUuid& goalId,
        const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
        const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl);

    QUuid goalId() const { return get<QUuid>(ParentId); }
    void setGoalId(const QUuid& v) { set(ParentId, v); }
};
