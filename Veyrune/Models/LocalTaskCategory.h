#pragma once

#include "LinkFieldSet.h"

class LocalTaskCategory final : public LinkFields<LocalTaskCategory, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalTaskCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalTaskCategory(
        const QUuid& taskId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
