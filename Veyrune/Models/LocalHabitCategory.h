#pragma once

#include "LinkFieldSet.h"

class LocalHabitCategory final : public LinkFields<LocalHabitCategory, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalHabitCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalHabitCategory(
        const QUuid& habitId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt);

    QUuid habitId() const { return get<QUuid>(ParentId); }
    void setHabitId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
