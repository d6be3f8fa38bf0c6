#pragma once

#include "NotificationFieldSet.h"

class LocalTaskNotification final : public NotificationFields<LocalTaskNotification>
{
public:
    static constexpr const char* entityName = "LocalTaskNotification";
    static PropertyList schemaMetadata();

    using NotificationFields::NotificationFields;
    LocalTaskNotification(const QUuid& localId, const QUuid& taskId, const QUuid& userId, bool isEnabled,
        NotificationTiming timing, bool hasAlarm);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
};
