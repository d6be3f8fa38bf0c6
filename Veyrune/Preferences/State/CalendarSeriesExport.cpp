#include "CalendarSeriesExport.h"

#include "Veyrune/Platform/Calendar/IcsCodec.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Scheduling/RecurrenceCalculator.h"

#include <algorithm>
#include <array>

namespace {

using Frequency = CalendarRecurrence::Frequency;

// The program's own reading of the unit, so that both repeat by the same words.
std::optional<Frequency> frequencyOf(const QString& per)
{
    const std::optional<RecurrenceCalculator::Unit> unit = RecurrenceCalculator::unitOf(per);
    if (!unit)
        return std::nullopt;
    switch (*unit) {
    case RecurrenceCalculator::Unit::day:
        return Frequency::daily;
    case RecurrenceCalculator::Unit::week:
        return Frequency::weekly;
    case RecurrenceCalculator::Unit::month:
        return Frequency::monthly;
    case RecurrenceCalculator::Unit::year:
        return Frequency::yearly;
    }
    return std::nullopt;
}

// The listed numbers within [low, high], ascending; none when no list is
// given, an empty list when one is given that holds no such number.
std::optional<QList<int>> listed(const std::optional<QSet<int>>& numbers, int low, int high)
{
    if (!numbers || numbers->isEmpty())
        return std::nullopt;
    QList<int> values;
    for (const int number : *numbers) {
        if (number >= low && number <= high)
            values.append(number);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// The fewest days a month can have.
int shortestOf(int month)
{
    return month == 2 ? 28 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
}

// "the second Monday", "the last weekday": the ordinal rule as day lists,
// or none when the words name no day (the series then has no occurrence).
struct OrdinalDays
{
    QList<CalendarRecurrence::Weekday> byDay;
    QList<int> byMonthDay;
    QList<int> bySetPosition;
};

std::optional<OrdinalDays> ordinalOf(const QString& ordinal, const QString& dayType)
{
    constexpr std::array<QStringView, 5> positions { u"first", u"second", u"third", u"fourth", u"fifth" };
    constexpr std::array<QStringView, 7> namedDays { u"monday", u"tuesday", u"wednesday", u"thursday",
        u"friday", u"saturday", u"sunday" };
    const QString word = ordinal.toLower();
    const QString type = dayType.toLower();
    int position = word == u"last" ? -1 : 0;
    for (qsizetype i = 0; i < qsizetype(positions.size()); ++i) {
        if (word == positions[i])
            position = int(i) + 1;
    }
    if (position == 0)
        return std::nullopt;
    OrdinalDays days;
    for (qsizetype i = 0; i < qsizetype(namedDays.size()); ++i) {
        if (type == namedDays[i]) {
            days.byDay = { { int(i) + 1, position } };
            return days;
        }
    }
    if (type == u"day") {
        days.byMonthDay = { position };
        return days;
    }
    if (type == u"weekday")
        days.byDay = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 } };
    else if (type == u"weekend_day")
        days.byDay = { { 6, 0 }, { 7, 0 } };
    else
        return std::nullopt;
    days.bySetPosition = { position };
    return days;
}

// Fills the rule's day lists for a month, or for the listed months of a
// year; false where no iCalendar rule gives the program's days.
bool fillDays(
    CalendarRecurrence& rule, const RecurrencePattern& pattern, QDate start, const QList<int>& months)
{
    if (pattern.ordinal && pattern.dayType) {
        const std::optional<OrdinalDays> days = ordinalOf(*pattern.ordinal, *pattern.dayType);
        if (!days)
            return false;
        // A position counts over the whole period: a year's, for a year of several months.
        if (!days->bySetPosition.isEmpty() && months.size() > 1)
            return false;
        rule.byDay = days->byDay;
        rule.byMonthDay = days->byMonthDay;
        rule.bySetPosition = days->bySetPosition;
        return true;
    }
    // The series start's day, which the program keeps within short months.
    const int day = start.day();
    int shortest = 31;
    for (const int month : months)
        shortest = std::min(shortest, shortestOf(month));
    if (months.isEmpty())
        shortest = 28;
    if (day <= shortest) {
        rule.byMonthDay = { day };
    } else if (day == 31) {
        rule.byMonthDay = { -1 };
    } else if (months.size() <= 1) {
        // The last of the days from the 28th to this one that the month has.
        for (int each = 28; each <= day; ++each)
            rule.byMonthDay.append(each);
        rule.bySetPosition = { -1 };
    } else {
        return false;
    }
    return true;
}

std::optional<CalendarRecurrence> ruleOf(const RecurrencePattern& pattern, Frequency frequency, QDate start)
{
    CalendarRecurrence rule;
    rule.frequency = frequency;
    rule.interval
        = pattern.mode == u"timesPer" ? 1 : int(std::clamp<qint64>(pattern.count.value_or(1), 1, 32767));
    switch (frequency) {
    case Frequency::daily:
        break;
    case Frequency::weekly: {
        // Stored weekdays count from Sunday (0).
        const std::optional<QList<int>> weekdays = listed(pattern.weekdays, 0, 6);
        if (!weekdays)
            rule.byDay = { { start.dayOfWeek(), 0 } };
        for (const int day : weekdays.value_or(QList<int> {}))
            rule.byDay.append({ day == 0 ? 7 : day, 0 });
        std::sort(
            rule.byDay.begin(), rule.byDay.end(), [](const auto& a, const auto& b) { return a.day < b.day; });
        if (rule.byDay.isEmpty())
            return std::nullopt;
        break;
    }
    case Frequency::monthly:
        if (const std::optional<QList<int>> days = listed(pattern.monthDays, 1, 31)) {
            if (days->isEmpty())
                return std::nullopt;
            // A listed day a month lacks is skipped, in iCalendar as in the program.
            rule.byMonthDay = *days;
        } else if (!fillDays(rule, pattern, start, {})) {
            return std::nullopt;
        }
        break;
    case Frequency::yearly: {
        const QList<int> months = listed(pattern.months, 1, 12).value_or(QList<int> { start.month() });
        if (months.isEmpty() || !fillDays(rule, pattern, start, months))
            return std::nullopt;
        rule.byMonth = months;
        break;
    }
    }
    return rule;
}

// The last date of an all-day series an end instant still lets through: the
// program compares each occurrence's instant (its date at the start's clock
// time) with the end.
QDateTime lastDayWithin(const QDateTime& end, QTime clock, const QTimeZone& zone)
{
    QDate day = end.toTimeZone(zone).date();
    if (LocalCalendar::at(day, clock, zone) > end)
        day = day.addDays(-1);
    return QDateTime(day, QTime(0, 0), zone);
}

} // namespace

