#include "HolidayKeys.h"

namespace HolidayKeys {

QString day(qint64 year, qint64 month, qint64 day)
{
    return QString::asprintf("%04lld-%02lld-%02lld", static_cast<long long>(year),
        static_cast<long long>(month), static_cast<long long>(day));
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
