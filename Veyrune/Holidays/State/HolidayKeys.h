#pragma once

#include <QDate>
#include <QString>

// The two keys every holiday lookup goes by.
namespace HolidayKeys {

// "yyyy-MM-dd", the year zero-padded to four digits ("0987-05-01").
QString day(qint64 year, qint64 month, qint64 day);
QString day(QDate date);

// "country-name": a hidden holiday, without a date so that hiding it hides it
// in every year. Keys are only ever compared whole, never split.
QString hidden(const QString& country, const QString& name);

} // namespace HolidayKeys
