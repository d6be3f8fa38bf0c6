#include "RecurrenceCalculator.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <limits>

namespace {

using Unit = RecurrenceCalculator::Unit;

enum class DayKind { named, any, weekday, weekendDay };

// "the third weekday", "the last Friday" of a month. A rule whose words are not
// understood names no day at all.
struct OrdinalRule
{
    int position = 0; // 1 to 5, or -1 for the last
    DayKind kind = DayKind::any;
    int dayOfWeek = 0; // Qt's numbering, 1 Monday to 7 Sunday, for a named day
    bool understood = false;
};

template <std::size_t N>
int indexIn(const std::array<QStringView, N>& words, QStringView word)
{
    const auto found = std::find(words.begin(), words.end(), word);
    return found == words.end() ? -1 : int(found - words.begin());
}

std::optional<OrdinalRule> ordinalRuleOf(const RecurrencePattern& pattern)
{
    if (!pattern.ordinal || !pattern.dayType)
        return std::nullopt;
    constexpr std::array<QStringView, 5> positions { u"first", u"second", u"third", u"fourth", u"fifth" };
    constexpr std::array<QStringView, 7> namedDays { u"sunday", u"monday", u"tuesday", u"wednesday",
        u"thursday", u"friday", u"saturday" };
    OrdinalRule rule;
    const QString ordinal = pattern.ordinal->toLower();
    const QString dayType = pattern.dayType->toLower();
    rule.position = ordinal == u"last" ? -1 : indexIn(positions, ordinal) + 1;
    bool dayUnderstood = true;
    if (const int named = indexIn(namedDays, dayType); named >= 0) {
        rule.kind = DayKind::named;
        rule.dayOfWeek = named == 0 ? 7 : named;
    } else if (dayType == u"day") {
        rule.kind = DayKind::any;
    } else if (dayType == u"weekday") {
        rule.kind = DayKind::weekday;
    } else if (dayType == u"weekend_day") {
        rule.kind = DayKind::weekendDay;
    } else {
        dayUnderstood = false;
    }
    rule.understood = rule.position != 0 && dayUnderstood;
    return rule;
}

std::optional<int> ordinalDay(int year, int month, const OrdinalRule& rule)
{
    if (!rule.understood)
        return std::nullopt;
    const QDate first(year, month, 1);
    const int length = first.daysInMonth();
    const int firstDayOfWeek = first.dayOfWeek();
    const auto qualifies = [&](int day) {
        const int dayOfWeek = (firstDayOfWeek - 1 + day - 1) % 7 + 1;
        switch (rule.kind) {
        case DayKind::any:
            return true;
        case DayKind::weekday:
            return dayOfWeek <= 5;
        case DayKind::weekendDay:
            return dayOfWeek >= 6;
        case DayKind::named:
            return dayOfWeek == rule.dayOfWeek;
        }
        return false;
    };
    if (rule.position < 0) {
        for (int day = length; day >= 1; --day) {
            if (qualifies(day))
                return day;
        }
        return std::nullopt;
    }
    int seen = 0;
    for (int day = 1; day <= length; ++day) {
        if (qualifies(day) && ++seen == rule.position)
            return day;
    }
    return std::nullopt;
}

// The listed numbers within [low, high], ascending; a list given but holding no
// such number names nothing, which is different from no list at all.
struct Listed
{
    bool given = false;
    QVarLengthArray<int, 31> values;
};

Listed listed(const std::optional<QSet<int>>& numbers, int low, int high)
{
    Listed list;
    if (!numbers || numbers->isEmpty())
        return list;
    list.given = true;
    for (const int number : *numbers) {
        if (number >= low && number <= high)
            list.values.append(number);
    }
    std::sort(list.values.begin(), list.values.end());
    return list;
}

qint64 monthIndex(QDate date)
{
    return qint64(date.year()) * 12 + (date.month() - 1);
}

QDate firstOfMonth(qint64 index)
{
    const qint64 year = index >= 0 ? index / 12 : (index - 11) / 12;
    if (year < std::numeric_limits<int>::min() || year > std::numeric_limits<int>::max())
        return {};
    return QDate(int(year), int(index - year * 12) + 1, 1);
}

QDate mondayOf(QDate date)
{
    return date.addDays(1 - date.dayOfWeek());
}

using Dates = QVarLengthArray<QDate, 31>;

// The days each period of a series yields. Step k is the period k × interval
// units after the series start's own.
class Periods
{
public:
    Periods(const RecurrencePattern& pattern, Unit unit, QDate start)
        : m_unit(unit)
        , m_interval(intervalOf(pattern))
        , m_start(start)
        , m_startMonday(mondayOf(start))
        , m_startMonth(monthIndex(start))
        , m_weekdays(mondayOffsets(listed(pattern.weekdays, 0, 6)))
        , m_monthDays(listed(pattern.monthDays, 1, 31))
        , m_months(listed(pattern.months, 1, 12))
        , m_ordinal(ordinalRuleOf(pattern))
    { }

