#include "ItemKind.h"

#include "ItemFamily.h"

namespace ItemKinds {

QList<ItemKind> allCases()
{
    return { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment,
        ItemKind::odyssey, ItemKind::reminder };
}

QList<ItemKind> exclusiveGroup()
{
    return { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event, ItemKind::appointment,
        ItemKind::odyssey };
}

QList<ItemKind> withNotes()
{
    return exclusiveGroup();
}

QString title(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return decltype(family)::title.toString(); });
}

} // namespace ItemKinds
