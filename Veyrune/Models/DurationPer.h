#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>

// The period a target amount or a repeat interval refers to, stored as its raw string.
enum class DurationPer { hour, day, week, month, year };

namespace Duration {

QList<DurationPer> allPers();
QString rawValue(DurationPer per);
// Exact, case-sensitive match; any other text gives no period.
std::optional<DurationPer> perFromRawValue(QStringView text);

// `date` moved on by `count` periods in the local calendar: hours exactly,
// days and weeks as calendar days (same clock time), months and years as
// calendar months (a day the month lacks becomes its last day). Invalid when
// the result cannot be formed; the caller decides what to keep then.
QDateTime shifted(const QDateTime& date, qint64 count, DurationPer per,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace Duration
