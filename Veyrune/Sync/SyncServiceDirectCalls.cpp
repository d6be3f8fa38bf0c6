#include "SyncService.h"

#include "AppReferenceCalls.h"
#include "CatalogCalls.h"
#include "DirectWrites.h"
#include "HabitCalls.h"
#include "ParticipantCopy.h"
#include "PartnerCalls.h"
#include "PeopleCalls.h"
#include "TaskCalls.h"

#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"

#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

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

QCoro::Task<BackendResult<UserRow>> SyncService::updateUserRow(UserUpdatePayload payload)
{
    co_return co_await PeopleCalls(m_client).updateUserRow(payload);
}

QCoro::Task<BackendResult<void>> SyncService::updateOwnProfile(ProfileUpdatePayload payload)
{
    co_return co_await PeopleCalls(m_client).updateOwnProfile(payload);
}

QCoro::Task<BackendResult<void>> SyncService::purgeOwnGoals()
{
    co_return co_await PeopleCalls(m_client).purgeOwnGoals();
}

QCoro::Task<BackendResult<QList<ProfileRow>>> SyncService::fetchConnectedProfiles(QString term)
{
    co_return co_await PeopleCalls(m_client).fetchConnectedProfiles(term);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteTask(LocalTask* task)
{
    co_return co_await TaskCalls(m_client).softDeleteTask(*task);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteHabit(LocalHabit* habit)
{
    co_return co_await HabitCalls(m_client).softDeleteHabit(*habit);
}

QCoro::Task<BackendResult<void>> SyncService::deleteGoalApp(LocalGoalAppRef* link)
{
    co_return co_await AppReferenceCalls(m_client, m_context).deleteGoalApp(link);
}

QCoro::Task<BackendResult<void>> SyncService::deleteHabitApp(LocalHabitApp* link)
{
    co_return co_await AppReferenceCalls(m_client, m_context).deleteHabitApp(link);
}

QCoro::Task<BackendResult<void>> SyncService::writeGoalTargetDuration(
    QUuid goalId, std::optional<TargetDuration> target, QDateTime changedAt)
{
    co_return co_await AppReferenceCalls(m_client, m_context)
        .writeGoalTargetDuration(goalId, target, changedAt);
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

QCoro::Task<BackendResult<QList<PartnerLinkRow>>> SyncService::fetchGoalPartners(QUuid goalId)
{
    co_return co_await PartnerCalls(m_client).fetchGoalPartners(goalId);
}

QCoro::Task<BackendResult<QList<TaskPartnerLinkRow>>> SyncService::fetchTaskPartners(QUuid taskId)
{
    co_return co_await PartnerCalls(m_client).fetchTaskPartners(taskId);
}

QCoro::Task<BackendResult<QList<EventPartnerLinkRow>>> SyncService::fetchEventPartners(QUuid eventId)
{
    co_return co_await PartnerCalls(m_client).fetchEventPartners(eventId);
}

QCoro::Task<BackendResult<QList<PartnerEventRow>>> SyncService::fetchGoalPartnerEvents(
    QUuid goalId, int limit)
{
    co_return co_await PartnerCalls(m_client).fetchGoalPartnerEvents(goalId, limit);
}

QCoro::Task<BackendResult<QList<EventPartnerEventRow>>> SyncService::fetchEventPartnerEvents(
    QUuid eventId, int limit)
{
    co_return co_await PartnerCalls(m_client).fetchEventPartnerEvents(eventId, limit);
}

QCoro::Task<BackendResult<void>> SyncService::logPartnerEvent(QUuid goalId, std::optional<QUuid> targetUserId)
{
    co_return co_await PartnerCalls(m_client).logPartnerEvent(goalId, targetUserId);
}

QCoro::Task<BackendResult<void>> SyncService::removeGoalPartner(QUuid goalId, QUuid partnerUserId)
{
    const BackendResult<void> removed
        = co_await PartnerCalls(m_client).removeGoalPartner(goalId, partnerUserId);
    if (removed)
        co_await sync();
    co_return removed;
}

QCoro::Task<BackendResult<void>> SyncService::upsertGoalPartner(
    QUuid goalId, QUuid partnerUserId, QString role)
{
    co_return co_await PartnerCalls(m_client).upsertGoalPartner(goalId, partnerUserId, role);
}

QCoro::Task<BackendResult<QUuid>> SyncService::inviteGoalPartner(
    QUuid goalId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    co_return co_await PartnerCalls(m_client).inviteGoalPartner(goalId, email, userId, role);
}

QCoro::Task<BackendResult<QUuid>> SyncService::inviteTaskPartner(
    QUuid taskId, std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    co_return co_await PartnerCalls(m_client).inviteTaskPartner(taskId, email, userId, role);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteStep(const LocalStep& step)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("goal_steps"), step.localId(), QStringLiteral("step"));
}

void SyncService::saveParticipantSettings(QUuid goalId)
{
    LocalParticipantSettings* settings = getOrCreateParticipantSettings(goalId);
    if (!settings)
        return;
    settings->setUpdatedAt(Clock::now());
    settings->setPending(true);
    const Result<void> saved = m_context.save();
    if (!saved)
        Log::write(
            QStringLiteral("[SyncService] ERROR saving participant settings: ") + saved.error().message);
}
