#pragma once

#include "ParseMoment.h"
#include "SentenceText.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Several times named for the work on one item: "piano at 9am and 4:30pm",
// "half past eight and quarter to five". All on the current day.
namespace BlockTimeList {

// Takes the trimmed sentence as typed: the am/pm of a clock time must be all
// lower or all upper case.
std::optional<QList<QDateTime>> parseBlockTimes(const SentenceText& trimmed, const ParseMoment& moment);

} // namespace BlockTimeList
