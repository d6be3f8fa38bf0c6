#pragma once

#include "Veyrune/Detail/State/PartnerService.h"

struct AppEnvironment;

// The contributors card's server side for one event or appointment (Kind:
// the sync's EventKind or AppointmentKind): its partners and their activity,
// invitations by address or by account, nudges that name their partner, and
// removals, which the server records in the remover's name.
template <typename Kind>
class DatedPartnerService final : public PartnerService
{
public:
    DatedPartnerService(AppEnvironment& env, QUuid itemId);

    PartnerWords words() const override;

    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override;
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) override;
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role) override;
    QCoro::Task<BackendResult<void>> nudge(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<void>> remove(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) override;
    QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid> ids) override;

private:
    AppEnvironment& m_env;
    QUuid m_itemId;
};
