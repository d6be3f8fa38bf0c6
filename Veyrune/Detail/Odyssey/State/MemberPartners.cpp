#include "MemberPartners.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Sync/PartnerCalls.h"

#include <QPointer>

namespace {

template <typename Row>
QList<PartnerLink> linksOf(const QList<Row>& rows, const QUuid& itemId)
{
    QList<PartnerLink> links;
    for (const Row& row : rows) {
        // An answer naming another item belongs to an earlier question.
        if (row.itemId == itemId)
            links.append(PartnerLink::fromRow(row));
    }
    return links;
}

template <typename Rows>
BackendResult<QList<PartnerLink>> linksOf(const Rows& rows, const QUuid& itemId)
{
    if (!rows)
        return rows.error();
    return linksOf(*rows, itemId);
}

// A kind without partner rows of its own shows none.
template <typename Family>
QCoro::Task<BackendResult<QList<PartnerLink>>> partnersOf(PartnerCalls& calls, QUuid itemId)
{
    if constexpr (PartnerTable<Family>::keeper == PartnerKeeper::OwnRows)
        co_return linksOf(co_await calls.fetchPartners<Family::kind>(itemId), itemId);
    else
        co_return QList<PartnerLink> {};
}

} // namespace

MemberPartners::Fetch MemberPartners::over(PartnerCalls& calls)
{
    return [&calls](ItemKind kind, QUuid id) {
        return visitFamily(kind, [&](auto family) { return partnersOf<decltype(family)>(calls, id); });
    };
}

MemberPartners::MemberPartners(Fetch fetch, QObject* parent)
    : QObject(parent)
    , m_fetch(std::move(fetch))
{ }

const QList<PartnerLink>* MemberPartners::of(const QUuid& itemId) const
{
    const auto found = m_lists.constFind(itemId);
    return found == m_lists.constEnd() ? nullptr : &*found;
}

QCoro::Task<void> MemberPartners::load(ItemKind kind, QUuid itemId)
{
    const quint64 generation = ++m_generation;
    m_latest.insert(itemId, generation);
    QPointer<MemberPartners> self(this);
    auto fetched = co_await m_fetch(kind, itemId);
    if (!self || m_latest.value(itemId) != generation || !fetched)
        co_return;
    m_lists.insert(itemId, std::move(*fetched));
    Q_EMIT changed(itemId);
}
