#pragma once

#include "LinkFieldSet.h"

// Made per user: the user's id is the third part of the key.
class LocalEventCategory final : public LinkFields<LocalEventCategory, UserLinkPositions>
{
public:
    static constexpr const char* entityName = "LocalEventCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalEventCategory(const QUuid& eventId, const QUuid& categoryId, const QUuid& userId,
        const std::optional<QDateTime>& createdAt);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
