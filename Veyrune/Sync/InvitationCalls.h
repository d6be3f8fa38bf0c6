#pragma once

#include "Veyrune/Sync/Engine/SyncNow.h"

#include "Veyrune/Backend/PendingInvitationRecords.h"
#include "Veyrune/Backend/PendingPartnerInvite.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;
class DomainRuns;

// The invitations that wait for the signed-in user's answer, of every kind,
// and their answers. The lists ask the views for the user's own invitations
// (the views keep to them anyway); answers are the backend's functions,
// which decide from the user's token. The store is left alone.
class InvitationCalls
{
public:
    // `runs` brings an accepted event or appointment into the store,
    // `arrival` (a sync past the throttle) a goal, task or habit.
    InvitationCalls(BackendClient& client, DomainRuns& runs, SyncNow arrival = {})
        : m_client(client)
        , m_runs(runs)
        , m_arrival(std::move(arrival))
    { }

    // Goal invitations, then task and habit ones; only a failed goal view is
    // an error (the other two are extras that add nothing when they fail).
    QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> fetchPendingPartnerInvites();
    // Team memberships offered to the user, newest first.
    QCoro::Task<BackendResult<QList<PendingTeamMemberInvite>>> fetchPendingTeamInvites();
    QCoro::Task<BackendResult<QList<EventInviteDTO>>> fetchPendingEventInvites();
    QCoro::Task<BackendResult<QList<AppointmentInviteDTO>>> fetchPendingAppointmentInvites();
    QCoro::Task<BackendResult<QList<EventAttendeeInviteDTO>>> fetchPendingEventAttendeeInvitations();
    QCoro::Task<BackendResult<QList<AppointmentAttendeeInviteDTO>>>
    fetchPendingAppointmentAttendeeInvitations();

    // Goal, task and habit invitations, by their token; the answer's body is
    // not read. An acceptance answers once the item, with its steps and
    // notes, has been pulled into the store, so it is there when the caller
    // goes on.
    QCoro::Task<BackendResult<void>> acceptPartnerInvite(QString token);
    QCoro::Task<BackendResult<void>> declinePartnerInvite(QString token);
    // Event and appointment invitations (`kind`), by their id: to share the
    // item, or to attend it. An acceptance answers the item's id once the
    // item's domain has been pulled, so the item is here when the caller goes
    // on. Any other kind is refused with nothing sent.
    QCoro::Task<BackendResult<QUuid>> acceptPartnerInvite(ItemKind kind, QUuid inviteId);
    QCoro::Task<BackendResult<void>> declinePartnerInvite(ItemKind kind, QUuid inviteId);
    QCoro::Task<BackendResult<QUuid>> acceptAttendeeInvitation(ItemKind kind, QUuid inviteId);
    QCoro::Task<BackendResult<void>> declineAttendeeInvitation(ItemKind kind, QUuid inviteId);
    // A team membership: accepted, or deleted (declining one deletes it).
    QCoro::Task<BackendResult<void>> acceptTeamInvite(QUuid membershipId);
    QCoro::Task<BackendResult<void>> deleteTeamMember(QUuid membershipId);

private:
    // The rows of a pending view addressed to the user's account or address.
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> addressedRowsOf(QString view, QUuid userId, QString email);
    // A pending view of the user's event or appointment invitations; failures
    // are logged after `failureLine`.
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> pendingItemInvites(QString view, QString failureLine);
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> pendingAttendeeInvites(QString view, QString failureLine);
    QCoro::Task<BackendResult<QJsonValue>> answerById(QString function, QUuid inviteId, QString failureLine);
    QCoro::Task<BackendResult<QUuid>> acceptById(QString function, QUuid inviteId, QString failureLine);
    QCoro::Task<BackendResult<void>> declineById(QString function, QUuid inviteId, QString failureLine);
    QCoro::Task<BackendResult<void>> answerByToken(QString function, QString token);
    // "accept_event_partner_invite" … with its failure line: `answer` is
    // "accept" or "decline", `invitation` "partner_invite" or
    // "attendee_invitation"; the item's pull follows an acceptance.
    QCoro::Task<BackendResult<QUuid>> acceptDated(ItemKind kind, QUuid inviteId, QString invitation);
    QCoro::Task<BackendResult<void>> declineDated(ItemKind kind, QUuid inviteId, QString invitation);

    BackendClient& m_client;
    DomainRuns& m_runs;
    SyncNow m_arrival;
};
