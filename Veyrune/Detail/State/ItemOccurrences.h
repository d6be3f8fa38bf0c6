#pragma once

#include "DetailItemOf.h"
#include "ItemLinksOf.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Models/RepeatRule.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QUuid>

#include <optional>

class EntityDescription;
class LocalTimeBlock;

// The next occurrence of a recurring item once the current one is complete:
// a new item of the same kind and series one interval later, with copies of
// the current one's plan, steps (not completed, due dates moved on), tag and
// category links and time blocks (moved on). The interval is the rule as the
// screen holds it. Kinds whose family repeats as new items (goals, tasks)
// have one.
//
// Each place in a series is made once: the new item's id is derived from the
// series and its place (OccurrenceId), its steps' and blocks' ids from it and
// the originals', and nothing is made when the series
// already holds that place (completed again, completed on another device,
// done, to do and done again).
namespace ItemOccurrences {

// When the rule makes a next occurrence of `item`: its start (the current
// start, else target date, else now, moved on by one interval) and its
// place. None when the rule is off, has no interval, ends before that start
// ("on_date") or has run its count ("after_occurrences").
struct Next
{
    QDateTime start;
    qint64 index = 1;
    qint64 current = 0;
};
std::optional<Next> next(const DetailItem& item, const RepeatRule& rule);

// Gives the item a series (and place 0) when it has none, stamped: named
// after the item itself, as every device names it.
void ensureSeries(DetailItem& item);

// The date one interval of the rule later in the calendar of `zone`; the
// date itself when that is no date.
QDateTime shifted(
    const QDateTime& date, const RepeatRule& rule, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The zone the item's series moves on in: the one it was made in, else
// (floating) this device's.
QTimeZone seriesZone(const DetailItem& item);

// The stored rule with an interval the screen holds but the item lacks, a
// series and the current place: what the next occurrence is made from.
void prepareSeries(DetailItem& item, const RepeatRule& rule, const Next& next);

// Whether the series holds `index` already; logs it under `logTag` when it does.
bool placeTaken(ModelContext& context, const EntityDescription& items, const DetailItem& item, qint64 index,
    QStringView logTag);

// Copies the plan (levels, target, the rule without its mode) and the steps.
void copyPlan(ModelContext& context, const DetailItem& from, DetailItem& to, const RepeatRule& rule);

// Copies the item's time blocks to `to`, moved on by one interval, and logs how many.
QList<LocalTimeBlock*> copyBlocks(ModelContext& context, const DetailItem& from, const QUuid& to,
    const RepeatRule& rule, QStringView logTag);

template <typename Family, typename Target>
void copyLinks(ModelContext& context, const QUuid& from, const QUuid& to, const QUuid& userId)
{
    ItemLinksOf<Family, Target> copies(context, to, userId);
    for (const QUuid& target : ItemLinksOf<Family, Target>(context, from).linkedIds())
        copies.link(target);
}

// Makes family F's next occurrence of `item` in the store (unsaved); none
// when the place is taken already. `userId` names the maker of links that
// carry one.
template <typename Family>
typename Family::Item* create(ModelContext& context, typename Family::Item& item, const RepeatRule& rule,
    const Next& next, const QUuid& userId)
{
    using Item = typename Family::Item;
    DetailItemOf<Item> current(item, Family::kind);
    prepareSeries(current, rule, next);
    if (placeTaken(
            context, Item::entityDescription(), current, next.index, DetailKindRules<Family::kind>::logTag))
        return nullptr;

    const QUuid id = OccurrenceId::of(*current.seriesId(), next.index);
    auto* made = context.create<Item>(id, item.title(), item.desc());
    DetailItemOf<Item> face(*made, Family::kind);
    made->setManualRank(item.manualRank());
    made->setPriorityRank(item.priorityRank());
    made->setDueDateRank(item.dueDateRank());
    // In its series first, so the rule copied keeps the series' zone, or none.
    face.setSeriesId(current.seriesId());
    copyPlan(context, current, face, rule);
    face.setTargetDate(next.start);
    face.setStatus(QStringLiteral("todo"));
    face.setOccurrenceIndex(next.index);
    face.stamp();

    copyLinks<Family, LocalCategory>(context, item.localId(), id, userId);
    copyLinks<Family, LocalTag>(context, item.localId(), id, userId);
    made->setTimeBlocks(copyBlocks(context, current, id, rule, DetailKindRules<Family::kind>::logTag));
    return made;
}

} // namespace ItemOccurrences
