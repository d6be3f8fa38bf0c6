#include "DateStyle.h"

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
        parts.append(locale.toString(local.time(), QLocale::ShortFormat));
    return parts.join(QStringLiteral(", "));
}

} // namespace DateText
