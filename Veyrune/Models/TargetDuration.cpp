#include "TargetDuration.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {

constexpr qint64 SecondsPerMinute = 60;
constexpr qint64 SecondsPerHour = 3'600;
constexpr qint64 SecondsPerDay = 86'400;

// Seconds of one unit of fixed length; none for months, which the calendar decides.
std::optional<qint64> fixedUnitSeconds(const QString& unit)
{
    if (unit == u"minutes")
        return SecondsPerMinute;
    if (unit == u"days")
        return SecondsPerDay;
    if (unit == u"weeks")
        return 7 * SecondsPerDay;
    if (unit == u"months")
        return std::nullopt;
    return SecondsPerHour;
}

} // namespace

TargetDuration::Stored TargetDuration::stored() const
{
    return { value, Duration::rawValue(unit), Duration::rawValue(per),
        unit == DurationUnit::custom ? std::optional<QString>(customUnit) : std::nullopt };
}

TargetDuration TargetDuration::loaded(const Stored& stored, TargetDuration base)
{
    // A stored amount outside what the field accepts is shown as it stands: the
    // stepper only moves it back towards the range, and nothing rewrites it unasked.
    if (stored.value)
        base.value = *stored.value;
    if (const auto unit = stored.unit ? Duration::unitFromRawValue(*stored.unit) : std::nullopt)
        base.unit = *unit;
    if (const auto per = stored.per ? Duration::perFromRawValue(*stored.per) : std::nullopt)
        base.per = *per;
    if (stored.customUnit)
        base.customUnit = *stored.customUnit;
    return base;
}

QString TargetDuration::unitWord() const
{
    if (unit == DurationUnit::custom)
        return customUnit.isEmpty() ? QStringLiteral("units") : customUnit;
    return Duration::label(unit, value);
}

QString TargetDuration::summary() const
{
    return QStringLiteral("%1 %2 per %3").arg(value).arg(unitWord(), Duration::rawValue(per));
}

QDateTime TargetDuration::endAfter(const QDateTime& start, const std::optional<qint64>& value,
    const std::optional<QString>& unit, const QTimeZone& zone)
{
    if (!value || !unit || unit->toLower() == u"custom")
        return start.addSecs(SecondsPerHour);
    const auto length = seconds(unit, *value, start, zone);
    return length ? start.addSecs(*length) : QDateTime();
}

std::optional<qint64> TargetDuration::seconds(
    const std::optional<QString>& unit, qint64 count, const QDateTime& from, const QTimeZone& zone)
{
    const QString lowered = unit ? unit->toLower() : QString();
    if (const auto perUnit = fixedUnitSeconds(lowered))
        return CheckedArithmetic::multiply(count, *perUnit);
    const QDateTime end = LocalCalendar::addMonths(from, count, zone);
    if (!from.isValid() || !end.isValid())
        return std::nullopt;
    return from.secsTo(end);
}
