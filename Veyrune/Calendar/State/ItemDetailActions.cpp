#include "ItemDetailActions.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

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
    const LocalGoal* goal = kind == ItemKind::goal ? recordWithId(sources.goals, id) : nullptr;
    const LocalTask* task = kind == ItemKind::task ? recordWithId(sources.tasks, id) : nullptr;
    const bool stored = goal || task || (kind == ItemKind::event && recordWithId(sources.events, id))
        || (kind == ItemKind::appointment && recordWithId(sources.appointments, id))
        || (kind == ItemKind::habit && recordWithId(sources.habits, id))
        || (kind == ItemKind::odyssey && recordWithId(sources.odysseys, id));
    if (stored) {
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
