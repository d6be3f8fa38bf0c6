#pragma once

#include "DatedItemResults.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemKinds.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUuid>

class BackendClient;
class ModelContext;

// The calls screens make about one event or appointment between syncs:
// invitations of partners and attendees, the invitation e-mail, cancellation
// and rescheduling with their notices, and the soft deletion of the item or
// one of its notes. Each needs the signed-in user ("Not authenticated"
// otherwise), logs a failure with one "[Sync][ERROR]" line and answers it;
// the server decides who may do what.
template <typename Kind>
class DatedItemCalls
{
public:
    static constexpr int InvitationDays = 14;

    DatedItemCalls(ModelContext& store, BackendClient& client)
        : m_store(store)
        , m_client(client)
    { }

    // Invites a partner by e-mail in a role; the server keeps the invitation
    // for 14 days and the invitee's address in lower case. The invitation
    // e-mail follows; when it cannot be sent the invitation still stands.
    // With `inviteeUserId` (someone found by name) the invitation goes to
    // that account, the address is not used and no e-mail is sent.
    QCoro::Task<BackendResult<PartnerInviteSent>> createPartnerInvite(QUuid itemId, QString inviteeEmail,
        QString role, int validDays = InvitationDays, std::optional<QUuid> inviteeUserId = std::nullopt);
    // Invites an attendee who has an account, in the app.
    QCoro::Task<BackendResult<QUuid>> sendAttendeeInvitation(
        QUuid itemId, QUuid inviteeUserId, QString inviteeEmail);
    // Has the server e-mail an invitation to an attendee of the item.
    QCoro::Task<BackendResult<void>> sendInviteEmail(QUuid itemId, QString inviteeName, QString inviteeEmail);

    // Cancels the item with a reason and has its attendees told; the local
    // item leaves the lists at once, as the server's cancellation will make
    // every device's pull do.
    QCoro::Task<BackendResult<MailDelivery>> cancel(QUuid itemId, QString reason);
    // Moves the item's start (its end with it) and has its attendees told;
    // the item here moves as the server moved it, once the server has.
    QCoro::Task<BackendResult<MailDelivery>> reschedule(
        QUuid itemId, QDateTime oldStartDate, QDateTime newStartDate, QString reason);

    // Marks the item deleted on the server at once. The
    // caller marks it deleted here too; when this fails, the next push sends
    // the deletion. Only the owner deletes the item: another user's item held
    // here is refused ("42501") with nothing sent, and its push keeps the
    // deletion on this device.
    QCoro::Task<BackendResult<void>> softDeleteItem(QUuid itemId);

private:
    QCoro::Task<BackendResult<QJsonValue>> call(QString function, QJsonObject params, QString failureLine);
    QCoro::Task<MailDelivery> sendNotice(QString function, QJsonObject body, QUuid itemId);
    void markCancelled(const QUuid& itemId);
    void markRescheduled(const QUuid& itemId, const QDateTime& start);

    ModelContext& m_store;
    BackendClient& m_client;
};
