#pragma once

#include "LinkFieldSet.h"

class LocalReminderTag final : public LinkFields<LocalReminderTag, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalReminderTag";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalReminderTag(const QUuid& reminderId, const QUuid& tagId, const std::optional<QDateTime>& createdAt);

    QUuid reminderId() const { return get<QUuid>(ParentId); }
    void setReminderId(const QUuid& v) { set(ParentId, v); }
    QUuid tagId() const { return get<QUuid>(TargetId); }
    void setTagId(const QUuid& v) { set(TargetId, v); }
};
