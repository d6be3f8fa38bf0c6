#pragma once

#include "RecordCoding.h"

// The columns of the user's categories, tags and item-kind colours, the same
// as pulled and as sent.

struct CategoryColumns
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

    bool operator==(const CategoryColumns&) const = default;
};

struct TagColumns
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

    bool operator==(const TagColumns&) const = default;
};

// At most one per ("user_id", "entity_type").
struct EntityTypeColorColumns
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

    bool operator==(const EntityTypeColorColumns&) const = default;
};
