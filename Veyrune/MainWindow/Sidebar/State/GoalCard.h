#pragma once

#include "CardContent.h"

#include <QString>

#include <optional>

class LocalGoal;
class LocalParticipantSettings;
class LocalStep;

// The goal's card: its title (or the step it works through today), sharing
// and sync markers, status pill, effective priority and difficulty, a line of
// description, step progress and the due label.
namespace GoalCard {

// The open step due on the goal's next due day, shown in the goal's place
// while that day lies before the target day; none otherwise.
LocalStep* dueStep(const LocalGoal& goal);
// A partner's own difficulty on a goal they hold as partner, else the goal's (0 when none).
qint64 effectiveDifficulty(const LocalGoal& goal, const LocalParticipantSettings* settings);
// "Shared (Viewer)", "Shared (Editor)" or "Shared Goal".
QString sharingHelp(const std::optional<QString>& partnerRole);

// `settings`: the signed-in user's participant settings of the goal, if any.
CardContent content(const LocalGoal& goal, const LocalParticipantSettings* settings);

} // namespace GoalCard
