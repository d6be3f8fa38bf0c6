#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <memory>

class GoalSyncNotices;

// The goal domain in the sync pipeline: its push uploads goals and everything
// attached to them, its apply writes what the pull fetched of them.
class GoalSyncDomain : public SyncDomain
{
public:
    explicit GoalSyncDomain(std::shared_ptr<GoalSyncNotices> notices = {});

    QString name() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<void> applyGoalDomain(SyncContext& context, const GoalDomainPull& pulled) override;

    // The notification service's notices of new notes and goal reminders.
    void setNotices(std::shared_ptr<GoalSyncNotices> notices) { m_notices = std::move(notices); }

private:
    std::shared_ptr<GoalSyncNotices> m_notices;
};
