#include "Veyrune/Timeline/State/TimelineGeometry.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {
constexpr double secondsPerHour = 3600.0;
}

TimelineGeometry::TimelineGeometry(QDate selectedDate, const QTimeZone& zone)
    : m_dayStart(LocalCalendar::startOfDay(selectedDate, zone))
{ }

// Items, the hour grid and the marker all count hours from the one origin, so
// a daylight-saving change in the days before leaves each item on its hour.
double TimelineGeometry::hourPosition(const QDateTime& time) const
{
    const double seconds = double(m_dayStart.msecsTo(time)) / 1000.0;
    return seconds / secondsPerHour + hoursBefore;
}

int TimelineGeometry::columnIndex(const QDateTime& time) const
{
    const qint64 hours = m_dayStart.secsTo(time) / qint64(secondsPerHour);
    return int(hours) + hoursBefore;
}

QString TimelineGeometry::hourLabel(int column, bool use24HourFormat)
{
    const int hour = ((column % 24) + 24) % 24;
    if (use24HourFormat)
        return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    if (hour == 0)
        return QStringLiteral("12 AM");
    if (hour == 12)
        return QStringLiteral("12 PM");
    return hour < 12 ? QStringLiteral("%1 AM").arg(hour) : QStringLiteral("%1 PM").arg(hour - 12);
}
