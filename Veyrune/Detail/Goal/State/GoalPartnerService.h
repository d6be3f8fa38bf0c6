#pragma once

#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Sync/GoalPartnerCalls.h"

class SyncService;

// The accountability section's server side for one goal: the goal partner
// calls and the people search of the sync engine.
class GoalPartnerService final : public PartnerService
{
public:
    GoalPartnerService(SyncService& sync, QUuid goalId);

    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override;
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) override;
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role) override;
    QCoro::Task<BackendResult<void>> nudge(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<void>> remove(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) override;

private:
    SyncService& m_sync;
    GoalPartnerCalls m_calls;
    QUuid m_goalId;
};
