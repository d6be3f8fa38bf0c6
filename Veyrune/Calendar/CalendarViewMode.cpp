#include "CalendarViewMode.h"

namespace CalendarViewModes {

QList<CalendarViewMode> all()
{
    return { CalendarViewMode::day, CalendarViewMode::week, CalendarViewMode::month, CalendarViewMode::year };
}

QString rawValue(CalendarViewMode mode)
{
    switch (mode) {
    case CalendarViewMode::day:
        return QStringLiteral("Day");
    case CalendarViewMode::week:
        return QStringLiteral("Week");
    case CalendarViewMode::month:
        return QStringLiteral("Month");
    case CalendarViewMode::year:
        return QStringLiteral("Year");
    }
    return {};
}

std::optional<CalendarViewMode> fromRawValue(const QString& text)
{
    for (CalendarViewMode mode : all())
        if (rawValue(mode) == text)
            return mode;
    return std::nullopt;
}

CalendarViewMode fromSetting(const QString& text)
{
    for (CalendarViewMode mode : all())
        if (rawValue(mode).toLower() == text)
            return mode;
    return CalendarViewMode::month;
}

bool showsHours(CalendarViewMode mode)
{
    return mode == CalendarViewMode::day || mode == CalendarViewMode::week;
}

} // namespace CalendarViewModes
