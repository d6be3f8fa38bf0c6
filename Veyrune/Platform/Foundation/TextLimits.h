#pragma once

#include <QLatin1StringView>
#include <QString>

#include <span>

// How long a text the store keeps, column by column, as the server keeps it:
// titles, names and places 1,000 characters, descriptions, notes and other
// long texts 100,000, short codes (statuses, units, times, colours) 64,
// addresses and paths 2,048, lists kept as one text 10,000, every other text
// 500. The server refuses a longer one, so every end of the program uses this
// one table: the fields the user types in hold at most their column's limit,
// the push cuts a text still longer (an older row) before sending, and texts
// from outside (another user's rows, a calendar file) are cut where they are
// read, so no screen is handed megabytes of one title. A test holds the table
// to the server's catalogue.
namespace TextLimits {

inline constexpr qsizetype title = 1000;
inline constexpr qsizetype text = 100'000;
inline constexpr qsizetype code = 64;
inline constexpr qsizetype address = 2048;
inline constexpr qsizetype list = 10'000;
inline constexpr qsizetype plain = 500;

struct ColumnLimit
{
    QLatin1StringView column;
    qsizetype limit;
};

// The columns whose limit is not `plain`, by name, in name order. A name
// means one limit in every table that has it.
std::span<const ColumnLimit> columns();
// The limit the table names for a column; 0 for one it does not name.
qsizetype named(QLatin1StringView column);
// The limit of a text column the program writes: the one named, or `plain`.
qsizetype ofColumn(QLatin1StringView column);
// The smallest limit of the table: a text no longer is within every one.
qsizetype shortest();

// How many characters `value` holds, as the server counts them: code points,
// a surrogate pair as one.
qsizetype characters(const QString& value);

// The longest start of `value` within `limit` characters that ends where a
// character the user sees ends (never inside a flag, an emoji sequence or a
// letter with its accents); a text within the limit is returned as it is.
QString cut(const QString& value, qsizetype limit);

} // namespace TextLimits
