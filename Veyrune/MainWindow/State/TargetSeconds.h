#pragma once

#include <QString>

#include <optional>

class LocalGoal;
class LocalHabit;
class LocalParticipantSettings;
class LocalTask;

// An item's target duration in seconds, as its work timer is started with it.
// A product too large for 64 bits gives no target rather than a wrapped one.
namespace TargetSeconds {

// Exactly "minutes" or "hours" (case matters): the units the work timer times.
bool timesByClock(const std::optional<QString>& unit);

// The user's own target on a goal they take part in (even when it is empty),
// else the goal's; minutes, hours, days, weeks and 30-day months, any other
// unit counted as minutes.
std::optional<qint64> forGoal(const LocalGoal& goal, const LocalParticipantSettings* mine);
// Minutes or hours (in any letter case); any other unit gives none.
std::optional<qint64> forTask(const LocalTask& task);
std::optional<qint64> forHabit(const LocalHabit& habit);

} // namespace TargetSeconds
