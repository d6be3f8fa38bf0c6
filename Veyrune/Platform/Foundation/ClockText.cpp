#include "ClockText.h"

#include "UserDefaults.h"

#include <QRegularExpression>

namespace ClockText {

HourCycle hourCycle(const UserDefaults& defaults)
{
    return defaults.boolean(QStringLiteral("profile.use24HourFormat"), false) ? HourCycle::TwentyFour
                                                                              : HourCycle::Desktop;
}

QString format(HourCycle cycle, const QLocale& locale)
{
    // Some locales (the C locale among them) put seconds in their short time.
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}(\\.z+)?"));
    QString shown = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    if (cycle == HourCycle::Desktop)
        return shown;
    // The locale's order and separators, its hours from 0 to 23 and no half of the day.
    static const QRegularExpression halfOfDay(QStringLiteral("\\s*(AP|ap|A|a)\\s*"));
    static const QRegularExpression hours(QStringLiteral("h{1,2}|H{1,2}"));
    shown.remove(halfOfDay);
    shown.replace(hours, QStringLiteral("HH"));
    return shown.trimmed();
}

QString text(const QTime& time, HourCycle cycle, const QLocale& locale)
{
    return locale.toString(time, format(cycle, locale));
}

QString text(const QDateTime& instant, HourCycle cycle, const QLocale& locale, const QTimeZone& zone)
{
    return text(instant.toTimeZone(zone).time(), cycle, locale);
}

} // namespace ClockText
