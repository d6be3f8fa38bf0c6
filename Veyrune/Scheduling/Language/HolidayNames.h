#pragma once

#include "ParseMoment.h"
#include "SentenceText.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The next occurrence of a holiday named in the sentence ("christmas", "labor
// day", "bonfire night"), at the start of its day. The parser's own short list;
// on the holiday itself the answer is next year's.
namespace HolidayNames {

std::optional<QDateTime> parseHoliday(const SentenceText& lowerCased, const ParseMoment& moment);

} // namespace HolidayNames
