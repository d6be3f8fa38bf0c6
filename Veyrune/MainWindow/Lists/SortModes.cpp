#include "SortModes.h"

namespace {

SidebarViewType viewOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return SidebarViewType::goals;
    case ItemKind::task:
        return SidebarViewType::tasks;
    case ItemKind::habit:
        return SidebarViewType::habits;
    case ItemKind::event:
        return SidebarViewType::events;
    case ItemKind::appointment:
        return SidebarViewType::appointments;
    case ItemKind::odyssey:
        return SidebarViewType::odysseys;
    case ItemKind::reminder:
        return SidebarViewType::reminders;
    }
    return SidebarViewType::all;
}

template <typename Modes>
auto& modeOf(Modes& modes, ItemKind kind)
{
    switch (kind) {
    case ItemKind::task:
        return modes.tasks;
    case ItemKind::event:
        return modes.events;
    case ItemKind::appointment:
        return modes.appointments;
    case ItemKind::odyssey:
        return modes.odysseys;
    case ItemKind::goal:
    case ItemKind::habit:
    case ItemKind::reminder:
        break;
    }
    return modes.goals;
}

} // namespace

GoalSortMode& SortModes::ownMode(ItemKind kind)
{
    return modeOf(*this, kind);
}

GoalSortMode SortModes::ownMode(ItemKind kind) const
{
    return modeOf(*this, kind);
}

GoalSortMode SortModes::forKind(ItemKind kind, SidebarViewType shown) const
{
    return shown == viewOf(kind) ? ownMode(kind) : goals;
}
