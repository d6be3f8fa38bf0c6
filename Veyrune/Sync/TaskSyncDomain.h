#pragma once

#include "SyncDomain.h"

#include <memory>

class ItemSyncNotices;

// The task domain in the sync pipeline: tasks (the user's own and those
// shared with the user), their steps, notes with the read marks, and task
// notification settings. Register it after the goal domain.
class TaskSyncDomain : public SyncDomain
{
public:
    explicit TaskSyncDomain(std::shared_ptr<ItemSyncNotices> notices = {});

    QString name() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<void> pull(SyncContext& context) override;

    // The notification service's notices of new notes and task reminders.
    void setNotices(std::shared_ptr<ItemSyncNotices> notices) { m_notices = std::move(notices); }

private:
    std::shared_ptr<ItemSyncNotices> m_notices;
};
