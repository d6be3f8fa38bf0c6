#include "HabitStreak.h"

#include "LocalHabit.h"
#include "LocalHabitLog.h"

#include <QLocale>

#include <limits>
#include <map>

namespace HabitStreak {

namespace {

enum class Period { Day, Week, Month };

Period periodOf(const LocalHabit& habit)
{
    const QString per = habit.targetPer().value_or(QString()).toLower();
    if (per == u"week")
        return Period::Week;
    if (per == u"month")
        return Period::Month;
    return Period::Day;
}

QDate periodStart(const QDate& day, Period period)
{
    switch (period) {
    case Period::Day:
        return day;
    case Period::Week:
        return day.addDays(-((day.dayOfWeek() - int(QLocale().firstDayOfWeek()) + 7) % 7));
    case Period::Month:
        return QDate(day.year(), day.month(), 1);
    }
    return day;
}

QDate previousPeriodStart(const QDate& start, Period period)
{
    switch (period) {
    case Period::Day:
        return start.addDays(-1);
    case Period::Week:
        return start.addDays(-7);
    case Period::Month:
        return start.addMonths(-1);
    }
    return {};
}

// Logs come from other devices and partners too: a sum past the 64-bit range
// stays at its end instead of wrapping to the other sign.
qint64 saturatingSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

QDate localDay(const QDateTime& instant)
{
    return instant.toLocalTime().date();
}

qint64 currentStreak(const std::map<QDate, qint64>& sums, qint64 target, Period period, const QDateTime& now)
{
    const QDate today = localDay(now);
    const QDate nowPeriod = periodStart(today, period);
    const QDate oneYearAgo = today.addYears(-1);
    qint64 streak = 0;
    for (QDate cursor = nowPeriod; cursor.isValid() && cursor >= oneYearAgo;
         cursor = previousPeriodStart(cursor, period)) {
        const auto found = sums.find(cursor);
        const qint64 sum = found == sums.end() ? 0 : found->second;
        if (sum >= target)
            ++streak;
        else if (cursor != nowPeriod)
            break;
    }
    return streak;
}

// A run is a sequence of met periods that follow one another; a period without
// any completed log ends it like a period whose sum falls short.
qint64 longestRun(const std::map<QDate, qint64>& sums, qint64 target, Period period)
{
    qint64 longest = 0;
    qint64 run = 0;
    QDate lastMet;
    for (const auto& [start, sum] : sums) {
        if (sum < target) {
            run = 0;
            continue;
        }
        run = lastMet.isValid() && previousPeriodStart(start, period) == lastMet ? run + 1 : 1;
        lastMet = start;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

std::optional<HabitStreakCounts> recount(
    const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    const std::optional<qint64> target = habit.targetValue();
    if (!target)
        return std::nullopt;
    const Period period = periodOf(habit);
    std::map<QDate, qint64> sums;
    HabitStreakCounts counts;
    for (const LocalHabitLog* log : logs) {
        if (log->habitId() != habit.localId() || !log->completed())
            continue;
        qint64& sum = sums[periodStart(localDay(log->logDate()), period)];
        sum = saturatingSum(sum, log->value().value_or(1));
        ++counts.totalCompletions;
    }
    counts.current = currentStreak(sums, *target, period, now);
    counts.longest = std::max(counts.current, longestRun(sums, *target, period));
    return counts;
}

void apply(LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    const std::optional<HabitStreakCounts> counts = recount(habit, logs, now);
    if (!counts)
        return;
    habit.setCurrentStreak(counts->current);
    habit.setLongestStreak(counts->longest);
    habit.setTotalCompletions(counts->totalCompletions);
}

} // namespace HabitStreak
