#pragma once

#include "PartnerTable.h"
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

// The rows the calls below answer for a kind whose partners are rows of its
// own (goals, tasks, habits, events, appointments).
template <ItemKind Kind>
using PartnerLinkRowFor = PartnerLinkRowOf<PartnerTable<ItemFamily<Kind>>::itemColumn>;
template <ItemKind Kind>
using PartnerEventRowFor = PartnerEventRowOf<PartnerTable<ItemFamily<Kind>>::itemColumn>;

// The partners of shared items, as the detail screens and team assignment
// read and write them one call at a time, every call for the kind it is
// given: the lists, the partner activity and nudges, invitations, adding and
// removing partners. The store is left alone.
class PartnerCalls
{
public:
    static constexpr int InviteExpiresInDays = 14;

    // `afterGoalRemoval` runs once a goal link is gone: the goal's sharing
    // changed, and with it what this device may hold of it. `sendAtOnce`
    // sends this device's changes past the throttle.
    explicit PartnerCalls(BackendClient& client, SyncNow afterGoalRemoval = {}, SyncNow sendAtOnce = {})
        : m_client(client)
        , m_afterGoalRemoval(std::move(afterGoalRemoval))
        , m_sendAtOnce(std::move(sendAtOnce))
    { }

    // Sends the items this device has not sent yet, now: the server invites
    // only to items it has, and one made a moment ago may not be there.
    QCoro::Task<void> sendItemsNow();

    // Makes the user a live partner of the item of `kind` in the role: what
    // team assignment and invitations by account write. Goals, events,
    // appointments and odysseys take an existing link's role and make it live
    // again; tasks and habits add a row. A reminder has no partners: refused.
    QCoro::Task<BackendResult<void>> add(ItemKind kind, QUuid itemId, QUuid partnerUserId, QString role);
    // Ends the user's link to the item of `kind`; a removal that touched no
    // link (none there, or one the user may not change) fails, never a
    // silent success. Only the owner, or the partner itself (leaving), can.
    // For goals, events and appointments the server records the removal in
    // the item's activity, in the caller's name. Reminders: refused.
    QCoro::Task<BackendResult<void>> remove(ItemKind kind, QUuid itemId, QUuid partnerUserId);

    // The partners whose link is live ("active" or "accepted"), oldest first.
    template <ItemKind Kind>
    QCoro::Task<BackendResult<QList<PartnerLinkRowFor<Kind>>>> fetchPartners(QUuid itemId);
    // The newest `limit` activities, newest first (goals, events and
    // appointments keep them). Each row is read on its own, a payload value
    // of any JSON kind as its text, so one odd row costs that row and not
    // the feed.
    template <ItemKind Kind>
    QCoro::Task<BackendResult<QList<PartnerEventRowFor<Kind>>>> fetchActivity(QUuid itemId, int limit);
    // A nudge written in the item's activity in the caller's name: on a
    // goal to one partner or to everyone sharing it, on an event or
    // appointment to one partner. Other kinds keep no activity: refused.
    QCoro::Task<BackendResult<void>> nudge(ItemKind kind, QUuid itemId, std::optional<QUuid> partnerUserId);
    // An invitation to a goal, task or habit for an address, or for a person
    // found by name (whose address the server looks up); answers its id.
    // Only a habit's owner invites. Other kinds invite otherwise: refused.
    QCoro::Task<BackendResult<QUuid>> invite(
        ItemKind kind, QUuid itemId, std::optional<QString> email, std::optional<QUuid> userId, QString role);

private:
    template <typename Family>
    QCoro::Task<BackendResult<void>> addTo(QUuid itemId, QUuid partnerUserId, QString role);
    template <typename Family>
    QCoro::Task<BackendResult<void>> removeFrom(QUuid itemId, QUuid partnerUserId);
    template <typename Family>
    QCoro::Task<BackendResult<void>> nudgeOn(QUuid itemId, std::optional<QUuid> partnerUserId);
    template <typename Family>
    QCoro::Task<BackendResult<QUuid>> inviteTo(
        QUuid itemId, std::optional<QString> email, std::optional<QUuid> userId, QString role);

    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> livePartnersOf(QString view, QString itemColumn, QUuid itemId);
    template <typename Row>
    QCoro::Task<BackendResult<QList<Row>>> activityOf(
        QString table, QString itemColumn, QUuid itemId, int limit);
    QCoro::Task<BackendResult<void>> insertOne(QString table, QJsonObject row);
    // A partner link written on its item's and partner's columns: an existing
    // one takes the role and is live again.
    QCoro::Task<BackendResult<void>> upsertLink(QString table, QString onConflict, QJsonObject row);

    BackendClient& m_client;
    SyncNow m_afterGoalRemoval;
    SyncNow m_sendAtOnce;
};
