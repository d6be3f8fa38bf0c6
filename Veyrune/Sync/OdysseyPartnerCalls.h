#pragma once

#include "Veyrune/Backend/OdysseyPartnerRecords.h"
#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Backend/PartnerRole.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class BackendClient;

// The people of a shared odyssey, and its deletion on the server, as the
// odyssey screens, the team picker and the main window ask for them between
// syncs. Only the odyssey's owner invites, adds and removes partners and
// deletes the odyssey; a partner may leave. The server decides; every refusal
// is answered. The store is left alone.
class OdysseyPartnerCalls
{
public:
    // The error code of an invitation that was created but whose mail could
    // not be requested: the invitee is invited and can answer it from the
    // pending list, but was not told.
    static constexpr const char* MailNotSentCode = "mail_not_sent";

    explicit OdysseyPartnerCalls(BackendClient& client)
        : m_client(client)
    { }

    // In the order the server lists them; none is an empty list.
    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchOdysseyPartners(QUuid odysseyId);
    // Invites the address (lower-cased) in the role, then asks the server to
    // mail the invitation it made. "Invitation created, mail not sent"
    // (MailNotSentCode) when the mail could not be requested.
    QCoro::Task<BackendResult<void>> inviteOdysseyPartner(QUuid odysseyId, QString email, PartnerRole role);
    // The same for someone found by name: the server reads their address.
    QCoro::Task<BackendResult<void>> inviteOdysseyPartnerByAccount(
        QUuid odysseyId, QUuid userId, PartnerRole role);
    QCoro::Task<BackendResult<void>> removeOdysseyPartner(QUuid odysseyId, QUuid partnerUserId);
    // Makes the user an active partner in the role; an existing partner takes
    // the role and is active again.
    QCoro::Task<BackendResult<void>> addOdysseyPartner(QUuid odysseyId, QUuid userId, QString role);
    // Marks the odyssey deleted on the server. The caller has marked it
    // deleted and pending here: a failure (logged) is sent again by the push.
    // Only the owner deletes it: `heldOwner`, the owner this device's copy
    // names (none for the user's own, or for an odyssey not held here, which
    // the server judges), when it is someone else, is refused ("42501") with
    // nothing sent.
    QCoro::Task<BackendResult<void>> deleteOdyssey(QUuid odysseyId, std::optional<QUuid> heldOwner);

private:
    QCoro::Task<BackendResult<void>> invite(InviteOdysseyPartnerParams params);

    BackendClient& m_client;
};
