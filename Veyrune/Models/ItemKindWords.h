#pragma once

#include "ItemKind.h"

#include <QStringView>

#include <optional>

namespace ItemKindWords {

// The kind whose title in lower case is `word` ("task", "appointment"),
// exactly: the word a reminder's toast and an Auto-Schedule All record name
// their item's kind by. None for any other text.
std::optional<ItemKind> kindOf(QStringView word);

// The same kind for `word` in any letter case ("Habit", "GOAL"): the entity
// type a kind's calendar colour is stored under. No copy of `word` is made.
std::optional<ItemKind> kindInAnyCase(QStringView word);

} // namespace ItemKindWords
