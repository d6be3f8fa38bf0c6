#include "ItemDetailActions.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

namespace {

bool tracksTime(const std::optional<QString>& unit)
{
    return unit == u"minutes" || unit == u"hours";
}

// The units whose progress the time tracking shows, compared as written.
bool showsProgress(const std::optional<QString>& unit)
{
    static const QStringList tracked { QStringLiteral("minutes"), QStringLiteral("hours"),
        QStringLiteral("days"), QStringLiteral("weeks"), QStringLiteral("months"), QStringLiteral("custom") };
    return unit && tracked.contains(*unit);
}

bool completesByUnit(const std::optional<QString>& unit)
{
    return unit && !tracksTime(unit);
}

// The first of the goal and the task whose unit qualifies carries the row's buttons.
template <typename Rule>
ItemDetailActions::Owner ownerFor(const LocalGoal* goal, const LocalTask* task, Rule qualifies)
{
    if (goal && qualifies(goal->targetDurationUnit()))
        return ItemDetailActions::Owner::goal;
    if (task && qualifies(task->targetDurationUnit()))
        return ItemDetailActions::Owner::task;
    return ItemDetailActions::Owner::none;
}

// The stored record of the item when its kind's model is `Record`.
template <typename Record>
const Record* storedAs(ItemKind kind, const CalendarSources& sources, const QUuid& id)
{
    return visitFamily(kind, [&](auto family) -> const Record* {
        if constexpr (std::is_same_v<typename decltype(family)::Item, Record>)
            return recordWithId(sources.recordsOf<Record>(), id);
        else
            return nullptr;
    });
}

// Whether the store holds the item and its kind keeps notes.
bool storedWithNotes(ItemKind kind, const CalendarSources& sources, const QUuid& id)
{
    return visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (std::is_void_v<typename Family::Note>)
            return false;
        else
            return recordWithId(sources.recordsOf<typename Family::Item>(), id) != nullptr;
    });
}

} // namespace

std::optional<ItemKind> calendarItemKind(CalendarEventItem::Case itemCase)
{
    using Case = CalendarEventItem::Case;
    switch (itemCase) {
    case Case::goal:
    case Case::goalStep:
        return ItemKind::goal;
    case Case::task:
    case Case::taskStep:
        return ItemKind::task;
    case Case::event:
    case Case::eventStep:
        return ItemKind::event;
    case Case::appointment:
    case Case::appointmentStep:
        return ItemKind::appointment;
    case Case::reminder:
        return ItemKind::reminder;
    case Case::habit:
        return ItemKind::habit;
    case Case::odyssey:
        return ItemKind::odyssey;
    case Case::sleepBlock:
    case Case::unavailableBlock:
    case Case::holiday:
        break;
    }
    return std::nullopt;
}

ItemDetailActions ItemDetailActions::of(
    const CalendarEventItem& item, const CalendarSources& sources, bool timerHeld, int unreadGoalNotes)
{
    ItemDetailActions actions;
    const std::optional<ItemKind> kind = calendarItemKind(item.itemCase());
    if (!kind)
        return actions;
    const QUuid id = item.originalId();
    const LocalGoal* goal = storedAs<LocalGoal>(*kind, sources, id);
    const LocalTask* task = storedAs<LocalTask>(*kind, sources, id);
    if (storedWithNotes(*kind, sources, id)) {
        actions.notesKind = kind;
        actions.recordId = id;
    }
    if (goal) {
        actions.unreadNotes = unreadGoalNotes;
        actions.files = true;
    }

    if (timerHeld && ownerFor(goal, task, tracksTime) != Owner::none)
        actions.timer = true;
    if (ownerFor(goal, task, showsProgress) != Owner::none)
        actions.progress = true;
    if (ownerFor(goal, task, completesByUnit) != Owner::none)
        actions.completion = true;
    if (actions.timer || actions.progress || actions.completion) {
        actions.owner = goal ? Owner::goal : Owner::task;
        const auto value = goal ? goal->targetDurationValue() : task->targetDurationValue();
        actions.targetUnit = goal ? goal->targetDurationUnit() : task->targetDurationUnit();
        actions.customUnit = goal ? goal->targetDurationCustomUnit() : task->targetDurationCustomUnit();
        actions.timerTargetSeconds = timerTargetFor(value, actions.targetUnit);
    }
    return actions;
}

qint64 ItemDetailActions::timerTargetFor(std::optional<qint64> value, const std::optional<QString>& unit)
{
    constexpr qint64 hour = 3600;
    if (!value || !unit)
        return hour;
    const QString lowered = unit->toLower();
    const qint64 scale = lowered == u"minutes" ? 60 : lowered == u"hours" ? hour : 0;
    if (!scale)
        return hour;
    return CheckedArithmetic::multiply(*value, scale).value_or(hour);
}

int unreadGoalNotes(ModelContext& context, const QUuid& goalId)
{
    const auto count = context.fetchCount<LocalNote>({ Predicate::equal(QStringLiteral("goalId"), goalId)
            && Predicate::isNull(QStringLiteral("lastSeenAt"))
            && Predicate::isNull(QStringLiteral("deletedAt")),
        {}, std::nullopt, 0 });
    return count.ok() ? count.value() : 0;
}
