#pragma once

#include "LinkFieldSet.h"

// Made per user: the user's id is the third part of the key.
class LocalEventTag final : public LinkFields<LocalEventTag, UserLinkPositions>
{
public:
    static constexpr const char* entityName = "LocalEventTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalEventTag(const QUuid& eventId, const QUuid& tagId, const QUuid& userId,
        const std::optional<QDateTime>& createdAt);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
