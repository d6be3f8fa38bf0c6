#pragma once

#include "DatedItemResults.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

class BackendClient;
class DomainRuns;
class ModelContext;

// The calls screens make about one event or appointment between syncs, by
// the item's kind: what DatedItemCalls of that kind does (see there; a note's
// deletion is NoteCalls'), and the invitation of an item's whole list of
// attendees. Any other kind is refused with nothing sent.
class DatedItems
{
public:
    static constexpr int InvitationDays = 14;

    // `runs` sends an item before its attendees are invited.
    DatedItems(ModelContext& store, BackendClient& client, DomainRuns& runs)
        : m_store(store)
        , m_client(client)
        , m_runs(runs)
    { }

    QCoro::Task<BackendResult<PartnerInviteSent>> createPartnerInvite(ItemKind kind, QUuid itemId,
        QString inviteeEmail, QString role, int validDays = InvitationDays,
        std::optional<QUuid> inviteeUserId = std::nullopt);
    QCoro::Task<BackendResult<QUuid>> sendAttendeeInvitation(
        ItemKind kind, QUuid itemId, QUuid inviteeUserId, QString inviteeEmail);
    QCoro::Task<BackendResult<void>> sendInviteEmail(
        ItemKind kind, QUuid itemId, QString inviteeName, QString inviteeEmail);
    // Invites every attendee with an address: in the app those with an
    // account, by e-mail the others; the item goes up first when it holds
    // unsent changes. Attendees reached become "invited". Another kind
    // invites nobody.
    QCoro::Task<AttendeeInvitations> sendAttendeeInvitations(ItemKind kind, QUuid itemId);
    QCoro::Task<BackendResult<MailDelivery>> cancel(ItemKind kind, QUuid itemId, QString reason);
    QCoro::Task<BackendResult<MailDelivery>> reschedule(
        ItemKind kind, QUuid itemId, QDateTime oldStartDate, QDateTime newStartDate, QString reason);
    QCoro::Task<BackendResult<void>> softDeleteItem(ItemKind kind, QUuid itemId);

private:
    // `call` with the kind's DatedItemCalls, alive until its answer is in.
    template <typename Value, typename Call>
    QCoro::Task<BackendResult<Value>> withCalls(ItemKind kind, Call call);

    ModelContext& m_store;
    BackendClient& m_client;
    DomainRuns& m_runs;
};
