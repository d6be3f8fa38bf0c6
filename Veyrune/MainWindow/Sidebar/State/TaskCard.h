#pragma once

#include "CardContent.h"

#include <QDateTime>

class LocalTask;
class LocalTaskStep;

// The task's card: the goal card's design with the task's own values.
namespace TaskCard {

// The earliest-due open step, shown in the task's place when the task has no
// target date or the step's day lies before the target's day.
LocalTaskStep* shownStep(const LocalTask& task);
// The next due day; else a start still ahead; else the target date; else
// the distant future ("No date"). Used as stored.
QDateTime date(const LocalTask& task, const QDateTime& now);

CardContent content(const LocalTask& task, const QDateTime& now);

} // namespace TaskCard
