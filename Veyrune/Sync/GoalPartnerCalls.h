#pragma once

#include "Veyrune/Backend/PartnerRows.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class BackendClient;

// The people a goal is shared with, what they did, and the invitations,
// nudges and removals the goal screen sends. The store is left alone.
class GoalPartnerCalls
{
public:
    static constexpr int InviteExpiresInDays = 14;

    explicit GoalPartnerCalls(BackendClient& client)
        : m_client(client)
    { }

    // The goal's partners whose link is "active" or "accepted" (exactly),
    // oldest first, with their profiles.
    QCoro::Task<BackendResult<QList<PartnerLinkRow>>> fetchGoalPartners(QUuid goalId);
    // The goal's newest activity, at most `limit` rows. Each row is read on
    // its own, a payload value of any JSON kind as text, so one odd row costs
    // that row and not the feed.
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchGoalPartnerEvents(QUuid goalId, int limit);

    // "create_partner_invite" for an address, or for a person found by name
    // (whose address the server looks up); answers the invitation's id.
    QCoro::Task<BackendResult<QUuid>> invite(
        QUuid goalId, std::optional<QString> email, std::optional<QUuid> userId, QString role);
    // A nudge to one partner ("log_partner_event" of type "nudge").
    QCoro::Task<BackendResult<void>> nudge(QUuid goalId, QUuid targetUserId);
    // Ends the partner's link; the server records "partner_removed" in the
    // caller's name. Removing a link that is not there is an error.
    QCoro::Task<BackendResult<void>> removeGoalPartner(QUuid goalId, QUuid partnerUserId);

    // A feed row as it arrives, its payload's values turned into text.
    static Result<PartnerEventRow> decodeEvent(QJsonObject row);

private:
    BackendClient& m_client;
};
