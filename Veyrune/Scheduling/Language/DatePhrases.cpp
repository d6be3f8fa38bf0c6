#include "DatePhrases.h"

#include "ExplicitDates.h"
#include "GuardedPattern.h"
#include "HolidayNames.h"
#include "PatternSearch.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <array>
#include <utility>

namespace DatePhrases {

namespace {

// Weekday numbers 1 Sunday to 7 Saturday.
constexpr int sunday = 1;
constexpr int saturday = 7;

constexpr std::array<std::pair<QStringView, int>, 7> weekdayNames { {
    { u"monday", 2 },
    { u"tuesday", 3 },
    { u"wednesday", 4 },
    { u"thursday", 5 },
    { u"friday", 6 },
    { u"saturday", 7 },
    { u"sunday", 1 },
} };

std::optional<QDateTime> startOfDaysAhead(qint64 days, const ParseMoment& moment)
{
    return moment.startOfDay(moment.today().addDays(days));
}

// "in 3 days", "in 2 weeks", "in 1 month", at the current time of day. A count
// the calendar cannot reach gives nothing, and the later phrases get their turn.
std::optional<QDateTime> inSomeTime(const SentenceText& text, const ParseMoment& moment)
{
    static const GuardedPattern pattern(
        R"(in (\d+)\s*(day|week|month)s?)", GuardedPattern::Case::sensitive, { "in " });
    const QRegularExpressionMatch match = pattern.match(text);
    const auto count = PatternSearch::numberInMatch(match);
    if (!count)
        return std::nullopt;
    const QStringView unit = match.capturedView(2);
    if (unit == u"month")
        return moment.addMonths(moment.now(), *count);
    const auto days = unit == u"week" ? CheckedArithmetic::multiply<qint64>(*count, 7) : count;
    return days ? moment.addDays(moment.now(), *days) : std::nullopt;
}

// Whether the text holds `prefix` directly followed by `name`.
bool holdsPair(const SentenceText& text, QStringView prefix, QStringView name)
{
    if (!text.contains(name))
        return false;
    const QString& whole = text.text();
    for (qsizetype at = whole.indexOf(prefix); at >= 0; at = whole.indexOf(prefix, at + 1)) {
        if (QStringView(whole).sliced(at + prefix.size()).startsWith(name))
            return true;
    }
    return false;
}

// "next friday", "by friday", "this friday" all name the coming Friday.
std::optional<QDateTime> namedWeekday(const SentenceText& text, const ParseMoment& moment)
{
    constexpr std::pair<QStringView, QStringView> prefixes[]
        = { { u"next ", u"next on " }, { u"by ", u"by on " }, { u"this ", u"on this " } };
    for (const auto& [prefix, alternative] : prefixes) {
        // The longer prefixes contain the shorter, so one test rules out both.
        if (!text.contains(prefix))
            continue;
        for (const auto& [name, weekday] : weekdayNames) {
            if (holdsPair(text, prefix, name) || holdsPair(text, alternative, name))
                return nextWeekday(weekday, moment.now(), moment);
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> comingSaturday(const ParseMoment& moment)
{
    return nextWeekday(saturday, moment.now(), moment);
}

std::optional<QDateTime> yearAlone(const SentenceText& text, const ParseMoment& moment)
{
    static const GuardedPattern pattern(
        R"(\b(in |for )?(202[4-9]|20[3-4]\d)\b)", GuardedPattern::Case::sensitive, { "202", "203", "204" });
    const auto year = PatternSearch::numberInMatch(pattern.match(text));
    if (!year)
        return std::nullopt;
    return moment.startOfDay(QDate(int(*year), 1, 1));
}

} // namespace

std::optional<QDateTime> nextWeekday(int weekday, const QDateTime& from, const ParseMoment& moment)
{
    // Calendar numbering (1 Sunday) to Qt's (1 Monday, 7 Sunday).
    const int qtWeekday = (weekday + 5) % 7 + 1;
    const QDate day = moment.dayOf(from);
    if (!day.isValid())
        return std::nullopt;
    const int ahead = (qtWeekday - day.dayOfWeek() + 6) % 7 + 1;
    return moment.startOfDay(day.addDays(ahead));
}

std::optional<QDateTime> parseDate(const SentenceText& text, const ParseMoment& moment)
{

    if (text.contains(u"today") && !text.contains(u"end of today"))
        return moment.startOfDay(moment.today());
    if (text.containsAny({ u"tomorrow", u"tmr", u"tmrw" }) && !text.contains(u"day after tomorrow"))
        return startOfDaysAhead(1, moment);
    if (text.containsAny({ u"day after tomorrow", u"overmorrow" }))
        return startOfDaysAhead(2, moment);
    if (const auto date = inSomeTime(text, moment))
        return date;
    if (const auto date = namedWeekday(text, moment))
        return date;
    if (text.containsAny({ u"end of day", u"end of today" }))
        return moment.todayAt(23, 59);
    if (text.containsAny({ u"end of week", u"end of the week" }))
        return nextWeekday(sunday, moment.now(), moment);
    if (text.containsAny(
            { u"this weekend", u"at the weekend", u"on the weekend", u"over the weekend", u"at weekends" }))
        return comingSaturday(moment);
    if (text.contains(u"next weekend"))
        return moment.addDays(comingSaturday(moment).value_or(moment.now()), 7);
    if (text.contains(u"next year"))
        return moment.addYears(moment.now(), 1);
    if (const auto date = HolidayNames::parseHoliday(text, moment))
        return date;
    if (const auto date = ExplicitDates::parseExplicitDate(text, moment))
        return date;
    return yearAlone(text, moment);
}

std::optional<QDateTime> parseStartDate(const SentenceText& text, const ParseMoment& moment)
{

    // These keep the current time of day; a start read through parseDate is the start of a day.
    if (text.containsAny({ u"starting tomorrow", u"from tomorrow", u"begins tomorrow", u"begin tomorrow" }))
        return moment.addDays(moment.now(), 1);
    if (text.containsAny({ u"starting today", u"from today", u"begins today", u"begin today" }))
        return moment.now();
    if (text.containsAny({ u"beginning tomorrow", u"commencing tomorrow" }))
        return moment.addDays(moment.now(), 1);
    if (text.containsAny({ u"starting", u"from", u"beginning", u"begins", u"commencing" }))
        return parseDate(text, moment);
    return std::nullopt;
}

} // namespace DatePhrases
