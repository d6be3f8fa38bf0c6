#pragma once

#include "SyncDomain.h"

// Takes the deletions that wait for the server (PendingDeletions) through
// every sync: after the goal domain's apply it removes what the pull brought
// back of them, and its push sends them again. Register it after the goal
// domain.
class PendingDeletionsDomain : public SyncDomain
{
public:
    QString name() const override { return QStringLiteral("pending deletions"); }
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<void> applyGoalDomain(SyncContext& context, const GoalDomainPull& pulled) override;
};
