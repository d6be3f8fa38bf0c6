#include "NotificationFireDateCalculator.h"

#include "Veyrune/Models/ItemTimes.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/TimeOfDayType.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {

std::optional<QTime> clockTimeOf(
    TimeOfDayType type, const std::optional<QDateTime>& customStartTime, const QTimeZone& zone)
{
    switch (type) {
    case TimeOfDayType::earlyMorning:
        return QTime(5, 0);
    case TimeOfDayType::morning:
        return QTime(9, 0);
    case TimeOfDayType::afternoon:
        return QTime(14, 0);
    case TimeOfDayType::evening:
        return QTime(19, 0);
    case TimeOfDayType::night:
        return QTime(21, 30);
    case TimeOfDayType::lateNight:
        // The small hours of the same calendar day, not of the night after it.
        return QTime(2, 0);
    case TimeOfDayType::custom:
        if (!customStartTime || !customStartTime->isValid())
            return std::nullopt;
        const QTime custom = customStartTime->toTimeZone(zone).time();
        return QTime(custom.hour(), custom.minute());
    }
    return std::nullopt;
}

// The earliest candidate less the lead time that lies strictly after now.
std::optional<QDateTime> earliestAhead(
    const QList<QDateTime>& candidates, std::optional<double> leadTimeSeconds)
{
    if (!leadTimeSeconds)
        return std::nullopt;
    // A lead time of more than three thousand years puts every fire date in the past.
    constexpr double longestLeadMs = 1e14;
    const double leadMsExact = *leadTimeSeconds * 1000;
    if (!(leadMsExact < longestLeadMs))
        return std::nullopt;
    const QDateTime now = Clock::now();
    const auto leadMs = qint64(leadMsExact);
    std::optional<QDateTime> earliest;
    for (const QDateTime& candidate : candidates) {
        const QDateTime fire = candidate.addMSecs(-leadMs).toUTC();
        if (fire > now && (!earliest || fire < *earliest))
            earliest = fire;
    }
    return earliest;
}

template <typename Step>
QList<QDateTime> candidatesOf(const ItemTimes& times, const QList<Step*>& steps, const QTimeZone& zone)
{
    QList<QDateTime> dates;
    for (const auto& date : { times.startDate, times.targetDate }) {
        if (date)
            dates.append(*date);
    }
    for (const Step* step : steps) {
        if (step && step->dueDate())
            dates.append(*step->dueDate());
    }
    for (QDateTime& date : dates)
        date = NotificationFireDateCalculator::anchoredDate(
            date, times.timeOfDayType, times.customStartTime, zone);
    return dates;
}

template <typename Item, typename Step>
QList<QDateTime> itemCandidates(const Item& item, const QList<Step*>& steps, const QTimeZone& zone)
{
    return candidatesOf(
        ItemTimes { item.startDate(), item.targetDate(), item.timeOfDayType(), item.customStartTime(), {} },
        steps, zone);
}

// Writes the new fire date with the change stamps and reschedules, only when it moved.
template <typename Setting>
bool storeWhenChanged(Setting& setting, const std::optional<QDateTime>& fireDate)
{
    if (setting.fireAt() == fireDate)
        return false;
    setting.setFireAt(fireDate);
    setting.setUpdatedAt(Clock::now());
    setting.setPending(true);
    return true;
}

} // namespace

QDateTime NotificationFireDateCalculator::anchoredDate(const QDateTime& date,
    const std::optional<QString>& timeOfDayType, const std::optional<QDateTime>& customStartTime,
    const QTimeZone& zone)
{
    const auto type = timeOfDayType ? TimeOfDay::fromRawValue(*timeOfDayType) : std::nullopt;
    const auto clockTime = type ? clockTimeOf(*type, customStartTime, zone) : std::nullopt;
    if (!clockTime)
        return date;
    const QDateTime moved = LocalCalendar::at(date.toTimeZone(zone).date(), *clockTime, zone);
    return moved.isValid() ? moved.toUTC() : date;
}

std::optional<QDateTime> NotificationFireDateCalculator::goalFireDate(const LocalGoal& goal,
    const LocalGoalNotification& setting, const QList<LocalStep*>& steps, const QTimeZone& zone)
{
    if (!setting.isEnabled())
        return std::nullopt;
    return earliestAhead(itemCandidates(goal, steps, zone), setting.leadTimeSeconds());
}

std::optional<QDateTime> NotificationFireDateCalculator::goalFireDate(const ItemTimes& times,
    const LocalGoalNotification& setting, const QList<LocalStep*>& steps, const QTimeZone& zone)
{
    if (!setting.isEnabled())
        return std::nullopt;
    return earliestAhead(candidatesOf(times, steps, zone), setting.leadTimeSeconds());
}

std::optional<QDateTime> NotificationFireDateCalculator::taskFireDate(const LocalTask& task,
    const LocalTaskNotification& setting, const QList<LocalTaskStep*>& subtasks, const QTimeZone& zone)
{
    if (!setting.isEnabled())
        return std::nullopt;
    return earliestAhead(itemCandidates(task, subtasks, zone), setting.leadTimeSeconds());
}

std::optional<QDateTime> NotificationFireDateCalculator::habitFireDate(
    const LocalHabit& habit, const LocalHabitNotification& setting, const QTimeZone& zone)
{
    // A paused habit reminds of nothing until it is resumed.
    if (!setting.isEnabled() || habit.habitStatus() == HabitStatus::paused)
        return std::nullopt;
    QList<QDateTime> dates;
    for (const auto& date : { habit.nextDueDay(), habit.startDate() }) {
        if (date)
            dates.append(*date);
    }
    // Only a habit without any dates falls back to tomorrow at 09:00.
    if (dates.isEmpty()) {
        const QDate tomorrow = Clock::now().toTimeZone(zone).date().addDays(1);
        dates.append(LocalCalendar::at(tomorrow, QTime(9, 0), zone));
    }
    return earliestAhead(dates, setting.leadTimeSeconds());
}

bool NotificationFireDateCalculator::storeGoalFireDate(
    const LocalGoal& goal, LocalGoalNotification& setting, const QList<LocalStep*>& steps)
{
    return storeWhenChanged(setting, goalFireDate(goal, setting, steps));
}

bool NotificationFireDateCalculator::storeTaskFireDate(
    const LocalTask& task, LocalTaskNotification& setting, const QList<LocalTaskStep*>& subtasks)
{
    return storeWhenChanged(setting, taskFireDate(task, setting, subtasks));
}

bool NotificationFireDateCalculator::storeHabitFireDate(
    const LocalHabit& habit, LocalHabitNotification& setting)
{
    return storeWhenChanged(setting, habitFireDate(habit, setting));
}
