#include "PartnerServiceOf.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Sync/DatedItemCalls.h"
#include "Veyrune/Sync/PartnerCalls.h"
#include "Veyrune/Sync/SyncService.h"

namespace {

using Links = BackendResult<QList<PartnerLink>>;
using Activity = BackendResult<QList<PartnerEventRow>>;
using Done = BackendResult<void>;

// An invitation's id is the server's business; the card only needs to know it went out.
template <typename Sent>
QCoro::Task<Done> sent(QCoro::Task<BackendResult<Sent>> invitation)
{
    auto answer = co_await std::move(invitation);
    if (!answer)
        co_return answer.error();
    co_return Done {};
}

// The links among `rows` that belong to `itemId`.
template <typename Rows>
QList<PartnerLink> linksOf(const Rows& rows, QUuid itemId)
{
    QList<PartnerLink> links;
    for (const auto& row : rows) {
        if (row.itemId == itemId)
            links.append(PartnerLink::fromRow(row));
    }
    return links;
}

// Kinds that keep no partner activity: the feed is always empty and a nudge
// sends nothing (the screen marks the item changed, which its partners see
// with the next sync). A link ends through the generic removal.
template <ItemKind Kind>
struct QuietPartners
{
    static QCoro::Task<Activity> activity(AppEnvironment&, QUuid, int)
    {
        co_return QList<PartnerEventRow> {};
    }
    static QCoro::Task<Done> nudge(AppEnvironment&, QUuid, QUuid) { co_return Done {}; }
    static QCoro::Task<Done> remove(AppEnvironment& env, QUuid itemId, QUuid partnerUserId)
    {
        co_return co_await env.sync.partners().remove(Kind, itemId, partnerUserId);
    }
};

// Partners invited by the kind's own invitation (goals, tasks, habits).
template <ItemKind Kind>
QCoro::Task<Done> invitedTo(AppEnvironment& env, QUuid itemId, std::optional<QString> email,
    std::optional<QUuid> userId, QString role)
{
    co_return co_await sent(env.sync.partners().invite(Kind, itemId, email, userId, role));
}

template <ItemKind Kind>
struct PartnerRoute;

template <>
struct PartnerRoute<ItemKind::goal>
{
    static PartnerWords words() { return PartnerWords::goal(); }
    static QCoro::Task<Links> partners(AppEnvironment& env, QUuid goalId)
    {
        auto rows = co_await env.sync.partners().fetchPartners<ItemKind::goal>(goalId);
        if (!rows)
            co_return rows.error();
        QList<PartnerLink> links;
        for (const PartnerLinkRow& row : *rows) {
            PartnerLink link = PartnerLink::fromRow(row);
            // Each link carries the goal shown, whatever the row names.
            link.goalId = goalId;
            links.append(link);
        }
        co_return links;
    }
    static QCoro::Task<Activity> activity(AppEnvironment& env, QUuid goalId, int limit)
    {
        co_return co_await env.sync.partners().fetchActivity<ItemKind::goal>(goalId, limit);
    }
    static constexpr auto invite = invitedTo<ItemKind::goal>;
    static QCoro::Task<Done> nudge(AppEnvironment& env, QUuid goalId, QUuid partnerUserId)
    {
        co_return co_await env.sync.partners().nudge(ItemKind::goal, goalId, partnerUserId);
    }
    static QCoro::Task<Done> remove(AppEnvironment& env, QUuid goalId, QUuid partnerUserId)
    {
        co_return co_await env.sync.partners().remove(ItemKind::goal, goalId, partnerUserId);
    }
};

// Tasks and habits: links of their own, no activity. Only a habit's owner
// invites; the server refuses anyone else.
template <ItemKind Kind>
struct LinkedPartnerRoute : QuietPartners<Kind>
{
    static QCoro::Task<Links> partners(AppEnvironment& env, QUuid itemId)
    {
        auto rows = co_await env.sync.partners().fetchPartners<Kind>(itemId);
        if (!rows)
            co_return rows.error();
        co_return linksOf(*rows, itemId);
    }
    static constexpr auto invite = invitedTo<Kind>;
};

template <>
struct PartnerRoute<ItemKind::task> : LinkedPartnerRoute<ItemKind::task>
{
    static PartnerWords words() { return PartnerWords::task(); }
};

template <>
struct PartnerRoute<ItemKind::habit> : LinkedPartnerRoute<ItemKind::habit>
{
    static PartnerWords words() { return PartnerWords::habit(); }
};

// Only the odyssey's owner invites; the server decides.
template <>
struct PartnerRoute<ItemKind::odyssey> : QuietPartners<ItemKind::odyssey>
{
    static PartnerWords words() { return PartnerWords::odyssey(); }
    static QCoro::Task<Links> partners(AppEnvironment& env, QUuid odysseyId)
    {
        auto fetched = co_await env.sync.odysseyPartners().fetchOdysseyPartners(odysseyId);
        if (!fetched)
            co_return fetched.error();
        QList<PartnerLink> links;
        for (const PartnerLink& link : *fetched) {
            if (link.goalId == odysseyId)
                links.append(link);
        }
        co_return links;
    }
    static QCoro::Task<Done> invite(AppEnvironment& env, QUuid odysseyId, std::optional<QString> email,
        std::optional<QUuid> userId, QString role)
    {
        const std::optional<PartnerRole> known = partnerRoleFromRaw(role);
        if (!known)
            co_return BackendError::decoding(QStringLiteral("Unknown role: ") + role);
        if (userId)
            co_return co_await env.sync.odysseyPartners().inviteOdysseyPartnerByAccount(
                odysseyId, *userId, *known);
        co_return co_await env.sync.odysseyPartners().inviteOdysseyPartner(
            odysseyId, email.value_or(QString()), *known);
    }
};

// Events and appointments (Kind: the sync's EventKind or AppointmentKind):
// nudges name their partner, and the server records removals in the
// remover's name.
template <typename Kind>
struct DatedPartnerRoute
{
    static constexpr ItemKind kind = Kind::itemKind;

