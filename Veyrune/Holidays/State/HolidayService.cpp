#include "HolidayService.h"

#include "HolidayFaith.h"
#include "HolidayGenerator.h"
#include "HolidayKeys.h"
#include "HolidayTables.h"
#include "HolidayTexts.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {

QDateTime midnightOr(QDate day, const QDateTime& fallback)
{
    const QDateTime midnight = LocalCalendar::startOfDay(day);
    return midnight.isValid() ? midnight : fallback;
}

} // namespace

HolidayService::HolidayService(Generator generator)
    : m_generator(generator ? std::move(generator) : Generator(&HolidayGenerator::generateHolidays))
{ }

QList<EnrichedHoliday> HolidayService::holidaysForDate(
    const QDateTime& date, const HolidayPreferences& preferences)
{
    const QDate day = date.toLocalTime().date();
    if (needsRebuild(date, preferences)) {
        const int year = day.year();
        indexHolidays(
            preferences, midnightOr(QDate(year - 1, 1, 1), date), midnightOr(QDate(year + 1, 12, 31), date));
    }
    return m_dateIndexedHolidays.value(HolidayKeys::day(day));
}

bool HolidayService::passesClassFilter(const Holiday& holiday, const HolidayPreferences& preferences)
{
    if (holiday.country == HolidayTables::SpecialDaysCode)
        return true;
    if (holiday.hasType(u"national") && !preferences.showNationalHolidays)
        return false;
    if (holiday.hasType(u"religious")
        && (!preferences.showReligiousHolidays || !HolidayFaith::isShown(holiday, preferences)))
        return false;
    return !(holiday.hasType(u"observance") && !preferences.showObservances);
}

bool HolidayService::needsRebuild(const QDateTime& date, const HolidayPreferences& preferences) const
{
    return !m_currentPreferences || *m_currentPreferences != preferences || !m_indexedDateRange
        || date < m_indexedDateRange->first || m_indexedDateRange->second < date;
}

void HolidayService::indexHolidays(
    const HolidayPreferences& preferences, const QDateTime& start, const QDateTime& end)
{
    m_dateIndexedHolidays.clear();
    m_currentPreferences = preferences;
    m_indexedDateRange = std::pair(start, end);
    const QDate first = start.toLocalTime().date();
    const QDate last = end.toLocalTime().date();
    for (const QString& code : preferences.enabledCountries) {
        for (int year = first.year(); year <= last.year(); ++year) {
            for (Holiday& holiday : m_generator(code, year)) {
                const QDate day = QDate::fromString(holiday.date.iso, Qt::ISODate);
                if (!day.isValid() || day < first || day > last)
                    continue;
                if (!passesClassFilter(holiday, preferences))
                    continue;
                // The record's own code, as the detail view hides it: "UK"
                // enabled still gives records stamped "GB".
                if (preferences.hiddenHolidays.contains(HolidayKeys::hidden(holiday.country, holiday.name)))
                    continue;
                EnrichedHoliday enriched { std::move(holiday), std::nullopt, std::nullopt, false };
                enriched.localDescription = HolidayTexts::description(enriched.holiday.name);
                enriched.historicalInfo = HolidayTexts::history(enriched.holiday.name);
                m_dateIndexedHolidays[enriched.holiday.date.iso].append(std::move(enriched));
            }
        }
    }
}
