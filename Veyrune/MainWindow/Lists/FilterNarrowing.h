#pragma once

#include "ItemListFilter.h"
#include "ListTraits.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QList>
#include <QSet>

// The category and tag filters of the sidebar, for every kind that honours
// them. Only link rows count (an item's own category field does not); they
// are fetched whole from the store on each evaluation, and a failed fetch
// counts as no rows, so an active filter then lists nothing. An item passes
// the tag filter with any one of the chosen tags, and must pass both filters
// when both are set. Order is kept.
namespace FilterNarrowing {

// The ids of the items a link of model `Link` ties to one of `targets`.
template <typename Item, typename Link, typename TargetOf>
QSet<QUuid> linkedItems(ModelContext& context, const QSet<QUuid>& targets, TargetOf targetOf)
{
    QSet<QUuid> linked;
    if (const auto links = context.fetch<Link>()) {
        for (const Link* link : *links) {
            if (targets.contains(targetOf(*link)))
                linked.insert(ListTraits<Item>::itemOf(*link));
        }
    }
    return linked;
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

template <typename Item>
QList<Item*> narrowed(ModelContext& context, QList<Item*> items, const ItemListFilter& filter)
{
    using Traits = ListTraits<Item>;
    if (filter.category) {
        items = keepIn(items,
            linkedItems<Item, typename Traits::CategoryLink>(context, { *filter.category },
                [](const typename Traits::CategoryLink& link) { return link.categoryId(); }));
    }
    if (!filter.tags.isEmpty()) {
        items = keepIn(items,
            linkedItems<Item, typename Traits::TagLink>(
                context, filter.tags, [](const typename Traits::TagLink& link) { return link.tagId(); }));
    }
    return items;
}

// The entries of `all` outside odysseys whose sharing flag is `shared`:
// the own list's (false) or the shared list's (true) starting set.
template <typename Item>
QList<Item*> outsideOdysseys(const QList<Item*>& all, bool shared)
{
    QList<Item*> kept;
    for (Item* item : all) {
        if (item->isShared() == shared && !item->odysseyId())
            kept.append(item);
    }
    return kept;
}

} // namespace FilterNarrowing
