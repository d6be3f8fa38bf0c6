#pragma once

#include "SentenceText.h"
#include <QString>

#include <optional>

// The days of the month a repetition falls on: "on the 1st and 15th", "every
// month on the third", "at the end of the month".
namespace MonthDays {

// Day numbers in ascending order joined by commas, then "last" for the end of
// the month: "1,15,last". Nothing when the sentence names no day.
std::optional<QString> parseMonthDays(const SentenceText& lowerCased);

} // namespace MonthDays
