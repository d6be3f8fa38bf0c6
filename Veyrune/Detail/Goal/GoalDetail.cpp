#include "GoalDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"

GoalDetail::GoalDetail(AppEnvironment& env, QUuid goalId, QWidget* parent)
    : GoalDetail(env, goalId, nullptr, parent)
{ }

GoalDetail::GoalDetail(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenHost(env, std::make_unique<GoalDetailState>(env, goalId, std::move(partners)), parent)
{
    page().build(sharedSections());
    refreshToolbar();
}

GoalDetailState& GoalDetail::state()
{
    return static_cast<GoalDetailState&>(itemState());
}
