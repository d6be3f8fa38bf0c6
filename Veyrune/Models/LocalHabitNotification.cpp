#include "LocalHabitNotification.h"

PropertyList LocalHabitNotification::schemaMetadata()
{
    return ShortNotificationFieldSet::entries(QStringLiteral("habitId"), NotificationStart::Off);
}

LocalHabitNotification::LocalHabitNotification(const QUuid& localId, const QUuid& habitId,
    const QUuid& userId, bool isEnabled, NotificationTiming timing, bool hasAlarm)
{
    initialise(localId, habitId, userId, isEnabled, timing, hasAlarm);
}
