#pragma once

#include "Veyrune/Models/ItemFamily.h"

// Whether the selected item's toolbar has its group of actions for the kind:
// odysseys and reminders have none.
template <typename Family>
struct ToolbarFamily
{
    static constexpr bool hasActions
        = Family::kind != ItemKind::odyssey && Family::kind != ItemKind::reminder;
};
