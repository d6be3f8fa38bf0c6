#pragma once

#include "DatedItemKinds.h"

#include "Veyrune/Models/ItemFamily.h"

#include <type_traits>

// The twin rows an item family syncs through when it is dated: EventKind for
// events, AppointmentKind for appointments, void for every other family.
template <typename Family>
struct DatedKindOf
{
    using type = void;
};

template <>
struct DatedKindOf<ItemFamily<ItemKind::event>>
{
    using type = EventKind;
};

template <>
struct DatedKindOf<ItemFamily<ItemKind::appointment>>
{
    using type = AppointmentKind;
};

// Calls `visit` with std::type_identity of `kind`'s dated kind and answers
// what it answers; answers `otherwise()` for a kind that is not dated. Both
// answer the same type.
template <typename Visit, typename Otherwise>
decltype(auto) visitDatedKind(ItemKind kind, Visit&& visit, Otherwise&& otherwise)
{
    return visitFamily(kind, [&](auto family) -> decltype(otherwise()) {
        using Dated = typename DatedKindOf<decltype(family)>::type;
        if constexpr (std::is_void_v<Dated>)
            return otherwise();
        else
            return visit(std::type_identity<Dated> {});
    });
}
