#pragma once

#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class GoalDetailState;

// The detail pane of one goal: the shared screen host over GoalDetailState
// with the goal's sections in its list's order, each shown while its
// "profile.showGoal…" switch is on; every card is the shared one. The main
// window makes one per selected goal.
class GoalDetail : public DetailScreenOf<GoalDetailState>
{
    Q_OBJECT

public:
    // The accountability section's server side is the backend's when none is given (tests give their own).
    GoalDetail(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners = {},
        QWidget* parent = nullptr);
};
