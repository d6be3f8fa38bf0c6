#include "DurationTarget.h"

#include "GuardedPattern.h"
#include "PatternSearch.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace DurationTarget {

namespace {

// The count form steps over these so that the time form can read them ("hrs"
// is here, "mins" is not).
constexpr QStringView timeUnitWords[] = { u"minute", u"minutes", u"min", u"hour", u"hours", u"hr", u"hrs",
    u"day", u"days", u"week", u"weeks", u"month", u"months" };

constexpr std::array<std::pair<QStringView, QStringView>, 7> timeUnitNames { {
    { u"minute", u"minutes" },
    { u"min", u"minutes" },
    { u"hour", u"hours" },
    { u"hr", u"hours" },
    { u"day", u"days" },
    { u"week", u"weeks" },
    { u"month", u"months" },
} };

constexpr QStringView standardUnits[] = { u"minutes", u"hours", u"days", u"weeks", u"months" };

constexpr std::array<std::pair<QStringView, qint64>, 20> minutesPerCustomUnit { {
    { u"page", 3 },
    { u"pages", 3 },
    { u"rep", 1 },
    { u"reps", 1 },
    { u"set", 5 },
    { u"sets", 5 },
    { u"chapter", 15 },
    { u"chapters", 15 },
    { u"paragraph", 2 },
    { u"paragraphs", 2 },
    { u"glass", 1 },
    { u"glasses", 1 },
    { u"serving", 2 },
    { u"servings", 2 },
    { u"cup", 1 },
    { u"cups", 1 },
    { u"mile", 15 },
    { u"miles", 15 },
    { u"km", 10 },
    { u"kms", 10 },
} };

struct PeriodPhrases
{
    std::span<const QStringView> phrases;
    QStringView period;
};

constexpr QStringView dayPhrases[] = { u"per day", u"daily", u"every day", u"everyday" };
constexpr QStringView weekPhrases[] = { u"per week", u"weekly", u"every week" };
constexpr QStringView monthPhrases[] = { u"per month", u"monthly", u"every month" };
constexpr QStringView hourPhrases[] = { u"per hour", u"hourly", u"every hour" };
constexpr PeriodPhrases periods[] = { { dayPhrases, u"day" }, { weekPhrases, u"week" },
    { monthPhrases, u"month" }, { hourPhrases, u"hour" } };

bool contains(std::span<const QStringView> words, QStringView word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Read from the whole sentence, not only the matched part.
std::optional<QString> periodOf(const SentenceText& sentence)
{
    for (const PeriodPhrases& entry : periods) {
        if (sentence.containsAny(entry.phrases))
            return entry.period.toString();
    }
    return std::nullopt;
}

} // namespace

Reading parseTargetDuration(const SentenceText& lowerCased)
{
    static const GuardedPattern countPattern = GuardedPattern::withDigit(
        R"((\d+)\s+([a-zA-Z]+)\s+(?:of\s+)?(?:a\s+)?)", GuardedPattern::Case::insensitive);
    for (const QRegularExpressionMatch& match : countPattern.globalMatch(lowerCased)) {
        const auto number = PatternSearch::readInteger(match.capturedView(1));
        if (!number)
            continue;
        const QString word = match.captured(2).toLower();
        if (contains(timeUnitWords, word))
            continue;
        return { number, word, periodOf(lowerCased) };
    }

    static const GuardedPattern timePattern(R"((?:for\s+)?(\d+)\s*(minute|min|hour|hr|day|week|month)s?)",
        GuardedPattern::Case::insensitive, { "min", "hour", "hr", "day", "week", "month" });
    const QRegularExpressionMatch match = timePattern.match(lowerCased);
    const auto number = PatternSearch::readInteger(match.capturedView(1));
    if (!number)
        return {};
    // The pattern admits no other word; "minutes" stands for anything unforeseen.
    const QStringView unit
        = PatternSearch::lookUp(timeUnitNames, match.captured(2).toLower()).value_or(QStringView(u"minutes"));
    return { number, unit.toString(), periodOf(lowerCased) };
}

bool isStandardUnit(QStringView unit)
{
    return contains(standardUnits, unit);
}

std::optional<qint64> customUnitMinutes(QStringView unit)
{
    return PatternSearch::lookUp(minutesPerCustomUnit, unit);
}

} // namespace DurationTarget
