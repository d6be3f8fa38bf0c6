#include "ItemReminders.h"
#include "NotificationManager.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentNotification.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNotification.h"

namespace ItemReminders {

namespace {

QString vocalMessage(const QString& title, qint64 minutesBefore)
{
    const QString suffix
        = minutesBefore >= 1 ? QStringLiteral(" in %1 minutes").arg(minutesBefore) : QString();
    return QStringLiteral("Veyrune reminder, your goal %1 starts%2").arg(title, suffix);
}

// What is said for a reminder of an item of `kind` ("Task"); a reminder item
// says "Reminder" once, not "Reminder reminder".
QString spokenReminder(const QString& kind, const QString& title)
{
    return (kind.isEmpty() ? QStringLiteral("Reminder, ") : kind + QStringLiteral(" reminder, ")) + title;
}

template <typename Item, typename Setting>
ScheduledReminder reminderBase(const Item& item, const Setting& setting)
{
    ScheduledReminder r;
    r.kind = itemKindOf<Item>;
    r.prefix = prefixOf<Item>();
    r.itemId = item.localId();
    r.enabled = setting.isEnabled() && !item.deletedAt();
    r.fireAt = setting.fireAt();
    r.hasAlarm = setting.hasAlarm();
    r.delivered = setting.deliveredFireAt();
    return r;
}

// An event or appointment: its title and when it starts (its end when it has no start).
template <typename Item, typename Setting>
ScheduledReminder datedReminderOf(const Item& item, const Setting& setting, const UserDefaults& defaults)
{
    const QString kind = ItemFamily<itemKindOf<Item>>::title.toString();
    ScheduledReminder r = reminderBase(item, setting);
    r.content.title = kind + QStringLiteral(" Reminder");
    r.content.body = quoted(item.title());
    r.spoken = spokenReminder(kind, item.title());
    if (const std::optional<QDateTime> start = item.startDate() ? item.startDate() : item.targetDate())
        r.content.body += " starts " + NotificationManager::dateText(*start, defaults);
    const QString type = kind.toLower();
    r.content.userInfo = { { type + QStringLiteral("Id"), uuidText(item.localId()) } };
    r.toast.itemType = type;
    r.toast.itemId = item.localId();
    return r;
}

void describe(ScheduledReminder& r, const LocalReminder& item)
{
    r.content.title = QStringLiteral("Reminder");
    r.content.body = quoted(item.title());
    r.spoken = spokenReminder(QString(), item.title());
    r.content.categoryIdentifier = QStringLiteral("REMINDER");
    r.content.userInfo = { { QStringLiteral("reminderId"), uuidText(item.localId()) } };
    r.toast.itemType = QStringLiteral("reminder");
    r.toast.itemId = item.localId();
}

} // namespace

QString quoted(const QString& title)
{
    return u'"' + title + u'"';
}

ScheduledReminder reminderOf(const LocalGoal& goal, const LocalGoalNotification& setting, const UserDefaults&)
{
    ScheduledReminder r = reminderBase(goal, setting);
    const qint64 minutesBefore = setting.leadTimeMinutes();
    r.content.title = QStringLiteral("Goal Reminder");
    r.content.body = "It's approaching the time to work on " + quoted(goal.title());
    r.content.categoryIdentifier = QStringLiteral("GOAL_REMINDER");
    r.content.userInfo = {
        { QStringLiteral("goalId"), uuidText(goal.localId()) },
        { QStringLiteral("itemType"), QStringLiteral("goal") },
        { QStringLiteral("itemTitle"), goal.title() },
        { QStringLiteral("minutesBefore"), minutesBefore },
        { QStringLiteral("vocalMessage"), vocalMessage(goal.title(), minutesBefore) },
    };
    r.spoken = r.content.userInfo.value(QStringLiteral("vocalMessage")).toString();
    r.toast.goalId = goal.localId();
    return r;
}

ScheduledReminder reminderOf(const LocalTask& task, const LocalTaskNotification& setting, const UserDefaults&)
{
    ScheduledReminder r = reminderBase(task, setting);
    r.content.title = QStringLiteral("Task Reminder");
    r.content.body = "It's approaching the time to work on " + quoted(task.title());
    r.content.categoryIdentifier = QStringLiteral("TASK_REMINDER");
    r.content.userInfo = { { QStringLiteral("taskId"), uuidText(task.localId()) } };
    r.spoken = spokenReminder(QStringLiteral("Task"), task.title());
    // The task's id travels as a task's, so that the toast's actions find the task.
    r.toast.itemType = QStringLiteral("task");
    r.toast.itemId = task.localId();
    return r;
}

ScheduledReminder reminderOf(
    const LocalHabit& habit, const LocalHabitNotification& setting, const UserDefaults&)
{
    ScheduledReminder r = reminderBase(habit, setting);
    r.content.title = QStringLiteral("Habit Reminder");
    r.content.body = "Time to work on " + quoted(habit.title());
    r.spoken = spokenReminder(QStringLiteral("Habit"), habit.title());
    r.trigger = ReminderTrigger::Minute;
    return r;
}

ScheduledReminder reminderOf(
    const LocalEvent& event, const LocalEventNotification& setting, const UserDefaults& defaults)
{
    return datedReminderOf(event, setting, defaults);
}

ScheduledReminder reminderOf(const LocalAppointment& appointment, const LocalAppointmentNotification& setting,
    const UserDefaults& defaults)
{
    return datedReminderOf(appointment, setting, defaults);
}

ScheduledReminder reminderOf(
    const LocalReminder& item, const LocalReminderNotification& setting, const UserDefaults&)
{
    ScheduledReminder r = reminderBase(item, setting);
    describe(r, item);
    return r;
}

ScheduledReminder unsetReminderOf(const LocalReminder& item)
{
    ScheduledReminder r;
    r.kind = ItemKind::reminder;
    r.prefix = prefixOf<LocalReminder>();
    r.itemId = item.localId();
    r.enabled = !item.deletedAt() && !item.completedAt();
    if (item.targetDate().isValid())
        r.fireAt = item.targetDate().toUTC();
    r.hasAlarm = true;
    describe(r, item);
    return r;
}

QUuid parentIdOf(const LocalGoalNotification& setting)
{
    return setting.goalId();
}

QUuid parentIdOf(const LocalTaskNotification& setting)
{
    return setting.taskId();
}

QUuid parentIdOf(const LocalHabitNotification& setting)
{
    return setting.habitId();
}

QUuid parentIdOf(const LocalEventNotification& setting)
{
    return setting.eventId();
}

QUuid parentIdOf(const LocalAppointmentNotification& setting)
{
    return setting.appointmentId();
}

QUuid parentIdOf(const LocalReminderNotification& setting)
{
    return setting.reminderId();
}

QString parentFieldOf(std::type_identity<LocalGoalNotification>)
{
    return QStringLiteral("goalId");
}

QString parentFieldOf(std::type_identity<LocalTaskNotification>)
{
    return QStringLiteral("taskId");
}

QString parentFieldOf(std::type_identity<LocalHabitNotification>)
{
    return QStringLiteral("habitId");
}

QString parentFieldOf(std::type_identity<LocalEventNotification>)
{
    return QStringLiteral("eventId");
}

QString parentFieldOf(std::type_identity<LocalAppointmentNotification>)
{
    return QStringLiteral("appointmentId");
}

QString parentFieldOf(std::type_identity<LocalReminderNotification>)
{
    return QStringLiteral("reminderId");
}

} // namespace ItemReminders
