#pragma once

#include "GoalNotificationColumns.h"
#include "NoteColumns.h"
#include "RecordCoding.h"
#include "TimerSessionColumns.h"

// A timer session as sent to "timer_sessions".
struct TimerSessionUpload : TimerSessionColumns
{
    QUuid id {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        TimerSessionColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TimerSessionUpload&) const = default;
};

// A goal note as sent to "goal_notes".
struct NoteUpload : NoteColumns
{
    std::optional<QString> authorProfilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        NoteColumns::visit(self, v);
        v("author_profile_picture_url", self.authorProfilePictureUrl);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const NoteUpload&) const = default;
};

// A goal reminder setting as sent to "goal_notifications".
struct NotificationUpload : GoalNotificationColumns
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        GoalNotificationColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const NotificationUpload&) const = default;
};
