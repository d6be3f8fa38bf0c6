#pragma once

#include "CalendarProgress.h"
#include "CalendarRead.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QList>
#include <QSet>
#include <QStringList>

// The user's calendars as the program reads and writes them: the calendars,
// the one new events go to by default, saving an event (a second save of the
// same uid replaces the first) and removing one, the events a calendar holds,
// and the events of a range with every occurrence of a repeating event on its
// own. Access is whether the store can be written at all; asking for it makes
// the store where it can. Reads may run on any one thread at a time.
class CalendarStore
{
public:
    virtual ~CalendarStore() = default;

    // Where the calendars are kept, to show the user; empty when nowhere on disk.
    virtual QString location() const = 0;
    virtual bool hasAccess() const = 0;
    virtual bool requestAccess() = 0;

    virtual QList<CalendarInfo> calendars() const = 0;
    virtual std::optional<CalendarInfo> defaultCalendar() = 0;
    virtual Result<void> save(const CalendarEvent& event, const QString& calendarId) = 0;
    virtual Result<void> remove(const QString& uid, const QString& calendarId) = 0;
    // The uid and url of every event the calendar holds but those saved
    // under the uids `leftOut`, which are not read (an export that has just
    // written them asks only about the rest).
    virtual QList<CalendarEvent> contents(const QString& calendarId, const QSet<QString>& leftOut) = 0;
    // The occurrences that overlap [from, to], calendar by calendar in the
    // order given, each calendar's events in a stable order, with what the
    // read left out; `progress` counts the events (or files) read, and a
    // cancel ends the read early.
    virtual CalendarRead events(const QDateTime& from, const QDateTime& to, const QStringList& calendarIds,
        CalendarProgress& progress)
        = 0;
};
