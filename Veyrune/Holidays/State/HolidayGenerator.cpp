#include "HolidayGenerator.h"

#include "HolidayKeys.h"
#include "HolidayTables.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <limits>

namespace {

using HolidayTables::Row;
using HolidayTables::Rule;

std::optional<QDate> calendarDay(qint64 year, int month, int day)
{
    if (year < std::numeric_limits<int>::min() || year > std::numeric_limits<int>::max())
        return std::nullopt;
    const QDate date(static_cast<int>(year), month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// The day a row falls on in `year`, as numbers; none when the calendar cannot form it.
std::optional<HolidayDateTime> dayOf(const Row& row, qint64 year)
{
    const Rule& rule = row.rule;
    if (rule.kind == Rule::Kind::Fixed) {
        if (row.placement == HolidayTables::Placement::Checked && !calendarDay(year, rule.month, rule.day))
            return std::nullopt;
        return HolidayDateTime { year, rule.month, rule.day };
    }
    if (!calendarDay(year, rule.month, 1))
        return std::nullopt;
    const int y = static_cast<int>(year);
    const std::optional<QDate> found = rule.kind == Rule::Kind::NthWeekday
        ? LocalCalendar::nthWeekdayOfMonth(y, rule.month, rule.weekday, rule.n)
        : LocalCalendar::lastWeekdayOfMonth(y, rule.month, rule.weekday);
    if (!found)
        return std::nullopt;
    return HolidayDateTime { found->year(), found->month(), found->day() };
}

void append(QList<Holiday>& into, const QList<Row>& rows, const QString& code, qint64 year)
{
    for (const Row& row : rows) {
        const std::optional<HolidayDateTime> day = dayOf(row, year);
        if (!day)
            continue;
        Holiday holiday;
        holiday.name = row.name;
        holiday.description = row.description;
        holiday.country = code;
        holiday.date = HolidayDate { HolidayKeys::day(day->year, day->month, day->day), *day };
        holiday.type = row.type;
        into.append(std::move(holiday));
    }
}

} // namespace

namespace HolidayGenerator {

QList<Holiday> generateHolidays(const QString& countryCode, qint64 year)
{
    const auto& countries = HolidayTables::countries();
    const auto found = countries.constFind(countryCode.toUpper());
    if (found == countries.cend())
        return {};
    QList<Holiday> holidays;
    if (found->startsWithBaseSet)
        append(holidays, HolidayTables::europeanBaseSet(), found->code, year);
    append(holidays, found->rows, found->code, year);
    return holidays;
}

} // namespace HolidayGenerator
