#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

class SyncService;

// The accountability card's server side for one habit: the sync engine's
// habit partner calls and its people search. Habits keep no partner
// activity, so the feed is always empty, and a nudge sends nothing (the
// screen marks the habit changed, which its partners see with the next sync).
// Only the habit's owner invites; the server refuses anyone else.
class HabitPartnerService final : public PartnerService
{
public:
    HabitPartnerService(SyncService& sync, QUuid habitId);

    PartnerWords words() const override { return PartnerWords::habit(); }

    // Rows of another habit (an answer to an earlier question) are dropped.
    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override;
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) override;
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role) override;
    QCoro::Task<BackendResult<void>> nudge(QUuid partnerUserId) override;
    // The owner removes anyone; a partner removes itself (leaves).
    QCoro::Task<BackendResult<void>> remove(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) override;
    QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid> ids) override;

private:
    SyncService& m_sync;
    QUuid m_habitId;
};
