#include "HolidayKeys.h"

namespace HolidayKeys {

QString day(qint64 year, qint64 month, qint64 day)
{
    // Written by hand: this runs for every generated record.
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99)
        return QString::asprintf("%04lld-%02lld-%02lld", static_cast<long long>(year),
            static_cast<long long>(month), static_cast<long long>(day));
    const auto digit = [](qint64 value) { return QChar(u'0' + int(value % 10)); };
    const QChar text[] { digit(year / 1000), digit(year / 100), digit(year / 10), digit(year), u'-',
        digit(month / 10), digit(month), u'-', digit(day / 10), digit(day) };
    return QString(text, 10);
}

QString day(QDate date)
{
    return day(date.year(), date.month(), date.day());
}

QString hidden(const QString& country, const QString& name)
{
    return country + u'-' + name;
}

} // namespace HolidayKeys
