#pragma once

#include <QDateTime>

#include <optional>

// ISO-8601 internet date-time text, as the backend and the stored settings use it.
namespace Iso8601 {

enum class Fraction { Omitted, Milliseconds };

// "2026-01-05T10:00:00Z", or with Fraction::Milliseconds "2026-01-05T10:00:00.123Z".
QString format(const QDateTime& dateTime, Fraction fraction = Fraction::Omitted);

// Reads what servers really send: a "T" or a space between date and time,
// 0 to 9 fractional digits (kept to the millisecond), and "Z", "+hh", "+hhmm"
// or "+hh:mm" as the offset. Text without an offset, digits other than ASCII
// ones, and an instant outside the years 1 to 9999 in UTC are refused.
std::optional<QDateTime> parse(QStringView text);

} // namespace Iso8601
