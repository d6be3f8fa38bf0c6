#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

// How an item repeats: a copy of its stored repeat fields with the three number
// lists read into sets. The strings stay as they were stored; the occurrence
// generator decides how leniently it reads them.
struct RecurrencePattern
{
    bool enabled = false;
    std::optional<qint64> count;
    std::optional<QString> per;
    std::optional<QString> mode;
    std::optional<QSet<int>> weekdays;
    std::optional<QSet<int>> monthDays;
    std::optional<QString> ordinal;
    std::optional<QString> dayType;
    std::optional<QSet<int>> months;
    std::optional<QString> endType;
    std::optional<QDateTime> endDate;
    std::optional<qint64> endOccurrences;

    friend bool operator==(const RecurrencePattern&, const RecurrencePattern&) = default;
};
