#pragma once

#include "SheetLook.h"

#include "Veyrune/Models/ItemFamily.h"

// How a kind's creation sheet differs from the plain frame, which the
// event's sheet is. A kind names only what it changes.
struct PlainSheet
{
    static constexpr QSize size { 450, 450 };
    static constexpr int descriptionHeight = 100;
    static constexpr SheetLook::Ground ground = SheetLook::Ground::Plain;
    static constexpr SheetLook::Description description = SheetLook::Description::Editor;
    static constexpr bool scrolls = false;
    static constexpr SheetLook::Sizing sizing = SheetLook::Sizing::Fixed;
    static constexpr qreal disabledOpacity = 0.5;
    static constexpr bool capsuleCreate = false;
    static constexpr std::optional<SheetLook::FieldTint> fieldTint {};
};

template <typename Family>
struct SheetFamily : PlainSheet
{ };

// A goal or a task begins as a first thought, in a smaller sheet.
struct FirstThoughtSheet : PlainSheet
{
    static constexpr QSize size { 450, 400 };
    static constexpr int descriptionHeight = 80;
};

template <>
struct SheetFamily<ItemFamily<ItemKind::goal>> : FirstThoughtSheet
{ };

template <>
struct SheetFamily<ItemFamily<ItemKind::task>> : FirstThoughtSheet
{ };

template <>
struct SheetFamily<ItemFamily<ItemKind::appointment>> : PlainSheet
{
    static constexpr QSize size { 450, 600 };
};

template <>
struct SheetFamily<ItemFamily<ItemKind::habit>> : PlainSheet
{
    static constexpr QSize size { 450, 500 };
    static constexpr int descriptionHeight = 60;
};

template <>
struct SheetFamily<ItemFamily<ItemKind::odyssey>> : PlainSheet
{
    static constexpr QSize size { 500, 500 };
    static constexpr SheetLook::Ground ground = SheetLook::Ground::Card;
    static constexpr SheetLook::Sizing sizing = SheetLook::Sizing::AtMost;
    static constexpr bool capsuleCreate = true;
    // Its fields brighten a little under the focus, whatever the theme's focus effect.
    static constexpr std::optional<SheetLook::FieldTint> fieldTint = SheetLook::FieldTint { 0.03, 0.08 };
};

template <>
struct SheetFamily<ItemFamily<ItemKind::reminder>> : PlainSheet
{
    static constexpr QSize size { 520, 700 };
    static constexpr SheetLook::Ground ground = SheetLook::Ground::Card;
    static constexpr SheetLook::Description description = SheetLook::Description::Line;
    static constexpr bool scrolls = true;
    static constexpr bool capsuleCreate = true;
    // Its Create looks the same whether the title lets it create or not.
    static constexpr qreal disabledOpacity = 1.0;
    static constexpr std::optional<SheetLook::FieldTint> fieldTint = SheetLook::FieldTint { 0.05, 0.12 };
};
