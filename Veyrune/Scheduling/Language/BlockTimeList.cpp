#include "BlockTimeList.h"

#include "ClockTimes.h"
#include "GuardedPattern.h"
#include "PatternSearch.h"

namespace BlockTimeList {

namespace {

using ClockTimes::HalfQuarter;

// Half past times first, then quarter past, then quarter to, each in text order.
QList<QDateTime> halfQuarterTimes(const SentenceText& text, const ParseMoment& moment)
{
    QList<QDateTime> times;
    for (const ClockTimes::HalfQuarterPattern& entry : ClockTimes::halfQuarterPatterns()) {
        for (const QRegularExpressionMatch& match : entry.pattern.globalMatch(text)) {
            const qint64 hour = ClockTimes::applyHourRule(
                ClockTimes::numberFromWord(match.capturedView(1)), match.capturedView(2));
            std::optional<QDateTime> time;
            if (entry.kind == HalfQuarter::halfPast)
                time = moment.todayAt(hour, 30);
            else if (entry.kind == HalfQuarter::quarterPast)
                time = moment.todayAt(hour, 15);
            else
                time = moment.todayAt(hour == 0 ? 23 : hour - 1, 45);
            if (time)
                times.append(*time);
        }
    }
    return times;
}

std::optional<QList<QDateTime>> clockTimesWithSuffix(const SentenceText& text, const ParseMoment& moment)
{
    static const GuardedPattern pattern(R"((\d{1,2}):?(\d{2})?\s*(am|pm|AM|PM))",
        GuardedPattern::Case::sensitive, { "am", "pm", "AM", "PM" });
    QList<QRegularExpressionMatch> matches;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        matches.append(match);
    if (matches.size() < 2)
        return std::nullopt;
    QList<QDateTime> times;
    for (const QRegularExpressionMatch& match : matches) {
        if (const auto time = ClockTimes::clockTimeOf(match, moment))
            times.append(*time);
    }
    // One time that could be formed is still a list ("10:30am and 99pm").
    if (times.isEmpty())
        return std::nullopt;
    return times;
}

} // namespace

std::optional<QList<QDateTime>> parseBlockTimes(const SentenceText& trimmed, const ParseMoment& moment)
{
    // A single half or quarter phrase is no list; the clock times get their turn.
    if (QList<QDateTime> times = halfQuarterTimes(trimmed, moment); times.size() >= 2)
        return times;
    return clockTimesWithSuffix(trimmed, moment);
}

} // namespace BlockTimeList
