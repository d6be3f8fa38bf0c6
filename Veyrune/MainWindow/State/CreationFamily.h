#pragma once

#include "EntryText.h"

#include "Veyrune/Models/ItemFamily.h"

// How a kind's creation sheet differs beyond the item it makes: the
// appointment's sheet picks a start and an end, the reminder's counts line
// breaks in a title as blank.
struct PlainCreation
{
    // The sheet picks a start and an end that must be in order; a cancelled
    // sheet forgets them with what was typed.
    static constexpr bool picksDates = false;
    // A title of blanks would close the sheet with nothing made, so every
    // kind's Create waits for a word (the odyssey's too).
    static constexpr EntryText::BlankRule blankTitle = EntryText::BlankRule::SpacesAndTabs;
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
