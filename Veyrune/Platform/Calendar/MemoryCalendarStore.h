#pragma once

#include "CalendarStore.h"

#include <QHash>

#include <functional>

// Calendars held in memory: what the tests hand the calendar sync in place
// of the desktop's folders. Events keep their recurrence; a read expands them
// as the folders' store does. Saves can be made to fail from a given one on.
class MemoryCalendarStore final : public CalendarStore
{
public:
    struct Stored
    {
        QString calendarId;
        CalendarEvent event;
    };

    bool access = true;
    bool grantOnRequest = true;
    QList<CalendarInfo> calendarList;
    std::optional<CalendarInfo> defaultOne;
    // Called before each event a read takes, on the reading thread: a test
    // holds a read here to look at it while it runs.
    std::function<void()> beforeRead;
    // Saves from this many on fail ("Disk full"); none: every save works.
    std::optional<int> failFromSave;
    int saveCount = 0;
    // By uid: a second save of a uid replaces the first.
    QList<Stored> stored;

    QString location() const override { return {}; }
    bool hasAccess() const override { return access; }
    bool requestAccess() override;
    QList<CalendarInfo> calendars() const override { return calendarList; }
    std::optional<CalendarInfo> defaultCalendar() override { return defaultOne; }
    Result<void> save(const CalendarEvent& event, const QString& calendarId) override;
    Result<void> remove(const QString& uid, const QString& calendarId) override;
    QList<CalendarEvent> contents(const QString& calendarId, const QSet<QString>& leftOut) override;
    CalendarRead events(const QDateTime& from, const QDateTime& to, const QStringList& calendarIds,
        CalendarProgress& progress) override;
};
