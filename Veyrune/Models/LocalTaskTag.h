#pragma once

#include "LinkFieldSet.h"

class LocalTaskTag final : public LinkFields<LocalTaskTag, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalTaskTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalTaskTag(const QUuid& taskId, const QUuid& tagId, const std::optional<QDateTime>& createdAt);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
