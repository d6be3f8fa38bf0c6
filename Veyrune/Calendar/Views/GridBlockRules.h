#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

// What the time grid lets a person do with a block, the same from the pointer and the keyboard.
namespace GridBlockRules {

// Blocks with an end that stand for a record or a step can be resized.
inline bool isResizable(const CalendarEventItem& item)
{
    using Case = CalendarEventItem::Case;
    const Case c = item.itemCase();
    return item.endDate() && !item.isPeriod() && c != Case::reminder && c != Case::habit
        && c != Case::holiday;
}

// A reminder's marker only opens its popover: it is neither moved nor offered a menu.
inline bool isMarker(const CalendarEventItem& item)
{
    return item.itemCase() == CalendarEventItem::Case::reminder;
}

// What the pointer may not drag (a habit, a marker) the keyboard may not move either.
inline bool isMovable(const CalendarEventItem& item)
{
    return item.itemCase() != CalendarEventItem::Case::habit && !isMarker(item);
}

} // namespace GridBlockRules
