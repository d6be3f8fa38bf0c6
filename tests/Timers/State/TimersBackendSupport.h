#pragma once

#include "TimerTestSupport.h"

#include "Support/TestBackend.h"
#include "Sync/GoalSyncTestSupport.h"

#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Timers/State/TimedItem.h"

// A stored, pending session of the device's user, as a stopped timer leaves it.
LocalTimerSession* addSession(GoalSyncDevice& device, const QUuid& userId, ItemKind kind, const QUuid& itemId,
    const QDateTime& startedAt, qint64 seconds, bool pomodoro = false);
