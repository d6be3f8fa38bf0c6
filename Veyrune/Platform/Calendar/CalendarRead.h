#pragma once

#include "CalendarEvent.h"

#include <QList>
#include <QStringList>

// What a read of calendar files left out or shortened, to tell the user:
// each list holds the names (titles, or file names) of what it counts.
struct CalendarReadNotes
{
    // Series repeating more often than hourly, or walking too far to reach
    // the window.
    QStringList refusedRules;
    // Series with more occurrences in the window than are kept.
    QStringList cutSeries;
    // Titles, descriptions and places longer than the store keeps, and
    // other lines longer than a read keeps.
    int cutTexts = 0;
    // Copies of an event left out for a newer one of it, and the names of
    // the events kept.
    int olderCopies = 0;
    QStringList keptCopies;
    int cancelledEvents = 0;
    int todos = 0;
    int journals = 0;
    int attachments = 0;
    int attendees = 0;
    // Files larger than a calendar file may be, or that do not parse.
    QStringList tooLarge;
    QStringList unreadable;
    // Pipes, devices and sockets where a file is expected, or links to them.
    QStringList notRegular;

    CalendarReadNotes& operator+=(const CalendarReadNotes& other);
};

// The occurrences a read found, with what it left out.
struct CalendarRead
{
    QList<CalendarEvent> events;
    CalendarReadNotes notes;

    CalendarRead& operator+=(CalendarRead&& other);
};
