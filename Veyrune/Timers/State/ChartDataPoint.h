#pragma once

#include <QDateTime>

// One day of the time chart: the start of the day and the seconds tracked on it.
struct ChartDataPoint
{
    QDateTime date;
    qint64 duration = 0;

    bool operator==(const ChartDataPoint&) const = default;
};
