#pragma once

#include "NotificationFieldSet.h"

class LocalGoalNotification final : public NotificationFields<LocalGoalNotification>
{
public:
    static constexpr const char* entityName = "LocalGoalNotification";
    static PropertyList schemaMetadata();

    using NotificationFields::NotificationFields;
    LocalGoalNotification(const QUuid& localId, const QUuid& goalId, const QUuid& userId, bool isEnabled,
        NotificationTiming timing, bool hasAlarm);

    QUuid goalId() const { return get<QUuid>(ParentId); }
    void setGoalId(const QUuid& v) { set(ParentId, v); }
};
