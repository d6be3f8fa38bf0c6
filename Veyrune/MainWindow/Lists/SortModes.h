#pragma once

#include "GoalSortMode.h"
#include "SidebarViewType.h"
#include "Veyrune/Models/ItemKind.h"

// The main window's five sort modes, each starting at manual whenever the
// window is made; none is stored.
struct SortModes
{
    GoalSortMode goals = GoalSortMode::manual;
    GoalSortMode tasks = GoalSortMode::manual;
    GoalSortMode events = GoalSortMode::manual;
    GoalSortMode appointments = GoalSortMode::manual;
    GoalSortMode odysseys = GoalSortMode::manual;

    // The mode a kind's list follows: its own while the sidebar shows that
    // kind, the goals' mode everywhere else (the "All" view sorts every kind
    // by it). Goals and habits always follow the goals' mode.
    GoalSortMode forKind(ItemKind kind, SidebarViewType shown) const;
    // The state a kind's own header writes.
    GoalSortMode& ownMode(ItemKind kind);
    GoalSortMode ownMode(ItemKind kind) const;

    friend bool operator==(const SortModes&, const SortModes&) = default;
};
