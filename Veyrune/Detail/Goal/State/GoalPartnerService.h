#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

class SyncService;

// The accountability section's server side for one goal: the sync engine's
// goal partner calls and its people search.
class GoalPartnerService final : public PartnerService
{
public:
    GoalPartnerService(SyncService& sync, QUuid goalId);

    PartnerWords words() const override { return PartnerWords::goal(); }

    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override;
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) override;
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role) override;
    QCoro::Task<BackendResult<void>> nudge(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<void>> remove(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) override;
    QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid> ids) override;

private:
    SyncService& m_sync;
    QUuid m_goalId;
};
