#include "ShortNotificationFieldSet.h"

namespace ShortNotificationFieldSet {

using namespace FieldEntry;

PropertyList entries(const QString& parentId, NotificationStart start)
{
    const bool on = start == NotificationStart::OnAtTime;
    const NotificationTiming timing = on ? NotificationTiming::atTime : NotificationTiming::none;
    return PropertyList {
        of<QUuid>("localId").defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(parentId).namingParent(),
        of<QUuid>("userId"),
        of<bool>("isEnabled").defaultTo(on),
        of<QString>("timingRawValue").defaultTo(Timing::rawValue(timing)),
        of<qint64>("customMinutes").defaultTo(0),
        of<qint64>("customHours").defaultTo(0),
        of<qint64>("customDays").defaultTo(0),
        of<qint64>("customWeeks").defaultTo(0),
        of<bool>("hasAlarm").defaultTo(on),
        of<std::optional<QDateTime>>("fireAt"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    }
    + NotificationFieldSet::laterEntries();
}

} // namespace ShortNotificationFieldSet
