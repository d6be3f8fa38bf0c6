#include "KindColors.h"

#include "ColorNames.h"

#include "Veyrune/Models/ItemFamily.h"

#include <array>

namespace KindColors {

QColor of(ItemKind kind)
{
    // Named once: the calendar asks for every item it builds.
    static const std::array<QColor, 7> colors = [] {
        std::array<QColor, 7> named;
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            named[std::size_t(Family::kind)] = ColorNames::colorFromName(KindColor<Family>::name.toString());
        });
        return named;
    }();
    return colors[std::size_t(kind)];
}

} // namespace KindColors
