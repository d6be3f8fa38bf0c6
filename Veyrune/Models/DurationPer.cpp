#include "DurationPer.h"

#include "RawValueMatch.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace Duration {

namespace {

constexpr std::array<QStringView, 5> perRawValues { u"hour", u"day", u"week", u"month", u"year" };

} // namespace

QList<DurationPer> allPers()
{
    return RawValueMatch::allCases<DurationPer>(perRawValues);
}

QString rawValue(DurationPer per)
{
    return perRawValues[std::size_t(per)].toString();
}

std::optional<DurationPer> perFromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<DurationPer>(text, perRawValues);
}

QDateTime shifted(const QDateTime& date, qint64 count, DurationPer per, const QTimeZone& zone)
{
    if (!date.isValid())
        return {};
    switch (per) {
    case DurationPer::hour: {
        const auto ms = CheckedArithmetic::multiply<qint64>(count, 3'600'000);
        return ms ? date.addMSecs(*ms) : QDateTime();
    }
    case DurationPer::day:
        return LocalCalendar::addDays(date, count, zone);
    case DurationPer::week: {
        const auto days = CheckedArithmetic::multiply<qint64>(count, 7);
        return days ? LocalCalendar::addDays(date, *days, zone) : QDateTime();
    }
    case DurationPer::month:
        return LocalCalendar::addMonths(date, count, zone);
    case DurationPer::year:
        return LocalCalendar::addYears(date, count, zone);
    }
    return {};
}

} // namespace Duration
