#pragma once

#include "CatalogColumns.h"
#include "StepColumns.h"

// A goal step as sent to "goal_steps".
struct StepUpload : StepColumns
{
    bool pending = false;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        StepColumns::visit(self, v);
        v("pending", self.pending);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const StepUpload&) const = default;
};

// A category as sent to "categories".
struct CategoryUpload : CategoryColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const CategoryUpload&) const = default;
};

// A tag as sent to "tags".
struct TagUpload : TagColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TagUpload&) const = default;
};

// An item kind's colour as sent to "entity_type_colors".
struct EntityTypeColorUpload : EntityTypeColorColumns
{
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
