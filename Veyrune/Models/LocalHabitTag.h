#pragma once

#include "LinkFieldSet.h"

class LocalHabitTag final : public LinkFields<LocalHabitTag, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalHabitTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalHabitTag(const QUuid& habitId, const QUuid& tagId, const std::optional<QDateTime>& createdAt);

    QUuid habitId() const { return get<QUuid>(ParentId); }
    void setHabitId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
