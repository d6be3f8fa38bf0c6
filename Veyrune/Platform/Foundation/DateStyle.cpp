#include "DateStyle.h"

#include "ClockText.h"
#include "LocalCalendar.h"

#include <QRegularExpression>

namespace {

// The locale's long date without the weekday: "dddd, MMMM d, yyyy" becomes
// "MMMM d, yyyy"; the medium style also abbreviates the month ("MMM d, yyyy",
// "d. MMM yyyy").
QString longDateFormat(const QLocale& locale)
{
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    return locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
}

QString dateFormat(DateStyle style, const QLocale& locale)
{
    switch (style) {
    case DateStyle::none:
        return {};
    case DateStyle::short_:
        return locale.dateFormat(QLocale::ShortFormat);
    case DateStyle::medium:
        return longDateFormat(locale).replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    case DateStyle::long_:
        return longDateFormat(locale);
    case DateStyle::full:
        return locale.dateFormat(QLocale::LongFormat);
    }
    return {};
}

} // namespace

namespace DateText {

QString format(
    const QDateTime& instant, DateStyle date, TimeStyle time, const QLocale& locale, const QTimeZone& zone)
{
    const QDateTime local = instant.toTimeZone(zone);
    QStringList parts;
    if (date != DateStyle::none)
        parts.append(locale.toString(local.date(), dateFormat(date, locale)));
    if (time == TimeStyle::short_)
        parts.append(locale.toString(local.time(), shortTimeFormat(locale)));
    return parts.join(QStringLiteral(", "));
}

QString format(const QDate& day, DateStyle style, const QLocale& locale)
{
    return locale.toString(day, dateFormat(style, locale));
}

QString shortTimeFormat(const QLocale& locale)
{
    return ClockText::format(HourCycle::Desktop, locale);
}

QString shortDateTimeFormat(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat) + u' ' + shortTimeFormat(locale);
}

namespace {

QString counted(qint64 count, const char* unit, bool past)
{
    const QString amount = QStringLiteral("%1 %2%3").arg(count).arg(
        QString::fromLatin1(unit), count == 1 ? QString() : QStringLiteral("s"));
    return past ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
}

} // namespace

QString relative(const QDateTime& instant, const QDateTime& now, const QTimeZone& zone)
{
    const bool past = instant <= now;
    const qint64 seconds = past ? instant.secsTo(now) : now.secsTo(instant);
    if (seconds < 60)
        return QStringLiteral("now");
    if (seconds < 3600)
        return counted(seconds / 60, "minute", past);
    if (seconds < 24 * 3600)
        return counted(seconds / 3600, "hour", past);
    const QDate from = (past ? instant : now).toTimeZone(zone).date();
    const QDate to = (past ? now : instant).toTimeZone(zone).date();
    const qint64 days = from.daysTo(to);
    const LocalCalendar::Span span = LocalCalendar::span(past ? instant : now, past ? now : instant, zone);
    if (span.years > 0)
        return span.years == 1 ? QString::fromLatin1(past ? "last year" : "next year")
                               : counted(span.years, "year", past);
    if (span.months > 0)
        return span.months == 1 ? QString::fromLatin1(past ? "last month" : "next month")
                                : counted(span.months, "month", past);
    if (days <= 1)
        return QString::fromLatin1(past ? "yesterday" : "tomorrow");
    if (days < 7)
        return counted(days, "day", past);
    if (days < 14)
        return QString::fromLatin1(past ? "last week" : "next week");
    return counted(days / 7, "week", past);
}

} // namespace DateText
