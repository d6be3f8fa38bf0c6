#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

class LocalHabit;
class LocalHabitLog;
class ModelContext;

struct HabitStreakCounts
{
    // Met periods back from now; the period holding now does not break it while open.
    qint64 current = 0;
    // The longest run of consecutive met periods, never shorter than `current`.
    qint64 longest = 0;
    // The completed logs, each counted once.
    qint64 totalCompletions = 0;
    // The slipped logs, each counted once: counted from the logs, like the
    // completions, because a tick added to the habit's own total is lost to
    // the next whole-row write from another device; so a second slip on one
    // day counts once.
    qint64 totalSlips = 0;
};

// The habit's counters as its completed logs give them, counted in target periods
// (day, calendar week or calendar month of the local calendar).
namespace HabitStreak {

// Against the target the habit counts against (HabitPeriod::targetOf).
HabitStreakCounts recount(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);

// Writes the counters to the habit; neither stamps nor saves it.
void store(LocalHabit& habit, const HabitStreakCounts& counts);
// Writes the recounted counters to the habit; neither stamps nor saves it.
void apply(LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);

// The counters are this device's reading of every device's logs, never an
// edit of the habit: written where they differ, without a stamp, a pending
// flag or a change record, so that a tick or a recount never sends the
// habit's row (with a target another device changed since) up again.
// Whether a counter changed; saves nothing.
bool keep(ModelContext& store, LocalHabit& habit, const HabitStreakCounts& counts);
// Recounts every live habit of the store from its logs, as keep() writes them.
bool keepAll(ModelContext& store, const QDateTime& now);

} // namespace HabitStreak
