#pragma once

#include "LocalAppointment.h"
#include "LocalAppointmentStep.h"
#include "LocalEvent.h"
#include "LocalEventStep.h"
#include "LocalGoal.h"
#include "LocalOdyssey.h"
#include "LocalStep.h"
#include "LocalTask.h"
#include "LocalTaskStep.h"
#include "LocalTimeBlock.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <type_traits>

// The items a time block can belong to. A block names its item by id and an
// entity type text ("goal", "task_step" …, in any letter case); the item
// holds its blocks in its own `timeBlocks` list, which deletes them with it.
namespace TimeBlockOwner {

enum class Kind { goal, task, event, appointment, odyssey, goalStep, taskStep, eventStep, appointmentStep };

// The kind an entity type text names in any letter case; none for any other
// text (blanks are not trimmed, habits and reminders have no blocks).
std::optional<Kind> kindOf(const QString& entityType);
// The entity type a block of the kind is stored with, in lower case ("goal_step").
QString entityType(Kind kind);

// Calls `visit` with std::type_identity of the kind's model.
template <typename Visit>
constexpr decltype(auto) visit(Kind kind, Visit&& visit)
{
    switch (kind) {
    case Kind::goal:
        return visit(std::type_identity<LocalGoal> {});
    case Kind::task:
        return visit(std::type_identity<LocalTask> {});
    case Kind::event:
        return visit(std::type_identity<LocalEvent> {});
    case Kind::appointment:
        return visit(std::type_identity<LocalAppointment> {});
    case Kind::odyssey:
        return visit(std::type_identity<LocalOdyssey> {});
    case Kind::goalStep:
        return visit(std::type_identity<LocalStep> {});
    case Kind::taskStep:
        return visit(std::type_identity<LocalTaskStep> {});
    case Kind::eventStep:
        return visit(std::type_identity<LocalEventStep> {});
    case Kind::appointmentStep:
        break;
    }
    return visit(std::type_identity<LocalAppointmentStep> {});
}

namespace Detail {

template <typename Model>
constexpr std::optional<Kind> kindHolding()
{
    for (int kind = int(Kind::goal); kind <= int(Kind::appointmentStep); ++kind)
        if (visit(Kind(kind), [](auto type) { return std::is_same_v<typename decltype(type)::type, Model>; }))
            return Kind(kind);
    return std::nullopt;
}

} // namespace Detail

// The kind whose model is `Model` (LocalGoal → goal, LocalTaskStep →
// taskStep …), read from `visit` so that no second table is kept; a model no
// kind holds fails to compile.
template <typename Model>
inline constexpr Kind kindOfModel = Detail::kindHolding<Model>().value();

// Whether items of `Model` have time blocks at all (habits and reminders do not).
template <typename Model>
inline constexpr bool ownsBlocks = Detail::kindHolding<Model>().has_value();

// The item of the kind with that id; nullptr when the store has none.
Result<PersistentModel*> find(ModelContext& context, Kind kind, const QUuid& id);

QList<LocalTimeBlock*> blocksOf(const PersistentModel& item, Kind kind);
// Written through the item's setter, so observers of the item hear it.
void setBlocks(PersistentModel& item, Kind kind, const QList<LocalTimeBlock*>& blocks);

} // namespace TimeBlockOwner
