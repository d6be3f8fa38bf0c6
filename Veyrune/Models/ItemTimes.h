#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// When an item is planned: its start and target dates and the time of day it
// prefers (a raw TimeOfDayType string, with the clock times of a custom
// window), as items store them.
struct ItemTimes
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> targetDate;
    std::optional<QString> timeOfDayType;
    std::optional<QDateTime> customStartTime;
    std::optional<QDateTime> customEndTime;

    // `day`'s date at the start hour of the time of day, on the hour; `day`
    // itself when no time of day is set or no such instant exists.
    QDateTime atStartHour(const QDateTime& day, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    friend bool operator==(const ItemTimes&, const ItemTimes&) = default;
};
