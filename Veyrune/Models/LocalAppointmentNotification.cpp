#include "LocalAppointmentNotification.h"

PropertyList LocalAppointmentNotification::schemaMetadata()
{
    return NotificationFieldSet::notificationEntries(QStringLiteral("appointmentId"));
}

LocalAppointmentNotification::LocalAppointmentNotification(const QUuid& localId, const QUuid& appointmentId,
    const QUuid& userId, bool isEnabled, NotificationTiming timing, bool hasAlarm)
{
    initialise(localId, appointmentId, userId, isEnabled, timing, hasAlarm);
}
