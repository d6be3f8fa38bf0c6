#pragma once

#include "RecordCoding.h"

// One dated reminder; one row of "reminders".
struct ReminderDTO
{
    QUuid id {};
    QUuid user_id {};
    QString title {};
    std::optional<QString> description {};
    QDateTime target_date {};
    std::optional<QString> location {};
    bool repeats_enabled = false;
    std::optional<qint64> repeats_count {};
    std::optional<QString> repeats_per {};
    std::optional<QString> repeats_mode {};
    std::optional<QString> repeats_weekdays {};
    std::optional<QString> repeats_month_days {};
    std::optional<QString> repeats_ordinal {};
    std::optional<QString> repeats_day_type {};
    std::optional<QString> repeats_months {};
    std::optional<QString> repeats_end_type {};
    std::optional<QDateTime> repeats_end_date {};
    std::optional<qint64> repeats_end_occurrences {};
    std::optional<QUuid> series_id {};
    std::optional<qint64> occurrence_index {};
    std::optional<QUuid> category_id {};
    std::optional<QString> category_name {};
    std::optional<qint64> manual_rank {};
    std::optional<qint64> priority_rank {};
    std::optional<qint64> priority {};
    std::optional<qint64> early_notification_minutes {};
    QString status {};
    std::optional<QDateTime> completed_at {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.user_id);
        v("title", self.title);
        v("description", self.description);
        v("target_date", self.target_date);
        v("location", self.location);
        v("repeats_enabled", self.repeats_enabled);
        v("repeats_count", self.repeats_count);
        v("repeats_per", self.repeats_per);
        v("repeats_mode", self.repeats_mode);
        v("repeats_weekdays", self.repeats_weekdays);
        v("repeats_month_days", self.repeats_month_days);
        v("repeats_ordinal", self.repeats_ordinal);
        v("repeats_day_type", self.repeats_day_type);
        v("repeats_months", self.repeats_months);
        v("repeats_end_type", self.repeats_end_type);
        v("repeats_end_date", self.repeats_end_date);
        v("repeats_end_occurrences", self.repeats_end_occurrences);
        v("series_id", self.series_id);
        v("occurrence_index", self.occurrence_index);
        v("category_id", self.category_id);
        v("category_name", self.category_name);
        v("manual_rank", self.manual_rank);
        v("priority_rank", self.priority_rank);
        v("priority", self.priority);
        v("early_notification_minutes", self.early_notification_minutes);
        v("status", self.status);
        v("completed_at", self.completed_at);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("deleted_at", self.deleted_at);
    }

    static Result<ReminderDTO> fromJson(const QJsonObject& o) { return RecordCoding::decode<ReminderDTO>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ReminderDTO&) const = default;
};

// One user's notification setting for one reminder; one row of
// "reminder_notifications". "timing" is kept as the text the row holds.
struct ReminderNotificationDTO
{
    QUuid id {};
    QUuid reminder_id {};
    QUuid user_id {};
    bool is_enabled = false;
    QString timing {};
    qint64 custom_minutes = 0;
    qint64 custom_hours = 0;
    qint64 custom_days = 0;
    qint64 custom_weeks = 0;
    bool has_alarm = false;
    std::optional<QDateTime> fire_at {};
    QDateTime created_at {};
    QDateTime updated_at {};
    // The fire time a computer of the account delivered the reminder for.
    std::optional<QDateTime> delivered_fire_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("reminder_id", self.reminder_id);
        v("user_id", self.user_id);
        v("is_enabled", self.is_enabled);
        v("timing", self.timing);
        v("custom_minutes", self.custom_minutes);
        v("custom_hours", self.custom_hours);
        v("custom_days", self.custom_days);
        v("custom_weeks", self.custom_weeks);
        v("has_alarm", self.has_alarm);
        v("fire_at", self.fire_at);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("delivered_fire_at", self.delivered_fire_at);
    }

    static Result<ReminderNotificationDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ReminderNotificationDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ReminderNotificationDTO&) const = default;
};
