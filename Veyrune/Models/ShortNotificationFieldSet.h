#pragma once

#include "NotificationFieldSet.h"

// The reminder setting of a habit or a reminder: the notification list without the
// reschedule-on-dismiss fields. A habit's setting starts off, a reminder's on at
// the reminder's time with its alarm.
enum class NotificationStart { Off, OnAtTime };

namespace ShortNotificationFieldSet {

// The 15 entries; `parentId` is "habitId" or "reminderId".
PropertyList entries(const QString& parentId, NotificationStart start);

} // namespace ShortNotificationFieldSet

struct ShortNotificationPositions
{
    enum Property {
        LocalId,
        ParentId,
        UserId,
        IsEnabled,
        TimingRawValue,
        CustomMinutes,
        CustomHours,
        CustomDays,
        CustomWeeks,
        HasAlarm,
        FireAt,
        CreatedAt,
        UpdatedAt,
        Pending,
        DeliveredFireAt
    };
};
