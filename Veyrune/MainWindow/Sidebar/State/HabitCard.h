#pragma once

#include "CardContent.h"

#include <QDateTime>

class LocalHabit;
class LocalReminder;

// The habit's and the reminder's cards as the sidebar lists them: the card
// design with the values these kinds have (a habit's status and streak, a
// reminder's time).
namespace HabitCard {

// "Active", "Paused" (orange) or "Archived" (gray); an unknown status is active.
CardContent::Badge statusBadge(const LocalHabit& habit);
CardContent content(const LocalHabit& habit);
CardContent reminderContent(const LocalReminder& reminder);

} // namespace HabitCard
