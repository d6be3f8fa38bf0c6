#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Small tools every sentence reader uses.
namespace PatternSearch {

// A run of ASCII digits as a non-negative integer; nothing when it is empty,
// holds anything else or does not fit 64 bits.
std::optional<qint64> readInteger(QStringView digits);
// Every decimal digit of the text, in order ("priority 7" gives "7").
QString decimalDigits(QStringView text);

// Trimming as the readers need it: all white space and line breaks, or only
// spaces and tabs so that a line break stays part of the text.
QString trimmedOfSpaces(QStringView text);

} // namespace PatternSearch
