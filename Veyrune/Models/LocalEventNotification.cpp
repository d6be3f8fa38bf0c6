#include "LocalEventNotification.h"

PropertyList LocalEventNotification::schemaMetadata()
{
    return NotificationFieldSet::notificationEntries(QStringLiteral("eventId"));
}

LocalEventNotification::LocalEventNotification(const QUuid& localId, const QUuid& eventId,
    const QUuid& userId, bool isEnabled, NotificationTiming timing, bool hasAlarm)
{
    initialise(localId, eventId, userId, isEnabled, timing, hasAlarm);
}
