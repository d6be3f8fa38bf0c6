#pragma once

#include <QString>

#include <optional>

// The number of custom units typed into the dropdown: a whole number of at
// least 1 in the standard reading ("+4" is 4; " 3", "1.5", "0", "-2" and a
// number past 64 bits are refused with a log line naming the text).
std::optional<qint64> parseUnitCount(const QString& typed);
