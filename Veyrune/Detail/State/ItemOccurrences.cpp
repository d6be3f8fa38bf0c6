#include "ItemOccurrences.h"

#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

namespace ItemOccurrences {

QTimeZone seriesZone(const DetailItem& item)
{
    return item.repeatRule().zoneOr(QTimeZone::systemTimeZone());
}

QDateTime shifted(const QDateTime& date, const RepeatRule& rule, const QTimeZone& zone)
{
    const QDateTime moved = Duration::shifted(date, rule.count, rule.per, zone);
    return moved.isValid() ? moved : date;
}

std::optional<Next> next(const DetailItem& item, const RepeatRule& rule)
{
    if (!rule.enabled || rule.count < 1)
        return std::nullopt;
    const qint64 current = item.occurrenceIndex().value_or(0);
    const ItemTimes times = item.times();
    const QDateTime start
        = shifted(times.startDate.value_or(times.targetDate.value_or(Clock::now())), rule, seriesZone(item));
    // The series ends with the last occurrence that starts on its end date.
    if (rule.endType == RecurrenceEndType::on_date && rule.endDate && start > *rule.endDate)
        return std::nullopt;
    const std::optional<qint64> endOccurrences = item.repeatRule().endOccurrences;
    if (rule.endType == RecurrenceEndType::after_occurrences && endOccurrences
        && current >= *endOccurrences - 1)
        return std::nullopt;
    return Next { start, current + 1, current };
}

void ensureSeries(DetailItem& item)
{
    if (item.seriesId())
        return;
    // Named after its first occurrence, so every device that completes it
    // first names the series, and so its next occurrence, alike.
    item.setSeriesId(item.id());
    if (!item.occurrenceIndex())
        item.setOccurrenceIndex(0);
    item.stamp();
}

void prepareSeries(DetailItem& item, const RepeatRule& rule, const Next& next)
{
    RecurrenceFields stored = item.repeatRule();
    if (stored.enabled == true && (!stored.count || !stored.per)) {
        if (!stored.count)
            stored.count = rule.count;
        if (!stored.per)
            stored.per = Duration::rawValue(rule.per);
        item.setRepeatRule(stored);
    }
    ensureSeries(item);
    if (!item.occurrenceIndex())
        item.setOccurrenceIndex(next.current);
}

bool placeTaken(ModelContext& context, const EntityDescription& items, const DetailItem& item, qint64 index,
    QStringView logTag)
{
    const QUuid series = *item.seriesId();
    const Predicate samePlace = Predicate::equal(QStringLiteral("seriesId"), series)
        && Predicate::equal(QStringLiteral("occurrenceIndex"), index);
    const auto taken = context.fetchCount(items, samePlace);
    const auto existing = context.fetchCount(
        items, Predicate::equal(QStringLiteral("localId"), OccurrenceId::of(series, index)));
    if (taken && *taken == 0 && existing && *existing == 0)
        return false;
    Log::line(logTag, Log::Marker::Nothing,
        QStringLiteral("Occurrence %1 of '%2' exists already").arg(index).arg(item.title()));
    return true;
}

void copyPlan(ModelContext& context, const DetailItem& from, DetailItem& to, const RepeatRule& rule)
{
    to.setLevel(DetailItem::Level::priority, from.level(DetailItem::Level::priority));
    to.setTargetDuration(from.targetDuration());
    RecurrenceFields repeats = from.repeatRule();
    repeats.mode.reset();
    to.setRepeatRule(repeats);
    for (const StepRef& step : from.steps()) {
        // Named after the occurrence and the step copied: a second device
        // making the same occurrence makes the same steps.
        auto copy = to.addStep(
            context, QUuid::createUuidV5(to.id(), step.id().toString()), step.title(), step.order());
        if (!copy)
            continue;
        copy->setCompleted(false);
        copy->setPriority(step.priority());
        copy->setTimeOfDay(step.timeOfDay());
        if (const auto due = step.dueDate())
            copy->setDueDate(shifted(*due, rule, seriesZone(from)));
        copy->stamp();
    }
}

QList<LocalTimeBlock*> copyBlocks(ModelContext& context, const DetailItem& from, const QUuid& to,
    const RepeatRule& rule, QStringView logTag)
{
    QList<LocalTimeBlock*> copies;
    const QTimeZone zone = seriesZone(from);
    for (const LocalTimeBlock* block :
        StoreRows::where<LocalTimeBlock>(context, Predicate::equal(QStringLiteral("entityId"), from.id())))
        copies.append(context.create<LocalTimeBlock>(QUuid::createUuidV5(to, block->localId().toString()), to,
            block->entityType(), shifted(block->startDate(), rule, zone),
            shifted(block->endDate(), rule, zone), int(block->blockIndex()), int(block->totalBlocks()),
            Clock::now(), true));
    if (!copies.isEmpty())
        Log::write(logTag.toString()
            + QStringLiteral(" Duplicated %1 time blocks for next occurrence of '%2'")
                  .arg(copies.size())
                  .arg(from.title()));
    return copies;
}

} // namespace ItemOccurrences
