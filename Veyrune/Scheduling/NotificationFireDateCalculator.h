#pragma once

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>

class LocalGoal;
class LocalGoalNotification;
class LocalHabit;
class LocalHabitNotification;
class LocalStep;
class LocalTask;
class LocalTaskNotification;
class LocalTaskStep;
class NotificationManager;

// When a goal's, task's or habit's reminder fires: the earliest of the item's
// dates (start, target and step due dates moved to the item's time of day; a
// habit's next due day and start date as stored), less the reminder's lead
// time, that still lies ahead. The update operations keep that date on the
// reminder setting and hand the item to the notification manager when it moved.
class NotificationFireDateCalculator
{
public:
    static std::optional<QDateTime> goalFireDate(const LocalGoal& goal, const LocalGoalNotification& setting,
        const QList<LocalStep*>& steps, const QTimeZone& zone = QTimeZone::systemTimeZone());
    static std::optional<QDateTime> taskFireDate(const LocalTask& task, const LocalTaskNotification& setting,
        const QList<LocalTaskStep*>& subtasks, const QTimeZone& zone = QTimeZone::systemTimeZone());
    static std::optional<QDateTime> habitFireDate(const LocalHabit& habit,
        const LocalHabitNotification& setting, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The date at the item's time of day on its own calendar day; unchanged when
    // the item has none, or one that is not understood.
    static QDateTime anchoredDate(const QDateTime& date, const std::optional<QString>& timeOfDayType,
        const std::optional<QDateTime>& customStartTime, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // Store a changed fire date on the setting (with the change stamps) and
    // reschedule; an unchanged one writes and schedules nothing.
    static void updateGoalFireDate(LocalGoal& goal, LocalGoalNotification& setting,
        const QList<LocalStep*>& steps, NotificationManager& manager);
    static void updateTaskFireDate(LocalTask& task, LocalTaskNotification& setting,
        const QList<LocalTaskStep*>& subtasks, NotificationManager& manager);
    static void updateHabitFireDate(
        LocalHabit& habit, LocalHabitNotification& setting, NotificationManager& manager);
};
