#pragma once

#include <QString>

// How long a text the store keeps: a title, a name or a place at 1,000
// characters, a description or a note at 100,000. The server refuses longer
// ones; texts from outside (another user's rows, a calendar file) are cut to
// them where they are read, so no screen is handed megabytes of one title.
namespace TextLimits {

inline constexpr qsizetype title = 1000;
inline constexpr qsizetype text = 100'000;

// How many characters `value` holds, as the server counts them: code points,
// a surrogate pair as one.
qsizetype characters(const QString& value);

// The longest start of `value` within `limit` characters that ends where a
// character the user sees ends (never inside a flag, an emoji sequence or a
// letter with its accents); a text within the limit is returned as it is.
QString cut(const QString& value, qsizetype limit);

} // namespace TextLimits
