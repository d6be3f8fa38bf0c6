#include "KindSymbols.h"

#include "Veyrune/Models/ItemFamily.h"

namespace KindSymbols {

QString of(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return KindSymbol<decltype(family)>::name.toString(); });
}

} // namespace KindSymbols
