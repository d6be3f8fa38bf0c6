#include "NotificationFieldSet.h"

namespace NotificationFieldSet {

using namespace FieldEntry;

PropertyList notificationEntries(const QString& parentId)
{
    return PropertyList {
        of<QUuid>("localId").defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(parentId).namingParent(),
        of<QUuid>("userId"),
        of<bool>("isEnabled").defaultTo(false),
        of<QString>("timingRawValue").defaultTo(QStringLiteral("none")),
        of<qint64>("customMinutes").defaultTo(0),
        of<qint64>("customHours").defaultTo(0),
        of<qint64>("customDays").defaultTo(0),
        of<qint64>("customWeeks").defaultTo(0),
        of<bool>("hasAlarm").defaultTo(false),
        of<bool>("triggerRescheduleOnDismiss").defaultTo(false),
        of<bool>("rescheduleNotificationSent").defaultTo(false),
        of<std::optional<QDateTime>>("lastRescheduledAt"),
        of<std::optional<QDateTime>>("fireAt"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    }
    + laterEntries();
}

PropertyList laterEntries()
{
    return {
        of<std::optional<QDateTime>>("deliveredFireAt"),
    };
}

QUuid defaultSettingId(const QUuid& itemId, const QUuid& userId)
{
    return QUuid::createUuidV5(
        itemId, QStringLiteral("notification setting/") + userId.toString(QUuid::WithoutBraces));
}

double customLeadTimeSeconds(qint64 minutes, qint64 hours, qint64 days, qint64 weeks)
{
    // In floating point: a stored 64-bit part times a week's seconds could
    // overflow any integer type, and the lead time is a double anyway.
    return double(minutes) * 60 + double(hours) * 60 * 60 + double(days) * 24 * 60 * 60
        + double(weeks) * 7 * 24 * 60 * 60;
}

} // namespace NotificationFieldSet
