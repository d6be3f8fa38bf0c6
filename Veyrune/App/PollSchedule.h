#pragma once

#include <QtGlobal>

// How long the sync poll loop sleeps before its next sync. The longer the
// program has been running, the less often it polls: a fresh start keeps up
// quickly, a window left open all day asks the server rarely.
namespace PollSchedule {

// elapsedMs: time since the gate started; each bound is exclusive (600 s
// already sleeps 300 s).
qint64 sleepMs(qint64 elapsedMs);

} // namespace PollSchedule
