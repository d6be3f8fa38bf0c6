#pragma once

#include "RecordCoding.h"

// A goal step as sent to "goal_steps".
struct StepUpload
{
    QUuid id {};
    QUuid goalId {};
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
    bool pending = false;
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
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

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const StepUpload&) const = default;
};

// A category as sent to "categories".
struct CategoryUpload
{
    QUuid id {};
    QUuid userId {};
    QString name {};
    std::optional<QString> colorHex {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("name", self.name);
        v("color_hex", self.colorHex);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const CategoryUpload&) const = default;
};

// A tag as sent to "tags".
struct TagUpload
{
    QUuid id {};
    QUuid userId {};
    QString name {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("name", self.name);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TagUpload&) const = default;
};

// An item kind's colour as sent to "entity_type_colors".
struct EntityTypeColorUpload
{
    QUuid id {};
    QUuid userId {};
    QString entityType {};
    QString colorHex {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("entity_type", self.entityType);
        v("color_hex", self.colorHex);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const EntityTypeColorUpload&) const = default;
};

// A goal-tag link as sent to "goal_tags".
struct LinkUpload
{
    QUuid goalId {};
    QUuid tagId {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("goal_id", self.goalId);
        v("tag_id", self.tagId);
        v("created_at", self.createdAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const LinkUpload&) const = default;
};

// A goal-category link as sent to "goal_categories".
struct CatLinkUpload
{
    QUuid goalId {};
    QUuid categoryId {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("goal_id", self.goalId);
        v("category_id", self.categoryId);
        v("created_at", self.createdAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const CatLinkUpload&) const = default;
};
