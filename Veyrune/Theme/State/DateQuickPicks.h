#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <optional>

// The two quick picks of a date field: the start of today and of tomorrow in
// the local calendar. The time of day of the value they replace is dropped.
namespace DateQuickPicks {

// Local midnight of `now`'s day, or that day's first moment when midnight is skipped.
QDateTime today(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The start of the next calendar day; none past the calendar's last day.
std::optional<QDateTime> tomorrow(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace DateQuickPicks
