#include "HabitStreak.h"

#include "HabitPeriod.h"
#include "LocalHabit.h"
#include "LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QHash>

#include <map>
#include <optional>
#include <vector>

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

namespace {

// What of a log the counters read.
struct LoggedDay
{
    QDate day;
    bool completed = false;
    bool slipped = false;
    std::optional<qint64> value;
};

HabitStreakCounts countDays(
    qint64 target, Period period, const std::vector<LoggedDay>& logs, const QDateTime& now)
{
    std::map<QDate, qint64> sums;
    HabitStreakCounts counts;
    for (const LoggedDay& log : logs) {
        counts.totalSlips += log.slipped ? 1 : 0;
        if (!log.completed)
            continue;
        qint64& sum = sums[HabitPeriod::startOf(log.day, period)];
        // Logs come from other devices and partners too: a sum past the 64-bit
        // range stays at its end instead of wrapping to the other sign.
        sum = CheckedArithmetic::saturatingAdd(sum, log.value.value_or(1));
        // The total is the completed logs: one equal to the streak would show
        // the streak twice on the progress card and count no done day past it.
        ++counts.totalCompletions;
    }
    counts.current = currentStreak(sums, target, period, now.toLocalTime().date());
    counts.longest = std::max(counts.current, longestRun(sums, target, period));
    return counts;
}

std::optional<qint64> optionalNumber(const QVariant& stored)
{
    return stored.isNull() ? std::nullopt : std::optional<qint64>(stored.toLongLong());
}

} // namespace

HabitStreakCounts recount(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    std::vector<LoggedDay> days;
    days.reserve(std::size_t(logs.size()));
    for (const LocalHabitLog* log : logs) {
        if (log->habitId() == habit.localId())
            days.push_back({ log->day(), log->completed(), log->slipped(), log->value() });
    }
    // A habit without a target counts against once a period (targetOf), so
    // its streak moves as its screen's "1 time per day" says, where keeping
    // the old counters would leave them standing whatever is logged.
    return countDays(HabitPeriod::targetOf(habit), HabitPeriod::unitOf(habit.targetPer()), days, now);
}

void store(LocalHabit& habit, const HabitStreakCounts& counts)
{
    habit.setCurrentStreak(counts.current);
    habit.setLongestStreak(counts.longest);
    habit.setTotalCompletions(counts.totalCompletions);
    // The slips too: the progress card's "Slips" and other devices read them.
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

// Read as values: a store of many habits would otherwise make an object of every
// habit and every log; only the habits whose counters moved become objects, to
// be written.
bool keepAll(ModelContext& context, const QDateTime& now)
{
    QHash<QUuid, std::vector<LoggedDay>> byHabit;
    const Result<void> logs
        = context.reader().readValues(LocalHabitLog::entityDescription(), Predicate::all(),
            { QStringLiteral("habitId"), QStringLiteral("logDate"), QStringLiteral("completed"),
                QStringLiteral("slipped"), QStringLiteral("value") },
            [&byHabit](const QVariantList& row) {
                byHabit[row[0].toUuid()].push_back({ LocalHabitLog::dayOf(row[1].toDateTime()),
                    row[2].toBool(), row[3].toBool(), optionalNumber(row[4]) });
            });
    // Counting from a part of the logs would write a wrong streak.
    if (!logs)
        return false;
    QHash<QUuid, HabitStreakCounts> moved;
    const Result<void> habits = context.reader().readValues(LocalHabit::entityDescription(),
        Predicate::isNull(QStringLiteral("deletedAt")),
        { QStringLiteral("localId"), QStringLiteral("targetValue"), QStringLiteral("targetPer"),
            QStringLiteral("currentStreak"), QStringLiteral("longestStreak"),
            QStringLiteral("totalCompletions"), QStringLiteral("totalSlips") },
        [&](const QVariantList& row) {
            const QUuid id = row[0].toUuid();
            const std::optional<QString> per
                = row[2].isNull() ? std::nullopt : std::optional<QString>(row[2].toString());
            const HabitStreakCounts counts = countDays(HabitPeriod::targetOf(optionalNumber(row[1])),
                HabitPeriod::unitOf(per), byHabit.value(id), now);
            if (counts.current != row[3].toLongLong() || counts.longest != row[4].toLongLong()
                || counts.totalCompletions != row[5].toLongLong() || counts.totalSlips != row[6].toLongLong())
                moved.insert(id, counts);
        });
    if (!habits || moved.isEmpty())
        return false;
    const QSet<QUuid> ids(moved.keyBegin(), moved.keyEnd());
    const Result<QList<LocalHabit*>> changed = context.fetch(FetchDescriptor<LocalHabit> {
        .predicate = Predicate::inIdsOrAll(QStringLiteral("localId"), ids), .sortBy = {}, .fetchLimit = {} });
    if (!changed)
        return false;
    bool kept = false;
    for (LocalHabit* habit : *changed) {
        if (const auto counts = moved.constFind(habit->localId()); counts != moved.cend())
            kept |= keep(context, *habit, *counts);
    }
    return kept;
}

} // namespace HabitStreak
