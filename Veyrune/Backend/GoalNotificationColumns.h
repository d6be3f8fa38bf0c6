#pragma once

#include "RecordCoding.h"

// The settings of one goal reminder, the same in a "goal_notifications" row as pulled
// and as sent.
struct GoalNotificationColumns
{
    bool isEnabled = false;
    QString timing {};
    qint64 customMinutes = 0;
    qint64 customHours = 0;
    qint64 customDays = 0;
    qint64 customWeeks = 0;
    bool hasAlarm = false;
    std::optional<bool> triggerRescheduleOnDismiss {};
    std::optional<bool> rescheduleNotificationSent {};
    std::optional<QDateTime> lastRescheduledAt {};
    std::optional<QDateTime> notificationFireAt {};
    // The fire time a computer of the account delivered the reminder for.
    std::optional<QDateTime> deliveredFireAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("is_enabled", self.isEnabled);
        v("timing", self.timing);
        v("custom_minutes", self.customMinutes);
        v("custom_hours", self.customHours);
        v("custom_days", self.customDays);
        v("custom_weeks", self.customWeeks);
        v("has_alarm", self.hasAlarm);
        v("trigger_reschedule_on_dismiss", self.triggerRescheduleOnDismiss);
        v("reschedule_notification_sent", self.rescheduleNotificationSent);
        v("last_rescheduled_at", self.lastRescheduledAt);
        v("notification_fire_at", self.notificationFireAt);
        v("delivered_fire_at", self.deliveredFireAt);
    }

    bool operator==(const GoalNotificationColumns&) const = default;
};
