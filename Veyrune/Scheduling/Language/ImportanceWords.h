#pragma once

#include "SentenceText.h"
#include <QString>
#include <QStringList>

#include <optional>

// Words of importance, effort and topic. Priority and difficulty are on the
// scale 1 to 10, higher meaning more important or harder. All take the
// lower-cased sentence and match phrases anywhere, also inside other words.
namespace ImportanceWords {

std::optional<qint64> parsePriority(const SentenceText& lowerCased);
std::optional<qint64> parseDifficulty(const SentenceText& lowerCased);
// The category keywords found, in their fixed order; never an empty list.
std::optional<QStringList> parseCategoryKeywords(const SentenceText& lowerCased);

} // namespace ImportanceWords
