#include "SeriesRollOver.h"

#include "ItemStatus.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/ItemRole.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <variant>

namespace SeriesRollOver {

namespace {

// Someone else's item that the user only reads (a viewer, an attendee) is
// left as it is: the server refuses their change, which would then wait on
// this device for good. Its badge reads "Finished" from its dates all the same.
template <typename Item>
bool overdue(const Item& item, const QDateTime& now)
{
    if (item.isShared() && !ItemRoles::mayEdit(itemKindOf<Item>, ItemRoles::of(item)))
        return false;
    const auto target = item.targetDate();
    return target && now > *target && !ItemStatus::isDone(item.status());
}

// A successor of this place in the series is stored already (made by another
// device and synced, or by an earlier appearance of the row).
template <typename Item>
bool successorExists(ModelContext& context, const QUuid& seriesId, qint64 index)
{
    if (const auto byId = context.fetchUnique<Item>(OccurrenceId::of(seriesId, index)); !byId || *byId)
        return true;
    FetchDescriptor<Item> sameSlot;
    sameSlot.predicate = Predicate::equal(QStringLiteral("seriesId"), seriesId)
        && Predicate::equal(QStringLiteral("occurrenceIndex"), index);
    const auto count = context.fetchCount(sameSlot);
    return !count || *count > 0;
}

template <typename Item>
QUuid rollOver(ModelContext& context, Item& finished, const QDateTime& now)
{
    // Someone else's item: its next occurrence is the owner's to make.
    if (finished.isShared())
        return {};
    const auto count = finished.repeatsCount();
    const auto per = finished.repeatsPer();
    if (!count || !per || *count < 1)
        return {};
    const QDateTime base = finished.startDate().value_or(finished.targetDate().value_or(now));
    if (finished.repeatsEndDate() && finished.repeatsEndType() == QStringLiteral("on_date")
        && !(base < *finished.repeatsEndDate()))
        return {};
    const qint64 index = finished.occurrenceIndex().value_or(0);
    if (finished.repeatsEndType() == QStringLiteral("after_occurrences")
        && finished.repeatsEndOccurrences()) {
        const auto lastIndex = CheckedArithmetic::subtract(*finished.repeatsEndOccurrences(), qint64(1));
        if (!lastIndex || index >= *lastIndex)
            return {};
    }
    const auto unit = repeatUnit(*per);
    const auto nextIndex = CheckedArithmetic::add(index, qint64(1));
    if (!unit || !nextIndex)
        return {};
    // Moved on in the zone the series was made in, whichever zone this device is in.
    const QTimeZone zone = RecurrenceFields::of(finished).zoneOr(QTimeZone::systemTimeZone());
    const QDateTime nextStart = advancedDate(base, *count, *unit, zone);
    // A date the calendar cannot move would give a successor that is overdue
    // at once and rolls over again on every appearance.
    if (!(nextStart > base))
        return {};
    std::optional<QDateTime> nextTarget;
    if (const auto target = finished.targetDate())
        nextTarget = advancedDate(*target, *count, *unit, zone);

    // The series is named after its first occurrence when it has no id yet,
    // so every device names it, and its next occurrence, alike.
    const QUuid seriesId = finished.seriesId().value_or(finished.localId());
    if (successorExists<Item>(context, seriesId, *nextIndex))
        return {};

    auto next = std::make_unique<Item>(OccurrenceId::of(seriesId, *nextIndex), finished.title(),
        finished.desc(), std::nullopt, std::nullopt);
    next->setPriority(finished.priority());
    next->setStartDate(nextStart);
    next->setTargetDate(nextTarget);
    next->setLocation(finished.location());
    // In its series first, so the rule going on keeps the series' zone, or none.
    next->setSeriesId(seriesId);
    // The rule goes on without its mode, as a goal's or a task's does.
    RecurrenceFields rule = RecurrenceFields::of(finished);
    rule.mode.reset();
    rule.storeInto(*next);
    next->setOccurrenceIndex(*nextIndex);
    if (!finished.seriesId())
        finished.setSeriesId(seriesId);
    if (!finished.occurrenceIndex())
        finished.setOccurrenceIndex(0);
    next->setPending(true);
    next->setUpdatedAt(now);
    const QUuid id = next->localId();
    context.insert(std::move(next));
    return id;
}

template <typename Item>
Outcome markDone(ModelContext& context, Item& item, const QDateTime& now)
{
    Outcome outcome { true, {} };
    item.setStatus(QStringLiteral("done"));
    item.setUpdatedAt(now);
    item.setPending(true);
    if (item.repeatsEnabled().value_or(false))
        outcome.successorId = rollOver(context, item, now);
    return outcome;
}

} // namespace

std::optional<RepeatUnit> repeatUnit(const QString& text)
{
    static const std::pair<QStringView, RepeatUnit> units[] { { u"hour", RepeatUnit::hour },
        { u"day", RepeatUnit::day }, { u"week", RepeatUnit::week }, { u"month", RepeatUnit::month },
        { u"year", RepeatUnit::year } };
    for (const auto& [word, unit] : units) {
        if (text == word)
            return unit;
    }
    return std::nullopt;
}

QDateTime advancedDate(const QDateTime& date, qint64 count, RepeatUnit unit, const QTimeZone& zone)
{
    QDateTime moved;
    switch (unit) {
    case RepeatUnit::hour:
        if (const auto seconds = CheckedArithmetic::multiply(count, qint64(3600)))
            moved = date.addSecs(*seconds);
        break;
    case RepeatUnit::day:
        moved = LocalCalendar::addDays(date, count, zone);
        break;
    case RepeatUnit::week:
        if (const auto days = CheckedArithmetic::multiply(count, qint64(7)))
            moved = LocalCalendar::addDays(date, *days, zone);
        break;
    case RepeatUnit::month:
        moved = LocalCalendar::addMonths(date, count, zone);
        break;
    case RepeatUnit::year:
        moved = LocalCalendar::addYears(date, count, zone);
        break;
    }
    return moved.isValid() ? moved : date;
}

bool isOverdue(const LocalEvent& event, const QDateTime& now)
{
    return overdue(event, now);
}

bool isOverdue(const LocalAppointment& appointment, const QDateTime& now)
{
    return overdue(appointment, now);
}

std::vector<Outcome> completeIfOverdue(
    ModelContext& context, const std::vector<DatedItem>& items, const QDateTime& now)
{
    std::vector<Outcome> outcomes(items.size());
    bool any = false;
    const Written written
        = StoreWrite(context, QStringLiteral("[SeriesRollOver]"), AfterSave::NextSync).write([&] {
              for (std::size_t i = 0; i < items.size(); ++i) {
                  std::visit(
                      [&](auto* item) {
                          if (overdue(*item, now)) {
                              outcomes[i] = markDone(context, *item, now);
                              any = true;
                          }
                      },
                      items[i]);
              }
              return any;
          });
    // Not done after all: the rows try again the next time they show.
    if (!written.isSaved())
        return std::vector<Outcome>(items.size());
    return outcomes;
}

Outcome completeIfOverdue(ModelContext& context, LocalEvent& event, const QDateTime& now)
{
    return completeIfOverdue(context, { &event }, now).front();
}

Outcome completeIfOverdue(ModelContext& context, LocalAppointment& appointment, const QDateTime& now)
{
    return completeIfOverdue(context, { &appointment }, now).front();
}

} // namespace SeriesRollOver
