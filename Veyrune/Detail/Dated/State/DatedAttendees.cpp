#include "DatedAttendees.h"

#include "DatedDetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/BlankText.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

#include <algorithm>

namespace {

std::optional<QString> unlessEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

// vCard values escape backslashes, commas, semicolons and line breaks.
QString escaped(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u',', QStringLiteral("\\,"));
    text.replace(u';', QStringLiteral("\\;"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

} // namespace

DatedAttendees::DatedAttendees(DatedDetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    connect(&state, &DetailState::storeChanged, this, &DatedAttendees::changed);
}

void DatedAttendees::setEnabled(bool enabled)
{
    m_enabled = enabled;
    Q_EMIT changed();
}

void DatedAttendees::setSort(Sort sort)
{
    m_sort = sort;
    Q_EMIT changed();
}

void DatedAttendees::setRequiresPhysicalInvitations(bool physical)
{
    m_physical = physical;
    Q_EMIT changed();
}

QList<AttendeeCard> DatedAttendees::attendees() const
{
    if (!m_enabled)
        return {};
    QList<AttendeeCard> cards = m_state.datedKind().attendees(m_state.itemId());
    // Compared by the characters they spell: composed, then code point by
    // code point, so a decomposed letter sorts where its composed form does
    // and a character past U+FFFF after every one below it.
    const auto key = [this](const AttendeeCard& card) {
        return (m_sort == Sort::email ? card.email.value_or(QString()) : card.name)
            .toLower()
            .normalized(QString::NormalizationForm_C)
            .toUcs4();
    };
    std::stable_sort(cards.begin(), cards.end(),
        [&key](const AttendeeCard& a, const AttendeeCard& b) { return key(a) < key(b); });
    return cards;
}

int DatedAttendees::attendingCount() const
{
    return replyCount(attendees(), u"attending");
}

int DatedAttendees::declinedCount() const
{
    return replyCount(attendees(), u"declined");
}

int DatedAttendees::replyCount(const QList<AttendeeCard>& attendees, QStringView reply)
{
    return int(std::count_if(attendees.begin(), attendees.end(),
        [reply](const AttendeeCard& card) { return card.reply == reply; }));
}

void DatedAttendees::changeDraft(const std::function<void(AttendeeCard&)>& change)
{
    change(m_draft);
    Q_EMIT changed();
}

bool DatedAttendees::canAdd() const
{
    return m_state.access().canEdit() && !trimmedOfBlanks(m_draft.name).isEmpty();
}

QCoro::Task<void> DatedAttendees::add()
{
    if (!canAdd())
        co_return;
    AttendeeCard card { QUuid::createUuid(), std::nullopt, trimmedOfBlanks(m_draft.name),
        unlessEmpty(trimmedOfBlanks(m_draft.email.value_or(QString()))), unlessEmpty(m_draft.phone),
        unlessEmpty(m_draft.mailingAddress), unlessEmpty(m_draft.note) };
    m_draft = {};
    Q_EMIT changed();
    QPointer<DatedAttendees> self(this);
    if (card.email) {
        // Someone the user may find under this address is added with their
        // account. The lookup reads the addresses people confirmed, compared
        // without regard to case, rather than the profiles' own address
        // column: a search by address reaches only an account that confirmed
        // it, so typing someone's address never links a stranger who merely
        // wrote it into their profile.
        const auto found = co_await m_state.env().sync.people().fetchConnectedProfiles(*card.email);
        if (!self)
            co_return;
        if (!found)
            Q_EMIT message(
                QStringLiteral("%1 could not be looked up; added without an account.").arg(*card.email));
        for (const ProfileRow& profile : found ? *found : QList<ProfileRow> {}) {
            if (profile.connectionEmail
                && profile.connectionEmail->compare(*card.email, Qt::CaseInsensitive) == 0)
                card.userId = profile.id;
        }
    }
    m_state.editRows([&](DetailItem& item) {
        m_state.datedKind().addAttendee(m_state.itemId(), card);
        item.stamp();
    });
    Q_EMIT changed();
}

bool DatedAttendees::mayReply(const AttendeeCard& attendee) const
{
    if (m_state.access().canEdit())
        return true;
    // Only a signed-in user is ever an attendee themself: compared as bare
    // optionals, a signed-out viewer would count as every guest without an
    // account and could answer in their names, a reply the server would then
    // refuse from nobody.
    const std::optional<QUuid> user = m_state.signedInUser();
    return user && attendee.userId == user;
}

void DatedAttendees::reply(QUuid attendeeId, const QString& reply)
{
    const QList<AttendeeCard> cards = m_state.datedKind().attendees(m_state.itemId());
    const auto card = std::find_if(
        cards.begin(), cards.end(), [&attendeeId](const AttendeeCard& c) { return c.id == attendeeId; });
    if (card == cards.end() || !mayReply(*card))
        return;
    // An attendee who may not edit the item answers on their own row alone:
    // the item is its owner's, and a change of it the server refuses would
    // wait on this device for good.
    const bool changesItem = m_state.access().canEdit();
    m_state.editRows([&](DetailItem& item) {
        if (m_state.datedKind().recordReply(attendeeId, reply) && changesItem)
            item.stamp();
    });
    Q_EMIT changed();
}

QCoro::Task<void> DatedAttendees::remove(QUuid attendeeId)
{
    if (!m_state.access().canEdit())
        co_return;
    QPointer<DatedAttendees> self(this);
    // A row the server knows by another id leaves the server first: a removal
    // kept for the push would never reach it, and the next sync would bring
    // the attendee back.
    const std::optional<QUuid> foreign = m_state.datedKind().foreignServerId(attendeeId);
    if (foreign) {
        const auto removed = co_await m_state.datedKind().deleteAttendeeOnServer(*foreign);
        if (!self)
            co_return;
        if (!removed) {
            Q_EMIT message(
                QStringLiteral("The attendee could not be removed: the server could not be reached."));
            co_return;
        }
    }
    std::optional<QUuid> serverId;
    m_state.editRows([&](DetailItem& item) {
        serverId = m_state.datedKind().removeAttendee(attendeeId);
        if (serverId)
            item.stamp();
    });
    Q_EMIT changed();
    if (!serverId || foreign)
        co_return;
    const auto removed = co_await m_state.datedKind().deleteAttendeeOnServer(*serverId);
    if (self && !removed)
        Q_EMIT message(QStringLiteral("The attendee was removed here, but the server could not be told."));
}

QCoro::Task<void> DatedAttendees::sendInvitations()
{
    if (!m_state.access().canEdit())
        co_return;
    QPointer<DatedAttendees> self(this);
    const AttendeeInvitations done = co_await m_state.datedKind().inviteAttendees(m_state.itemId());
    if (!self)
        co_return;
    // The invited replies are this device's until a push carries them with the item.
    if (done.invited > 0)
        m_state.edit([](DetailItem&) {});
    if (done.failed > 0)
        Q_EMIT message(QStringLiteral("%1 of %2 invitations could not be sent.")
                           .arg(done.failed)
                           .arg(done.failed + done.invited));
    else if (done.invited == 0)
        Q_EMIT message(QStringLiteral("No attendee has an e-mail address to invite."));
    else
        Q_EMIT message(QStringLiteral("Invitations sent: %1.").arg(done.invited));
    Q_EMIT changed();
}

QString DatedAttendees::contactsCard() const
{
    return vCard(m_state.datedKind().attendees(m_state.itemId()));
}

std::pair<QString, QString> DatedAttendees::badge(const QString& reply)
{
    const QString lowered = reply.toLower();
    if (lowered == u"attending")
        return { QStringLiteral("Attending"), QStringLiteral("green") };
    if (lowered == u"declined")
        return { QStringLiteral("Declined"), QStringLiteral("red") };
    if (lowered == u"invited")
        return { QStringLiteral("Invited"), QStringLiteral("blue") };
    if (lowered == u"cant_attend")
        return { QStringLiteral("Can't Attend"), QStringLiteral("red") };
    return { QStringLiteral("Pending"), QStringLiteral("orange") };
}

QString DatedAttendees::vCard(const QList<AttendeeCard>& attendees)
{
    QString text;
    for (const AttendeeCard& card : attendees) {
        text += QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:") + escaped(card.name)
            + QStringLiteral("\r\n");
        if (card.email)
            text += QStringLiteral("EMAIL:") + escaped(*card.email) + QStringLiteral("\r\n");
        if (card.phone)
            text += QStringLiteral("TEL:") + escaped(*card.phone) + QStringLiteral("\r\n");
        if (card.mailingAddress)
            text += QStringLiteral("ADR:;;") + escaped(*card.mailingAddress) + QStringLiteral(";;;;\r\n");
        if (card.note)
            text += QStringLiteral("NOTE:") + escaped(*card.note) + QStringLiteral("\r\n");
        text += QStringLiteral("END:VCARD\r\n");
    }
    return text;
}
