#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

class SyncService;

// The contributors card's server side for one odyssey: its partners, an
// invitation by address or by account (only the owner's; the server
// decides), removing or leaving, and the people search. Odysseys keep no
// partner activity, and a nudge sends nothing (the screen marks the odyssey
// changed, which its contributors see with the next sync).
class OdysseyPartnerService final : public PartnerService
{
public:
    OdysseyPartnerService(SyncService& sync, QUuid odysseyId);

    PartnerWords words() const override { return PartnerWords::odyssey(); }

    // Rows of another odyssey (an answer to an earlier question) are dropped.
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
    QUuid m_odysseyId;
};
