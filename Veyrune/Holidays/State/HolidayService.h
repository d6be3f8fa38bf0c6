#pragma once

#include "EnrichedHoliday.h"
#include "HolidayPreferences.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

// Which holidays to show on a day under the user's holiday preferences. The
// holidays of every enabled country are generated for three years around the
// asked day (1 January of the year before to 31 December of the year after),
// filtered and indexed by day; later questions inside that window under the
// same preferences are answered from the index. Nothing is stored or fetched.
// Main thread only.
class HolidayService
{
public:
    using Generator = std::function<QList<Holiday>(const QString& countryCode, qint64 year)>;

    // The generator is a seam for tests; the program uses HolidayGenerator's.
    explicit HolidayService(Generator generator = {});

    // The holidays of the day `date` falls on in the local time zone, in the
    // order of the enabled countries and then the generator's. Rebuilds the
    // index first when the preferences changed or the date is outside it.
    QList<EnrichedHoliday> holidaysForDate(const QDateTime& date, const HolidayPreferences& preferences);

    // Whether a record passes the kind and faith switches. The special days
    // pass whatever they say; hidden holidays are filtered apart.
    static bool passesClassFilter(const Holiday& holiday, const HolidayPreferences& preferences);

private:
    bool needsRebuild(const QDateTime& date, const HolidayPreferences& preferences) const;
    void indexHolidays(const HolidayPreferences& preferences, const QDateTime& start, const QDateTime& end);

    Generator m_generator;
    QHash<QString, QList<EnrichedHoliday>> m_dateIndexedHolidays;
    std::optional<HolidayPreferences> m_currentPreferences;
    std::optional<std::pair<QDateTime, QDateTime>> m_indexedDateRange;
};
