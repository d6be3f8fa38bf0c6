#include "GoalDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"

GoalDetail::GoalDetail(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<GoalDetailState>(env, goalId, std::move(partners)), parent)
{
    page().standFirstCardsTogether();
    page().build(sharedSections());
    refreshToolbar();
}
