#pragma once

#include "EntryText.h"

#include "Veyrune/Models/ItemFamily.h"

// How a kind's creation sheet differs beyond the item it makes: the
// appointment's sheet picks a start and an end, the reminder's counts line
// breaks in a title as blank, the odyssey's leaves its upload to the next sync.
struct PlainCreation
{
    // The sheet picks a start and an end that must be in order; a cancelled
    // sheet forgets them with what was typed.
    static constexpr bool picksDates = false;
    static constexpr EntryText::BlankRule blankTitle = EntryText::BlankRule::SpacesAndTabs;
    // A sync starts once the new item is stored.
    static constexpr bool syncsAfterSave = true;
};

template <typename Family>
struct CreationFamily : PlainCreation
{ };

template <>
struct CreationFamily<ItemFamily<ItemKind::appointment>> : PlainCreation
{
    static constexpr bool picksDates = true;
};

template <>
struct CreationFamily<ItemFamily<ItemKind::reminder>> : PlainCreation
{
    static constexpr EntryText::BlankRule blankTitle = EntryText::BlankRule::AnyWhitespace;
};

template <>
struct CreationFamily<ItemFamily<ItemKind::odyssey>> : PlainCreation
{
    static constexpr bool syncsAfterSave = false;
};
