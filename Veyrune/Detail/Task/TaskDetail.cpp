#include "TaskDetail.h"

#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Detail/Task/State/TaskDetailState.h"

TaskDetail::TaskDetail(
    AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<TaskDetailState>(env, taskId, std::move(partners)), parent)
{
    page().standFirstCardsTogether();
    page().build(sharedSections());
    refreshToolbar();
}
