#pragma once

#include "NoteFieldSet.h"

class LocalOdysseyNote final : public NoteFields<LocalOdysseyNote, NotePositions>
{
public:
    static constexpr const char* entityName = "LocalOdysseyNote";
    static PropertyList schemaMetadata();

    using NoteFields::NoteFields;
    LocalOdysseyNote(const QUuid& localId, const QString& text, const QUuid& odysseyId,
        const std::optional<QUuid>& authorUserId, const std::optional<QString>& authorName,
        const std::optional<QString>& authorEmail, const std::optional<QString>& authorProfilePictureUrl);

    QUuid odysseyId() const { return get<QUuid>(ParentId); }
    void setOdysseyId(const QUuid& v) { set(ParentId, v); }
};
