#pragma once

#include "SyncDomain.h"

#include <memory>

class ItemSyncNotices;

// The habit domain in the sync pipeline: habits, day logs, habit notes with
// the read marks, and the applications linked to habits and goals. Register
// it after the goal domain (goal links name goals) and before the tasks.
class HabitSyncDomain : public SyncDomain
{
public:
    explicit HabitSyncDomain(std::shared_ptr<ItemSyncNotices> notices = {});

    QString name() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<void> pull(SyncContext& context) override;

    // The notification service's notices of new notes.
    void setNotices(std::shared_ptr<ItemSyncNotices> notices) { m_notices = std::move(notices); }

private:
    std::shared_ptr<ItemSyncNotices> m_notices;
};
