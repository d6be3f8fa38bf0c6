#include "IcalOracle.h"

#include <libical/ical.h>

#include <QStringList>

#include <algorithm>

namespace {

const char* const weekdayCodes[] { "SU", "MO", "TU", "WE", "TH", "FR", "SA" };

QString freqOf(const QString& per)
{
    const QString unit = per.toLower();
    if (unit.startsWith(u"da"))
        return QStringLiteral("DAILY");
    if (unit.startsWith(u"we"))
        return QStringLiteral("WEEKLY");
    if (unit.startsWith(u"mo"))
        return QStringLiteral("MONTHLY");
    return QStringLiteral("YEARLY");
}

QString joined(const QSet<int>& numbers, int low, int high, auto text)
{
    QList<int> sorted;
    for (const int n : numbers) {
        if (n >= low && n <= high)
            sorted.append(n);
    }
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (const int n : sorted)
        parts.append(text(n));
    return parts.join(u',');
}

// BYDAY/BYSETPOS or BYMONTHDAY for "the <ordinal> <day type>" within a month.
QString ordinalPart(const QString& ordinal, const QString& dayType)
{
    const QStringList positions { "first", "second", "third", "fourth", "fifth" };
    const int position = ordinal.toLower() == u"last" ? -1 : int(positions.indexOf(ordinal.toLower())) + 1;
    const QString type = dayType.toLower();
    const QStringList named { "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday" };
    if (const qsizetype day = named.indexOf(type); day >= 0)
        return QStringLiteral("BYDAY=%1%2").arg(position).arg(QLatin1String(weekdayCodes[day]));
    if (type == u"day")
        return QStringLiteral("BYMONTHDAY=%1").arg(position);
    if (type == u"weekday")
        return QStringLiteral("BYDAY=MO,TU,WE,TH,FR;BYSETPOS=%1").arg(position);
    return QStringLiteral("BYDAY=SA,SU;BYSETPOS=%1").arg(position);
}

QString wallText(const QDateTime& wall)
{
    return wall.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

QDateTime wallOf(const QDateTime& instant, const QTimeZone& zone)
{
    const QDateTime local = instant.toTimeZone(zone);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

} // namespace

namespace IcalOracle {

QString rrule(const RecurrencePattern& pattern, const QDateTime& seriesStart, const QTimeZone& zone)
{
    const QString freq = freqOf(pattern.per.value_or(QString()));
    const qint64 interval = pattern.mode == u"timesPer" ? 1 : std::max<qint64>(1, pattern.count.value_or(1));
    QStringList parts { "FREQ=" + freq, QStringLiteral("INTERVAL=%1").arg(interval) };
    const bool ordinal = pattern.ordinal && pattern.dayType;
    const auto dayCode = [](int n) { return QLatin1String(weekdayCodes[n]); };
    if (freq == u"WEEKLY" && pattern.weekdays && !pattern.weekdays->isEmpty())
        parts.append("BYDAY=" + joined(*pattern.weekdays, 0, 6, dayCode));
    if (freq == u"MONTHLY") {
        if (pattern.monthDays && !pattern.monthDays->isEmpty())
            parts.append(
                "BYMONTHDAY=" + joined(*pattern.monthDays, 1, 31, [](int n) { return QString::number(n); }));
        else if (ordinal)
            parts.append(ordinalPart(*pattern.ordinal, *pattern.dayType));
    }
    if (freq == u"YEARLY") {
        const QSet<int> months = pattern.months && !pattern.months->isEmpty()
            ? *pattern.months
            : QSet<int> { seriesStart.toTimeZone(zone).date().month() };
        parts.append("BYMONTH=" + joined(months, 1, 12, [](int n) { return QString::number(n); }));
        if (ordinal)
            parts.append(ordinalPart(*pattern.ordinal, *pattern.dayType));
    }
    if (pattern.endType == u"after_occurrences" && pattern.endOccurrences)
        parts.append(QStringLiteral("COUNT=%1").arg(std::max<qint64>(1, *pattern.endOccurrences)));
    if (pattern.endType == u"on_date" && pattern.endDate)
        parts.append("UNTIL=" + wallText(wallOf(*pattern.endDate, zone)));
    parts.append(QStringLiteral("WKST=MO"));
    return parts.join(u';');
}

QList<QDateTime> wallTimes(
    const QString& rule, const QDateTime& seriesStart, const QTimeZone& zone, const QDateTime& lastWallTime)
{
    const icalrecurrencetype recurrence = icalrecurrencetype_from_string(rule.toUtf8().constData());
    const icaltimetype start = icaltime_from_string(wallText(wallOf(seriesStart, zone)).toUtf8().constData());
    icalrecur_iterator* iterator = icalrecur_iterator_new(recurrence, start);
    QList<QDateTime> result;
    if (!iterator)
        return result;
    for (icaltimetype t = icalrecur_iterator_next(iterator); !icaltime_is_null_time(t);
         t = icalrecur_iterator_next(iterator)) {
        const QDateTime wall(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::UTC);
        if (wall > lastWallTime)
            break;
        result.append(wall);
    }
    icalrecur_iterator_free(iterator);
    return result;
}

} // namespace IcalOracle
