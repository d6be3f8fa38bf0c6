#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

class LocalHabit;
class LocalHabitLog;

struct HabitStreakCounts
{
    int current = 0;
    int longest = 0;
    int totalCompletions = 0;
};

// The habit's counters as its completed logs give them, counted in target periods
// (day, calendar week or calendar month of the local calendar).
namespace HabitStreak {

// None when the habit has no target: then its counters stay as they are.
std::optional<HabitStreakCounts> recount(
    const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);

// Writes the recounted counters to the habit; neither stamps nor saves it.
void apply(LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);

} // namespace HabitStreak
