#include "ItemKind.h"

#include "ItemFamily.h"

#include <type_traits>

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

bool carriesNotes(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return !std::is_void_v<typename decltype(family)::Note>; });
}

QString title(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return decltype(family)::title.toString(); });
}

} // namespace ItemKinds
