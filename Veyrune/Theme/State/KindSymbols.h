#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QString>

namespace KindSymbols {

// The program's symbol of a kind of item, wherever a kind is offered by its
// picture (the view switcher, the creation menu).
QString of(ItemKind kind);

} // namespace KindSymbols