    static PartnerWords words() { return PartnerWords::datedItem(DatedItemNames<Kind>::word()); }
    static QCoro::Task<Links> partners(AppEnvironment& env, QUuid itemId)
    {
        auto rows = co_await PartnerCalls(env.backend).fetchPartners<kind>(itemId);
        if (!rows)
            co_return rows.error();
        QList<PartnerLink> links;
        // The fetch keeps only live links, their status compared exactly.
        for (const auto& row : *rows) {
            PartnerLink link = PartnerLink::fromRow(row);
            // Rows are told apart by their person.
            link.id = row.userId;
            links.append(link);
        }
        co_return links;
    }
    static QCoro::Task<Activity> activity(AppEnvironment& env, QUuid itemId, int limit)
    {
        auto rows = co_await PartnerCalls(env.backend).fetchActivity<kind>(itemId, limit);
        if (!rows)
            co_return rows.error();
        QList<PartnerEventRow> activity;
        for (const auto& row : *rows)
            activity.append({ row.id, row.itemId, row.actorUserId, row.targetUserId, row.type, row.payload,
                row.createdAt });
        co_return activity;
    }
    static QCoro::Task<Done> invite(AppEnvironment& env, QUuid itemId, std::optional<QString> email,
        std::optional<QUuid> userId, QString role)
    {
        DatedItemCalls<Kind> calls(env.modelContext, env.backend);
        co_return co_await sent(calls.createPartnerInvite(
            itemId, email.value_or(QString()), role, DatedItemCalls<Kind>::InvitationDays, userId));
    }
    // The row's "Nudge" tells that partner through the server: a nudge that
    // reached nobody, as one that only marked the item changed here would,
    // would leave the user believing the partner had been reminded.
    static QCoro::Task<Done> nudge(AppEnvironment& env, QUuid itemId, QUuid partnerUserId)
    {
        co_return co_await PartnerCalls(env.backend).nudge(kind, itemId, partnerUserId);
    }
    static QCoro::Task<Done> remove(AppEnvironment& env, QUuid itemId, QUuid partnerUserId)
    {
        co_return co_await PartnerCalls(env.backend).remove(kind, itemId, partnerUserId);
    }
};

template <>
struct PartnerRoute<ItemKind::event> : DatedPartnerRoute<EventKind>
{ };

template <>
struct PartnerRoute<ItemKind::appointment> : DatedPartnerRoute<AppointmentKind>
{ };

} // namespace

template <typename Family>
PartnerServiceOf<Family>::PartnerServiceOf(
    AppEnvironment& env, QUuid itemId, std::optional<PartnerWords> words)
    : m_env(env)
    , m_itemId(itemId)
    , m_words(std::move(words))
{ }

template <typename Family>
PartnerWords PartnerServiceOf<Family>::words() const
{
    return m_words ? *m_words : PartnerRoute<Family::kind>::words();
}

template <typename Family>
QCoro::Task<Links> PartnerServiceOf<Family>::fetchPartners()
{
    co_return co_await PartnerRoute<Family::kind>::partners(m_env, m_itemId);
}

template <typename Family>
QCoro::Task<Activity> PartnerServiceOf<Family>::fetchActivity(int limit)
{
    co_return co_await PartnerRoute<Family::kind>::activity(m_env, m_itemId, limit);
}

template <typename Family>
QCoro::Task<void> PartnerServiceOf<Family>::sendItem()
{
    co_await m_env.sync.partners().sendItemsNow();
}

template <typename Family>
QCoro::Task<Done> PartnerServiceOf<Family>::invite(
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    co_return co_await PartnerRoute<Family::kind>::invite(m_env, m_itemId, email, userId, role);
}

template <typename Family>
QCoro::Task<Done> PartnerServiceOf<Family>::nudge(QUuid partnerUserId)
{
    co_return co_await PartnerRoute<Family::kind>::nudge(m_env, m_itemId, partnerUserId);
}

template <typename Family>
QCoro::Task<Done> PartnerServiceOf<Family>::remove(QUuid partnerUserId)
{
    co_return co_await PartnerRoute<Family::kind>::remove(m_env, m_itemId, partnerUserId);
}

template <typename Family>
QCoro::Task<BackendResult<QList<ProfileRow>>> PartnerServiceOf<Family>::search(QString text)
{
    co_return co_await m_env.sync.people().fetchConnectedProfiles(text);
}

template <typename Family>
QCoro::Task<BackendResult<QList<ProfileRecord>>> PartnerServiceOf<Family>::profiles(QList<QUuid> ids)
{
    co_return co_await m_env.sync.people().fetchProfiles(std::move(ids));
}

template class PartnerServiceOf<ItemFamily<ItemKind::goal>>;
template class PartnerServiceOf<ItemFamily<ItemKind::task>>;
template class PartnerServiceOf<ItemFamily<ItemKind::habit>>;
template class PartnerServiceOf<ItemFamily<ItemKind::event>>;
template class PartnerServiceOf<ItemFamily<ItemKind::appointment>>;
template class PartnerServiceOf<ItemFamily<ItemKind::odyssey>>;
