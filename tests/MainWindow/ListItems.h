#pragma once

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// An item of any kind the sidebar lists, made through its own initialiser
// and inserted into `context`; a reminder falls due at `reminderDue`.
template <typename Item>
Item* makeListItem(ModelContext& context, const QString& title, const QDateTime& reminderDue)
{
    const QUuid id = QUuid::createUuid();
    if constexpr (std::is_same_v<Item, LocalHabit>)
        return context.create<Item>(id, title, std::nullopt, HabitType::positive);
    else if constexpr (std::is_same_v<Item, LocalEvent> || std::is_same_v<Item, LocalAppointment>)
        return context.create<Item>(id, title, std::nullopt, std::nullopt, std::nullopt);
    else if constexpr (std::is_same_v<Item, LocalReminder>)
        return context.create<Item>(id, title, reminderDue, std::nullopt, std::nullopt);
    else
        return context.create<Item>(id, title, std::nullopt);
}
