#pragma once

#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Detail/State/PartnerService.h"

class ParticipantGoalState;
class ParticipantHabitState;

// A participant's screen of a goal someone shares with them: the shared
// cards in the participant's order over ParticipantGoalState, under the
// banner; the owner's description and steps are shown, not edited.
class ParticipantGoalDetail : public DetailScreenOf<ParticipantGoalState>
{
    Q_OBJECT

public:
    ParticipantGoalDetail(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners = {},
        QWidget* parent = nullptr);
};

// A participant's screen of a shared habit: the banner, the owner's status
// and description, the participant's own priority, difficulty and start
// date, and the habit's partners, categories, tags and applications.
class ParticipantHabitDetail : public DetailScreenOf<ParticipantHabitState>
{
    Q_OBJECT

public:
    ParticipantHabitDetail(AppEnvironment& env, QUuid habitId, QWidget* parent = nullptr);
};

namespace ParticipantScreens {

// Turns off the cards of what the item's owner manages.
void disableOwnerManaged(DetailScreenHost& host);

} // namespace ParticipantScreens
