#include "TaskPartnerService.h"

#include "Veyrune/Sync/SyncService.h"

TaskPartnerService::TaskPartnerService(SyncService& sync, QUuid taskId)
    : m_sync(sync)
    , m_taskId(taskId)
{ }

QCoro::Task<BackendResult<QList<PartnerLink>>> TaskPartnerService::fetchPartners()
{
    auto rows = co_await m_sync.partners().fetchTaskPartners(m_taskId);
    if (!rows)
        co_return rows.error();
    QList<PartnerLink> links;
    for (const TaskPartnerLinkRow& row : *rows) {
        if (row.itemId == m_taskId)
            links.append(PartnerLink::fromRow(row));
    }
    co_return links;
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> TaskPartnerService::fetchActivity(int)
{
    co_return QList<PartnerEventRow> {};
}

QCoro::Task<BackendResult<void>> TaskPartnerService::invite(
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    auto sent = co_await m_sync.partners().inviteTaskPartner(m_taskId, email, userId, role);
    if (!sent)
        co_return sent.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> TaskPartnerService::nudge(QUuid)
{
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> TaskPartnerService::remove(QUuid partnerUserId)
{
    co_return co_await m_sync.partners().remove(ItemKind::task, m_taskId, partnerUserId);
}

QCoro::Task<BackendResult<QList<ProfileRow>>> TaskPartnerService::search(QString text)
{
    co_return co_await m_sync.people().fetchConnectedProfiles(text);
}

QCoro::Task<BackendResult<QList<ProfileRecord>>> TaskPartnerService::profiles(QList<QUuid> ids)
{
    co_return co_await m_sync.people().fetchProfiles(std::move(ids));
}
