#pragma once

#include "ShortNotificationFieldSet.h"

struct ReminderNotificationPositions : ShortNotificationPositions
{
    // A reminder always notifies: text that is no timing reads as "at the time".
    static constexpr NotificationTiming unmatchedTiming = NotificationTiming::atTime;
};

// One user's notification setting for a reminder, mirrored with the backend.
class LocalReminderNotification final
    : public NotificationFields<LocalReminderNotification, ReminderNotificationPositions>
{
public:
    static constexpr const char* entityName = "LocalReminderNotification";
    static PropertyList schemaMetadata();

    using NotificationFields::NotificationFields;
    LocalReminderNotification(const QUuid& localId, const QUuid& reminderId, const QUuid& userId,
        bool isEnabled, NotificationTiming timing, bool hasAlarm);

    QUuid reminderId() const { return get<QUuid>(ParentId); }
    void setReminderId(const QUuid& v) { set(ParentId, v); }
};
