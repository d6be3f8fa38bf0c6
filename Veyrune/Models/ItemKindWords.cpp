#include "ItemKindWords.h"

#include "ItemFamily.h"

#include "Veyrune/Platform/Foundation/TextCase.h"

#include <array>
#include <utility>

namespace ItemKindWords {

namespace {

// Lowered once: the calendar asks for every item without a category on every rebuild.
const std::array<std::pair<QString, ItemKind>, 7>& words()
{
    static const std::array<std::pair<QString, ItemKind>, 7> lowered = [] {
        std::array<std::pair<QString, ItemKind>, 7> words;
        std::size_t next = 0;
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            words[next++] = { Family::title.toString().toLower(), Family::kind };
        });
        return words;
    }();
    return lowered;
}

} // namespace

std::optional<ItemKind> kindOf(QStringView word)
{
    for (const auto& [lower, kind] : words())
        if (word == lower)
            return kind;
    return std::nullopt;
}

std::optional<ItemKind> kindInAnyCase(QStringView word)
{
    for (const auto& [lower, kind] : words())
        if (isInAnyCase(word, lower))
            return kind;
    return std::nullopt;
}

} // namespace ItemKindWords
