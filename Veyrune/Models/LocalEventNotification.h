#pragma once

#include "NotificationFieldSet.h"

class LocalEventNotification final : public NotificationFields<LocalEventNotification>
{
public:
    static constexpr const char* entityName = "LocalEventNotification";
    static PropertyList schemaMetadata();

    using NotificationFields::NotificationFields;
    LocalEventNotification(const QUuid& localId, const QUuid& eventId, const QUuid& userId, bool isEnabled,
        NotificationTiming timing, bool hasAlarm);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
};
