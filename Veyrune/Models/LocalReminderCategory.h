#pragma once

#include "LinkFieldSet.h"

class LocalReminderCategory final : public LinkFields<LocalReminderCategory, LinkPositions>
{
public:
    static constexpr const char* entityName = "LocalReminderCategory";
    static PropertyList schemaMetadata();

    using LinkFields::LinkFields;
    LocalReminderCategory(
        const QUuid& reminderId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt);

    QUuid reminderId() const { return get<QUuid>(ParentId); }
    void setReminderId(const QUuid& v) { set(ParentId, v); }
    QUuid categoryId() const { return get<QUuid>(TargetId); }
    void setCategoryId(const QUuid& v) { set(TargetId, v); }
};
