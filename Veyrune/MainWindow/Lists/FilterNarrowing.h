#pragma once

#include "ItemListFilter.h"

#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LinkFieldSet.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QList>
#include <QSet>

#include <optional>

// The category and tag filters of the sidebar, for every kind that honours
// them. Only link rows count (an item's own category field does not); they
// are fetched whole from the store on each evaluation, and a failed fetch
// counts as no rows, so an active filter then lists nothing. An item passes
// the tag filter with any one of the chosen tags, and must pass both filters
// when both are set. Order is kept.
namespace FilterNarrowing {

// The ids of the items a link of model `Link` ties to one of `targets`.
template <typename Link>
QSet<QUuid> linkedItems(ModelContext& context, const QSet<QUuid>& targets)
{
    QSet<QUuid> linked;
    if (const auto links = context.fetch<Link>()) {
        for (const Link* link : *links) {
            if (targets.contains(link->targetId()))
                linked.insert(link->parentId());
        }
    }
    return linked;
}

// The store's condition for the items a link of model `Link` ties to one of `targets`: a
// sub-select over the links, which binds the targets alone however many items they name.
template <typename Link>
Predicate linkedRows(const QSet<QUuid>& targets)
{
    const EntityDescription& links = Link::entityDescription();
    return Predicate::inSelect(QStringLiteral("localId"), links, links.property(LinkPositions::ParentId).name,
        Predicate::inIds(links.property(LinkPositions::TargetId).name, targets));
}

template <typename Item>
QList<Item*> keepIn(const QList<Item*>& items, const QSet<QUuid>& ids)
{
    QList<Item*> kept;
    for (Item* item : items) {
        if (ids.contains(item->localId()))
            kept.append(item);
    }
    return kept;
}

// The ids of the items both filters let through; none when no filter is set.
template <typename Item>
std::optional<QSet<QUuid>> allowedIds(ModelContext& context, const ItemListFilter& filter)
{
    using Family = ItemFamily<itemKindOf<Item>>;
    std::optional<QSet<QUuid>> allowed;
    if (filter.category)
        allowed = linkedItems<typename Family::CategoryLink>(context, { *filter.category });
    if (!filter.tags.isEmpty()) {
        QSet<QUuid> tagged = linkedItems<typename Family::TagLink>(context, filter.tags);
        if (allowed)
            allowed->intersect(tagged);
        else
            allowed = std::move(tagged);
    }
    return allowed;
}

// The condition of allowedIds for the store to evaluate; none when no filter is set.
template <typename Item>
std::optional<Predicate> allowedRows(const ItemListFilter& filter)
{
    using Family = ItemFamily<itemKindOf<Item>>;
    std::optional<Predicate> allowed;
    if (filter.category)
        allowed = linkedRows<typename Family::CategoryLink>({ *filter.category });
    if (!filter.tags.isEmpty()) {
        const Predicate tagged = linkedRows<typename Family::TagLink>(filter.tags);
        allowed = allowed ? *allowed && tagged : tagged;
    }
    return allowed;
}

template <typename Item>
QList<Item*> narrowed(ModelContext& context, QList<Item*> items, const ItemListFilter& filter)
{
    if (const std::optional<QSet<QUuid>> allowed = allowedIds<Item>(context, filter))
        return keepIn(items, *allowed);
    return items;
}

// Whether the item is outside odysseys with the sharing flag `shared`: in
// the own list's (false) or the shared list's (true) starting set.
template <typename Item>
bool isOutsideOdysseys(const Item& item, bool shared)
{
    return item.isShared() == shared && !item.odysseyId();
}

// The entries of `all` that pass isOutsideOdysseys.
template <typename Item>
QList<Item*> outsideOdysseys(const QList<Item*>& all, bool shared)
{
    QList<Item*> kept;
    for (Item* item : all) {
        if (isOutsideOdysseys(*item, shared))
            kept.append(item);
    }
    return kept;
}

} // namespace FilterNarrowing
