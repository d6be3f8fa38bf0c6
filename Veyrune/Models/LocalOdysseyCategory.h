#pragma once

#include "LinkFieldSet.h"

class LocalOdysseyCategory final : public LinkFields<LocalOdysseyCategory, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalOdysseyCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalOdysseyCategory(
        const QUuid& odysseyId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt);

    QUuid odysseyId() const { return get<QUuid>(ParentId); }
    void setOdysseyId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
