#pragma once

#include "TaskPull.h"
#include "TaskPush.h"
#include "TaskTables.h"
#include "Veyrune/Sync/Domains/ItemSyncDomain.h"

// The task domain in the sync pipeline: tasks (the user's own and those
// shared with the user), their steps, notes with the read marks, and task
// notification settings. Register it after the goal and habit domains.
class TaskSyncDomain : public ItemSyncDomain<TaskPush, TaskPull, TaskTables>
{
public:
    explicit TaskSyncDomain(std::shared_ptr<SyncNotices> notices = {})
        : ItemSyncDomain(QStringLiteral("tasks"), ItemKind::task, std::move(notices))
    { }
};
