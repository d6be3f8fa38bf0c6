#pragma once

#include "Veyrune/Detail/Sections/DetailScreenHost.h"

#include <QUuid>

#include <memory>

class GoalDetailState;
class PartnerService;

// The detail pane of one goal: the shared screen host over GoalDetailState
// with the goal's sections in its list's order, each shown while its
// "profile.showGoal…" switch is on; every card is the shared one. The main
// window makes one per selected goal.
class GoalDetail : public DetailScreenHost
{
    Q_OBJECT

public:
    GoalDetail(AppEnvironment& env, QUuid goalId, QWidget* parent = nullptr);
    // With the accountability section's server side given (tests, the gallery).
    GoalDetail(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners,
        QWidget* parent = nullptr);

    GoalDetailState& state();
};
