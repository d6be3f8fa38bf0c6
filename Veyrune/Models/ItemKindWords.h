#pragma once

#include "ItemKind.h"

#include <QStringView>

#include <optional>

namespace ItemKindWords {

// The kind whose title in lower case is `word` ("task", "appointment"),
// exactly: the word a reminder's toast and an Auto-Schedule All record name
// their item's kind by. None for any other text.
std::optional<ItemKind> kindOf(QStringView word);

} // namespace ItemKindWords
