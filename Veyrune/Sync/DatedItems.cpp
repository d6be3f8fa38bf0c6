#include "DatedItems.h"

#include "DatedItemCalls.h"
#include "Veyrune/Sync/Domains/Dated/DatedKindOf.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"
#include "Veyrune/Sync/Engine/DomainRuns.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>

namespace {

struct Invitee
{
    QUuid attendeeId;
    std::optional<QUuid> userId;
    QString name;
    QString email;
};

// The attendees of an item that have an address, read before any request so
// that nothing held across the requests can go stale.
template <typename Kind>
QList<Invitee> inviteesOf(ModelContext& store, const QUuid& itemId)
{
    FetchDescriptor<typename Kind::Attendee> ofItem;
    ofItem.predicate
        = Predicate::equal(DatedItemNames<Kind>::word() + QStringLiteral("Id"), QVariant::fromValue(itemId));
    const auto attendees = store.fetch(ofItem);
    QList<Invitee> invitees;
    for (const typename Kind::Attendee* attendee :
        attendees ? *attendees : QList<typename Kind::Attendee*> {}) {
        const QString email = attendee->email().value_or(QString()).trimmed();
        if (!email.isEmpty())
            invitees.append({ attendee->localId(), attendee->userId(), attendee->name(), email });
    }
    // Those with an account first, in the app; then the others, by e-mail.
    std::stable_partition(
        invitees.begin(), invitees.end(), [](const Invitee& invitee) { return bool(invitee.userId); });
    return invitees;
}

// An attendee the invitation reached: "pending" becomes "invited", as a
// change of this device's that the next push sends.
template <typename Kind>
void markInvited(ModelContext& store, const QUuid& attendeeId)
{
    auto attendee = store.fetchUnique<typename Kind::Attendee>(QVariant::fromValue(attendeeId));
    if (!attendee || !*attendee)
        return;
    if ((*attendee)->rsvpStatus() == QLatin1String("pending"))
        (*attendee)->setRsvpStatus(QStringLiteral("invited"));
    (*attendee)->setUpdatedAt(Clock::now());
    (*attendee)->setPending(true);
    if (const Result<void> saved = store.save(); !saved)
        Log::write(QStringLiteral("[Sync] ERROR: Failed to save modelContext: ") + saved.error().message);
}

// Invites every attendee of the item who has an address: in the app those
// with an account, by e-mail the others, whether or not anyone of the first
// kind is on the list. One that fails is counted and the run goes on. One
// pass in the list's order: each invitation is its own call, so two passes
// would only send the same calls in another order.
template <typename Kind>
QCoro::Task<AttendeeInvitations> inviteAttendees(ModelContext& store, BackendClient& client, QUuid itemId)
{
    AttendeeInvitations done;
    DatedItemCalls<Kind> calls(store, client);
    const QList<Invitee> invitees = inviteesOf<Kind>(store, itemId);
    for (const Invitee& invitee : invitees) {
        // Each awaited alone: a co_await inside a conditional expression
        // miscompiles with GCC 12.
        bool sent = false;
        if (invitee.userId) {
            const BackendResult<QUuid> invited
                = co_await calls.sendAttendeeInvitation(itemId, *invitee.userId, invitee.email);
            sent = invited.ok();
        } else {
            const BackendResult<void> mailed
                = co_await calls.sendInviteEmail(itemId, invitee.name, invitee.email);
            sent = mailed.ok();
        }
        if (!sent) {
            ++done.failed;
            continue;
        }
        ++done.invited;
        markInvited<Kind>(store, invitee.attendeeId);
    }
    co_return done;
}

// Whether the item holds changes the server has not taken yet.
template <typename Kind>
bool hasUnsentChanges(ModelContext& store, const QUuid& itemId)
{
    auto item = store.fetchUnique<typename Kind::Item>(QVariant::fromValue(itemId));
    return item && *item && UnsentChanges(store).contains(**item);
}

// The item's rows must be on the server before anyone is invited to it: the
// push is awaited to its answer, so no fixed pause is needed after it.
template <typename Kind>
QCoro::Task<AttendeeInvitations> sendThenInvite(
    ModelContext& store, BackendClient& client, DomainRuns& runs, QUuid itemId)
{
    if (hasUnsentChanges<Kind>(store, itemId))
        (void)co_await runs.push(Kind::itemKind);
    co_return co_await inviteAttendees<Kind>(store, client, itemId);
}

QCoro::Task<AttendeeInvitations> inviteNobody()
{
    co_return AttendeeInvitations {};
}

// `call` with the kind's DatedItemCalls, kept in this frame until its answer is in.
template <typename Kind, typename Value, typename Call>
QCoro::Task<BackendResult<Value>> callWith(ModelContext& store, BackendClient& client, Call call)
{
    DatedItemCalls<Kind> calls(store, client);
    co_return co_await call(calls);
}

template <typename Value>
QCoro::Task<BackendResult<Value>> refuse(ItemKind kind)
{
    co_return DirectWrites::refusedFor(kind, QStringLiteral("dated item"));
}

} // namespace

