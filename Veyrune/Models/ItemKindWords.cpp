#include "ItemKindWords.h"

#include "ItemFamily.h"

namespace ItemKindWords {

std::optional<ItemKind> kindOf(QStringView word)
{
    std::optional<ItemKind> named;
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if (word == Family::title.toString().toLower())
            named = Family::kind;
    });
    return named;
}

} // namespace ItemKindWords
