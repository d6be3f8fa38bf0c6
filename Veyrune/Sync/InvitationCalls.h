#pragma once

#include "Veyrune/Backend/PendingPartnerInvite.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;

// The partner invitations that wait for the signed-in user's answer.
class InvitationCalls
{
public:
    explicit InvitationCalls(BackendClient& client)
        : m_client(client)
    { }

    // Goal invitations, then task and habit ones; only a failed goal view is
    // an error (the other two are extras that add nothing when they fail).
    QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> fetchPendingPartnerInvites();

private:
    QCoro::Task<BackendResult<QList<PendingPartnerInvite>>> pendingInvitesOf(
        QString view, QUuid userId, QString email);

    BackendClient& m_client;
};
