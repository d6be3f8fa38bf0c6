#pragma once

#include "Veyrune/Models/RepeatDraft.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

class LocalGoal;
class ModelContext;

// The next occurrence of a recurring goal once the current one is complete:
// a new goal of the series one interval later, with copies of the current
// one's plan, steps (not completed, due dates moved on), tag and category
// links and time blocks (moved on). The interval is the rule as the screen
// holds it.
//
// Each place in a series is made once: the new goal's id is derived from the
// series and its place (OccurrenceId), and nothing is made when the series already holds
// that place (completed again, completed on another device, done, to do and
// done again).
namespace GoalOccurrences {

// When the rule makes a next occurrence of `goal`: its start (the current
// start, else target date, else now, moved on by one interval) and its
// place. None when the rule is off, has no interval, ends before that start
// ("on_date") or has run its count ("after_occurrences").
struct Next
{
    QDateTime start;
    qint64 index = 1;
    qint64 current = 0;
};
std::optional<Next> next(const LocalGoal& goal, const RepeatDraft& rule);

// Gives the goal a series (and place 0) when it has none, stamped.
void ensureSeries(LocalGoal& goal);

// Makes the next occurrence in the store (unsaved); none when the place is
// taken already.
LocalGoal* create(ModelContext& context, LocalGoal& goal, const RepeatDraft& rule, const Next& next);

} // namespace GoalOccurrences
