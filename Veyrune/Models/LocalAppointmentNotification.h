#pragma once

#include "NotificationFieldSet.h"

class LocalAppointmentNotification final : public NotificationFields<LocalAppointmentNotification>
{
public:
    static constexpr const char* entityName = "LocalAppointmentNotification";
    static PropertyList schemaMetadata();

    using NotificationFields::NotificationFields;
    LocalAppointmentNotification(const QUuid& localId, const QUuid& appointmentId, const QUuid& userId,
        bool isEnabled, NotificationTiming timing, bool hasAlarm);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
};
