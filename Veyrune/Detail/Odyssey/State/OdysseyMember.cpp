#include "OdysseyMember.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/MainWindow/Lists/ItemOrder.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

template <typename M>
bool isMember(const M& item)
{
    if (item.deletedAt())
        return false;
    if constexpr (DetailKindRules<itemKindOf<M>>::cancelledLikeDeleted)
        return item.lifecycleStatus() != QStringLiteral("cancelled");
    return true;
}

// By id within the kind: members added on two devices take the same place,
// and the order they reached each store in must not decide between them.
template <typename M>
void gatherKind(ModelContext& context, const QUuid& odysseyId, QList<OdysseyMember>& members)
{
    const auto fetched
        = context.fetch(FetchDescriptor<M> { Predicate::equal(QStringLiteral("odysseyId"), odysseyId),
            { { QStringLiteral("localId") } }, std::nullopt, 0 });
    if (!fetched)
        return;
    for (M* item : *fetched) {
        if (isMember(*item))
            members.append(OdysseyMember(item));
    }
}

} // namespace

ItemKind OdysseyMember::kind() const
{
    return std::visit([](auto* item) { return itemKindOf<std::remove_pointer_t<decltype(item)>>; }, m_held);
}

QUuid OdysseyMember::id() const
{
    return std::visit([](auto* item) { return item->localId(); }, m_held);
}

QString OdysseyMember::title() const
{
    return std::visit([](auto* item) { return item->title(); }, m_held);
}

SortKeys OdysseyMember::sortKeys() const
{
    return std::visit(
        [](auto* item) {
            using M = std::remove_pointer_t<decltype(item)>;
            SortKeys keys;
            keys.title = item->title();
            keys.manualRank = item->odysseyOrder().value_or(0);
            keys.priority = item->priority().value_or(0);
            if constexpr (DetailKindRules<itemKindOf<M>>::datedByStart)
                keys.dueDate = SortKeys::dateOrDistantFuture(item->startDate());
            else
                keys.dueDate = SortKeys::dateOrDistantFuture(item->targetDate());
            return keys;
        },
        m_held);
}

// The release is stamped like any edit: unstamped, the item's upload would be
// older than the server's copy and lose to it, and the item would stay linked
// to the deleted odyssey on every other device.
void OdysseyMember::release(const QDateTime& now)
{
    std::visit(
        [&now](auto* item) {
            item->setOdysseyId(std::nullopt);
            item->setOdysseyOrder(std::nullopt);
            item->setUpdatedAt(now);
            item->setPending(true);
        },
        m_held);
}

namespace OdysseyMembers {

QList<GoalSortMode> modes()
{
    return { GoalSortMode::manual, GoalSortMode::alphabetical, GoalSortMode::priority,
        GoalSortMode::dueDate };
}

QList<OdysseyMember> gather(ModelContext& context, const QUuid& odysseyId)
{
    QList<OdysseyMember> members;
    gatherKind<LocalGoal>(context, odysseyId, members);
    gatherKind<LocalTask>(context, odysseyId, members);
    gatherKind<LocalEvent>(context, odysseyId, members);
    gatherKind<LocalAppointment>(context, odysseyId, members);
    gatherKind<LocalHabit>(context, odysseyId, members);
    return members;
}

void sort(QList<OdysseyMember>& members, GoalSortMode mode)
{
    ItemOrder::sort(
        members, mode, [](const OdysseyMember& member) { return member.sortKeys(); }, OrderRules::members());
}

} // namespace OdysseyMembers
