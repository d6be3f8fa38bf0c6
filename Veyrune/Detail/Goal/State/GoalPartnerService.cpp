#include "GoalPartnerService.h"

#include "Veyrune/Sync/SyncService.h"

GoalPartnerService::GoalPartnerService(SyncService& sync, QUuid goalId)
    : m_sync(sync)
    , m_goalId(goalId)
{ }

QCoro::Task<BackendResult<QList<PartnerLink>>> GoalPartnerService::fetchPartners()
{
    auto rows = co_await m_sync.partners().fetchGoalPartners(m_goalId);
    if (!rows)
        co_return rows.error();
    QList<PartnerLink> links;
    for (const PartnerLinkRow& row : *rows) {
        PartnerLink link = PartnerLink::fromRow(row);
        // Each link carries the goal shown, whatever the row names.
        link.goalId = m_goalId;
        links.append(link);
    }
    co_return links;
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> GoalPartnerService::fetchActivity(int limit)
{
    co_return co_await m_sync.partners().fetchGoalPartnerEvents(m_goalId, limit);
}

QCoro::Task<BackendResult<void>> GoalPartnerService::invite(
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    auto sent = co_await m_sync.partners().inviteGoalPartner(m_goalId, email, userId, role);
    if (!sent)
        co_return sent.error();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<void>> GoalPartnerService::nudge(QUuid partnerUserId)
{
    co_return co_await m_sync.partners().logPartnerEvent(m_goalId, partnerUserId);
}

QCoro::Task<BackendResult<void>> GoalPartnerService::remove(QUuid partnerUserId)
{
    co_return co_await m_sync.partners().removeGoalPartner(m_goalId, partnerUserId);
}

QCoro::Task<BackendResult<QList<ProfileRow>>> GoalPartnerService::search(QString text)
{
    co_return co_await m_sync.people().fetchConnectedProfiles(text);
}

QCoro::Task<BackendResult<QList<ProfileRecord>>> GoalPartnerService::profiles(QList<QUuid> ids)
{
    co_return co_await m_sync.people().fetchProfiles(std::move(ids));
}
