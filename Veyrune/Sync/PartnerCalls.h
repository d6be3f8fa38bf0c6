#pragma once

#include "Veyrune/Sync/Engine/SyncNow.h"

#include "Veyrune/Backend/PartnerRows.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class BackendClient;

// The partners of shared items, as the detail screens and team assignment
// read and write them one call at a time: the lists, the partner activity
// and nudges, invitations, adding and removing partners. The store is left
// alone.
class PartnerCalls
{
public:
    static constexpr int InviteExpiresInDays = 14;

    // `afterGoalRemoval` runs once a goal link is gone: the goal's sharing
    // changed, and with it what this device may hold of it.
    explicit PartnerCalls(BackendClient& client, SyncNow afterGoalRemoval = {})
        : m_client(client)
        , m_afterGoalRemoval(std::move(afterGoalRemoval))
    { }

    // Makes the user a live partner of the item of `kind` in the role: what
    // team assignment and invitations by account write. Goals, events,
    // appointments and odysseys take an existing link's role and make it live
    // again; tasks and habits add a row. A reminder has no partners: refused.
    QCoro::Task<BackendResult<void>> add(ItemKind kind, QUuid itemId, QUuid partnerUserId, QString role);
    // Ends the user's link to the item of `kind`; a removal that touched no
    // link fails. Reminders have no partners: refused.
    QCoro::Task<BackendResult<void>> remove(ItemKind kind, QUuid itemId, QUuid partnerUserId);

    QCoro::Task<BackendResult<void>> addTaskPartner(QUuid taskId, QUuid partnerUserId, QString role);
    QCoro::Task<BackendResult<void>> addHabitPartner(QUuid habitId, QUuid partnerUserId, QString role);
    // An existing row of the same item and user takes the role and is active again.
    QCoro::Task<BackendResult<void>> addEventPartner(QUuid eventId, QUuid partnerUserId, QString role);
    QCoro::Task<BackendResult<void>> addAppointmentPartner(
        QUuid appointmentId, QUuid partnerUserId, QString role);
    // A removal that touched no row (none there, or one the user may not
    // change) is an error, never a silent success.
    QCoro::Task<BackendResult<void>> removeTaskPartner(QUuid taskId, QUuid partnerUserId);
    // The habit's owner removes any partner; a partner only itself (leaves).
    QCoro::Task<BackendResult<void>> removeHabitPartner(QUuid habitId, QUuid partnerUserId);

    // The partners whose link is live ("active" or "accepted"), oldest first.
    QCoro::Task<BackendResult<QList<PartnerLinkRow>>> fetchGoalPartners(QUuid goalId);
    QCoro::Task<BackendResult<QList<TaskPartnerLinkRow>>> fetchTaskPartners(QUuid taskId);
    QCoro::Task<BackendResult<QList<HabitPartnerLinkRow>>> fetchHabitPartners(QUuid habitId);
    QCoro::Task<BackendResult<QList<EventPartnerLinkRow>>> fetchEventPartners(QUuid eventId);
    QCoro::Task<BackendResult<QList<AppointmentPartnerLinkRow>>> fetchAppointmentPartners(
        QUuid appointmentId);
    // The newest `limit` activities, newest first. Each row is read on its
    // own, a payload value of any JSON kind as its text, so one odd row costs
    // that row and not the feed.
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchGoalPartnerEvents(QUuid goalId, int limit);
    QCoro::Task<BackendResult<QList<EventPartnerEventRow>>> fetchEventPartnerEvents(QUuid eventId, int limit);
    QCoro::Task<BackendResult<QList<AppointmentPartnerEventRow>>> fetchAppointmentPartnerEvents(
        QUuid appointmentId, int limit);
    // A nudge on an event or appointment (`itemColumn`: "event_id" …) to one
    // partner, written in the item's activity in the caller's name.
    QCoro::Task<BackendResult<void>> nudge(QString itemColumn, QUuid itemId, QUuid partnerUserId);
    // A nudge on the goal, to a partner or to everyone sharing it.
    QCoro::Task<BackendResult<void>> logPartnerEvent(QUuid goalId, std::optional<QUuid> targetUserId);
    // "create_partner_invite" for an address, or for a person found by name
    // (whose address the server looks up); answers the invitation's id.
    QCoro::Task<BackendResult<QUuid>> inviteGoalPartner(
        QUuid goalId, std::optional<QString> email, std::optional<QUuid> userId, QString role);
    // "create_task_partner_invite", likewise.
    QCoro::Task<BackendResult<QUuid>> inviteTaskPartner(
        QUuid taskId, std::optional<QString> email, std::optional<QUuid> userId, QString role);
    // "create_habit_partner_invite", likewise; only the habit's owner invites.
    QCoro::Task<BackendResult<QUuid>> inviteHabitPartner(
        QUuid habitId, std::optional<QString> email, std::optional<QUuid> userId, QString role);
    // Deletes the link; the server records the removal in the item's
    // activity, in the caller's name, also when a partner leaves. A removal
    // that touched no link fails. Only the owner, or the partner itself, can.
    QCoro::Task<BackendResult<void>> removeGoalPartner(QUuid goalId, QUuid partnerUserId);
    QCoro::Task<BackendResult<void>> removeEventPartner(QUuid eventId, QUuid partnerUserId);
    QCoro::Task<BackendResult<void>> removeAppointmentPartner(QUuid appointmentId, QUuid partnerUserId);
    // Links the user to the goal in the role, active; an existing link takes both.
    QCoro::Task<BackendResult<void>> upsertGoalPartner(QUuid goalId, QUuid partnerUserId, QString role);

private:
    // An invitation RPC whose item parameter is `itemKey`.
    QCoro::Task<BackendResult<QUuid>> invite(QString function, QString itemKey, QUuid itemId,
        std::optional<QString> email, std::optional<QUuid> userId, QString role);
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> livePartnersOf(QString view, QString itemColumn, QUuid itemId);
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> activityOf(
        QString table, QString itemColumn, QUuid itemId, int limit);
    QCoro::Task<BackendResult<void>> removePartner(
        QString table, QString itemColumn, QUuid itemId, QUuid partnerUserId);
    // A link named by its item and its "partner_user_id" (goals, tasks, habits).
    QCoro::Task<BackendResult<void>> removePartnerUser(
        QString table, QString itemColumn, QUuid itemId, QUuid partnerUserId);

    QCoro::Task<BackendResult<void>> insertOne(QString table, QJsonObject row);
    // A partner link written on its item's and partner's columns: an existing
    // one takes the role and is live again.
    QCoro::Task<BackendResult<void>> upsertLink(QString table, QString onConflict, QJsonObject row);

    BackendClient& m_client;
    SyncNow m_afterGoalRemoval;
};
