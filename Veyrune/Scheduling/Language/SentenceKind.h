#pragma once

#include "ScheduleEntity.h"
#include "SentenceText.h"

#include <QString>

// What kind of item a sentence asks for, from kind words, leading verbs and
// deadline phrases. Never odyssey.
namespace SentenceKind {

ItemKind detectEntityType(const SentenceText& lowerCased);

} // namespace SentenceKind
