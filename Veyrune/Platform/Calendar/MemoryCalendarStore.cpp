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

Result<void> MemoryCalendarStore::remove(const QString& uid, const QString& calendarId)
{
    stored.removeIf(
        [&](const Stored& held) { return held.calendarId == calendarId && held.event.uid == uid; });
    return {};
}

QList<CalendarEvent> MemoryCalendarStore::contents(const QString& calendarId, const QSet<QString>& leftOut)
{
    QList<CalendarEvent> found;
    for (const Stored& held : std::as_const(stored)) {
        if (held.calendarId == calendarId && !leftOut.contains(held.event.uid))
            found.append(held.event);
    }
    return found;
}

CalendarRead MemoryCalendarStore::events(
    const QDateTime& from, const QDateTime& to, const QStringList& calendarIds, CalendarProgress& progress)
{
    QList<const Stored*> taken;
    for (const QString& id : calendarIds) {
        for (const Stored& held : std::as_const(stored)) {
            if (held.calendarId == id)
                taken.append(&held);
        }
    }
    progress.setTotal(int(taken.size()));
    // Through the same text as the folders, so repetitions expand alike.
    CalendarRead found;
    for (const Stored* held : std::as_const(taken)) {
        if (beforeRead)
            beforeRead();
        if (progress.cancelled())
            break;
        found += IcsCodec::read(IcsCodec::encode(held->event, Clock::now()), from, to, held->event.uid);
        progress.advance();
    }
    return found;
}