    QDate periodStart(qint64 step) const
    {
        // Steps far enough to overflow lie beyond every date QDate can hold.
        const auto units = CheckedArithmetic::multiply(step, m_interval);
        if (!units)
            return {};
        switch (m_unit) {
        case Unit::day:
            return m_start.addDays(*units);
        case Unit::week: {
            const auto days = CheckedArithmetic::multiply<qint64>(*units, 7);
            return days ? m_startMonday.addDays(*days) : QDate();
        }
        case Unit::month: {
            const auto month = CheckedArithmetic::add(m_startMonth, *units);
            return month ? firstOfMonth(*month) : QDate();
        }
        case Unit::year: {
            const auto months = CheckedArithmetic::multiply<qint64>(*units, 12);
            const auto month = months ? CheckedArithmetic::add(m_startMonth - (m_start.month() - 1), *months)
                                      : std::nullopt;
            return month ? firstOfMonth(*month) : QDate();
        }
        }
        return {};
    }

    // The last step whose period begins on or before `date` (0 when none does).
    qint64 stepAtOrBefore(QDate date) const
    {
        if (date <= m_start)
            return 0;
        qint64 units = 0;
        switch (m_unit) {
        case Unit::day:
            units = m_start.daysTo(date);
            break;
        case Unit::week:
            units = m_startMonday.daysTo(mondayOf(date)) / 7;
            break;
        case Unit::month:
            units = monthIndex(date) - m_startMonth;
            break;
        case Unit::year:
            units = date.year() - m_start.year();
            break;
        }
        return units / m_interval;
    }

    // The days of step `step`, ascending.
    void datesOf(qint64 step, Dates& out) const
    {
        out.clear();
        const QDate begin = periodStart(step);
        if (!begin.isValid())
            return;
        switch (m_unit) {
        case Unit::day:
            out.append(begin);
            return;
        case Unit::week:
            weekDates(begin, out);
            return;
        case Unit::month:
            monthDates(begin, out);
            return;
        case Unit::year:
            yearDates(begin, out);
            return;
        }
    }

private:
    // Stored weekdays count from Sunday (0); the days of a week from its Monday.
    static Listed mondayOffsets(Listed weekdays)
    {
        for (int& day : weekdays.values)
            day = (day + 6) % 7;
        std::sort(weekdays.values.begin(), weekdays.values.end());
        return weekdays;
    }

    static qint64 intervalOf(const RecurrencePattern& pattern)
    {
        // "3 times per week" repeats every week; a stored count below 1 means every period.
        if (pattern.mode == u"timesPer")
            return 1;
        return std::max<qint64>(1, pattern.count.value_or(1));
    }

    void weekDates(QDate monday, Dates& out) const
    {
        if (!m_weekdays.given) {
            out.append(monday.addDays(m_start.dayOfWeek() - 1));
            return;
        }
        for (const int offset : m_weekdays.values)
            out.append(monday.addDays(offset));
    }

    void monthDates(QDate first, Dates& out) const
    {
        if (m_monthDays.given) {
            for (const int day : m_monthDays.values) {
                if (day <= first.daysInMonth())
                    out.append(first.addDays(day - 1));
            }
            return;
        }
        appendDayOfMonth(first, out);
    }

    void yearDates(QDate januaryFirst, Dates& out) const
    {
        if (!m_months.given) {
            appendDayOfMonth(januaryFirst.addMonths(m_start.month() - 1), out);
            return;
        }
        for (const int month : m_months.values)
            appendDayOfMonth(januaryFirst.addMonths(month - 1), out);
    }

