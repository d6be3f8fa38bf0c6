#pragma once

#include <QSet>
#include <QUuid>

#include <optional>

// The filter popover's choice: one category and any of a set of tags.
struct ItemListFilter
{
    std::optional<QUuid> category;
    QSet<QUuid> tags;

    bool isActive() const { return category.has_value() || !tags.isEmpty(); }

    // A click on a category row: that category, or none when it was the one.
    ItemListFilter withCategoryToggled(const QUuid& id) const
    {
        ItemListFilter next = *this;
        next.category = category == id ? std::nullopt : std::optional(id);
        return next;
    }
    // A click on a tag row: the tag joins the set, or leaves it.
    ItemListFilter withTagToggled(const QUuid& id) const
    {
        ItemListFilter next = *this;
        if (!next.tags.remove(id))
            next.tags.insert(id);
        return next;
    }

    friend bool operator==(const ItemListFilter&, const ItemListFilter&) = default;
};
