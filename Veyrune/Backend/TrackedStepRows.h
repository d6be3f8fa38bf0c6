#pragma once

#include "RecordCoding.h"

// A checklist step of an event or appointment ("event_steps",
// "appointment_steps"): a step that also records who completed and who
// deleted it. The pulled row and the upload are the same record; an upload
// always says "pending" false, since the server holds what it is sent.
template <typename Keys>
struct TrackedStepRowOf
{
    QUuid id {};
    QUuid itemId {};
    QString title {};
    bool completed = false;
    std::optional<qint64> order {};
    std::optional<qint64> priority {};
    std::optional<QDateTime> dueDate {};
    std::optional<QDateTime> startDate {};
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> timeOfDay {};
    QDateTime updatedAt {};
    std::optional<bool> pending {};
    std::optional<QDateTime> deletedAt {};
    std::optional<QUuid> completedByUserId {};
    std::optional<QString> completedByName {};
    std::optional<QDateTime> completedAt {};
    std::optional<QUuid> deletedByUserId {};
    std::optional<QString> deletedByName {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v(Keys::itemId, self.itemId);
        v("title", self.title);
        v("completed", self.completed);
        v("order", self.order);
        v("priority", self.priority);
        v("due_date", self.dueDate);
        v("start_date", self.startDate);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("time_of_day", self.timeOfDay);
        v("updated_at", self.updatedAt);
        v("pending", self.pending);
        v("deleted_at", self.deletedAt);
        v("completed_by_user_id", self.completedByUserId);
        v("completed_by_name", self.completedByName);
        v("completed_at", self.completedAt);
        v("deleted_by_user_id", self.deletedByUserId);
        v("deleted_by_name", self.deletedByName);
    }

    static Result<TrackedStepRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<TrackedStepRowOf>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TrackedStepRowOf&) const = default;
};
