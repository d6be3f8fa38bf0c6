#pragma once

#include "GoalNotificationColumns.h"
#include "ItemKey.h"
#include "RecordCoding.h"

// The rows that hang off an item of any kind (a task, a habit, an event …) and
// share one shape across the kinds: checklist steps, notes and notification
// settings. Each is one template over the column that names the item
// (ItemKey); a row is the same record as pulled and as sent, so that its two
// directions cannot drift apart. Uploads carry every key, null when empty.

// A checklist step of an item.
template <const char* ItemColumn>
struct ItemStepRow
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
    // The server's copy of the flag; an upload always sends false.
    std::optional<bool> pending {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v(ItemColumn, self.itemId);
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
    }

    static Result<ItemStepRow> fromJson(const QJsonObject& o) { return RecordCoding::decode<ItemStepRow>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ItemStepRow&) const = default;
};

// A note on an item; "user_id" is its author.
template <const char* ItemColumn>
struct ItemNoteRow
{
    QUuid id {};
    QUuid itemId {};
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
        v(ItemColumn, self.itemId);
        v("user_id", self.userId);
        v("text", self.text);
        v("author_name", self.authorName);
        v("author_email", self.authorEmail);
        v("author_profile_picture_url", self.authorProfilePictureUrl);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<ItemNoteRow> fromJson(const QJsonObject& o) { return RecordCoding::decode<ItemNoteRow>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ItemNoteRow&) const = default;
};

// One user's notification setting for an item; "timing" is kept as the text
// the row holds.
template <const char* ItemColumn>
struct ItemNotificationRow : GoalNotificationColumns
{
    QUuid id {};
    QUuid itemId {};
    QUuid userId {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v(ItemColumn, self.itemId);
        v("user_id", self.userId);
        GoalNotificationColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    static Result<ItemNotificationRow> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ItemNotificationRow>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ItemNotificationRow&) const = default;
};
