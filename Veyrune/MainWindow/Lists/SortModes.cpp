#include "SortModes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The kinds whose lists keep a mode of their own; the others follow the goals'.
constexpr std::array<std::pair<ItemKind, GoalSortMode SortModes::*>, 4> ownModes { {
    { ItemKind::task, &SortModes::tasks },
    { ItemKind::event, &SortModes::events },
    { ItemKind::appointment, &SortModes::appointments },
    { ItemKind::odyssey, &SortModes::odysseys },
} };

GoalSortMode SortModes::*modeOf(ItemKind kind)
{
    const auto found = std::find_if(
        ownModes.begin(), ownModes.end(), [kind](const auto& own) { return own.first == kind; });
    return found == ownModes.end() ? &SortModes::goals : found->second;
}

} // namespace

GoalSortMode& SortModes::ownMode(ItemKind kind)
{
    return this->*modeOf(kind);
}

GoalSortMode SortModes::ownMode(ItemKind kind) const
{
    return this->*modeOf(kind);
}

GoalSortMode SortModes::forKind(ItemKind kind, SidebarViewType shown) const
{
    return SidebarViewTypes::kindOf(shown) == kind ? ownMode(kind) : goals;
}
