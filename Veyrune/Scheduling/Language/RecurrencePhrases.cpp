#include "RecurrencePhrases.h"

#include "GuardedPattern.h"
#include "MonthDays.h"
#include "PatternSearch.h"

#include <QStringList>

#include <array>
#include <utility>

namespace RecurrencePhrases {

namespace {

const QString every = QStringLiteral("every");
const QString timesPer = QStringLiteral("timesPer");

// Day names stand as words of their own, plural allowed: "mondays" counts,
// while "mon" in "monthly", "sun" in "sunset" and "fri" in "friend" do not.
const QString dayName = QStringLiteral("\\b(monday|mon|tuesday|tues|tue|wednesday|wed|thursday|thurs|thur|"
                                       "thu|friday|fri|saturday|sat|sunday|sun)s?\\b");

constexpr std::array<std::pair<QStringView, int>, 17> rangeDayNumbers { {
    { u"monday", 1 },
    { u"mon", 1 },
    { u"tuesday", 2 },
    { u"tue", 2 },
    { u"tues", 2 },
    { u"wednesday", 3 },
    { u"wed", 3 },
    { u"thursday", 4 },
    { u"thu", 4 },
    { u"thur", 4 },
    { u"thurs", 4 },
    { u"friday", 5 },
    { u"fri", 5 },
    { u"saturday", 6 },
    { u"sat", 6 },
    { u"sunday", 0 },
    { u"sun", 0 },
} };

// Weekday numbers in table order, Monday's "1" first and Sunday's "0" last.
// A day the date reader takes as one coming day ("next friday", "by monday",
// "this sunday") is that date, not a day of every week.
std::optional<QString> namedWeekdays(const SentenceText& text)
{
    static const QList<std::pair<GuardedPattern, QString>> names = [] {
        QList<std::pair<GuardedPattern, QString>> list;
        struct DayName
        {
            const char* full;
            const char* shortName;
            const char* number;
        };
        for (const DayName& day : { DayName { "monday", "mon", "1" }, { "tuesday", "tue", "2" },
                 { "wednesday", "wed", "3" }, { "thursday", "thu", "4" }, { "friday", "fri", "5" },
                 { "saturday", "sat", "6" }, { "sunday", "sun", "0" } }) {
            // The full name begins with the short one, so the short one guards both.
            const QString shortName = QString::fromLatin1(day.shortName);
            list.append(
                { GuardedPattern(
                      QStringLiteral("(?<!next )(?<!next on )(?<!by )(?<!by on )(?<!this )\\b(?:%1|%2)s?\\b")
                          .arg(QLatin1String(day.full), shortName),
                      GuardedPattern::Case::sensitive, { shortName }),
                    QString::fromLatin1(day.number) });
        }
        return list;
    }();
    QStringList found;
    for (const auto& [pattern, number] : names) {
        if (pattern.match(text).hasMatch())
            found.append(number);
    }
    if (found.isEmpty())
        return std::nullopt;
    return found.join(u',');
}

void repeatEvery(Reading& reading, std::optional<qint64> count, const QString& per)
{
    reading.enabled = true;
    if (count)
        reading.count = count;
    reading.per = per;
    reading.mode = every;
}

struct TimesPerPhrase
{
    QStringView phrase;
    qint64 count;
    QStringView per;
};

// The first phrase found sets the count and period.
constexpr TimesPerPhrase timesPerPhrases[] = {
    { u"twice a day", 2, u"day" },
    { u"twice daily", 2, u"day" },
    { u"2 times a day", 2, u"day" },
    { u"twice a week", 2, u"week" },
    { u"twice weekly", 2, u"week" },
    { u"2 times a week", 2, u"week" },
    { u"twice a month", 2, u"month" },
    { u"twice monthly", 2, u"month" },
    { u"2 times a month", 2, u"month" },
    { u"thrice a week", 3, u"week" },
    { u"3 times a week", 3, u"week" },
    { u"thrice a day", 3, u"day" },
    { u"3 times a day", 3, u"day" },
};

void readTimesPer(const SentenceText& text, Reading& reading)
{
    for (const TimesPerPhrase& entry : timesPerPhrases) {
        if (text.contains(entry.phrase)) {
            reading.enabled = true;
            reading.count = entry.count;
            reading.per = entry.per.toString();
            reading.mode = timesPer;
            break;
        }
    }
    static const GuardedPattern pattern(
        R"((\d+)\s*times?\s+(?:per|a)\s+(day|week|month|year))", GuardedPattern::Case::sensitive, { "time" });
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return;
    if (const auto count = PatternSearch::numberInMatch(match))
        reading.count = count;
    const QStringView matched = match.capturedView();
    for (const QStringView period : { u"week", u"month", u"day", u"year" }) {
        if (matched.contains(period)) {
            reading.per = period.toString();
            break;
        }
    }
    reading.enabled = true;
    reading.mode = timesPer;
}

} // namespace

std::optional<QString> parseWeekdayRange(const SentenceText& lowerCased)
{
    static const QList<GuardedPattern> patterns = [] {
        QList<GuardedPattern> list;
        for (const auto& [separator, word] :
            { std::pair { R"(\s*-\s*)", "-" }, { R"(\s+through\s+)", "through" }, { R"(\s+to\s+)", "to" } }) {
            list.append(GuardedPattern(dayName + QLatin1String(separator) + dayName,
                GuardedPattern::Case::insensitive, { QString::fromLatin1(word) }));
        }
        return list;
    }();
    for (const GuardedPattern& pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(lowerCased);
        if (!match.hasMatch())
            continue;
        const auto first = PatternSearch::lookUp(rangeDayNumbers, match.captured(1).toLower());
        const auto last = PatternSearch::lookUp(rangeDayNumbers, match.captured(2).toLower());
        if (!first || !last)
            continue;
        QStringList days;
        for (int day = *first;; day = (day + 1) % 7) {
            days.append(QString::number(day));
            if (day == *last)
                break;
        }
        return days.join(u',');
    }
    return std::nullopt;
}

Reading parseRecurrence(const SentenceText& lowerCased)
{
    Reading reading;
    const auto has = [&lowerCased](std::initializer_list<QStringView> phrases) {
        return lowerCased.containsAny(phrases);
    };
    const QString day = QStringLiteral("day");
    const QString week = QStringLiteral("week");
    const QString month = QStringLiteral("month");

    // Every rule that holds writes its fields, so a later rule overrides an
    // earlier one: "biweekly" is first weekly, then every two weeks.
    if (has({ u"daily", u"every day", u"each day" }))
        repeatEvery(reading, 1, day);
    if (has({ u"weekly", u"every week", u"each week" }))
        repeatEvery(reading, 1, week);
    if (has({ u"biweekly", u"bi-weekly", u"fortnightly", u"every 2 weeks", u"every two weeks" }))
        repeatEvery(reading, 2, week);
    if (has({ u"monthly", u"every month", u"each month" })) {
        repeatEvery(reading, 1, month);
        reading.monthDays = MonthDays::parseMonthDays(lowerCased);
    }
    if (has({ u"yearly", u"every year", u"each year", u"annually" }))
        repeatEvery(reading, 1, QStringLiteral("year"));

    bool weekdaysSet = false;
    if (has({ u"every weekday", u"every week day", u"weekdays", u"week days", u"on weekdays", u"on week days",
            u"m-f", u"mon-fri", u"monday-friday", u"monday through friday", u"mon through fri" })) {
        repeatEvery(reading, std::nullopt, week);
        reading.weekdays = QStringLiteral("1,2,3,4,5");
        weekdaysSet = true;
    }
    if (const auto range = parseWeekdayRange(lowerCased)) {
        repeatEvery(reading, std::nullopt, week);
        reading.weekdays = range;
        weekdaysSet = true;
    }

    static const GuardedPattern everyN(
        R"(every\s+(\d+)\s*(day|week|month|year)s?)", GuardedPattern::Case::sensitive, { "every" });
    if (const QRegularExpressionMatch match = everyN.match(lowerCased); match.hasMatch())
        repeatEvery(reading, PatternSearch::numberInMatch(match), match.captured(2));

    readTimesPer(lowerCased, reading);

    if (!weekdaysSet) {
        if (const auto weekdays = namedWeekdays(lowerCased)) {
            repeatEvery(reading, std::nullopt, week);
            reading.weekdays = weekdays;
        }
    }
    if (lowerCased.contains(u"every other day"))
        repeatEvery(reading, 2, day);
    if (lowerCased.contains(u"every other week"))
        repeatEvery(reading, 2, week);

    if (!reading.monthDays) {
        if (const auto monthDays = MonthDays::parseMonthDays(lowerCased)) {
            reading.monthDays = monthDays;
            if (reading.enabled)
                reading.per = month;
            else
                repeatEvery(reading, 1, month);
        }
    }
    return reading;
}

} // namespace RecurrencePhrases
