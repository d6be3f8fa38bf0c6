#include "LocalTaskNotification.h"

PropertyList LocalTaskNotification::schemaMetadata()
{
    return NotificationFieldSet::notificationEntries(QStringLiteral("taskId"));
}

LocalTaskNotification::LocalTaskNotification(const QUuid& localId, const QUuid& taskId, const QUuid& userId,
    bool isEnabled, NotificationTiming timing, bool hasAlarm)
{
    initialise(localId, taskId, userId, isEnabled, timing, hasAlarm);
}
