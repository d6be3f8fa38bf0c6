#pragma once

#include "ItemKind.h"
#include "LocalAppointment.h"
#include "LocalAppointmentAppRef.h"
#include "LocalAppointmentCategory.h"
#include "LocalAppointmentNote.h"
#include "LocalAppointmentNotification.h"
#include "LocalAppointmentStep.h"
#include "LocalAppointmentTag.h"
#include "LocalEvent.h"
#include "LocalEventAppRef.h"
#include "LocalEventCategory.h"
#include "LocalEventNote.h"
#include "LocalEventNotification.h"
#include "LocalEventStep.h"
#include "LocalEventTag.h"
#include "LocalGoal.h"
#include "LocalGoalAppRef.h"
#include "LocalGoalCategory.h"
#include "LocalGoalNotification.h"
#include "LocalGoalTag.h"
#include "LocalNote.h"
#include "LocalStep.h"
#include "LocalTask.h"
#include "LocalTaskAppRef.h"
#include "LocalTaskCategory.h"
#include "LocalTaskNote.h"
#include "LocalTaskNotification.h"
#include "LocalTaskStep.h"
#include "LocalTaskTag.h"

// The models of one kind of item that own or name it: its steps, linked
// applications, notes, category and tag links and reminder settings. Code
// written once for every kind (the detail screens' shared sections, tests of
// the delete rules) names a kind's models through these traits.
template <ItemKind K>
struct ItemFamily;

template <>
struct ItemFamily<ItemKind::goal>
{
    static constexpr ItemKind kind = ItemKind::goal;
    using Item = LocalGoal;
    using Step = LocalStep;
    using App = LocalGoalAppRef;
    using Note = LocalNote;
    using CategoryLink = LocalGoalCategory;
    using TagLink = LocalGoalTag;
    using Notification = LocalGoalNotification;
    static QList<App*> apps(const Item& item) { return item.goalApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setGoalApps(apps); }
    static Item* parent(const Step& step) { return step.goal(); }
};

template <>
struct ItemFamily<ItemKind::task>
{
    static constexpr ItemKind kind = ItemKind::task;
    using Item = LocalTask;
    using Step = LocalTaskStep;
    using App = LocalTaskAppRef;
    using Note = LocalTaskNote;
    using CategoryLink = LocalTaskCategory;
    using TagLink = LocalTaskTag;
    using Notification = LocalTaskNotification;
    static QList<App*> apps(const Item& item) { return item.taskApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setTaskApps(apps); }
    static Item* parent(const Step& step) { return step.task(); }
};

template <>
struct ItemFamily<ItemKind::event>
{
    static constexpr ItemKind kind = ItemKind::event;
    using Item = LocalEvent;
    using Step = LocalEventStep;
    using App = LocalEventAppRef;
    using Note = LocalEventNote;
    using CategoryLink = LocalEventCategory;
    using TagLink = LocalEventTag;
    using Notification = LocalEventNotification;
    static QList<App*> apps(const Item& item) { return item.eventApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setEventApps(apps); }
    static Item* parent(const Step& step) { return step.event(); }
};

template <>
struct ItemFamily<ItemKind::appointment>
{
    static constexpr ItemKind kind = ItemKind::appointment;
    using Item = LocalAppointment;
    using Step = LocalAppointmentStep;
    using App = LocalAppointmentAppRef;
    using Note = LocalAppointmentNote;
    using CategoryLink = LocalAppointmentCategory;
    using TagLink = LocalAppointmentTag;
    using Notification = LocalAppointmentNotification;
    static QList<App*> apps(const Item& item) { return item.appointmentApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setAppointmentApps(apps); }
    static Item* parent(const Step& step) { return step.appointment(); }
};
