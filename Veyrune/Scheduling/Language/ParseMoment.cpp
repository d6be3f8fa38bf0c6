#include "ParseMoment.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {

std::optional<QDateTime> validInstant(const QDateTime& value)
{
    if (!value.isValid())
        return std::nullopt;
    return value.toUTC();
}

} // namespace

ParseMoment::ParseMoment(const QDateTime& now, QTimeZone zone)
    : m_now(now.toUTC())
    , m_zone(std::move(zone))
    , m_today(now.toTimeZone(m_zone).date())
{ }

std::optional<QDateTime> ParseMoment::startOfDay(QDate date) const
{
    return validInstant(LocalCalendar::startOfDay(date, m_zone));
}

std::optional<QDateTime> ParseMoment::todayAt(qint64 hour, qint64 minute) const
{
    return onDayAt(m_today, hour, minute);
}

std::optional<QDateTime> ParseMoment::onDayAt(QDate date, qint64 hour, qint64 minute) const
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return validInstant(LocalCalendar::at(date, QTime(int(hour), int(minute)), m_zone));
}

QDate ParseMoment::dayOf(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone).date();
}

std::optional<QDateTime> ParseMoment::addDays(const QDateTime& from, qint64 days) const
{
    return validInstant(LocalCalendar::addDays(from, days, m_zone));
}

std::optional<QDateTime> ParseMoment::addMonths(const QDateTime& from, qint64 months) const
{
    return validInstant(LocalCalendar::addMonths(from, months, m_zone));
}

std::optional<QDateTime> ParseMoment::addYears(const QDateTime& from, qint64 years) const
{
    return validInstant(LocalCalendar::addYears(from, years, m_zone));
}

std::optional<QDateTime> ParseMoment::addMinutes(const QDateTime& from, qint64 minutes) const
{
    const auto milliseconds = CheckedArithmetic::multiply<qint64>(minutes, 60'000);
    const auto sum
        = milliseconds ? CheckedArithmetic::add(from.toMSecsSinceEpoch(), *milliseconds) : std::nullopt;
    if (!from.isValid() || !sum)
        return std::nullopt;
    return validInstant(QDateTime::fromMSecsSinceEpoch(*sum, Qt::UTC));
}
