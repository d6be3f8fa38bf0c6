#include "DueDateLabels.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QStringList>

namespace {

QString counted(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(unit)).arg(count == 1 ? "" : "s");
}

bool isToday(const QDateTime& date, const QDateTime& now)
{
    return date.toLocalTime().date() == now.toLocalTime().date();
}

// Counted in calendar days, as "Today" is: any time tomorrow is one day
// away, whatever the clock says now.
LocalCalendar::Span daysApart(const QDateTime& from, const QDateTime& to)
{
    return LocalCalendar::span(LocalCalendar::startOfDay(from.toLocalTime().date()),
        LocalCalendar::startOfDay(to.toLocalTime().date()));
}

// The largest unit of the span that is at least one; days even when zero.
QString largestUnit(const LocalCalendar::Span& span, const QString& beyond)
{
    if (const qint64 years = qAbs(span.years); years >= 1)
        return beyond + counted(years, "year");
    if (const qint64 months = qAbs(span.months); months >= 1)
        return beyond + counted(months, "month");
    return counted(qAbs(span.days), "day");
}

// Years, months and days that are not zero, joined; "0 days" for none.
QString spelledOut(const LocalCalendar::Span& span)
{
    QStringList parts;
    if (span.years != 0)
        parts.append(counted(qAbs(span.years), "year"));
    if (span.months != 0)
        parts.append(counted(qAbs(span.months), "month"));
    if (span.days != 0 || parts.isEmpty())
        parts.append(counted(qAbs(span.days), "day"));
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString dueDateLabel(const QDateTime& date)
{
    const QDateTime now = Clock::now();
    if (isToday(date, now))
        return QStringLiteral("Today");
    if (date < now) {
        // The short label names one unit: "Overdue 2 days", "Overdue > 2 months".
        return QStringLiteral("Overdue ") + largestUnit(daysApart(date, now), QStringLiteral("> "));
    }
    return dueDateLabelFuture(date);
}

QString dueDateLabelFuture(const QDateTime& date)
{
    return largestUnit(daysApart(Clock::now(), date), QStringLiteral("> "));
}

QString detailedDueDateLabel(const QDateTime& date)
{
    const QDateTime now = Clock::now();
    if (isToday(date, now))
        return QStringLiteral("Today");
    if (date < now)
        return QStringLiteral("Overdue by ") + spelledOut(daysApart(date, now));
    return spelledOut(daysApart(Clock::now(), date));
}

QString noDateLabel()
{
    return QStringLiteral("No date");
}
