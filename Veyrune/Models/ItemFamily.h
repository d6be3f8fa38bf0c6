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
#include "LocalHabit.h"
#include "LocalHabitApp.h"
#include "LocalHabitCategory.h"
#include "LocalHabitNote.h"
#include "LocalHabitNotification.h"
#include "LocalHabitTag.h"
#include "LocalNote.h"
#include "LocalOdyssey.h"
#include "LocalOdysseyCategory.h"
#include "LocalOdysseyNote.h"
#include "LocalOdysseyTag.h"
#include "LocalReminder.h"
#include "LocalReminderCategory.h"
#include "LocalReminderNotification.h"
#include "LocalReminderTag.h"
#include "LocalStep.h"
#include "LocalTask.h"
#include "LocalTaskAppRef.h"
#include "LocalTaskCategory.h"
#include "LocalTaskNote.h"
#include "LocalTaskNotification.h"
#include "LocalTaskStep.h"
#include "LocalTaskTag.h"
#include "LocalTimerSession.h"

#include <QStringView>

// The models of one kind of item that own or name it, and the names it goes
// by elsewhere. Code written once for every kind (the detail screens' shared
// sections, tests of the delete rules) names a kind's models through these
// traits; a kind that lacks a part names `void` for it (an odyssey has no
// steps, a reminder no notes) and an empty name where it has none.
// How a room treats a kind (how a screen shows it, how the calendar moves
// it) is that room's own, in the room's …KindRules.h.
//
// - Step, App, Note: the checklist steps, linked applications and notes.
// - CategoryLink, TagLink: its category and tag links.
// - Notification: the record of its reminder settings; notificationsSent:
//   whether the server keeps them (goals', tasks'), or they stay on this device.
// - TimerSession, timerColumn: where the timers record work on it, and the
//   column that names the item there.
// - dated: an event or appointment, whose start is a date with people to
//   tell (attendees, a lifecycle, a move confirmed with a reason).
// - payloadWord, payloadStepWord: the "eventType" the calendar's drag payload
//   names the item and one of its steps by (empty: it has no steps).
// - odysseyItemType: its name in an odyssey's member list.
// - title: the kind's name in texts ("Goal").
// - Participant: a partner's own values of a shared one (goals, habits;
//   void: a partner sees the item as it is).
template <ItemKind K>
struct ItemFamily;

template <ItemKind K>
struct ParticipantFamily; // Models/ParticipantFamily.h

template <>
struct ItemFamily<ItemKind::goal>
{
    static constexpr ItemKind kind = ItemKind::goal;
    static constexpr QStringView title = u"Goal";
    static constexpr bool dated = false;
    static constexpr bool notificationsSent = true;
    static constexpr QStringView payloadWord = u"goal";
    static constexpr QStringView payloadStepWord = u"goalStep";
    using Item = LocalGoal;
    using Step = LocalStep;
    using App = LocalGoalAppRef;
    using Note = LocalNote;
    using CategoryLink = LocalGoalCategory;
    using TagLink = LocalGoalTag;
    using Notification = LocalGoalNotification;
    using TimerSession = LocalTimerSession;
    static constexpr QStringView timerColumn = u"goalId";
    static constexpr QStringView odysseyItemType = u"goal";
    using Participant = ParticipantFamily<ItemKind::goal>;
    static QList<App*> apps(const Item& item) { return item.goalApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setGoalApps(apps); }
    static Item* parent(const Step& step) { return step.goal(); }
};

template <>
struct ItemFamily<ItemKind::task>
{
    static constexpr ItemKind kind = ItemKind::task;
    static constexpr QStringView title = u"Task";
    static constexpr bool dated = false;
    static constexpr bool notificationsSent = true;
    static constexpr QStringView payloadWord = u"task";
    static constexpr QStringView payloadStepWord = u"taskStep";
    using Item = LocalTask;
    using Step = LocalTaskStep;
    using App = LocalTaskAppRef;
    using Note = LocalTaskNote;
    using CategoryLink = LocalTaskCategory;
    using TagLink = LocalTaskTag;
    using Notification = LocalTaskNotification;
    using TimerSession = LocalTimerSession;
    static constexpr QStringView timerColumn = u"taskId";
    static constexpr QStringView odysseyItemType = u"task";
    using Participant = void;
    static QList<App*> apps(const Item& item) { return item.taskApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setTaskApps(apps); }
    static Item* parent(const Step& step) { return step.task(); }
};

template <>
struct ItemFamily<ItemKind::habit>
{
    static constexpr ItemKind kind = ItemKind::habit;
    static constexpr QStringView title = u"Habit";
    static constexpr bool dated = false;
    static constexpr bool notificationsSent = false;
    static constexpr QStringView payloadWord = u"habit";
    static constexpr QStringView payloadStepWord = u"";
    using Item = LocalHabit;
    using Step = void;
    using App = LocalHabitApp;
    using Note = LocalHabitNote;
    using CategoryLink = LocalHabitCategory;
    using TagLink = LocalHabitTag;
    using Notification = LocalHabitNotification;
    using TimerSession = LocalTimerSession;
    static constexpr QStringView timerColumn = u"habitId";
    static constexpr QStringView odysseyItemType = u"habit";
    using Participant = ParticipantFamily<ItemKind::habit>;
    static QList<App*> apps(const Item& item) { return item.habitApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setHabitApps(apps); }
};