template <typename Value, typename Call>
QCoro::Task<BackendResult<Value>> DatedItems::withCalls(ItemKind kind, Call call)
{
    return visitDatedKind(
        kind,
        [&](auto dated) {
            using Kind = typename decltype(dated)::type;
            return callWith<Kind, Value>(m_store, m_client, std::move(call));
        },
        [&] { return refuse<Value>(kind); });
}

QCoro::Task<BackendResult<PartnerInviteSent>> DatedItems::createPartnerInvite(ItemKind kind, QUuid itemId,
    QString inviteeEmail, QString role, int validDays, std::optional<QUuid> inviteeUserId)
{
    co_return co_await withCalls<PartnerInviteSent>(kind, [&](auto& calls) {
        return calls.createPartnerInvite(itemId, inviteeEmail, role, validDays, inviteeUserId);
    });
}

QCoro::Task<BackendResult<QUuid>> DatedItems::sendAttendeeInvitation(
    ItemKind kind, QUuid itemId, QUuid inviteeUserId, QString inviteeEmail)
{
    co_return co_await withCalls<QUuid>(
        kind, [&](auto& calls) { return calls.sendAttendeeInvitation(itemId, inviteeUserId, inviteeEmail); });
}

QCoro::Task<BackendResult<void>> DatedItems::sendInviteEmail(
    ItemKind kind, QUuid itemId, QString inviteeName, QString inviteeEmail)
{
    co_return co_await withCalls<void>(
        kind, [&](auto& calls) { return calls.sendInviteEmail(itemId, inviteeName, inviteeEmail); });
}

QCoro::Task<AttendeeInvitations> DatedItems::sendAttendeeInvitations(ItemKind kind, QUuid itemId)
{
    return visitDatedKind(
        kind,
        [&](auto dated) {
            using Kind = typename decltype(dated)::type;
            return sendThenInvite<Kind>(m_store, m_client, m_runs, itemId);
        },
        [] { return inviteNobody(); });
}

QCoro::Task<BackendResult<MailDelivery>> DatedItems::cancel(ItemKind kind, QUuid itemId, QString reason)
{
    co_return co_await withCalls<MailDelivery>(
        kind, [&](auto& calls) { return calls.cancel(itemId, reason); });
}

QCoro::Task<BackendResult<MailDelivery>> DatedItems::reschedule(
    ItemKind kind, QUuid itemId, QDateTime oldStartDate, QDateTime newStartDate, QString reason)
{
    co_return co_await withCalls<MailDelivery>(
        kind, [&](auto& calls) { return calls.reschedule(itemId, oldStartDate, newStartDate, reason); });
}

QCoro::Task<BackendResult<void>> DatedItems::softDeleteItem(ItemKind kind, QUuid itemId)
{
    co_return co_await withCalls<void>(kind, [&](auto& calls) { return calls.softDeleteItem(itemId); });
}
