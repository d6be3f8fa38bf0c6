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

    friend bool operator==(const ItemListFilter&, const ItemListFilter&) = default;
};
