#pragma once

#include "CatalogColumns.h"

// A row of "categories".
struct RemoteCategoryDTO : CategoryColumns
{
    static Result<RemoteCategoryDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteCategoryDTO>(o);
    }
    bool operator==(const RemoteCategoryDTO&) const = default;
};

// A row of "tags".
struct RemoteTagDTO : TagColumns
{
    static Result<RemoteTagDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTagDTO>(o);
    }
    bool operator==(const RemoteTagDTO&) const = default;
};

// A row of "entity_type_colors".
struct RemoteEntityTypeColorDTO : EntityTypeColorColumns
{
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
