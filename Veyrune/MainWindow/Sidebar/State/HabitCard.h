#pragma once

#include "CardContent.h"

#include <QDateTime>
#include <QList>

class LocalHabit;
class LocalHabitLog;

// The habit's card as the sidebar lists it: the card design with a habit's
// status, streak and what is left of its target.
namespace HabitCard {

// "Active", "Paused" (orange) or "Archived" (gray); an unknown status is active.
CardContent::Badge statusBadge(const LocalHabit& habit);
// The habit's row: an up or down arrow for a habit to build or reduce, the
// streak behind a flame (orange once there is one), and with a target unit
// what is left of the target in the period holding `now` ("2 times
// remaining this week", green once nothing is), counted from `logs`: the
// habit's logs by anyone.
CardContent content(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);
// "today", "this week" or "this month".
QString periodLabel(const LocalHabit& habit);

} // namespace HabitCard
