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
struct ItemTimes;

// When a goal's, task's or habit's reminder fires: the earliest of the item's
// dates (start, target and step due dates moved to the item's time of day; a
// habit's next due day and start date as stored), less the reminder's lead
// time, that still lies ahead. The store operations keep that date on the
// reminder setting; the notification manager reschedules what moved.
class NotificationFireDateCalculator
{
public:
    static std::optional<QDateTime> goalFireDate(const LocalGoal& goal, const LocalGoalNotification& setting,
        const QList<LocalStep*>& steps, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The same from dates given apart from the goal: a participant's own
    // start, target and time of day of a goal shared with them.
    static std::optional<QDateTime> goalFireDate(const ItemTimes& times, const LocalGoalNotification& setting,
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
    // answer true; an unchanged one writes nothing and answers false.
    static bool storeGoalFireDate(
        const LocalGoal& goal, LocalGoalNotification& setting, const QList<LocalStep*>& steps);
    static bool storeTaskFireDate(
        const LocalTask& task, LocalTaskNotification& setting, const QList<LocalTaskStep*>& subtasks);
    static bool storeHabitFireDate(const LocalHabit& habit, LocalHabitNotification& setting);
};
