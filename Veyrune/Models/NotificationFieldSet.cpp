#include "NotificationFieldSet.h"

namespace NotificationFieldSet {

using namespace FieldEntry;

PropertyList notificationEntries(const QString& parentId)
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(parentId),
        of<QUuid>("userId"),
        of<bool>("isEnabled").defaultTo(false),
        of<QString>("timingRawValue").defaultTo(QStringLiteral("none")),
        of<int>("customMinutes").defaultTo(0),
        of<int>("customHours").defaultTo(0),
        of<int>("customDays").defaultTo(0),
        of<int>("customWeeks").defaultTo(0),
        of<bool>("hasAlarm").defaultTo(false),
        of<bool>("triggerRescheduleOnDismiss").defaultTo(false),
        of<bool>("rescheduleNotificationSent").defaultTo(false),
        of<std::optional<QDateTime>>("lastRescheduledAt"),
        of<std::optional<QDateTime>>("fireAt"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    };
}

double customLeadTimeSeconds(int minutes, int hours, int days, int weeks)
{
    // The parts are 32-bit, so no 64-bit product can overflow.
    const qint64 minuteSeconds = qint64(minutes) * 60;
    const qint64 hourSeconds = qint64(hours) * 60 * 60;
    const qint64 daySeconds = qint64(days) * 24 * 60 * 60;
    const qint64 weekSeconds = qint64(weeks) * 7 * 24 * 60 * 60;
    return double(minuteSeconds) + double(hourSeconds) + double(daySeconds) + double(weekSeconds);
}

} // namespace NotificationFieldSet
