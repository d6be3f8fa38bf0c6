#include "ClockText.h"

#include "Veyrune/Platform/Foundation/WholeNumber.h"

#include <QStringList>

std::optional<HourMinute> parseHourMinute(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QStringList pieces = text->split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto hour = parseWholeNumber(pieces[0]);
    const auto minute = parseWholeNumber(pieces[1]);
    if (!hour || !minute)
        return std::nullopt;
    return HourMinute { *hour, *minute };
}

std::optional<HourMinute> parseClockTime(const QString& text)
{
    const auto parsed = parseHourMinute(text);
    if (!parsed || !clockTime(parsed->hour, parsed->minute))
        return std::nullopt;
    return parsed;
}

std::optional<QTime> clockTime(qint64 hour, qint64 minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return QTime(int(hour), int(minute));
}
