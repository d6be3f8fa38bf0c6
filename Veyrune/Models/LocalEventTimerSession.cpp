#include "LocalEventTimerSession.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalEventTimerSession::schemaMetadata()
{
    return TimerSessionFieldSet::singleItemSessionEntries(QStringLiteral("eventId"));
}

LocalEventTimerSession::LocalEventTimerSession(
    const QUuid& eventId, const QUuid& userId, const QDateTime& startedAt)
{
    setEventId(eventId);
    setUserId(userId);
    setStartedAt(startedAt);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}
