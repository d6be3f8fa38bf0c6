#pragma once

#include "ReminderIdentifier.h"
#include "ScheduledReminder.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemKindOf.h"

#include <type_traits>

class LocalAppointment;
class LocalAppointmentNotification;
class LocalEvent;
class LocalEventNotification;
class LocalGoal;
class LocalGoalNotification;
class LocalHabit;
class LocalHabitNotification;
class LocalReminder;
class LocalReminderNotification;
class LocalTask;
class LocalTaskNotification;
class UserDefaults;

// What each kind's reminder says and which item and setting it belongs to:
// the words of its notification, its toast and its spoken line, built from an
// item and one of its notification settings as stored.
namespace ItemReminders {

// The prefix of the notification identifiers of `Item`'s reminders.
template <typename Item>
QString prefixOf()
{
    return ReminderIdentifier<ItemFamily<itemKindOf<Item>>>::prefix.toString();
}

// A reminder item without a setting of its own reminds at its time.
template <typename Item>
constexpr bool remindsUnset = std::is_same_v<Item, LocalReminder>;

// A deleted item's reminder is withdrawn, whichever device deleted it.
ScheduledReminder reminderOf(
    const LocalGoal& goal, const LocalGoalNotification& setting, const UserDefaults&);
ScheduledReminder reminderOf(
    const LocalTask& task, const LocalTaskNotification& setting, const UserDefaults&);
ScheduledReminder reminderOf(
    const LocalHabit& habit, const LocalHabitNotification& setting, const UserDefaults&);
ScheduledReminder reminderOf(
    const LocalEvent& event, const LocalEventNotification& setting, const UserDefaults& defaults);
ScheduledReminder reminderOf(const LocalAppointment& appointment, const LocalAppointmentNotification& setting,
    const UserDefaults& defaults);
ScheduledReminder reminderOf(
    const LocalReminder& item, const LocalReminderNotification& setting, const UserDefaults&);

// A reminder item that no setting speaks for (made from a sentence or the +
// sheet, its page never opened) reminds at its time, as the setting its page
// would make (on, at the time, with its alarm); one done or deleted does not.
ScheduledReminder unsetReminderOf(const LocalReminder& item);

// The item a setting belongs to.
QUuid parentIdOf(const LocalGoalNotification& setting);
QUuid parentIdOf(const LocalTaskNotification& setting);
QUuid parentIdOf(const LocalHabitNotification& setting);
QUuid parentIdOf(const LocalEventNotification& setting);
QUuid parentIdOf(const LocalAppointmentNotification& setting);
QUuid parentIdOf(const LocalReminderNotification& setting);

// The field of a setting that names its item.
QString parentFieldOf(std::type_identity<LocalGoalNotification>);
QString parentFieldOf(std::type_identity<LocalTaskNotification>);
QString parentFieldOf(std::type_identity<LocalHabitNotification>);
QString parentFieldOf(std::type_identity<LocalEventNotification>);
QString parentFieldOf(std::type_identity<LocalAppointmentNotification>);
QString parentFieldOf(std::type_identity<LocalReminderNotification>);

// A title as the notifications quote it.
QString quoted(const QString& title);

} // namespace ItemReminders
