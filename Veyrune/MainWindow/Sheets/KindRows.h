#pragma once

#include "Veyrune/Models/ItemKind.h"

class Creation;
class SheetRows;
class ThemeManager;

// The rows a kind's creation sheet adds under the description: the
// appointment's start and end, the habit's type, the reminder's date,
// place, repeat rule, priority and early notice. None for the other kinds.
namespace KindRows {

SheetRows* make(ItemKind kind, Creation& creation, ThemeManager& theme);

} // namespace KindRows
