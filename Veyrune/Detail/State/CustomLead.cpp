#include "CustomLead.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr qint64 secondsPerMinute = 60;
constexpr qint64 secondsPerHour = 3600;
constexpr qint64 secondsPerDay = 86400;
constexpr qint64 secondsPerWeek = 604800;

QString countText(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(unit)).arg(count == 1 ? "" : "s");
}

bool addProduct(qint64& sum, qint64 count, qint64 unit)
{
    const auto product = CheckedArithmetic::multiply(count, unit);
    const auto total = product ? CheckedArithmetic::add(sum, *product) : std::nullopt;
    if (total)
        sum = *total;
    return total.has_value();
}

} // namespace

CustomLead CustomLead::clamped(qint64 weeks, qint64 days, qint64 hours, qint64 minutes)
{
    return { std::clamp<qint64>(weeks, 0, maxWeeks), std::clamp<qint64>(days, 0, maxDays),
        std::clamp<qint64>(hours, 0, maxHours), std::clamp<qint64>(minutes, 0, maxMinutes) };
}

qint64 CustomLead::maxOf(Part part)
{
    switch (part) {
    case Part::weeks:
        return maxWeeks;
    case Part::days:
        return maxDays;
    case Part::hours:
        return maxHours;
    case Part::minutes:
        return maxMinutes;
    }
    return 0;
}

qint64 CustomLead::count(Part part) const
{
    switch (part) {
    case Part::weeks:
        return weeks;
    case Part::days:
        return days;
    case Part::hours:
        return hours;
    case Part::minutes:
        return minutes;
    }
    return 0;
}

void CustomLead::step(Part part, int delta)
{
    const qint64 next = std::clamp<qint64>(count(part) + delta, 0, maxOf(part));
    switch (part) {
    case Part::weeks:
        weeks = next;
        break;
    case Part::days:
        days = next;
        break;
    case Part::hours:
        hours = next;
        break;
    case Part::minutes:
        minutes = next;
        break;
    }
}

std::optional<qint64> CustomLead::seconds() const
{
    qint64 sum = 0;
    if (!addProduct(sum, weeks, secondsPerWeek) || !addProduct(sum, days, secondsPerDay)
        || !addProduct(sum, hours, secondsPerHour) || !addProduct(sum, minutes, secondsPerMinute))
        return std::nullopt;
    return sum > 0 ? std::optional(sum) : std::nullopt;
}

QString CustomLead::parts() const
{
    QStringList words;
    if (weeks >= 1)
        words << countText(weeks, "week");
    if (days >= 1)
        words << countText(days, "day");
    if (hours >= 1)
        words << countText(hours, "hour");
    if (minutes >= 1)
        words << countText(minutes, "minute");
    return words.join(QStringLiteral(", "));
}

QString CustomLead::summary() const
{
    const QString words = parts();
    return words.isEmpty() ? QStringLiteral("Set custom timing") : words + QStringLiteral(" before");
}

QString CustomLead::description() const
{
    const QString words = parts();
    return words.isEmpty() ? QStringLiteral("0 minutes") : words;
}

QString NotificationTimingText::label(NotificationTiming timing)
{
    switch (timing) {
    case NotificationTiming::none:
        return QStringLiteral("None");
    case NotificationTiming::atTime:
        return QStringLiteral("At time");
    case NotificationTiming::tenMinutes:
        return QStringLiteral("10 minutes before");
    case NotificationTiming::thirtyMinutes:
        return QStringLiteral("30 minutes before");
    case NotificationTiming::oneHour:
        return QStringLiteral("1 hour before");
    case NotificationTiming::oneDay:
        return QStringLiteral("1 day before");
    case NotificationTiming::custom:
        return QStringLiteral("Custom");
    }
    return {};
}
