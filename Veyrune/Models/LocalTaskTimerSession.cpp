#include "LocalTaskTimerSession.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalTaskTimerSession::schemaMetadata()
{
    return TimerSessionFieldSet::singleItemSessionEntries(QStringLiteral("taskId"));
}

LocalTaskTimerSession::LocalTaskTimerSession(
    const QUuid& taskId, const QUuid& userId, const QDateTime& startedAt)
{
    setTaskId(taskId);
    setUserId(userId);
    setStartedAt(startedAt);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}
