#pragma once

#include "LinkFieldSet.h"

class LocalGoalCategory final : public LinkFields<LocalGoalCategory, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalGoalCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalGoalCategory(
        const QUuid& goalId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt);

    QUuid goalId() const { return get<QUuid>(ParentId); }
    void setGoalId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
