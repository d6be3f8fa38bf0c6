#pragma once

#include <QString>

#include <optional>

struct Holiday;
struct HolidayPreferences;

// Which faith a religious holiday belongs to, by keywords in its name (and
// by country for the general Christian feasts), and whether the user shows it.
namespace HolidayFaith {

// "catholic", "protestant", "orthodox", "jewish", "islamic", "hindu",
// "buddhist" or "other"; none for a holiday with no keyword that is not
// typed "Religious". Keywords match anywhere in the lower-cased name.
std::optional<QString> classify(const Holiday& holiday);

// True for a holiday with no faith, otherwise its faith's switch.
bool isShown(const Holiday& holiday, const HolidayPreferences& preferences);

} // namespace HolidayFaith
