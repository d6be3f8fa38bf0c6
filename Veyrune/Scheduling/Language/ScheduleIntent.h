#pragma once

#include "ScheduleEntity.h"

#include "Veyrune/Models/TimeOfDayType.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a typed sentence asks for: the kind of item, its title and every detail
// the sentence names. A plain copyable value; the entry panel and quick create
// keep a copy while they ask a follow-up question, then build the item from it.
// Integers are 64-bit; dates are instants (UTC).
struct ScheduleIntent
{
    ScheduleIntent(QString title, QString rawInput);

    ItemKind entityType = ItemKind::goal;
    QString title;
    std::optional<QString> description;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> targetDate;
    std::optional<TimeOfDayType> timeOfDay;
    std::optional<QDateTime> customStartTime;
    std::optional<QDateTime> customEndTime;
    std::optional<qint64> targetDurationValue;
    // "minutes", "hours", "days", "weeks", "months", or "custom" with the word in targetDurationCustomUnit.
    std::optional<QString> targetDurationUnit;
    // "day", "week", "month" or "hour".
    std::optional<QString> targetDurationPer;
    std::optional<QString> targetDurationCustomUnit;
    bool repeatsEnabled = false;
    std::optional<qint64> repeatsCount;
    // "day", "week", "month" or "year".
    std::optional<QString> repeatsPer;
    // "every" (every N periods) or "timesPer" (N times per period).
    std::optional<QString> repeatsMode;
    // Weekday numbers, 0 Sunday to 6 Saturday, joined by commas: "1,2,3,4,5".
    std::optional<QString> repeatsWeekdays;
    // Month days in ascending order joined by commas, possibly ending in "last": "1,15,last".
    std::optional<QString> repeatsMonthDays;
    std::optional<qint64> priority;
    std::optional<qint64> difficulty;
    QString status = QStringLiteral("todo");
    std::optional<QString> location;
    // Never an empty list.
    std::optional<QStringList> attendees;
    std::optional<qint64> blockCount;
    std::optional<QList<QDateTime>> blockTimes;
    std::optional<qint64> estimatedDurationMinutes;
    std::optional<qint64> blockDurationMinutes;
    std::optional<qint64> breakDurationMinutes;
    // Never an empty list.
    std::optional<QStringList> categoryKeywords;
    std::optional<qint64> habitTargetValue;
    std::optional<QString> habitTargetUnit;
    std::optional<QString> habitTargetPer;
    std::optional<qint64> habitSessionsPerDay;
    std::optional<QList<QDateTime>> habitBlockTimes;
    std::optional<QString> shortcutName;
    double confidence = 1.0;
    bool hasAmbiguousDate = false;
    QString rawInput;
};
