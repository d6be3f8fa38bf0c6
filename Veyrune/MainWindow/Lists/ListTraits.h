#pragma once

#include "Veyrune/Models/ItemKind.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentCategory.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitCategory.h"
#include "Veyrune/Models/LocalHabitTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskTag.h"

// What the sidebar's lists need to know of a kind beyond its fields: which
// link models file it under categories and tags, and which item id a link
// names. One table, so the narrowing and the lists are written once.
template <typename Item>
struct ListTraits;

template <>
struct ListTraits<LocalGoal>
{
    static constexpr ItemKind kind = ItemKind::goal;
    using CategoryLink = LocalGoalCategory;
    using TagLink = LocalGoalTag;
    static QUuid itemOf(const CategoryLink& link) { return link.goalId(); }
    static QUuid itemOf(const TagLink& link) { return link.goalId(); }
};

template <>
struct ListTraits<LocalTask>
{
    static constexpr ItemKind kind = ItemKind::task;
    using CategoryLink = LocalTaskCategory;
    using TagLink = LocalTaskTag;
    static QUuid itemOf(const CategoryLink& link) { return link.taskId(); }
    static QUuid itemOf(const TagLink& link) { return link.taskId(); }
};

template <>
struct ListTraits<LocalHabit>
{
    static constexpr ItemKind kind = ItemKind::habit;
    using CategoryLink = LocalHabitCategory;
    using TagLink = LocalHabitTag;
    static QUuid itemOf(const CategoryLink& link) { return link.habitId(); }
    static QUuid itemOf(const TagLink& link) { return link.habitId(); }
};

template <>
struct ListTraits<LocalEvent>
{
    static constexpr ItemKind kind = ItemKind::event;
    using CategoryLink = LocalEventCategory;
    using TagLink = LocalEventTag;
    static QUuid itemOf(const CategoryLink& link) { return link.eventId(); }
    static QUuid itemOf(const TagLink& link) { return link.eventId(); }
};

template <>
struct ListTraits<LocalAppointment>
{
    static constexpr ItemKind kind = ItemKind::appointment;
    using CategoryLink = LocalAppointmentCategory;
    using TagLink = LocalAppointmentTag;
    static QUuid itemOf(const CategoryLink& link) { return link.appointmentId(); }
    static QUuid itemOf(const TagLink& link) { return link.appointmentId(); }
};
