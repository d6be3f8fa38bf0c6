#include "SyncService.h"

#include "OdysseyPartnerCalls.h"
#include "StoreRows.h"

#include "Veyrune/Models/LocalOdyssey.h"

QCoro::Task<BackendResult<QList<PartnerLink>>> SyncService::fetchOdysseyPartners(QUuid odysseyId)
{
    co_return co_await OdysseyPartnerCalls(m_client).fetchOdysseyPartners(odysseyId);
}

QCoro::Task<BackendResult<void>> SyncService::inviteOdysseyPartner(
    QUuid odysseyId, QString email, PartnerRole role)
{
    co_return co_await OdysseyPartnerCalls(m_client).inviteOdysseyPartner(odysseyId, email, role);
}

QCoro::Task<BackendResult<void>> SyncService::inviteOdysseyPartnerByAccount(
    QUuid odysseyId, QUuid userId, PartnerRole role)
{
    co_return co_await OdysseyPartnerCalls(m_client).inviteOdysseyPartnerByAccount(odysseyId, userId, role);
}

QCoro::Task<BackendResult<void>> SyncService::deleteOdyssey(QUuid odysseyId)
{
    const LocalOdyssey* held = StoreRows::byIds<LocalOdyssey>(m_context, { odysseyId }).value(odysseyId);
    const std::optional<QUuid> heldOwner = held ? held->odysseyOwnerId() : std::nullopt;
    co_return co_await OdysseyPartnerCalls(m_client).deleteOdyssey(odysseyId, heldOwner);
}
