#pragma once

#include <QStringView>

#include <array>
#include <optional>

// Turning stored text back into an enumeration case: whole-string, case-sensitive
// equality with the case's raw string, no trimming and no synonyms.
namespace RawValueMatch {

template <std::size_t N>
std::optional<int> position(QStringView text, const std::array<QStringView, N>& rawValues)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == rawValues[i])
            return int(i);
    }
    return std::nullopt;
}

} // namespace RawValueMatch
