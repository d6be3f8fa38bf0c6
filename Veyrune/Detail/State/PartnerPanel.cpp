#include "PartnerPanel.h"

#include "DetailState.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <QPointer>

namespace {

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

PartnerPanel::PartnerPanel(DetailState& state, std::unique_ptr<PartnerService> service, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_service(std::move(service))
    , m_words(m_service->words())
    , m_role(m_words.initialRole)
{ }

QCoro::Task<void> PartnerPanel::loadPartners()
{
    QPointer<PartnerPanel> self(this);
    ++m_loadingPartners;
    const quint64 generation = ++m_partnersGeneration;
    Q_EMIT changed();
    auto fetched = co_await m_service->fetchPartners();
    if (!self)
        co_return;
    --m_loadingPartners;
    // A list asked before the latest one is older than what the latest brings.
    // A failed load keeps the list shown, for every kind (an odyssey's too):
    // a lost connection does not mean the partners left, and an empty list
    // would invite the user to invite them again. Only partners who took the
    // invitation are listed, for every kind: a pending one is not yet a partner.
    if (fetched && generation == m_partnersGeneration) {
        m_partners.clear();
        for (const PartnerLink& link : *fetched) {
            const QString status = link.status.toLower();
            if (status == u"accepted" || status == u"active")
                m_partners.append(link);
        }
    }
    Q_EMIT changed();
}

QCoro::Task<void> PartnerPanel::loadActivity()
{
    if (!m_words.hasActivity)
        co_return;
    QPointer<PartnerPanel> self(this);
    ++m_loadingActivity;
    Q_EMIT changed();
    auto fetched = co_await m_service->fetchActivity(ActivityLimit);
    if (!self)
        co_return;
    --m_loadingActivity;
    // A failed load keeps what was shown, for every kind: "No recent activity"
    // would tell the user something untrue.
    if (fetched)
        m_activity = std::move(fetched).value();
    Q_EMIT changed();
    if (fetched)
        co_await loadNames();
}

// People the feed names who are neither the user nor a listed partner (a
// partner since removed, the one who removed them) are looked up by their
// profile: "Unknown User" then stands only for one the server cannot name,
// and a removal line says who left rather than "Unknown User".
QCoro::Task<void> PartnerPanel::loadNames()
{
    QList<QUuid> unnamed;
    const auto ask = [&](const std::optional<QUuid>& id) {
        if (id && !id->isNull() && m_state.signedInUser() != *id && !partnerName(*id)
            && !m_names.contains(*id) && !unnamed.contains(*id))
            unnamed.append(*id);
    };
    for (const PartnerEventRow& row : m_activity) {
        ask(row.actorUserId);
        ask(row.targetUserId);
        if (row.payload && row.payload->contains(QStringLiteral("removed_user_id")))
            ask(RecordCoding::parseUuid(row.payload->value(QStringLiteral("removed_user_id"))));
    }
    if (unnamed.isEmpty())
        co_return;
    QPointer<PartnerPanel> self(this);
    const auto found = co_await m_service->profiles(unnamed);
    if (!self || !found)
        co_return;
    for (const ProfileRecord& profile : *found) {
        if (hasText(profile.displayName))
            m_names.insert(profile.id, *profile.displayName);
        else if (hasText(profile.email))
            m_names.insert(profile.id, *profile.email);
    }
    Q_EMIT changed();
}

QCoro::Task<void> PartnerPanel::load()
{
    QPointer<PartnerPanel> self(this);
    co_await loadPartners();
    if (self)
        co_await loadActivity();
}

QCoro::Task<void> PartnerPanel::nudge(PartnerLink partner)
{
    QPointer<PartnerPanel> self(this);
    if (nudged)
        nudged();
    const auto sent = co_await m_service->nudge(partner.userId);
    if (self && !sent)
        Q_EMIT failed(QStringLiteral("The nudge could not be sent."));
}

QCoro::Task<void> PartnerPanel::remove(PartnerLink partner)
{
    QPointer<PartnerPanel> self(this);
    // A kind that reads its list again keeps the row until the list the
    // server gives back no longer holds it; the others take it off at once.
    const bool reloads = m_words.removal == PartnerWords::Removal::reload;
    if (!reloads) {
        m_partners.removeIf([&partner](const PartnerLink& link) { return link.userId == partner.userId; });
        Q_EMIT changed();
    }
    const auto removed = co_await m_service->remove(partner.userId);
    if (!self)
        co_return;
    if (removed) {
        // The removal is an entry of the feed too: the partners, then the activity.
        if (reloads)
            co_await load();
        co_return;
    }
    Q_EMIT failed(
        QStringLiteral("%1 could not be removed.")
            .arg(partner.displayName.value_or(partner.email.value_or(QStringLiteral("The partner")))));
    if (!reloads) {
        m_partners.append(partner);
        Q_EMIT changed();
    }
}

QString PartnerPanel::removeLabel(const PartnerLink& partner) const
{
    return m_state.signedInUser() == partner.userId ? QStringLiteral("Leave") : QStringLiteral("Remove");
}

bool PartnerPanel::mayRemove(const PartnerLink& partner) const
{
    return m_state.signedInUser() == partner.userId || mayInvite();
}

bool PartnerPanel::mayInvite() const
{
    DetailItem* current = m_state.item();
    return current && m_words.admitsInviter(!current->isShared(), current->role());
}

QString PartnerPanel::roleTitle(const PartnerLink& partner) const
{
    switch (m_words.roleTitles) {
    case PartnerWords::RoleTitles::item:
        return partner.roleTitle();
    case PartnerWords::RoleTitles::odyssey:
        return partner.odysseyRoleTitle();
    case PartnerWords::RoleTitles::stored:
        return partner.role;
    case PartnerWords::RoleTitles::goal:
        break;
    }
    return partner.goalRoleTitle();
}

void PartnerPanel::setInviteText(const QString& text)
{
    if (text == m_inviteText)
        return;
    m_inviteText = text;
    const QString trimmed = text.trimmed();
    const quint64 generation = ++m_searchGeneration;
    if (trimmed.isEmpty()) {
        m_searchResults.clear();
        m_searching = false;
    } else {
        search(trimmed, generation);
    }
    Q_EMIT changed();
}

QCoro::Task<void> PartnerPanel::search(QString text, quint64 generation)
{
    QPointer<PartnerPanel> self(this);
    m_searching = true;
    auto found = co_await m_service->search(text);
    // A newer text made this answer stale.
    if (!self || generation != m_searchGeneration)
        co_return;
    m_searching = false;
    m_searchResults = found ? std::move(found).value() : QList<ProfileRow> {};
    Q_EMIT changed();
}

void PartnerPanel::setRole(int role)
{
    if (role < 0 || role >= m_words.roles.size())
        return;
    m_role = role;
    Q_EMIT changed();
}

void PartnerPanel::setSearchMenuOpen(bool open)
{
    m_searchMenuOpen = open;
    Q_EMIT changed();
}

QString PartnerPanel::roleText() const
{
    return m_role < m_words.roles.size() ? m_words.roles[m_role].sent : QString();
}

QCoro::Task<void> PartnerPanel::sendInvite()
{
    QPointer<PartnerPanel> self(this);
    m_inviteError.reset();
    m_inviteSuccess = false;
    Q_EMIT changed();
    const QString typed = m_inviteText.trimmed();
    if (typed.isEmpty())
        co_return;
    co_await sendItemIfUnsent();
    if (!self)
        co_return;
    // A name goes out as typed too: the server alone tells an address it
    // can invite from text it cannot.
    const auto sent = co_await m_service->invite(sentAddress(typed), std::nullopt, roleText());
    if (!self)
        co_return;
    if (!sent) {
        m_inviteError = inviteFailure();
        Q_EMIT changed();
        co_return;
    }
    // The invitation stands among the partners, pending, as soon as it is made.
    co_await loadPartners();
    if (!self)
        co_return;
    co_await loadActivity();
    if (!self)
        co_return;
    m_inviteSuccess = true;
    setInviteText(QString());
}

bool PartnerPanel::itemUnsent() const
{
    // A shared item came from the server: only the owner's own can be missing there.
    const DetailItem* current = m_state.item();
    return current && !current->isShared() && current->pending();
}

QCoro::Task<void> PartnerPanel::sendItemIfUnsent()
{
    // An item made a moment ago may not be on the server yet, and the server
    // invites only to items it has.
    if (itemUnsent())
        co_await m_service->sendItem();
}

QString PartnerPanel::inviteFailure() const
{
    return itemUnsent() ? m_words.notSent : m_words.inviteFailed;
}

QString PartnerPanel::sentAddress(const QString& address) const
{
    return m_words.keepsTypedCase ? address : address.toLower();
}

QCoro::Task<void> PartnerPanel::inviteProfile(ProfileRow profile)
{
    QPointer<PartnerPanel> self(this);
    const std::optional<QString> address = hasText(profile.connectionEmail)
        ? std::optional(sentAddress(*profile.connectionEmail))
        : std::nullopt;
    co_await sendItemIfUnsent();
    if (!self)
        co_return;
    // Someone found by name shows no address: a click that invited nobody
    // would close the search as if it had, so they are invited by account.
    const auto sent = co_await m_service->invite(
        address, address ? std::nullopt : std::optional<QUuid>(profile.id), roleText());
    if (!self)
        co_return;
    if (!sent) {
        // Said as for the Invite button: a search that just closed would read as sent.
        m_inviteError = inviteFailure();
        setSearchMenuOpen(false);
        co_return;
    }
    co_await loadPartners();
    if (!self)
        co_return;
    co_await loadActivity();
    if (self)
        resetInviteForm();
}

void PartnerPanel::resetInviteForm()
{
    setInviteText(QString());
    setSearchMenuOpen(false);
}

QString PartnerPanel::activityIcon(const QString& type)
{
    if (type == u"nudge")
        return QStringLiteral("bell.badge");
    if (type == u"comment")
        return QStringLiteral("text.bubble");
    if (type == u"invite" || type == u"invite_sent")
        return QStringLiteral("envelope");
    if (type == u"attendee_invite_sent")
        return QStringLiteral("envelope.badge.person.crop");
    if (type == u"partner_removed")
        return QStringLiteral("person.badge.minus");
    return QStringLiteral("clock");
}

std::optional<QString> PartnerPanel::partnerName(const QUuid& userId) const
{
    for (const PartnerLink& partner : m_partners) {
        if (partner.userId != userId)
            continue;
        if (hasText(partner.displayName))
            return *partner.displayName;
        if (hasText(partner.email))
            return *partner.email;
        break;
    }
    return std::nullopt;
}

QString PartnerPanel::displayName(const QUuid& userId) const
{
    if (m_state.signedInUser() == userId)
        return QStringLiteral("You");
    if (const std::optional<QString> name = partnerName(userId))
        return *name;
    return m_names.value(userId, QStringLiteral("Unknown User"));
}

QString PartnerPanel::nameForEmail(const QString& email) const
{
    for (const PartnerLink& partner : m_partners) {
        if (partner.email && partner.email->toLower() == email.toLower())
            return hasText(partner.displayName) ? *partner.displayName : email;
    }
    return email;
}

QString PartnerPanel::activityText(const PartnerEventRow& row) const
{
    const RecordCoding::StringMap payload = row.payload.value_or(RecordCoding::StringMap {});
    const auto has = [&payload](const char* key) { return payload.contains(QLatin1String(key)); };
    const auto value = [&payload](const char* key) { return payload.value(QLatin1String(key)); };
    if (row.type == u"nudge") {
        // Named by who sent it: a partner's nudge never reads as the user's own.
        const QString actor = displayName(row.actorUserId);
        if (!row.targetUserId)
            return actor + QStringLiteral(" sent a nudge");
        const QString target = m_state.signedInUser() == row.targetUserId ? QStringLiteral("you")
                                                                          : displayName(*row.targetUserId);
        return actor + QStringLiteral(" nudged ") + target;
    }
    if (row.type == u"comment")
        return QStringLiteral("New comment");
    if (row.type == u"invite")
        return QStringLiteral("Invite updated");
    if (row.type == u"invite_sent") {
        if (has("inviter_name") && has("invitee_name"))
            return value("inviter_name") + QStringLiteral(" invited ") + value("invitee_name");
        const QString actor = displayName(row.actorUserId);
        if (has("email"))
            return actor + QStringLiteral(" invited ") + nameForEmail(value("email"));
        return actor + QStringLiteral(" sent an invitation");
    }
    if (row.type == u"attendee_invite_sent") {
        if (has("invitee_email"))
            return QStringLiteral("Attendee invitation sent to ") + value("invitee_email");
        return QStringLiteral("Attendee invitation sent");
    }
    if (row.type == u"partner_removed") {
        if (has("remover_name") && has("removed_name"))
            return value("remover_name") + QStringLiteral(" removed ") + value("removed_name");
        const QString actor = displayName(row.actorUserId);
        if (has("removed_user_id")) {
            if (const auto removed = RecordCoding::parseUuid(value("removed_user_id")))
                return actor + QStringLiteral(" removed ") + displayName(*removed);
        }
        return actor + QStringLiteral(" removed a partner");
    }
    return has("message") ? value("message") : QStringLiteral("Activity");
}

QString PartnerPanel::relativeTimeText(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return {};
    return DateText::relative(*date, Clock::now());
}
