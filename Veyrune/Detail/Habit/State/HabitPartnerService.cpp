#include "HabitPartnerService.h"

#include "Veyrune/Sync/PartnerCalls.h"
#include "Veyrune/Sync/SyncService.h"

HabitPartnerService::HabitPartnerService(SyncService& sync, QUuid habitId)
    : m_sync(sync)
    , m_habitId(habitId)
{ }

QCoro::Task<BackendResult<QList<PartnerLink>>> HabitPartnerService::fetchPartners()
{
    auto rows = co_await m_sync.partners().fetchHabitPartners(m_habitId);
    if (!rows)
        co_return rows.error();
    QList<PartnerLink> links;
    for (const HabitPartnerLinkRow& row : *rows) {
        if (row.itemId == m_habitId)
            links.append(PartnerLink::fromRow(row));
    }
    co_return links;
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> HabitPartnerService::fetchActivity(int)
{
    co_return QList<PartnerEventRow> {};
}

QCoro::Task<BackendResult<void>> HabitPartnerService::invite(
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    auto sent = co_await m_sync.partners().inviteHabitPartner(m_habitId, email, userId, role);
    if (!sent)
        co_return sent.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> HabitPartnerService::nudge(QUuid)
{
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> HabitPartnerService::remove(QUuid partnerUserId)
{
    co_return co_await m_sync.partners().remove(ItemKind::habit, m_habitId, partnerUserId);
}

QCoro::Task<BackendResult<QList<ProfileRow>>> HabitPartnerService::search(QString text)
{
    co_return co_await m_sync.people().fetchConnectedProfiles(text);
}

QCoro::Task<BackendResult<QList<ProfileRecord>>> HabitPartnerService::profiles(QList<QUuid> ids)
{
    co_return co_await m_sync.people().fetchProfiles(std::move(ids));
}
