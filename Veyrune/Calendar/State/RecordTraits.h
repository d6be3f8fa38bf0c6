#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"

#include <QString>

// What differs between goals, tasks, events and appointments on the
// calendar: their cases and the step model (their names are their
// families'). The calendar's builders and its drop handler are written once
// over these.
template <typename Record>
struct RecordTraits;

template <>
struct RecordTraits<LocalGoal>
{
    // Event and appointment steps carry a deletion mark.
    static constexpr bool stepsHaveDeletion = false;
    using Step = LocalStep;
    static constexpr CalendarEventItem::Case itemCase = CalendarEventItem::Case::goal;
    static constexpr CalendarEventItem::Case stepCase = CalendarEventItem::Case::goalStep;
};

template <>
struct RecordTraits<LocalTask>
{
    static constexpr bool stepsHaveDeletion = false;
    using Step = LocalTaskStep;
    static constexpr CalendarEventItem::Case itemCase = CalendarEventItem::Case::task;
    static constexpr CalendarEventItem::Case stepCase = CalendarEventItem::Case::taskStep;
};

template <>
struct RecordTraits<LocalEvent>
{
    static constexpr bool stepsHaveDeletion = true;
    using Step = LocalEventStep;
    static constexpr CalendarEventItem::Case itemCase = CalendarEventItem::Case::event;
    static constexpr CalendarEventItem::Case stepCase = CalendarEventItem::Case::eventStep;
};

template <>
struct RecordTraits<LocalAppointment>
{
    static constexpr bool stepsHaveDeletion = true;
    using Step = LocalAppointmentStep;
    static constexpr CalendarEventItem::Case itemCase = CalendarEventItem::Case::appointment;
    static constexpr CalendarEventItem::Case stepCase = CalendarEventItem::Case::appointmentStep;
};

// The kind's name in texts and colours ("Goal"), made once: the builders
// ask for it for every record.
template <typename Record>
const QString& kindName()
{
    static const QString name = ItemFamily<itemKindOf<Record>>::title.toString();
    return name;
}

// The kind's name in stored rows: "goal"; its steps': "goal_step".
template <typename Record>
QString entityType()
{
    return kindName<Record>().toLower();
}

template <typename Record>
QString stepEntityType()
{
    return entityType<Record>() + QStringLiteral("_step");
}

// Whether a step is soft-deleted; goal and task steps have no such mark.
template <typename Record>
bool isDeletedStep(const typename RecordTraits<Record>::Step& step)
{
    if constexpr (RecordTraits<Record>::stepsHaveDeletion)
        return step.deletedAt().has_value();
    else
        return false;
}
