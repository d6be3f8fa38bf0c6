#pragma once

#include "ParseMoment.h"
#include "SentenceText.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A calendar date written out in full, with a year from 2024 to 2049: "march
// 15th, 2025", "sept 3 2030", "3/15/2025" (month first). At the start of that
// day; a month or day the calendar lacks gives no date.
namespace ExplicitDates {

std::optional<QDateTime> parseExplicitDate(const SentenceText& lowerCased, const ParseMoment& moment);

// The month names and their short forms in lower case, as alternatives of a pattern.
const QString& monthNameAlternatives();

} // namespace ExplicitDates
