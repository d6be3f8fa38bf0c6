#pragma once

#include "RecordCoding.h"

// A timer session as sent to "timer_sessions".
struct TimerSessionUpload
{
    QUuid id {};
    std::optional<QUuid> goalId {};
    std::optional<QUuid> taskId {};
    std::optional<QUuid> habitId {};
    QUuid userId {};
    QDateTime startedAt {};
    std::optional<QDateTime> endedAt {};
    qint64 durationSeconds = 0;
    std::optional<qint64> targetDurationSeconds {};
    bool wasCompleted = false;
    qint64 pomodoroCyclesCompleted = 0;
    qint64 breakTimeSeconds = 0;
    bool isPomodoroSession = false;
    std::optional<QString> notes {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("task_id", self.taskId);
        v("habit_id", self.habitId);
        v("user_id", self.userId);
        v("started_at", self.startedAt);
        v("ended_at", self.endedAt);
        v("duration_seconds", self.durationSeconds);
        v("target_duration_seconds", self.targetDurationSeconds);
        v("was_completed", self.wasCompleted);
        v("pomodoro_cycles_completed", self.pomodoroCyclesCompleted);
        v("break_time_seconds", self.breakTimeSeconds);
        v("is_pomodoro_session", self.isPomodoroSession);
        v("notes", self.notes);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TimerSessionUpload&) const = default;
};

// A goal note as sent to "goal_notes".
struct NoteUpload
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    QString text {};
    std::optional<QString> authorName {};
    std::optional<QString> authorEmail {};
    std::optional<QString> authorProfilePictureUrl {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        v("text", self.text);
        v("author_name", self.authorName);
        v("author_email", self.authorEmail);
        v("author_profile_picture_url", self.authorProfilePictureUrl);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const NoteUpload&) const = default;
};

// A goal reminder setting as sent to "goal_notifications".
struct NotificationUpload
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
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
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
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
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const NotificationUpload&) const = default;
};
