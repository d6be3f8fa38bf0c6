#include "ItemKindWords.h"

#include "ItemFamily.h"

#include "Veyrune/Platform/Foundation/TextCase.h"

#include <array>
#include <utility>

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

std::optional<ItemKind> kindInAnyCase(QStringView word)
{
    // Lowered once: every calendar item without a category asks on every rebuild.
    static const std::array<std::pair<QString, ItemKind>, 7> words = [] {
        std::array<std::pair<QString, ItemKind>, 7> lowered;
        std::size_t next = 0;
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            lowered[next++] = { Family::title.toString().toLower(), Family::kind };
        });
        return lowered;
    }();
    for (const auto& [lower, kind] : words)
        if (isInAnyCase(word, lower))
            return kind;
    return std::nullopt;
}

} // namespace ItemKindWords
