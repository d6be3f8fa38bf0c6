#include "SyncService.h"

#include "DatedItemCalls.h"
#include "DirectWrites.h"
#include "PartnerCalls.h"
#include "SyncDomain.h"
#include "SyncRegistry.h"
#include "UnsentChanges.h"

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
// kind is on the list. One that fails is counted and the run goes on.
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

} // namespace

QCoro::Task<BackendResult<PartnerInviteSent>> SyncService::createEventPartnerInvite(
    QUuid eventId, QString inviteeEmail, QString role)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client)
        .createPartnerInvite(eventId, inviteeEmail, role);
}

QCoro::Task<BackendResult<PartnerInviteSent>> SyncService::createAppointmentPartnerInvite(
    QUuid appointmentId, QString inviteeEmail, QString role, int validDays)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client)
        .createPartnerInvite(appointmentId, inviteeEmail, role, validDays);
}

QCoro::Task<BackendResult<QUuid>> SyncService::sendEventAttendeeInvitation(
    QUuid eventId, QUuid inviteeUserId, QString inviteeEmail)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client)
        .sendAttendeeInvitation(eventId, inviteeUserId, inviteeEmail);
}

QCoro::Task<BackendResult<QUuid>> SyncService::sendAppointmentAttendeeInvitation(
    QUuid appointmentId, QUuid inviteeUserId, QString inviteeEmail)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client)
        .sendAttendeeInvitation(appointmentId, inviteeUserId, inviteeEmail);
}

QCoro::Task<BackendResult<void>> SyncService::sendEventInviteEmail(
    QUuid eventId, QString inviteeName, QString inviteeEmail)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client)
        .sendInviteEmail(eventId, inviteeName, inviteeEmail);
}

QCoro::Task<BackendResult<void>> SyncService::sendAppointmentInviteEmail(
    QUuid appointmentId, QString inviteeName, QString inviteeEmail)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client)
        .sendInviteEmail(appointmentId, inviteeName, inviteeEmail);
}

QCoro::Task<BackendResult<MailDelivery>> SyncService::cancelEvent(QUuid eventId, QString reason)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client).cancel(eventId, reason);
}

QCoro::Task<BackendResult<MailDelivery>> SyncService::cancelAppointment(QUuid appointmentId, QString reason)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client).cancel(appointmentId, reason);
}

QCoro::Task<BackendResult<MailDelivery>> SyncService::rescheduleEvent(
    QUuid eventId, QDateTime oldStartDate, QDateTime newStartDate, QString reason)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client)
        .reschedule(eventId, oldStartDate, newStartDate, reason);
}

QCoro::Task<BackendResult<MailDelivery>> SyncService::rescheduleAppointment(
    QUuid appointmentId, QDateTime oldStartDate, QDateTime newStartDate, QString reason)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client)
        .reschedule(appointmentId, oldStartDate, newStartDate, reason);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteEvent(QUuid eventId)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client).softDeleteItem(eventId);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteAppointment(QUuid appointmentId)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client).softDeleteItem(appointmentId);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteEventNote(QUuid noteId)
{
    co_return co_await DatedItemCalls<EventKind>(m_context, m_client).softDeleteNote(noteId);
}

QCoro::Task<BackendResult<void>> SyncService::softDeleteAppointmentNote(QUuid noteId)
{
    co_return co_await DatedItemCalls<AppointmentKind>(m_context, m_client).softDeleteNote(noteId);
}

QCoro::Task<AttendeeInvitations> SyncService::sendEventAttendeeInvitations(QUuid eventId)
{
    // The event's rows must be on the server before anyone is invited to it.
    if (hasUnsentChanges<EventKind>(m_context, eventId))
        (void)co_await m_runs.push(ItemKind::event);
    co_return co_await inviteAttendees<EventKind>(m_context, m_client, eventId);
}

QCoro::Task<AttendeeInvitations> SyncService::sendAppointmentAttendeeInvitations(QUuid appointmentId)
{
    if (hasUnsentChanges<AppointmentKind>(m_context, appointmentId))
        (void)co_await m_runs.push(ItemKind::appointment);
    co_return co_await inviteAttendees<AppointmentKind>(m_context, m_client, appointmentId);
}

QCoro::Task<BackendResult<QList<AppointmentPartnerLinkRow>>> SyncService::fetchAppointmentPartners(
    QUuid appointmentId)
{
    co_return co_await PartnerCalls(m_client).fetchAppointmentPartners(appointmentId);
}

QCoro::Task<BackendResult<QList<AppointmentPartnerEventRow>>> SyncService::fetchAppointmentPartnerEvents(
    QUuid appointmentId, int limit)
{
    co_return co_await PartnerCalls(m_client).fetchAppointmentPartnerEvents(appointmentId, limit);
}
