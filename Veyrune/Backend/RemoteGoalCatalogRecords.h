#pragma once

#include "RecordCoding.h"

// A row of "categories".
struct RemoteCategoryDTO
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

    static Result<RemoteCategoryDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteCategoryDTO>(o);
    }
    bool operator==(const RemoteCategoryDTO&) const = default;
};

// A row of "tags".
struct RemoteTagDTO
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

    static Result<RemoteTagDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTagDTO>(o);
    }
    bool operator==(const RemoteTagDTO&) const = default;
};

// A row of "entity_type_colors": at most one per ("user_id", "entity_type").
struct RemoteEntityTypeColorDTO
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

    static Result<RemoteEntityTypeColorDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteEntityTypeColorDTO>(o);
    }
    bool operator==(const RemoteEntityTypeColorDTO&) const = default;
};

// A row of "goal_tags"; the pair of ids is its key.
struct RemoteGoalTagDTO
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

    static Result<RemoteGoalTagDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteGoalTagDTO>(o);
    }
    bool operator==(const RemoteGoalTagDTO&) const = default;
};

// A row of "goal_categories"; the pair of ids is its key.
struct RemoteGoalCategoryDTO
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

    static Result<RemoteGoalCategoryDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteGoalCategoryDTO>(o);
    }
    bool operator==(const RemoteGoalCategoryDTO&) const = default;
};
