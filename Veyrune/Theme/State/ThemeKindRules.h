#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How each kind of item is marked wherever it shows. Every screen stands on
// the theme, so these are the one room's kind rules that others read; the
// kind's models are its ItemFamily.
//
// - markedByProgram: the program's own mark stands for the kind instead of a
//   symbol (odysseys): its creation entry sets it at the leading edge, and a
//   card that needs a symbol shows a map.
template <ItemKind K>
struct ThemeKindRules;

template <>
struct ThemeKindRules<ItemKind::goal>
{
    static constexpr bool markedByProgram = false;
};

template <>
struct ThemeKindRules<ItemKind::task>
{
    static constexpr bool markedByProgram = false;
};

template <>
struct ThemeKindRules<ItemKind::habit>
{
    static constexpr bool markedByProgram = false;
};

template <>
struct ThemeKindRules<ItemKind::event>
{
    static constexpr bool markedByProgram = false;
};

template <>
struct ThemeKindRules<ItemKind::appointment>
{
    static constexpr bool markedByProgram = false;
};

template <>
struct ThemeKindRules<ItemKind::odyssey>
{
    static constexpr bool markedByProgram = true;
};

template <>
struct ThemeKindRules<ItemKind::reminder>
{
    static constexpr bool markedByProgram = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitThemeRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(kind, [&](auto family) { return visit(ThemeKindRules<decltype(family)::kind> {}); });
}