std::optional<CalendarSeries> CalendarSeries::of(const QDateTime& seriesStart,
    const RecurrencePattern& pattern, const QTimeZone& zone, const std::pair<QDateTime, QDateTime>& window,
    bool allDay)
{
    const std::optional<Frequency> frequency
        = pattern.enabled && pattern.per ? frequencyOf(*pattern.per) : std::nullopt;
    if (!frequency)
        return CalendarSeries { seriesStart, std::nullopt, {} };
    const QDateTime local = seriesStart.toTimeZone(zone);
    // The first occurrence lies within a period or so of the start; a rule
    // that has none in ten years (a fifth Monday of February) has none to show.
    const QList<QDateTime> firsts = RecurrenceCalculator::occurrences(
        seriesStart, pattern, seriesStart, seriesStart.addYears(10), zone);
    if (firsts.isEmpty())
        return std::nullopt;
    const QDateTime first = firsts.first().toTimeZone(zone);
    std::optional<CalendarRecurrence> rule = ruleOf(pattern, *frequency, local.date());
    if (!rule) {
        // No rule expands alike: the dates themselves, within the window.
        const QList<QDateTime> dates = RecurrenceCalculator::occurrences(
            seriesStart, pattern, std::max(seriesStart, window.first), window.second, zone);
        if (dates.isEmpty())
            return std::nullopt;
        CalendarSeries series { dates.first().toTimeZone(zone), std::nullopt, {} };
        for (const QDateTime& date : dates.mid(1, IcsCodec::MaximumOccurrences - 1))
            series.extraStarts.append(date.toTimeZone(zone));
        return series;
    }
    if (pattern.endType == u"after_occurrences" && pattern.endOccurrences)
        rule->count = int(std::clamp<qint64>(*pattern.endOccurrences, 1, std::numeric_limits<int>::max()));
    else if (pattern.endType == u"on_date" && pattern.endDate && pattern.endDate->isValid())
        rule->until = allDay ? lastDayWithin(*pattern.endDate, local.time(), zone) : *pattern.endDate;
    return CalendarSeries { first, rule, {} };
}
