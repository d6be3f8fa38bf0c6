#include "OdysseyPartnerService.h"

#include "Veyrune/Sync/SyncService.h"

OdysseyPartnerService::OdysseyPartnerService(SyncService& sync, QUuid odysseyId)
    : m_sync(sync)
    , m_odysseyId(odysseyId)
{ }

QCoro::Task<BackendResult<QList<PartnerLink>>> OdysseyPartnerService::fetchPartners()
{
    auto fetched = co_await m_sync.odysseyPartners().fetchOdysseyPartners(m_odysseyId);
    if (!fetched)
        co_return fetched.error();
    QList<PartnerLink> links;
    for (const PartnerLink& link : *fetched) {
        if (link.goalId == m_odysseyId)
            links.append(link);
    }
    co_return links;
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> OdysseyPartnerService::fetchActivity(int)
{
    co_return QList<PartnerEventRow> {};
}

QCoro::Task<BackendResult<void>> OdysseyPartnerService::invite(
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    const std::optional<PartnerRole> known = partnerRoleFromRaw(role);
    if (!known)
        co_return BackendError::decoding(QStringLiteral("Unknown role: ") + role);
    if (userId)
        co_return co_await m_sync.odysseyPartners().inviteOdysseyPartnerByAccount(
            m_odysseyId, *userId, *known);
    co_return co_await m_sync.odysseyPartners().inviteOdysseyPartner(
        m_odysseyId, email.value_or(QString()), *known);
}

QCoro::Task<BackendResult<void>> OdysseyPartnerService::nudge(QUuid)
{
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> OdysseyPartnerService::remove(QUuid partnerUserId)
{
    co_return co_await m_sync.partners().remove(ItemKind::odyssey, m_odysseyId, partnerUserId);
}

QCoro::Task<BackendResult<QList<ProfileRow>>> OdysseyPartnerService::search(QString text)
{
    co_return co_await m_sync.people().fetchConnectedProfiles(text);
}

QCoro::Task<BackendResult<QList<ProfileRecord>>> OdysseyPartnerService::profiles(QList<QUuid> ids)
{
    co_return co_await m_sync.people().fetchProfiles(std::move(ids));
}
