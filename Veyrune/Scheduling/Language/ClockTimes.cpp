#include "ClockTimes.h"

#include "PatternSearch.h"

#include <QStringList>

#include <array>
#include <span>
#include <utility>

namespace ClockTimes {

namespace {

constexpr std::array<QStringView, 12> numberWords { u"one", u"two", u"three", u"four", u"five", u"six",
    u"seven", u"eight", u"nine", u"ten", u"eleven", u"twelve" };

struct WordGroup
{
    std::span<const QStringView> phrases;
    TimeOfDayType timeOfDay;
};

constexpr QStringView earlyMorningWords[] = { u"early morning", u"dawn", u"sunrise" };
constexpr QStringView morningWords[] = { u"morning", u"in the am" };
constexpr QStringView afternoonWords[] = { u"afternoon", u"in the pm", u"midday", u"noon" };
constexpr QStringView eveningWords[] = { u"evening", u"dusk", u"sunset" };
constexpr QStringView lateNightWords[] = { u"late night", u"midnight", u"after midnight" };
constexpr QStringView nightWords[] = { u"night", u"tonight", u"at night" };

// In this order: "sunset tonight" is evening, and "midnight" is late night before it is night.
constexpr std::array<WordGroup, 6> wordGroups { {
    { earlyMorningWords, TimeOfDayType::earlyMorning },
    { morningWords, TimeOfDayType::morning },
    { afternoonWords, TimeOfDayType::afternoon },
    { eveningWords, TimeOfDayType::evening },
    { lateNightWords, TimeOfDayType::lateNight },
    { nightWords, TimeOfDayType::night },
} };

std::optional<QDateTime> halfQuarterTime(
    HalfQuarter kind, const QRegularExpressionMatch& match, const ParseMoment& moment)
{
    const qint64 number = numberFromWord(match.capturedView(1));
    const QStringView suffix = match.capturedView(2);
    switch (kind) {
    case HalfQuarter::halfPast:
        return moment.todayAt(applyHourRule(number, suffix), 30);
    case HalfQuarter::quarterPast:
        return moment.todayAt(applyHourRule(number, suffix), 15);
    case HalfQuarter::quarterTo:
        break;
    }
    // "quarter to 0" and "quarter to twelve am" both mean 23:45.
    qint64 hour = number == 0 ? 24 : number;
    if (!suffix.isEmpty())
        hour = applyHourRule(hour, suffix);
    return moment.todayAt(hour == 0 ? 23 : hour - 1, 45);
}

} // namespace

const QList<HalfQuarterPattern>& halfQuarterPatterns()
{
    static const QList<HalfQuarterPattern> patterns = [] {
        const QString hour = QStringLiteral(R"(\s+()") + numberWordAlternatives()
            + QStringLiteral(R"(|\d{1,2})\s*(am|pm)?)");
        const auto caseless = GuardedPattern::Case::insensitive;
        return QList<HalfQuarterPattern> {
            { HalfQuarter::halfPast, { QStringLiteral(R"(half\s+past)") + hour, caseless, { "half" } } },
            { HalfQuarter::quarterPast,
                { QStringLiteral(R"(quarter\s+past)") + hour, caseless, { "quarter" } } },
            { HalfQuarter::quarterTo, { QStringLiteral(R"(quarter\s+to)") + hour, caseless, { "quarter" } } },
        };
    }();
    return patterns;
}

qint64 numberFromWord(QStringView token)
{
    const QString word = token.toString().toLower();
    for (std::size_t i = 0; i < numberWords.size(); ++i) {
        if (word == numberWords[i])
            return qint64(i) + 1;
    }
    const bool negative = token.startsWith(u'-');
    const QStringView digits = token.startsWith(u'+') || negative ? token.sliced(1) : token;
    const auto number = PatternSearch::readInteger(digits);
    if (!number)
        return 0;
    return negative ? -*number : *number;
}

const QString& numberWordAlternatives()
{
    static const QString alternatives = [] {
        QStringList words;
        for (const QStringView word : numberWords)
            words.append(word.toString());
        return words.join(u'|');
    }();
    return alternatives;
}

const QString& clockTimeStart()
{
    static const QString start = QStringLiteral(
        R"((?:\d{1,2}(?::?\d{2})?\s*(?:am|pm)?|noon|midnight|half\s+past|quarter\s+(?:past|to))\b)");
    return start;
}

qint64 applyHourRule(qint64 hour, QStringView suffix)
{
    if (suffix.compare(u"pm", Qt::CaseInsensitive) == 0 && hour < 12)
        return hour + 12;
    if (suffix.compare(u"am", Qt::CaseInsensitive) == 0 && hour == 12)
        return 0;
    return hour;
}

std::optional<QDateTime> parseHalfQuarterTime(const SentenceText& text, const ParseMoment& moment)
{
    for (const HalfQuarterPattern& entry : halfQuarterPatterns()) {
        const QRegularExpressionMatch match = entry.pattern.match(text);
        if (match.hasMatch())
            return halfQuarterTime(entry.kind, match, moment);
    }
    return std::nullopt;
}

std::optional<QDateTime> parseClockTime(const SentenceText& text, const ParseMoment& moment)
{
    static const GuardedPattern pattern
        = GuardedPattern::withDigit(R"((\d{1,2}):?(\d{2})?\s*(am|pm)?)", GuardedPattern::Case::insensitive);
    return clockTimeOf(pattern.match(text), moment);
}

std::optional<QDateTime> clockTimeOf(const QRegularExpressionMatch& match, const ParseMoment& moment)
{
    const auto hour = PatternSearch::readInteger(match.capturedView(1));
    if (!hour)
        return std::nullopt;
    const qint64 minute = PatternSearch::readInteger(match.capturedView(2)).value_or(0);
    return moment.todayAt(applyHourRule(*hour, match.capturedView(3)), minute);
}

TimeOfDayReading parseTimeOfDay(const SentenceText& lowerCased, const ParseMoment& moment)
{
    if (const auto time = parseHalfQuarterTime(lowerCased, moment))
        return { TimeOfDayType::custom, time, std::nullopt };
    // One space after "at" exactly, and found inside words too ("chat 5pm").
    static const GuardedPattern atPhrase(
        R"(at (\d{1,2}):?(\d{2})?\s*(am|pm)?)", GuardedPattern::Case::sensitive, { "at " });
    if (const QRegularExpressionMatch match = atPhrase.match(lowerCased); match.hasMatch()) {
        if (const auto time = parseClockTime(SentenceText(match.captured()), moment))
            return { TimeOfDayType::custom, time, std::nullopt };
    }
    for (const WordGroup& group : wordGroups) {
        if (lowerCased.containsAny(group.phrases))
            return { group.timeOfDay, std::nullopt, std::nullopt };
    }
    return {};
}

} // namespace ClockTimes
