#include "DatedPartnerService.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Sync/DatedItemCalls.h"
#include "Veyrune/Sync/PartnerCalls.h"
#include "Veyrune/Sync/SyncService.h"

#include <type_traits>

namespace {

template <typename Kind>
constexpr bool IsEvent = std::is_same_v<Kind, EventKind>;

} // namespace

template <typename Kind>
DatedPartnerService<Kind>::DatedPartnerService(AppEnvironment& env, QUuid itemId)
    : m_env(env)
    , m_itemId(itemId)
{ }

template <typename Kind>
PartnerWords DatedPartnerService<Kind>::words() const
{
    return PartnerWords::datedItem(DatedItemNames<Kind>::word());
}

template <typename Kind>
QCoro::Task<BackendResult<QList<PartnerLink>>> DatedPartnerService<Kind>::fetchPartners()
{
    PartnerCalls calls(m_env.backend);
    auto rows = co_await [&] {
        if constexpr (IsEvent<Kind>)
            return calls.fetchEventPartners(m_itemId);
        else
            return calls.fetchAppointmentPartners(m_itemId);
    }();
    if (!rows)
        co_return rows.error();
    QList<PartnerLink> links;
    for (const auto& row : *rows) {
        const QString status = row.status.toLower();
        if (status != u"accepted" && status != u"active")
            continue;
        PartnerLink link = PartnerLink::fromRow(row);
        // Rows are told apart by their person.
        link.id = row.userId;
        links.append(link);
    }
    co_return links;
}

template <typename Kind>
QCoro::Task<BackendResult<QList<PartnerEventRow>>> DatedPartnerService<Kind>::fetchActivity(int limit)
{
    PartnerCalls calls(m_env.backend);
    auto rows = co_await [&] {
        if constexpr (IsEvent<Kind>)
            return calls.fetchEventPartnerEvents(m_itemId, limit);
        else
            return calls.fetchAppointmentPartnerEvents(m_itemId, limit);
    }();
    if (!rows)
        co_return rows.error();
    QList<PartnerEventRow> activity;
    for (const auto& row : *rows)
        activity.append(
            { row.id, row.itemId, row.actorUserId, row.targetUserId, row.type, row.payload, row.createdAt });
    co_return activity;
}

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedPartnerService<Kind>::invite(
    std::optional<QString> email, std::optional<QUuid> userId, QString role)
{
    DatedItemCalls<Kind> calls(m_env.modelContext, m_env.backend);
    auto sent = co_await calls.createPartnerInvite(
        m_itemId, email.value_or(QString()), role, DatedItemCalls<Kind>::InvitationDays, userId);
    if (!sent)
        co_return sent.error();
    co_return BackendResult<void> {};
}

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedPartnerService<Kind>::nudge(QUuid partnerUserId)
{
    co_return co_await PartnerCalls(m_env.backend)
        .nudge(DatedItemNames<Kind>::itemColumn(), m_itemId, partnerUserId);
}

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedPartnerService<Kind>::remove(QUuid partnerUserId)
{
    PartnerCalls calls(m_env.backend);
    if constexpr (IsEvent<Kind>)
        co_return co_await calls.removeEventPartner(m_itemId, partnerUserId);
    else
        co_return co_await calls.removeAppointmentPartner(m_itemId, partnerUserId);
}

template <typename Kind>
QCoro::Task<BackendResult<QList<ProfileRow>>> DatedPartnerService<Kind>::search(QString text)
{
    co_return co_await m_env.sync.people().fetchConnectedProfiles(text);
}

template <typename Kind>
QCoro::Task<BackendResult<QList<ProfileRecord>>> DatedPartnerService<Kind>::profiles(QList<QUuid> ids)
{
    co_return co_await m_env.sync.people().fetchProfiles(std::move(ids));
}

template class DatedPartnerService<EventKind>;
template class DatedPartnerService<AppointmentKind>;
