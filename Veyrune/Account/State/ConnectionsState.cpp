#include "ConnectionsState.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

#include <variant>

namespace {

template <typename T>
BackendResult<void> withoutValue(const BackendResult<T>& result)
{
    if (!result)
        return result.error();
    return BackendResult<void> {};
}

// One list of a load: taken when it arrived, skipped once another failed.
template <typename T>
QCoro::Task<void> take(
    QCoro::Task<BackendResult<QList<T>>> pending, QList<T>& into, std::optional<BackendError>& failure)
{
    if (failure)
        co_return;
    BackendResult<QList<T>> result = co_await std::move(pending);
    if (result)
        into = std::move(result).value();
    else
        failure = result.error();
}

// The words of a failure; its code where the server gave no message.
QString described(const BackendError& error)
{
    const QString description = error.description();
    return description.isEmpty() ? error.code : description;
}

} // namespace

struct ConnectionsState::Choice
{
    std::variant<std::monostate, PendingPartnerInvite, PendingTeamMemberInvite, AppointmentInviteDTO,
        EventInviteDTO, EventAttendeeInviteDTO, AppointmentAttendeeInviteDTO>
        record;
    InvitationRow row;
};

bool ConnectionsState::Invitations::isEmpty() const
{
    return partner.isEmpty() && team.isEmpty() && appointmentPartner.isEmpty() && eventPartner.isEmpty()
        && eventAttendee.isEmpty() && appointmentAttendee.isEmpty();
}

ConnectionsState::ConnectionsState(SyncService& sync, AppNotices& notifications, QObject* parent)
    : QObject(parent)
    , m_sync(sync)
    , m_notifications(notifications)
{
    connect(&m_notifications, &AppNotices::selectionsCleared, this, &ConnectionsState::clearAllState);
}

QString ConnectionsState::normalized(const QString& address)
{
    return address.trimmed().toLower();
}

bool ConnectionsState::isValidEmail(const QString& address)
{
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && trimmed.contains(u'@') && trimmed.contains(u'.');
}

void ConnectionsState::setNewConnectionEmail(const QString& address)
{
    if (address == m_newConnectionEmail)
        return;
    m_newConnectionEmail = address;
    Q_EMIT changed();
}

void ConnectionsState::setConnectionsError(std::optional<QString> error)
{
    m_connectionsError = std::move(error);
    Q_EMIT changed();
}

QCoro::Task<void> ConnectionsState::appear()
{
    const quint64 generation = m_generation;
    QPointer<ConnectionsState> self(this);
    co_await loadConnections();
    if (self && generation == m_generation)
        co_await loadInvitations();
}

QCoro::Task<void> ConnectionsState::loadConnections()
{
    const quint64 generation = m_generation;
    m_isLoadingConnections = true;
    setConnectionsError(std::nullopt);
    QPointer<ConnectionsState> self(this);
    const BackendResult<QStringList> emails = co_await m_sync.people().fetchConnectionEmails();
    if (!self || generation != m_generation)
        co_return;
    if (emails)
        m_connectionEmails = *emails;
    else
        m_connectionsError = QStringLiteral("Failed to load connections: ") + emails.error().description();
    m_isLoadingConnections = false;
    Q_EMIT changed();
}

// The list as the backend has it now; false when it could not be read (the
// error is set for the caller to introduce) or the state was cleared meanwhile.
QCoro::Task<bool> ConnectionsState::reloadConnections(quint64 generation)
{
    QPointer<ConnectionsState> self(this);
    const BackendResult<QStringList> emails = co_await m_sync.people().fetchConnectionEmails();
    if (!self || generation != m_generation)
        co_return false;
    if (!emails) {
        m_connectionsError = described(emails.error());
        co_return false;
    }
    m_connectionEmails = *emails;
    co_return true;
}

