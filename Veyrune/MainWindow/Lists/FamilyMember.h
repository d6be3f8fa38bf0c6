#pragma once

#include <cstddef>
#include <tuple>

// The family's own among members kept one per kind and given in the kinds'
// order (goal, task, habit, event, appointment, odyssey, reminder; a list
// may end before the kinds that have none): the one table from a kind to
// the member that holds what is kept for it.
template <typename Family, typename... Members>
constexpr auto& memberOf(Members&... members)
{
    constexpr std::size_t index = std::size_t(Family::kind);
    static_assert(index < sizeof...(Members), "no member is kept for this kind");
    return std::get<index>(std::tie(members...));
}
