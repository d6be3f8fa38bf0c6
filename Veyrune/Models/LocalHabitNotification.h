#pragma once

#include "ShortNotificationFieldSet.h"

// One user's reminder setting for a habit. It stays on this device; the
// notification engine keeps `fireAt` from the habit's next scheduled time.
class LocalHabitNotification final
    : public NotificationFields<LocalHabitNotification, ShortNotificationPositions>
{
public:
    static constexpr const char* entityName = "LocalHabitNotification";
    static PropertyList schemaMetadata();

    using NotificationFields::NotificationFields;
    LocalHabitNotification(const QUuid& localId, const QUuid& habitId, const QUuid& userId, bool isEnabled,
        NotificationTiming timing, bool hasAlarm);

    QUuid habitId() const { return get<QUuid>(ParentId); }
    void setHabitId(const QUuid& v) { set(ParentId, v); }
};
