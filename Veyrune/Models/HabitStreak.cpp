#include "HabitStreak.h"

#include "HabitPeriod.h"
#include "LocalHabit.h"
#include "LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <QTimeZone>

#include <limits>
#include <map>

namespace HabitStreak {

namespace {

using Period = HabitPeriod::Unit;

// The days the zone's clocks show at many instants. Converting each instant
// through the zone costs more than the rest of a count over years of logs, yet
// the zone's offset changes only at its transitions: each span between two of
// them is looked up once and every instant within it is shifted by its offset.
class LocalDays
{
public:
    explicit LocalDays(QTimeZone zone)
        : m_zone(std::move(zone))
    { }

    QDate of(const QDateTime& instant)
    {
        if (!instant.isValid())
            return {};
        const qint64 ms = instant.toMSecsSinceEpoch();
        auto span = m_spans.upper_bound(ms);
        if (span != m_spans.begin() && ms < std::prev(span)->second.end)
            --span;
        else
            span = learn(instant, ms);
        return dayAt(ms + span->second.offsetMs);
    }

private:
    struct Span
    {
        qint64 end = 0;
        qint64 offsetMs = 0;
    };

    std::map<qint64, Span>::iterator learn(const QDateTime& instant, qint64 ms)
    {
        qint64 start = ms;
        qint64 end = ms + 1;
        if (!m_zone.hasTransitions()) {
            start = std::numeric_limits<qint64>::min();
            end = std::numeric_limits<qint64>::max();
        } else {
            const QTimeZone::OffsetData before = m_zone.previousTransition(instant.addMSecs(1));
            start = before.atUtc.isValid() ? std::min(before.atUtc.toMSecsSinceEpoch(), ms)
                                           : std::numeric_limits<qint64>::min();
            const QTimeZone::OffsetData after = m_zone.nextTransition(instant);
            end = after.atUtc.isValid() ? std::max(after.atUtc.toMSecsSinceEpoch(), ms + 1)
                                        : std::numeric_limits<qint64>::max();
        }
        return m_spans.insert_or_assign(start, Span { end, qint64(m_zone.offsetFromUtc(instant)) * 1000 })
            .first;
    }

    static QDate dayAt(qint64 localMs)
    {
        constexpr qint64 msPerDay = 86'400'000;
        constexpr qint64 unixEpochJulianDay = 2'440'588;
        qint64 days = localMs / msPerDay;
        if (localMs % msPerDay < 0)
            --days;
        return QDate::fromJulianDay(days + unixEpochJulianDay);
    }

    QTimeZone m_zone;
    // By the first instant of each span.
    std::map<qint64, Span> m_spans;
};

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
    LocalDays localDays(QTimeZone::systemTimeZone());
    std::map<QDate, qint64> sums;
    HabitStreakCounts counts;
    for (const LocalHabitLog* log : logs) {
        if (log->habitId() != habit.localId() || !log->completed())
            continue;
        qint64& sum = sums[HabitPeriod::startOf(localDays.of(log->logDate()), period)];
        // Logs come from other devices and partners too: a sum past the 64-bit
        // range stays at its end instead of wrapping to the other sign.
        sum = CheckedArithmetic::saturatingAdd(sum, log->value().value_or(1));
        ++counts.totalCompletions;
    }
    counts.current = currentStreak(sums, target, period, localDays.of(now));
    counts.longest = std::max(counts.current, longestRun(sums, target, period));
    return counts;
}

void store(LocalHabit& habit, const HabitStreakCounts& counts)
{
    habit.setCurrentStreak(counts.current);
    habit.setLongestStreak(counts.longest);
    habit.setTotalCompletions(counts.totalCompletions);
}

void apply(LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    store(habit, recount(habit, logs, now));
}

} // namespace HabitStreak
