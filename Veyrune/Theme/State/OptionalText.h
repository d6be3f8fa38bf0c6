#pragma once

#include <QString>

#include <optional>

// A text field over a value that may hold no text: the field shows the
// default while there is none, and an emptied field stores none. Any other
// text is stored as typed, spaces included.
namespace OptionalText {

inline QString shown(const std::optional<QString>& value, const QString& fallback)
{
    return value.value_or(fallback);
}

inline std::optional<QString> stored(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace OptionalText
