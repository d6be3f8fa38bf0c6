#pragma once

#include <QList>
#include <QString>

#include <optional>

// How the calendar shows its dates. The raw values ("Day", "Week", "Month",
// "Year") are also the picker's labels.
enum class CalendarViewMode { day, week, month, year };

namespace CalendarViewModes {

QList<CalendarViewMode> all();
QString rawValue(CalendarViewMode mode);
// Exact, case-sensitive match of a raw value.
std::optional<CalendarViewMode> fromRawValue(const QString& text);
// The "calendar.defaultView" setting: "day", "week", "month" or "year"; anything else is month.
CalendarViewMode fromSetting(const QString& text);
// Whether the mode shows the hour grid and its all-day row (a day or a week).
bool showsHours(CalendarViewMode mode);

} // namespace CalendarViewModes
