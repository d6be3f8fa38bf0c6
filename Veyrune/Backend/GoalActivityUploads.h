#pragma once

#include "GoalNotificationColumns.h"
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