QCoro::Task<void> ConnectionsState::addConnection()
{
    const QString address = normalized(m_newConnectionEmail);
    if (!isValidEmail(address)) {
        setConnectionsError(QStringLiteral("Please enter a valid email address."));
        co_return;
    }
    for (const QString& existing : std::as_const(m_connectionEmails)) {
        if (existing.compare(address, Qt::CaseInsensitive) == 0) {
            setConnectionsError(QStringLiteral("That connection already exists."));
            co_return;
        }
    }
    const quint64 generation = m_generation;
    m_isLoadingConnections = true;
    setConnectionsError(std::nullopt);
    QPointer<ConnectionsState> self(this);
    const BackendResult<void> added = co_await m_sync.people().addConnectionEmail(address);
    if (!self || generation != m_generation)
        co_return;
    if (!added) {
        m_connectionsError = described(added.error());
    } else {
        m_newConnectionEmail.clear();
        Q_EMIT changed();
        co_await reloadConnections(generation);
        if (!self || generation != m_generation)
            co_return;
    }
    if (m_connectionsError)
        m_connectionsError = QStringLiteral("Failed to add connection: ") + *m_connectionsError;
    m_isLoadingConnections = false;
    Q_EMIT changed();
}

QCoro::Task<void> ConnectionsState::removeConnection(QString address)
{
    const quint64 generation = m_generation;
    m_isLoadingConnections = true;
    setConnectionsError(std::nullopt);
    QPointer<ConnectionsState> self(this);
    const BackendResult<void> deleted = co_await m_sync.people().deleteConnectionEmail(normalized(address));
    if (!self || generation != m_generation)
        co_return;
    if (!deleted) {
        m_connectionsError = deleted.error().description();
    } else {
        co_await reloadConnections(generation);
        if (!self || generation != m_generation)
            co_return;
    }
    if (m_connectionsError)
        m_connectionsError = QStringLiteral("Failed to remove connection: ") + *m_connectionsError;
    m_isLoadingConnections = false;
    Q_EMIT changed();
}

QList<InvitationRow> ConnectionsState::rows() const
{
    QList<InvitationRow> rows;
    const auto add = [&rows](const auto& list) {
        for (const auto& invite : list)
            rows.append(InvitationRow::of(invite));
    };
    add(m_invitations.partner);
    add(m_invitations.team);
    add(m_invitations.appointmentPartner);
    add(m_invitations.eventPartner);
    add(m_invitations.eventAttendee);
    add(m_invitations.appointmentAttendee);
    return rows;
}

QCoro::Task<void> ConnectionsState::loadInvitations()
{
    const quint64 generation = m_generation;
    m_isLoadingInvites = true;
    m_invitesError.reset();
    Q_EMIT changed();
    QPointer<ConnectionsState> self(this);

    // All six are asked at once; their answers are taken in the lists' order.
    auto partner = m_sync.invitations().fetchPendingPartnerInvites();
    auto team = m_sync.invitations().fetchPendingTeamInvites();
    auto appointmentPartner = m_sync.invitations().fetchPendingAppointmentInvites();
    auto eventPartner = m_sync.invitations().fetchPendingEventInvites();
    auto eventAttendee = m_sync.invitations().fetchPendingEventAttendeeInvitations();
    auto appointmentAttendee = m_sync.invitations().fetchPendingAppointmentAttendeeInvitations();
    Invitations loaded;
    std::optional<BackendError> failure;
    co_await take(std::move(partner), loaded.partner, failure);
    co_await take(std::move(team), loaded.team, failure);
    co_await take(std::move(appointmentPartner), loaded.appointmentPartner, failure);
    co_await take(std::move(eventPartner), loaded.eventPartner, failure);
    co_await take(std::move(eventAttendee), loaded.eventAttendee, failure);
    co_await take(std::move(appointmentAttendee), loaded.appointmentAttendee, failure);

    if (!self || generation != m_generation)
        co_return;
    if (failure)
        m_invitesError = QStringLiteral("Failed to load invitations: ") + failure->description();
    else
        m_invitations = std::move(loaded);
    m_isLoadingInvites = false;
    Q_EMIT changed();
}

