#pragma once

#include <QString>

#include <bitset>
#include <optional>

// What scoring reads of one item, read once per item instead of once per slot.
struct ItemTraits
{
    // A missing priority counts as 5.
    qint64 priority = 5;
    // Present only when the item names a time of day.
    std::optional<QString> timeOfDayType;
    // A "custom" item with both window ends: the window's start and end hours.
    std::optional<std::pair<int, int>> customHours;
    // The hours its time of day accepts, for every other named time of day.
    std::bitset<24> matchingHours;
};
