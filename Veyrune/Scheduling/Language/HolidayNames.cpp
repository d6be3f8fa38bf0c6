#include "HolidayNames.h"

#include "PatternSearch.h"

#include <functional>
#include <vector>

namespace HolidayNames {

namespace {

struct FixedHoliday
{
    QStringView phrase;
    int month;
    int day;
};

constexpr FixedHoliday fixedHolidays[] = {
    { u"new year", 1, 1 },
    { u"new years", 1, 1 },
    { u"new year's", 1, 1 },
    { u"valentine", 2, 14 },
    { u"valentines", 2, 14 },
    { u"valentine's", 2, 14 },
    { u"valentines day", 2, 14 },
    { u"st patrick", 3, 17 },
    { u"st patrick's", 3, 17 },
    { u"st. patrick's", 3, 17 },
    { u"st george", 4, 23 },
    { u"st george's", 4, 23 },
    { u"st. george's", 4, 23 },
    { u"independence day", 7, 4 },
    { u"fourth of july", 7, 4 },
    { u"july 4", 7, 4 },
    { u"july 4th", 7, 4 },
    { u"halloween", 10, 31 },
    { u"guy fawkes", 11, 5 },
    { u"bonfire night", 11, 5 },
    { u"veterans day", 11, 11 },
    { u"christmas", 12, 25 },
    { u"christmas day", 12, 25 },
    { u"xmas", 12, 25 },
    { u"boxing day", 12, 26 },
};

// Qt numbers weekdays 1 Monday to 7 Sunday.
constexpr int monday = 1;
constexpr int thursday = 4;

QDate nthWeekday(int year, int month, int weekday, int ordinal)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    const int ahead = (weekday - first.dayOfWeek() + 7) % 7;
    return first.addDays(ahead + 7 * (ordinal - 1));
}

QDate lastMonday(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    const QDate last = first.addDays(first.daysInMonth() - 1);
    return last.addDays(-((last.dayOfWeek() - monday + 7) % 7));
}

struct RuleHoliday
{
    std::vector<QStringView> phrases;
    std::function<QDate(int year)> dateIn;
};

const std::vector<RuleHoliday>& ruleHolidays()
{
    static const std::vector<RuleHoliday> rules {
        { { u"thanksgiving" }, [](int y) { return nthWeekday(y, 11, thursday, 4); } },
        { { u"memorial day" }, [](int y) { return lastMonday(y, 5); } },
        { { u"labor day", u"labour day" }, [](int y) { return nthWeekday(y, 9, monday, 1); } },
        { { u"mlk", u"martin luther king" }, [](int y) { return nthWeekday(y, 1, monday, 3); } },
        { { u"presidents day", u"president's day" }, [](int y) { return nthWeekday(y, 2, monday, 3); } },
        { { u"may day", u"early may" }, [](int y) { return nthWeekday(y, 5, monday, 1); } },
        { { u"spring bank", u"late may" }, [](int y) { return lastMonday(y, 5); } },
        { { u"summer bank", u"late august" }, [](int y) { return lastMonday(y, 8); } },
    };
    return rules;
}

// This year's date while its day has not begun, else next year's.
std::optional<QDateTime> nextOccurrence(
    const std::function<QDate(int year)>& dateIn, const ParseMoment& moment)
{
    const int year = moment.today().year();
    const auto thisYear = moment.startOfDay(dateIn(year));
    if (!thisYear)
        return std::nullopt;
    if (*thisYear >= moment.now())
        return thisYear;
    return moment.startOfDay(dateIn(year + 1));
}

} // namespace

std::optional<QDateTime> parseHoliday(const SentenceText& lowerCased, const ParseMoment& moment)
{
    for (const FixedHoliday& holiday : fixedHolidays) {
        if (!lowerCased.contains(holiday.phrase))
            continue;
        if (const auto date
            = nextOccurrence([&](int year) { return QDate(year, holiday.month, holiday.day); }, moment))
            return date;
    }
    for (const RuleHoliday& rule : ruleHolidays()) {
        if (!lowerCased.containsAny(rule.phrases))
            continue;
        if (const auto date = nextOccurrence(rule.dateIn, moment))
            return date;
    }
    return std::nullopt;
}

} // namespace HolidayNames
