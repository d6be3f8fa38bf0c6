#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

class SyncService;

// The contributors card's server side for one task: the sync engine's task
// partner calls and its people search. Tasks keep no partner activity, so
// the feed is always empty, and a nudge sends nothing (the screen marks the
// task changed, which its contributors see with the next sync).
class TaskPartnerService final : public PartnerService
{
public:
    TaskPartnerService(SyncService& sync, QUuid taskId);

    PartnerWords words() const override { return PartnerWords::task(); }

    // Rows of another task (an answer to an earlier question) are dropped.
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
    QUuid m_taskId;
};
