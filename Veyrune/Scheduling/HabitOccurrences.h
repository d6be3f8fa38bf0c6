#pragma once

#include "Veyrune/Models/HabitUnavailableBlock.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>

// One habit on one calendar day, as the calendar hands it over: the habit's
// target and time-of-day values, the day's other items, and the user's settings.
struct HabitOccurrenceRequest
{
    qint64 targetValue = 0;
    QString targetPer;
    // A moment on the calendar day being built.
    QDateTime day;
    std::optional<QString> targetUnit;
    std::optional<qint64> sessionsPerDay;
    // The habit's planned start times; absent when it has none.
    std::optional<QList<QDateTime>> blockTimes;
    std::optional<QString> timeOfDayType;
    std::optional<QDateTime> customStartTime;
    std::optional<QDateTime> customEndTime;
    // The calendar's other items that start on the same day.
    QList<CalendarEventItem> dayItems;
    bool habitAvoidConflicts = false;
    // Length of one occurrence.
    qint64 durationMinutes = 0;
    std::optional<QString> wakeTime;
    std::optional<QString> bedTime;
    QList<HabitUnavailableBlock> unavailableBlocks;
    // The calendar of the computation: the device's time zone unless a caller pins another.
    QTimeZone timeZone = QTimeZone::systemTimeZone();
};

// The start times of a habit's occurrences on the request's day, in occurrence
// order. A habit done N times a day is spread evenly over the part of the day
// that suits its time of day; with conflicts avoided, each occurrence moves in
// 15-minute steps off the day's items and unavailable blocks.
QList<QDateTime> habitOccurrenceTimes(const HabitOccurrenceRequest& request);

// The one start time of a habit that is not spread, from its time of day and the wake time.
QDateTime defaultHabitTime(const QDateTime& day, const std::optional<QString>& timeOfDayType,
    const std::optional<QString>& wakeTime, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The stored time's hour and minute on the day, or the day itself when no such time exists.
QDateTime timeOnDay(
    const QDateTime& storedTime, const QDateTime& day, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The block as a busy item on the day, when it applies on that weekday (0 = Sunday)
// and both its clock texts read.
std::optional<CalendarEventItem> unavailableCalendarItem(const HabitUnavailableBlock& block, int weekdayIndex,
    const QDateTime& day, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Whether the span from `start` lasting `durationSeconds` overlaps an item that
// has an end at least a minute after its start. Touching ends do not overlap.
bool overlapsAnyItem(const QDateTime& start, const QList<CalendarEventItem>& items, qint64 durationSeconds);
