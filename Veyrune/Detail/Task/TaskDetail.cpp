#include "TaskDetail.h"

#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Detail/Task/State/TaskDetailState.h"

TaskDetail::TaskDetail(AppEnvironment& env, QUuid taskId, QWidget* parent)
    : TaskDetail(env, taskId, nullptr, parent)
{ }

TaskDetail::TaskDetail(
    AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenHost(env, std::make_unique<TaskDetailState>(env, taskId, std::move(partners)), parent)
{
    page().build(sharedSections());
    refreshToolbar();
}

TaskDetailState& TaskDetail::state()
{
    return static_cast<TaskDetailState&>(itemState());
}
