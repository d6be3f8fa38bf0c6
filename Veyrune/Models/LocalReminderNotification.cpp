#include "LocalReminderNotification.h"

PropertyList LocalReminderNotification::schemaMetadata()
{
    return ShortNotificationFieldSet::entries(QStringLiteral("reminderId"), NotificationStart::OnAtTime);
}

LocalReminderNotification::LocalReminderNotification(const QUuid& localId, const QUuid& reminderId,
    const QUuid& userId, bool isEnabled, NotificationTiming timing, bool hasAlarm)
{
    initialise(localId, reminderId, userId, isEnabled, timing, hasAlarm);
}