    // The ordinal rule's day when there is one, else the series start's day of
    // the month, kept within the month.
    void appendDayOfMonth(QDate first, Dates& out) const
    {
        if (m_ordinal) {
            if (const auto day = ordinalDay(first.year(), first.month(), *m_ordinal))
                out.append(first.addDays(*day - 1));
            return;
        }
        out.append(first.addDays(std::min(m_start.day(), first.daysInMonth()) - 1));
    }

    Unit m_unit;
    qint64 m_interval;
    QDate m_start;
    QDate m_startMonday;
    qint64 m_startMonth;
    Listed m_weekdays;
    Listed m_monthDays;
    Listed m_months;
    std::optional<OrdinalRule> m_ordinal;
};

std::optional<qint64> countLimit(const RecurrencePattern& pattern)
{
    if (pattern.endType != u"after_occurrences" || !pattern.endOccurrences)
        return std::nullopt;
    // A count of 0 or less still lets the first occurrence through.
    return std::max<qint64>(1, *pattern.endOccurrences);
}

QDateTime endOf(const RecurrencePattern& pattern, const QDateTime& rangeEnd)
{
    if (pattern.endType == u"on_date" && pattern.endDate && pattern.endDate->isValid())
        return std::min(rangeEnd, *pattern.endDate);
    return rangeEnd;
}

QList<QDateTime> startAloneWithin(
    const QDateTime& start, const QDateTime& rangeStart, const QDateTime& rangeEnd)
{
    if (start >= rangeStart && start <= rangeEnd)
        return { start.toUTC() };
    return {};
}

} // namespace

std::optional<RecurrenceCalculator::Unit> RecurrenceCalculator::unitOf(const QString& per)
{
    const QString unit = per.toLower();
    if (unit == u"day" || unit == u"daily")
        return Unit::day;
    if (unit == u"week" || unit == u"weekly")
        return Unit::week;
    if (unit == u"month" || unit == u"monthly")
        return Unit::month;
    if (unit == u"year" || unit == u"yearly")
        return Unit::year;
    return std::nullopt;
}

QList<QDateTime> RecurrenceCalculator::occurrences(const QDateTime& seriesStart,
    const RecurrencePattern& pattern, const QDateTime& rangeStart, const QDateTime& rangeEnd,
    const QTimeZone& zone)
{
    if (!seriesStart.isValid() || !rangeStart.isValid() || !rangeEnd.isValid() || rangeStart > rangeEnd)
        return {};
    if (!pattern.enabled || !pattern.per)
        return startAloneWithin(seriesStart, rangeStart, rangeEnd);
    const QDateTime end = endOf(pattern, rangeEnd);
    if (end < seriesStart || end < rangeStart)
        return {};
    const std::optional<Unit> unit = unitOf(*pattern.per);
    if (!unit)
        return startAloneWithin(seriesStart, rangeStart, end);

    const QDateTime local = seriesStart.toTimeZone(zone);
    const QDate startDate = local.date();
    const QTime clockTime = local.time();
    const Periods periods(pattern, *unit, startDate);
    const std::optional<qint64> limit = countLimit(pattern);
    // Days well before the range are only counted, never turned into instants.
    const QDate countOnlyBefore = rangeStart.toTimeZone(zone).date().addDays(-1);
    const QDate lastDate = end.toTimeZone(zone).date().addDays(1);

    QList<QDateTime> result;
    qint64 matched = 0;
    Dates dates;
    // A count is counted from the series start; without one the walk starts near the range.
    for (qint64 step = limit ? 0 : periods.stepAtOrBefore(countOnlyBefore);; ++step) {
        const QDate periodStart = periods.periodStart(step);
        if (!periodStart.isValid() || periodStart > lastDate)
            break;
        periods.datesOf(step, dates);
        for (const QDate date : dates) {
            if (date < startDate)
                continue;
            if (date > lastDate)
                return result;
            if (date >= countOnlyBefore || date == startDate) {
                const QDateTime instant
                    = date == startDate ? seriesStart : LocalCalendar::at(date, clockTime, zone);
                if (!instant.isValid() || instant > end)
                    return result;
                if (instant >= rangeStart)
                    result.append(instant.toUTC());
            }
            if (limit && ++matched >= *limit)
                return result;
        }
    }
    return result;
}
