#pragma once

#include "NoteFieldSet.h"

class LocalTaskNote final : public NoteFields<LocalTaskNote, NotePositions>
{
public:
    static constexpr const char* entityName = "LocalTaskNote";
    static PropertyList schemaMetadata();

    using NoteFields::NoteFields;
    LocalTaskNote(const QUuid& localId, const QString& text, const QUuid& taskId,
        const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
        const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
};
