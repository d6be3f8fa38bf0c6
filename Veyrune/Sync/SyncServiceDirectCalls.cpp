#include "SyncService.h"

#include "CatalogCalls.h"
#include "DirectWrites.h"
#include "InvitationCalls.h"
#include "ParticipantCopy.h"
#include "PartnerCalls.h"
#include "PeopleCalls.h"

QCoro::Task<BackendResult<void>> SyncService::deleteTag(QUuid tagId)
{
    co_return co_await CatalogCalls(m_client).deleteTag(tagId);
}

QCoro::Task<BackendResult<void>> SyncService::deleteCategory(QUuid categoryId)
{
    co_return co_await CatalogCalls(m_client).deleteCategory(categoryId);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteGoal(QUuid goalId)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("goals"), goalId, QStringLiteral("goal"));
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteTaskStep(QUuid stepId)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("task_steps"), stepId, QStringLiteral("task step"));
}

QCoro::Task<BackendResult<void>> SyncService::upsertCategoryDirect(LocalCategory* category)
{
    co_return co_await CatalogCalls(m_client).upsertCategoryDirect(category);
}

QCoro::Task<BackendResult<void>> SyncService::upsertTagDirect(LocalTag* tag)
{
    co_return co_await CatalogCalls(m_client).upsertTagDirect(tag);
}

QCoro::Task<BackendResult<std::optional<UserRow>>> SyncService::fetchUserRow()
{
    co_return co_await PeopleCalls(m_client).fetchUserRow();
}

QCoro::Task<BackendResult<QStringList>> SyncService::fetchConnectionEmails()
{
    co_return co_await PeopleCalls(m_client).fetchConnectionEmails();
}

QCoro::Task<BackendResult<void>> SyncService::addConnectionEmail(QString email)
{
    co_return co_await PeopleCalls(m_client).addConnectionEmail(email);
}

QCoro::Task<BackendResult<void>> SyncService::deleteConnectionEmail(QString email)
{
    co_return co_await PeopleCalls(m_client).deleteConnectionEmail(email);
}

QCoro::Task<BackendResult<QList<ProfileRow>>> SyncService::fetchConnectedProfiles(QString term)
{
    co_return co_await PeopleCalls(m_client).fetchConnectedProfiles(term);
}

QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> SyncService::fetchPendingPartnerInvites()
{
    co_return co_await InvitationCalls(m_client).fetchPendingPartnerInvites();
}

QCoro::Task<BackendResult<void>> SyncService::addTaskPartner(QUuid taskId, QUuid partnerUserId, QString role)
{
    co_return co_await PartnerCalls(m_client).addTaskPartner(taskId, partnerUserId, role);
}

QCoro::Task<BackendResult<void>> SyncService::addHabitPartner(
    QUuid habitId, QUuid partnerUserId, QString role)
{
    co_return co_await PartnerCalls(m_client).addHabitPartner(habitId, partnerUserId, role);
}

QCoro::Task<BackendResult<void>> SyncService::addEventPartner(
    QUuid eventId, QUuid partnerUserId, QString role)
{
    co_return co_await PartnerCalls(m_client).addEventPartner(eventId, partnerUserId, role);
}

QCoro::Task<BackendResult<void>> SyncService::removeTaskPartner(QUuid taskId, QUuid partnerUserId)
{
    co_return co_await PartnerCalls(m_client).removeTaskPartner(taskId, partnerUserId);
}

LocalParticipantSettings* SyncService::getOrCreateParticipantSettings(
    QUuid goalId, std::optional<QUuid> userId)
{
    return ParticipantCopy(m_context, m_client).getOrCreate(goalId, userId);
}

LocalParticipantSettings* SyncService::createFullParticipantCopy(LocalGoal& goal, QUuid userId)
{
    return ParticipantCopy(m_context, m_client).createFullCopy(goal, userId);
}
