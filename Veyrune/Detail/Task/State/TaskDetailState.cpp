#include "TaskDetailState.h"

#include "Veyrune/Detail/State/PartnerServiceOf.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

namespace {

using Tasks = ItemFamily<ItemKind::task>;

} // namespace

TaskDetailState::TaskDetailState(
    AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners, QObject* parent)
    : ItemDetailState(env, ItemKind::task, taskId,
        partsOf<Tasks>(env, taskId,
            partners ? std::move(partners)
                     : std::make_unique<PartnerServiceOf<ItemFamily<ItemKind::task>>>(env, taskId)),
        parent)
{
    wireTask();
    load();
}

TaskDetailState::~TaskDetailState() = default;

LocalTask* TaskDetailState::task()
{
    auto* face = dynamic_cast<DetailItemOf<LocalTask>*>(item());
    return face ? &face->item() : nullptr;
}

QString TaskDetailState::untitled() const
{
    return QStringLiteral("Untitled Goal");
}

QString TaskDetailState::openAppsHelp() const
{
    return QStringLiteral("Open all apps for this goal");
}

void TaskDetailState::wireTask()
{
    // A step made here and never sent is not on the server: nothing to tell.
    steps().deleteOnServer = [this](const QUuid& stepId) {
        const auto step = context().fetchUnique<LocalTaskStep>(stepId);
        if (step && *step && SyncService::serverMayHold(**step))
            env().sync.tasks().softDeleteTaskStep(stepId);
    };
}