ConnectionsState::Choice ConnectionsState::choiceAt(int row) const
{
    Choice choice;
    int index = row;
    const auto pick = [&](const auto& list) {
        if (choice.record.index() != 0 || index < 0)
            return;
        if (index < list.size()) {
            choice.record = list.at(index);
            choice.row = InvitationRow::of(list.at(index));
        }
        index -= int(list.size());
    };
    pick(m_invitations.partner);
    pick(m_invitations.team);
    pick(m_invitations.appointmentPartner);
    pick(m_invitations.eventPartner);
    pick(m_invitations.eventAttendee);
    pick(m_invitations.appointmentAttendee);
    return choice;
}

QCoro::Task<void> ConnectionsState::answer(int row, Answer answer)
{
    const Choice choice = choiceAt(row);
    const bool accept = answer == Answer::Accept;
    QPointer<ConnectionsState> self(this);
    BackendResult<void> result = BackendError::decoding(QStringLiteral("No such invitation"));
    if (const auto* invite = std::get_if<PendingPartnerInvite>(&choice.record)) {
        if (accept)
            result = co_await m_sync.invitations().acceptPartnerInvite(invite->inviteToken);
        else
            result = co_await m_sync.invitations().declinePartnerInvite(invite->inviteToken);
    } else if (const auto* team = std::get_if<PendingTeamMemberInvite>(&choice.record)) {
        if (accept)
            result = co_await m_sync.invitations().acceptTeamInvite(team->id);
        else
            result = co_await m_sync.invitations().deleteTeamMember(team->id);
    } else if (const auto* appointment = std::get_if<AppointmentInviteDTO>(&choice.record)) {
        if (accept)
            result = withoutValue(co_await m_sync.invitations().acceptPartnerInvite(
                ItemKind::appointment, appointment->inviteId));
        else
            result = co_await m_sync.invitations().declinePartnerInvite(
                ItemKind::appointment, appointment->inviteId);
    } else if (const auto* event = std::get_if<EventInviteDTO>(&choice.record)) {
        if (accept)
            result = withoutValue(
                co_await m_sync.invitations().acceptPartnerInvite(ItemKind::event, event->inviteId));
        else
            result = co_await m_sync.invitations().declinePartnerInvite(ItemKind::event, event->inviteId);
    } else if (const auto* eventAttendee = std::get_if<EventAttendeeInviteDTO>(&choice.record)) {
        if (accept)
            result = withoutValue(co_await m_sync.invitations().acceptAttendeeInvitation(
                ItemKind::event, eventAttendee->inviteId));
        else
            result = co_await m_sync.invitations().declineAttendeeInvitation(
                ItemKind::event, eventAttendee->inviteId);
    } else if (const auto* appointmentAttendee = std::get_if<AppointmentAttendeeInviteDTO>(&choice.record)) {
        if (accept)
            result = withoutValue(co_await m_sync.invitations().acceptAttendeeInvitation(
                ItemKind::appointment, appointmentAttendee->inviteId));
        else
            result = co_await m_sync.invitations().declineAttendeeInvitation(
                ItemKind::appointment, appointmentAttendee->inviteId);
    } else {
        co_return;
    }
    if (!self)
        co_return;
    if (!result) {
        m_invitesError = (accept ? choice.row.acceptErrorPrefix : choice.row.declineErrorPrefix)
            + result.error().description();
        Q_EMIT changed();
        co_return;
    }
    // An accepted item is in the store already: the acceptance brought it.
    co_await loadInvitations();
    if (self)
        Q_EMIT m_notifications.invitationsChanged();
}

void ConnectionsState::clearAllState()
{
    ++m_generation;
    m_invitations = {};
    m_connectionEmails.clear();
    m_newConnectionEmail.clear();
    m_isLoadingInvites = false;
    m_isLoadingConnections = false;
    m_invitesError.reset();
    m_connectionsError.reset();
    Q_EMIT changed();
}
