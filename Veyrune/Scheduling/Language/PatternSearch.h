#pragma once

#include <QRegularExpressionMatch>
#include <QString>
#include <QStringView>

#include <array>

#include <optional>
#include <utility>

// Small tools every sentence reader uses.
namespace PatternSearch {

// A run of ASCII digits as a non-negative integer; nothing when it is empty,
// holds anything else or does not fit 64 bits.
std::optional<qint64> readInteger(QStringView digits);
// Every decimal digit of the text, in order ("priority 7" gives "7").
QString decimalDigits(QStringView text);
// The number formed by every digit of a whole match ("every 3 weeks" gives 3).
std::optional<qint64> numberInMatch(const QRegularExpressionMatch& match);

// The value a fixed table gives a word, or nothing.
template <typename Value, std::size_t N>
std::optional<Value> lookUp(const std::array<std::pair<QStringView, Value>, N>& table, QStringView word)
{
    for (const auto& [key, value] : table) {
        if (word == key)
            return value;
    }
    return std::nullopt;
}

// Trimming as the readers need it: all white space and line breaks, or only
// spaces and tabs so that a line break stays part of the text.
QString trimmedOfSpaces(QStringView text);

} // namespace PatternSearch
