#include "ClockText.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <QStringList>

namespace {

// Whole-text base-10 integer: an optional sign, then digits only.
std::optional<qint64> readInteger(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        const qint64 digit = ch.unicode() - u'0';
        const auto shifted = CheckedArithmetic::multiply<qint64>(value, 10);
        const auto next
            = shifted ? CheckedArithmetic::add<qint64>(*shifted, negative ? -digit : digit) : std::nullopt;
        if (!next)
            return std::nullopt;
        value = *next;
    }
    return value;
}

} // namespace

std::optional<HourMinute> parseHourMinute(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QStringList pieces = text->split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto hour = readInteger(pieces[0]);
    const auto minute = readInteger(pieces[1]);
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
