#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One rule of repetition as iCalendar carries it: a frequency every
// `interval` units, narrowed by its day, month-day, month and position lists,
// ending after `count` occurrences or at `until`, or never.
struct CalendarRecurrence
{
    enum class Frequency { daily, weekly, monthly, yearly };

    // A day of the week (Qt's numbering, 1 Monday to 7 Sunday), every one of
    // the period (`position` 0) or its n-th (1 to 5) or last (-1).
    struct Weekday
    {
        int day = 1;
        int position = 0;

        bool operator==(const Weekday&) const = default;
    };

    Frequency frequency = Frequency::weekly;
    int interval = 1;
    std::optional<int> count;
    std::optional<QDateTime> until;
    QList<Weekday> byDay;
    // 1 to 31, or -1 for the month's last day.
    QList<int> byMonthDay;
    QList<int> byMonth;
    QList<int> bySetPosition;

    bool operator==(const CalendarRecurrence&) const = default;
};

// One calendar event (VEVENT), or one occurrence of a repeating one as a
// read returns it. An all-day event runs from the local midnight of its first
// day to the local midnight after its last (its end is exclusive). A timed
// event is written in the zone of its start.
struct CalendarEvent
{
    QString uid;
    // None when the event has no SUMMARY at all; an empty one stays empty.
    std::optional<QString> title;
    std::optional<QString> notes;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
    std::optional<QString> location;
    std::optional<QString> url;
    std::optional<CalendarRecurrence> recurrence;
    // Starts of a series that no rule gives as the program does, written as
    // dates of their own (RDATE) beside the first.
    QList<QDateTime> extraStarts;
    // A reminder this many seconds before the start (VALARM).
    std::optional<qint64> alarmBefore;
    // Of an occurrence a read returns: the start its series gave it
    // (RECURRENCE-ID), the same whether or not the occurrence was moved.
    std::optional<QDateTime> occurrenceOf;

    bool operator==(const CalendarEvent&) const = default;
};

// A calendar the store offers: a stable identifier and the name it shows.
struct CalendarInfo
{
    QString id;
    QString title;

    bool operator==(const CalendarInfo&) const = default;
};
