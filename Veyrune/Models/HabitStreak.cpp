#include "HabitStreak.h"

#include "HabitPeriod.h"
#include "LocalHabit.h"
#include "LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QHash>

#include <map>

namespace HabitStreak {

namespace {

using Period = HabitPeriod::Unit;

// Steps back from today itself, not from the start of its period: the last
// step that still lies within a year reaches one more week or month when today
// is not the first day of its period.
qint64 currentStreak(const std::map<QDate, qint64>& sums, qint64 target, Period period, const QDate& today)
{
    const QDate nowPeriod = HabitPeriod::startOf(today, period);
    const QDate oneYearAgo = today.addYears(-1);
    qint64 streak = 0;
    for (QDate cursor = today; cursor.isValid() && cursor >= oneYearAgo;
         cursor = HabitPeriod::stepBack(cursor, period)) {
        const QDate start = HabitPeriod::startOf(cursor, period);
        const auto found = sums.find(start);
        const qint64 sum = found == sums.end() ? 0 : found->second;
        if (sum >= target)
            ++streak;
        else if (start != nowPeriod)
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
        run = lastMet.isValid() && HabitPeriod::stepBack(start, period) == lastMet ? run + 1 : 1;
        lastMet = start;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

HabitStreakCounts recount(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    const qint64 target = HabitPeriod::targetOf(habit);
    const Period period = HabitPeriod::unitOf(habit.targetPer());
    std::map<QDate, qint64> sums;
    HabitStreakCounts counts;
    for (const LocalHabitLog* log : logs) {
        if (log->habitId() != habit.localId())
            continue;
        counts.totalSlips += log->slipped() ? 1 : 0;
        if (!log->completed())
            continue;
        qint64& sum = sums[HabitPeriod::startOf(log->day(), period)];
        // Logs come from other devices and partners too: a sum past the 64-bit
        // range stays at its end instead of wrapping to the other sign.
        sum = CheckedArithmetic::saturatingAdd(sum, log->value().value_or(1));
        ++counts.totalCompletions;
    }
    counts.current = currentStreak(sums, target, period, now.toLocalTime().date());
    counts.longest = std::max(counts.current, longestRun(sums, target, period));
    return counts;
}

void store(LocalHabit& habit, const HabitStreakCounts& counts)
{
    habit.setCurrentStreak(counts.current);
    habit.setLongestStreak(counts.longest);
    habit.setTotalCompletions(counts.totalCompletions);
    habit.setTotalSlips(counts.totalSlips);
}

void apply(LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    store(habit, recount(habit, logs, now));
}

bool keep(ModelContext& context, LocalHabit& habit, const HabitStreakCounts& counts)
{
    const bool same = habit.currentStreak() == counts.current && habit.longestStreak() == counts.longest
        && habit.totalCompletions() == counts.totalCompletions && habit.totalSlips() == counts.totalSlips;
    if (same)
        return false;
    UnrecordedChanges unrecorded(context);
    store(habit, counts);
    return true;
}

bool keepAll(ModelContext& context, const QDateTime& now)
{
    FetchDescriptor<LocalHabit> live;
    live.predicate = Predicate::isNull(QStringLiteral("deletedAt"));
    const Result<QList<LocalHabit*>> habits = context.fetch(live);
    const Result<QList<LocalHabitLog*>> logs = context.fetch(FetchDescriptor<LocalHabitLog> {});
    // Counting from a part of the logs would write a wrong streak.
    if (!habits || !logs || habits->isEmpty())
        return false;
    QHash<QUuid, QList<LocalHabitLog*>> byHabit;
    for (LocalHabitLog* log : *logs)
        byHabit[log->habitId()].append(log);
    bool changed = false;
    for (LocalHabit* habit : *habits)
        changed |= keep(context, *habit, recount(*habit, byHabit.value(habit->localId()), now));
    return changed;
}

} // namespace HabitStreak
