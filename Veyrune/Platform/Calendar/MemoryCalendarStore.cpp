#include "MemoryCalendarStore.h"

#include "IcsCodec.h"

#include "Veyrune/Platform/Foundation/Clock.h"

bool MemoryCalendarStore::requestAccess()
{
    access = access || grantOnRequest;
    return access;
}

Result<void> MemoryCalendarStore::save(const CalendarEvent& event, const QString& calendarId)
{
    ++saveCount;
    if (failFromSave && saveCount >= *failFromSave)
        return Error { QStringLiteral("Disk full") };
    for (Stored& held : stored) {
        if (held.event.uid == event.uid) {
            held = { calendarId, event };
            return {};
        }
    }
    stored.append({ calendarId, event });
    return {};
}

QList<CalendarEvent> MemoryCalendarStore::events(
    const QDateTime& from, const QDateTime& to, const QStringList& calendarIds)
{
    // Through the same text as the folders, so repetitions expand alike.
    QList<CalendarEvent> found;
    for (const QString& id : calendarIds) {
        for (const Stored& held : std::as_const(stored)) {
            if (held.calendarId == id)
                found.append(IcsCodec::occurrences(IcsCodec::encode(held.event, Clock::now()), from, to));
        }
    }
    return found;
}
