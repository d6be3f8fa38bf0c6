#pragma once

#include "Veyrune/Backend/TimerPreferences.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QUuid>

#include <optional>

class BackendClient;

// The timers tab's mirror of its settings in "user_timer_prefs", one row per
// user, read and written outside the sync cycle.
namespace TimerPreferencesCalls {

// The signed-in user's row. Nothing when signed out, when there is no row, or
// when the reply is not a row; a failed request is logged as well.
QCoro::Task<std::optional<TimerPreferences>> fetchTimerPreferences(BackendClient& client);

// Writes the whole row of `userId` (every column, absent values as null).
QCoro::Task<BackendResult<void>> upsertTimerPreferences(
    BackendClient& client, QUuid userId, TimerPreferences preferences);

} // namespace TimerPreferencesCalls
