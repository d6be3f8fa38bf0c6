#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One rule of repetition as iCalendar carries it: a frequency every
// `interval` units, ending after `count` occurrences or at `until`, or never.
struct CalendarRecurrence
{
    enum class Frequency { daily, weekly, monthly, yearly };

    Frequency frequency = Frequency::weekly;
    int interval = 1;
    std::optional<int> count;
    std::optional<QDateTime> until;

    bool operator==(const CalendarRecurrence&) const = default;
};

// One calendar event (VEVENT), or one occurrence of a repeating one as a
// read returns it. An all-day event runs from the local midnight of its first
// day to the local midnight after its last (its end is exclusive).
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

    bool operator==(const CalendarEvent&) const = default;
};

// A calendar the store offers: a stable identifier and the name it shows.
struct CalendarInfo
{
    QString id;
    QString title;

    bool operator==(const CalendarInfo&) const = default;
};