template <>
struct ItemFamily<ItemKind::event>
{
    static constexpr ItemKind kind = ItemKind::event;
    static constexpr QStringView title = u"Event";
    static constexpr bool dated = true;
    static constexpr bool notificationsSent = false;
    static constexpr QStringView payloadWord = u"event";
    static constexpr QStringView payloadStepWord = u"eventStep";
    using Item = LocalEvent;
    using Step = LocalEventStep;
    using App = LocalEventAppRef;
    using Note = LocalEventNote;
    using CategoryLink = LocalEventCategory;
    using TagLink = LocalEventTag;
    using Notification = LocalEventNotification;
    using TimerSession = void;
    static constexpr QStringView timerColumn = u"";
    static constexpr QStringView odysseyItemType = u"event";
    using Participant = void;
    static QList<App*> apps(const Item& item) { return item.eventApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setEventApps(apps); }
    static Item* parent(const Step& step) { return step.event(); }
};

template <>
struct ItemFamily<ItemKind::appointment>
{
    static constexpr ItemKind kind = ItemKind::appointment;
    static constexpr QStringView title = u"Appointment";
    static constexpr bool dated = true;
    static constexpr bool notificationsSent = false;
    static constexpr QStringView payloadWord = u"appointment";
    static constexpr QStringView payloadStepWord = u"appointmentStep";
    using Item = LocalAppointment;
    using Step = LocalAppointmentStep;
    using App = LocalAppointmentAppRef;
    using Note = LocalAppointmentNote;
    using CategoryLink = LocalAppointmentCategory;
    using TagLink = LocalAppointmentTag;
    using Notification = LocalAppointmentNotification;
    using TimerSession = void;
    static constexpr QStringView timerColumn = u"";
    static constexpr QStringView odysseyItemType = u"appointment";
    using Participant = void;
    static QList<App*> apps(const Item& item) { return item.appointmentApps(); }
    static void setApps(Item& item, const QList<App*>& apps) { item.setAppointmentApps(apps); }
    static Item* parent(const Step& step) { return step.appointment(); }
};

template <>
struct ItemFamily<ItemKind::odyssey>
{
    static constexpr ItemKind kind = ItemKind::odyssey;
    static constexpr QStringView title = u"Odyssey";
    static constexpr bool dated = false;
    static constexpr bool notificationsSent = false;
    static constexpr QStringView payloadWord = u"odyssey";
    static constexpr QStringView payloadStepWord = u"";
    using Item = LocalOdyssey;
    using Step = void;
    using App = void;
    using Note = LocalOdysseyNote;
    using CategoryLink = LocalOdysseyCategory;
    using TagLink = LocalOdysseyTag;
    using Notification = void;
    using TimerSession = void;
    static constexpr QStringView timerColumn = u"";
    static constexpr QStringView odysseyItemType = u"";
    using Participant = void;
};

template <>
struct ItemFamily<ItemKind::reminder>
{
    static constexpr ItemKind kind = ItemKind::reminder;
    static constexpr QStringView title = u"Reminder";
    static constexpr bool dated = false;
    static constexpr bool notificationsSent = false;
    static constexpr QStringView payloadWord = u"reminder";
    static constexpr QStringView payloadStepWord = u"";
    using Item = LocalReminder;
    using Step = void;
    using App = void;
    using Note = void;
    using CategoryLink = LocalReminderCategory;
    using TagLink = LocalReminderTag;
    using Notification = LocalReminderNotification;
    using TimerSession = void;
    static constexpr QStringView timerColumn = u"";
    static constexpr QStringView odysseyItemType = u"";
    using Participant = void;
};

// Calls `visit` with a value of every kind's family, in ItemKind order.
template <typename Visit>
void forEachFamily(Visit&& visit)
{
    visit(ItemFamily<ItemKind::goal> {});
    visit(ItemFamily<ItemKind::task> {});
    visit(ItemFamily<ItemKind::habit> {});
    visit(ItemFamily<ItemKind::event> {});
    visit(ItemFamily<ItemKind::appointment> {});
    visit(ItemFamily<ItemKind::odyssey> {});
    visit(ItemFamily<ItemKind::reminder> {});
}

// Calls `visit` with a value of `kind`'s family and answers what it answers:
// the one place a kind known only at run time becomes its family's type.
template <typename Visit>
decltype(auto) visitFamily(ItemKind kind, Visit&& visit)
{
    switch (kind) {
    case ItemKind::goal:
        return visit(ItemFamily<ItemKind::goal> {});
    case ItemKind::task:
        return visit(ItemFamily<ItemKind::task> {});
    case ItemKind::habit:
        return visit(ItemFamily<ItemKind::habit> {});
    case ItemKind::event:
        return visit(ItemFamily<ItemKind::event> {});
    case ItemKind::appointment:
        return visit(ItemFamily<ItemKind::appointment> {});
    case ItemKind::odyssey:
        return visit(ItemFamily<ItemKind::odyssey> {});
    case ItemKind::reminder:
        break;
    }
    return visit(ItemFamily<ItemKind::reminder> {});
}
