#include "HabitPeriod.h"

#include "LocalHabit.h"
#include "LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QLocale>

#include <limits>

namespace HabitPeriod {

Unit unitOf(const std::optional<QString>& per)
{
    const QString lower = per.value_or(QString()).toLower();
    if (lower == u"week")
        return Unit::week;
    if (lower == u"month")
        return Unit::month;
    return Unit::day;
}

qint64 targetOf(const LocalHabit& habit)
{
    return targetOf(habit.targetValue());
}

qint64 targetOf(std::optional<qint64> targetValue)
{
    return targetValue.value_or(1);
}

QDate startOf(const QDate& day, Unit unit)
{
    switch (unit) {
    case Unit::day:
        return day;
    case Unit::week:
        return day.addDays(-((day.dayOfWeek() - int(QLocale().firstDayOfWeek()) + 7) % 7));
    case Unit::month:
        return QDate(day.year(), day.month(), 1);
    }
    return day;
}

QDate stepBack(const QDate& day, Unit unit)
{
    switch (unit) {
    case Unit::day:
        return day.addDays(-1);
    case Unit::week:
        return day.addDays(-7);
    case Unit::month:
        return day.addMonths(-1);
    }
    return {};
}

Bounds containing(const QDateTime& now, Unit unit)
{
    const QDate first = startOf(now.toLocalTime().date(), unit);
    QDate next;
    switch (unit) {
    case Unit::day:
        next = first.addDays(1);
        break;
    case Unit::week:
        next = first.addDays(7);
        break;
    case Unit::month:
        next = first.addMonths(1);
        break;
    }
    return { LocalCalendar::startOfDay(first), LocalCalendar::startOfDay(next), first, next };
}

qint64 progress(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    const Bounds period = containing(now, unitOf(habit.targetPer()));
    qint64 sum = 0;
    for (const LocalHabitLog* log : logs) {
        if (log->habitId() == habit.localId() && log->completed() && period.contains(log->day()))
            sum = CheckedArithmetic::saturatingAdd(sum, log->value().value_or(1));
    }
    return sum;
}

qint64 remaining(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    const qint64 target = targetOf(habit);
    const qint64 done = progress(habit, logs, now);
    if (done >= target)
        return 0;
    // A negative sum (values logged below zero) cannot be negated at the range's end.
    const qint64 negated
        = done == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -done;
    return CheckedArithmetic::saturatingAdd(target, negated);
}

} // namespace HabitPeriod
