#include "Veyrune/MenuBar/State/MenuBarIndex.h"

#include "Veyrune/MenuBar/State/TimerKinds.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

namespace {

// The rows of a model with these ids (all without them); with `liveOnly`, those not deleted.
template <typename Model>
QList<Model*> rows(ModelContext& context, bool liveOnly, const std::optional<QSet<QUuid>>& ids)
{
    const Predicate named = ids ? Predicate::inIdsOrAll(QStringLiteral("localId"), *ids) : Predicate::all();
    auto fetched = context.fetch<Model>(
        { .predicate = liveOnly ? Predicate::isNull(QStringLiteral("deletedAt")) && named : named,
            .sortBy = {},
            .fetchLimit = {} });
    return fetched ? *fetched : QList<Model*> {};
}

template <typename Family>
TargetedItem indexed(const typename Family::Item& item)
{
    if constexpr (TimerKinds::Timed<Family>)
        return { item.title(), item.targetDurationValue(), item.targetDurationUnit(),
            item.targetDurationCustomUnit() };
    else
        return { item.title(), {}, {}, {} };
}

// The families whose items a block can name (habits and reminders are none).
template <typename Family>
constexpr bool hasBlocks = [] {
    for (int kind = int(TimeBlockOwner::Kind::goal); kind <= int(TimeBlockOwner::Kind::appointmentStep);
         ++kind)
        if (TimeBlockOwner::visit(TimeBlockOwner::Kind(kind), []<typename Model>(std::type_identity<Model>) {
                return std::is_same_v<Model, typename Family::Item>;
            }))
            return true;
    return false;
}();

template <typename Visit>
void forEachFamilyWithBlocks(Visit&& visit)
{
    forEachFamily([&]<typename Family>(Family family) {
        if constexpr (hasBlocks<Family>)
            visit(family);
    });
}

} // namespace

bool TargetedItem::hasTimeTracking() const
{
    return targetDurationValue && *targetDurationValue >= 1 && targetDurationUnit
        && (*targetDurationUnit == u"minutes" || *targetDurationUnit == u"hours");
}

std::optional<QString> TargetedItem::customUnit() const
{
    if (targetDurationValue && *targetDurationValue >= 1 && targetDurationUnit == u"custom")
        return targetDurationCustomUnit;
    return std::nullopt;
}

MenuBarIndex MenuBarIndex::read(ModelContext& context, const std::optional<QSet<QUuid>>& named)
{
    MenuBarIndex index;
    forEachFamilyWithBlocks([&]<typename Family>(Family) {
        std::optional<QSet<QUuid>> itemIds = named;
        if constexpr (!std::is_void_v<typename Family::Step>) {
            QHash<QUuid, StepOfItem>& steps = index.steps[Family::kind];
            // Only the dated kinds' steps keep a deletion mark; the others' go.
            for (const auto* step : rows<typename Family::Step>(context, Family::dated, named)) {
                steps.insert(step->localId(), { step->title(), step->parentId() });
                if (itemIds)
                    itemIds->insert(step->parentId());
            }
        }
        QHash<QUuid, TargetedItem>& items = index.items[Family::kind];
        for (const auto* item : rows<typename Family::Item>(context, true, itemIds))
            items.insert(item->localId(), indexed<Family>(*item));
    });
    return index;
}

bool MenuBarIndex::isAffectedBy(const QSet<QString>& savedModels)
{
    bool affected = savedModels.contains(LocalTimeBlock::entityDescription().name());
    forEachFamilyWithBlocks([&]<typename Family>(Family) {
        affected = affected || savedModels.contains(Family::Item::entityDescription().name());
        if constexpr (!std::is_void_v<typename Family::Step>)
            affected = affected || savedModels.contains(Family::Step::entityDescription().name());
    });
    return affected;
}
