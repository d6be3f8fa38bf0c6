#pragma once

#include "ParseMoment.h"
#include "SentenceText.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The dates a sentence gives in words: the target date ("tomorrow", "next
// friday", "in 3 weeks", "end of week", a holiday, a written-out date) and the
// start date ("starting tomorrow", "from today").
namespace DatePhrases {

std::optional<QDateTime> parseDate(const SentenceText& lowerCased, const ParseMoment& moment);
std::optional<QDateTime> parseStartDate(const SentenceText& lowerCased, const ParseMoment& moment);

// The start of the first day after `from` with the weekday, numbered 1 Sunday
// to 7 Saturday. A day that has begun never counts: from a Monday, the next
// Monday is seven days on.
std::optional<QDateTime> nextWeekday(int weekday, const QDateTime& from, const ParseMoment& moment);

} // namespace DatePhrases
