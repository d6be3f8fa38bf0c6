#pragma once

#include "LinkFieldSet.h"

class LocalGoalTag final : public LinkFields<LocalGoalTag, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalGoalTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalGoalTag(const QUuid& goalId, const QUuid& tagId, const std::optional<QDateTime>& createdAt);

    QUuid goalId() const { return get<QUuid>(ParentId); }
    void setGoalId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
