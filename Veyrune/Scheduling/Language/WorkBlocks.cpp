#include "WorkBlocks.h"

#include "ClockTimes.h"
#include "GuardedPattern.h"
#include "PatternSearch.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <limits>

namespace WorkBlocks {

namespace {

using Case = GuardedPattern::Case;

template <typename Read>
std::optional<qint64> firstNumber(
    const QList<GuardedPattern>& patterns, const SentenceText& text, qint64 lowest, qint64 highest, Read read)
{
    for (const GuardedPattern& pattern : patterns) {
        const auto number = read(pattern.match(text).capturedView(1));
        if (number && *number >= lowest && *number <= highest)
            return number;
    }
    return std::nullopt;
}

// The first pattern that names an hour decides, even when that hour cannot be
// formed today ("starting at 99am" gives no start at all).
std::optional<QDateTime> namedTime(
    const QList<GuardedPattern>& patterns, const SentenceText& text, const ParseMoment& moment)
{
    for (const GuardedPattern& pattern : patterns) {
        if (const QRegularExpressionMatch match = pattern.match(text); match.hasMatch())
            return ClockTimes::clockTimeOf(match, moment);
    }
    return std::nullopt;
}

std::optional<QList<QDateTime>> forwardFrom(
    const QDateTime& start, qint64 count, qint64 gapMinutes, const ParseMoment& moment)
{
    QList<QDateTime> times { start };
    while (times.size() < count) {
        const auto next = moment.addMinutes(times.last(), gapMinutes);
        if (!next)
            return std::nullopt;
        times.append(*next);
    }
    return times;
}

std::optional<QList<QDateTime>> backFrom(const QDateTime& end, qint64 count, qint64 minutesPerBlock,
    qint64 breakMinutes, const ParseMoment& moment)
{
    QList<QDateTime> times;
    std::optional<QDateTime> blockEnd = end;
    while (blockEnd) {
        const auto start = moment.addMinutes(*blockEnd, -minutesPerBlock);
        if (!start)
            return std::nullopt;
        times.prepend(*start);
        if (times.size() == count)
            return times;
        blockEnd = moment.addMinutes(*start, -breakMinutes);
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> parseBlockCount(const SentenceText& lowerCased)
{
    // A count in digits or in words; after "split into" the unit may be left
    // out ("split into 3"), unless a length follows ("split into 2 hour blocks").
    static const QList<GuardedPattern> patterns = [] {
        const QString count = QStringLiteral(R"((\d+|\b(?:)") + ClockTimes::numberWordAlternatives()
            + QStringLiteral(R"()\b))");
        const QString unit = QStringLiteral(R"(\s+(?:blocks?|sessions?|parts?))");
        const QString unitOrPieces = QStringLiteral(R"(\s+(?:blocks?|sessions?|parts?|pieces?))");
        return QList<GuardedPattern> {
            { QStringLiteral(R"((?:split\s+)?into\s+)") + count + unitOrPieces, Case::insensitive,
                { "into" } },
            { QStringLiteral(R"(split\s+into\s+)") + count
                    + QStringLiteral(R"(\b(?!\s*-?\s*(?:minutes?|mins?|hours?|hrs?)\b))"),
                Case::insensitive, { "split" } },
            { count + unit, Case::insensitive, { "block", "session", "part" } },
        };
    }();
    return firstNumber(patterns, lowerCased, 2, 5,
        [](QStringView group) { return std::optional<qint64>(ClockTimes::numberFromWord(group)); });
}

std::optional<qint64> parseBreakDuration(const SentenceText& lowerCased)
{
    static const QList<GuardedPattern> patterns {
        { R"((\d+)\s*(?:minute|min)\s+break)", Case::insensitive, { "break" } },
        { R"(break\s+of\s+(\d+)\s*(?:minute|min))", Case::insensitive, { "break" } },
        { R"(with\s+(\d+)\s*(?:minute|min)\s+break)", Case::insensitive, { "break" } },
    };
    return firstNumber(
        patterns, lowerCased, 0, std::numeric_limits<qint64>::max(), PatternSearch::readInteger);
}

std::optional<QList<QDateTime>> calculateBlockTimes(
    const SentenceText& trimmed, const BlockPlan& plan, const ParseMoment& moment)
{
    if (!plan.blockCount || *plan.blockCount < 2 || !plan.estimatedDurationMinutes)
        return std::nullopt;
    // Case-sensitive: "Starting at 9am" at the front of a sentence is no start.
    static const QList<GuardedPattern> startPatterns {
        { R"(starting\s+at\s+(\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))", Case::sensitive, { "starting" } },
        { R"(start\s+at\s+(\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))", Case::sensitive, { "start" } },
        { R"(begins\s+at\s+(\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))", Case::sensitive, { "begins" } },
    };
    static const QList<GuardedPattern> endPatterns {
        { R"(ending\s+at\s+(\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))", Case::sensitive, { "ending" } },
        { R"(end\s+at\s+(\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))", Case::sensitive, { "end" } },
        { R"(finishes\s+at\s+(\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))", Case::sensitive, { "finishes" } },
    };

    const qint64 count = *plan.blockCount;
    const qint64 minutesPerBlock = *plan.estimatedDurationMinutes / count;
    const qint64 breakMinutes = plan.breakDurationMinutes.value_or(0);
    if (const auto start = namedTime(startPatterns, trimmed, moment)) {
        const auto gap = CheckedArithmetic::add(minutesPerBlock, breakMinutes);
        return gap ? forwardFrom(*start, count, *gap, moment) : std::nullopt;
    }
    if (const auto end = namedTime(endPatterns, trimmed, moment))
        return backFrom(*end, count, minutesPerBlock, breakMinutes, moment);
    return std::nullopt;
}

} // namespace WorkBlocks
