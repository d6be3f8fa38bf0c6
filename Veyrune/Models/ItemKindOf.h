#pragma once

#include "ItemFamily.h"

#include <type_traits>

namespace ItemKindOfDetail {

template <typename Model, ItemKind... Kinds>
constexpr ItemKind among()
{
    static_assert(
        (std::is_same_v<Model, typename ItemFamily<Kinds>::Item> || ...), "no family holds this model");
    ItemKind found = ItemKind::goal;
    ((std::is_same_v<Model, typename ItemFamily<Kinds>::Item> ? (found = Kinds, true) : false) || ...);
    return found;
}

} // namespace ItemKindOfDetail

// The kind whose family's item is `Model` (LocalGoal → goal …), read from the
// families so that no second table of models and kinds is kept.
template <typename Model>
inline constexpr ItemKind itemKindOf = ItemKindOfDetail::among<Model, ItemKind::goal, ItemKind::task,
    ItemKind::habit, ItemKind::event, ItemKind::appointment, ItemKind::odyssey, ItemKind::reminder>();
