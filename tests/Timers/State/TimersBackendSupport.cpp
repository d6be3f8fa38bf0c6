#include "TimersBackendSupport.h"

#include <gtest/gtest.h>

LocalTimerSession* addSession(GoalSyncDevice& device, const QUuid& userId, ItemKind kind, const QUuid& itemId,
    const QDateTime& startedAt, qint64 seconds, bool pomodoro)
{
    const auto idOf = [&](ItemKind k) { return k == kind ? std::optional<QUuid>(itemId) : std::nullopt; };
    auto* session = device.context().create<LocalTimerSession>(QUuid::createUuid(), idOf(ItemKind::goal),
        idOf(ItemKind::task), idOf(ItemKind::habit), userId, startedAt);
    session->setIsPomodoroSession(pomodoro);
    session->setEndedAt(startedAt.addSecs(seconds));
    session->setDurationSeconds(seconds);
    session->setWasCompleted(true);
    EXPECT_TRUE(device.context().save().ok());
    return session;
}
