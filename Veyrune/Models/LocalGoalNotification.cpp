#include "LocalGoalNotification.h"

PropertyList LocalGoalNotification::schemaMetadata()
{
    return NotificationFieldSet::notificationEntries(QStringLiteral("goalId"));
}

LocalGoalNotification::LocalGoalNotification(const QUuid& localId, const QUuid& goalId, const QUuid& userId,
    bool isEnabled, NotificationTiming timing, bool hasAlarm)
{
    initialise(localId, goalId, userId, isEnabled, timing, hasAlarm);
}
