#include "Support/CaseName.h"
#include "Support/QtPrinters.h"

#include "Veyrune/Holidays/State/HolidayFaith.h"
#include "Veyrune/Holidays/State/HolidayGenerator.h"
#include "Veyrune/Holidays/State/HolidayKeys.h"
#include "Veyrune/Holidays/State/HolidayService.h"
#include "Veyrune/Holidays/State/HolidayTexts.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <functional>

#include <gtest/gtest.h>

// The holiday service: what a day answers under the user's filter, when the
// index is built again, and the faith classification it filters by.

namespace {

QDateTime midnight(int year, int month, int day)
{
    return LocalCalendar::startOfDay(QDate(year, month, day));
}

QStringList namesOn(HolidayService& service, const QDateTime& day, const HolidayPreferences& preferences)
{
    QStringList names;
    for (const EnrichedHoliday& holiday : service.holidaysForDate(day, preferences))
        names.append(holiday.holiday.country + u' ' + holiday.holiday.name);
    names.sort();
    return names;
}

struct FilterCase
{
    const char* name;
    QStringList countries;
    std::function<void(HolidayPreferences&)> change;
    QDate day;
    QStringList expected;
};

class HolidayFilterTest : public ::testing::TestWithParam<FilterCase>
{ };

TEST_P(HolidayFilterTest, AnswersTheDaysHolidaysThatPass)
{
    HolidayPreferences preferences;
    preferences.enabledCountries = QSet<QString>(GetParam().countries.cbegin(), GetParam().countries.cend());
    if (GetParam().change)
        GetParam().change(preferences);
    HolidayService service;
    const QDate day = GetParam().day;
    EXPECT_EQ(
        namesOn(service, midnight(day.year(), day.month(), day.day()), preferences), GetParam().expected);
}

void religious(HolidayPreferences& preferences)
{
    preferences.showReligiousHolidays = true;
}

INSTANTIATE_TEST_SUITE_P(Filters, HolidayFilterTest,
    ::testing::Values(FilterCase { "religiousOffDropsChristmas", { "US" }, {}, QDate(2026, 12, 25), {} },
        FilterCase {
            "religiousOnShowsChristmas", { "US" }, religious, QDate(2026, 12, 25), { "US Christmas Day" } },
        FilterCase { "usChristmasIsProtestant", { "US", "IT" },
            [](HolidayPreferences& p) {
                religious(p);
                p.showChristianProtestant = false;
            },
            QDate(2026, 12, 25), { "IT Christmas Day" } },
        FilterCase { "itChristmasIsCatholic", { "US", "IT" },
            [](HolidayPreferences& p) {
                religious(p);
                p.showChristianCatholic = false;
            },
            QDate(2026, 12, 25), { "US Christmas Day" } },
        FilterCase { "stStephenIsOtherReligious", { "IT" },
            [](HolidayPreferences& p) {
                religious(p);
                p.showOtherReligious = false;
            },
            QDate(2026, 12, 26), {} },
        FilterCase { "observancesOff", { "US" }, {}, QDate(2026, 10, 31), {} },
        FilterCase { "observancesOn", { "US" }, [](HolidayPreferences& p) { p.showObservances = true; },
            QDate(2026, 10, 31), { "US Halloween" } },
        FilterCase { "specialDaysPassEveryClassSwitch", { "VEYRUNE" },
            [](HolidayPreferences& p) {
                p.showNationalHolidays = false;
                p.showObservances = false;
            },
            QDate(2026, 3, 20), { "VEYRUNE Veyrune Days: Day of Reflection" } },
        FilterCase { "specialDaysFollowHiddenKeys", { "VEYRUNE" },
            [](HolidayPreferences& p) {
                p.hiddenHolidays.insert(QStringLiteral("VEYRUNE-Veyrune Days: Day of Reflection"));
            },
            QDate(2026, 3, 20), {} },
        FilterCase {
            "ukEnabledShowsBritishRecords", { "UK" }, {}, QDate(2026, 8, 31), { "GB Summer Bank Holiday" } },
        FilterCase { "ukEnabledHidesByTheRecordsCode", { "UK" },
            [](HolidayPreferences& p) {
                p.hiddenHolidays.insert(HolidayKeys::hidden("GB", "Summer Bank Holiday"));
            },
            QDate(2026, 8, 31), {} },
        FilterCase { "hiddenInEveryYear", { "US" },
            [](HolidayPreferences& p) { p.hiddenHolidays.insert(HolidayKeys::hidden("US", "Labor Day")); },
            QDate(2029, 9, 3), {} },
        FilterCase { "twoCountriesOneDay", { "US", "CA" }, {}, QDate(2025, 9, 1),
            { "CA Labour Day", "US Labor Day" } },
        FilterCase { "unknownCodeGivesNothing", { "XX" }, {}, QDate(2026, 1, 1), {} },
        FilterCase { "noCountries", {}, {}, QDate(2026, 1, 1), {} }),
    CaseName());

TEST(HolidayServiceTest, AnswersFromTheIndexInsideItsThreeYears)
{
    QList<std::pair<QString, qint64>> asked;
    HolidayService service([&asked](const QString& code, qint64 year) {
        asked.append({ code, year });
        return HolidayGenerator::generateHolidays(code, year);
    });
    HolidayPreferences preferences;
    preferences.enabledCountries = { QStringLiteral("US") };

    EXPECT_EQ(namesOn(service, midnight(2026, 7, 4), preferences), QStringList({ "US Independence Day" }));
    EXPECT_EQ(asked, (QList<std::pair<QString, qint64>> { { "US", 2025 }, { "US", 2026 }, { "US", 2027 } }));

    // The window's ends, both at midnight, belong to it.
    EXPECT_EQ(namesOn(service, midnight(2025, 1, 1), preferences), QStringList({ "US New Year's Day" }));
    EXPECT_TRUE(namesOn(service, midnight(2027, 12, 31), preferences).isEmpty());
    EXPECT_EQ(asked.size(), 3);

    // Noon of the last day lies after the window: rebuilt around that year.
    EXPECT_TRUE(namesOn(service, midnight(2027, 12, 31).addSecs(12 * 3600), preferences).isEmpty());
    EXPECT_EQ(
        asked.mid(3), (QList<std::pair<QString, qint64>> { { "US", 2026 }, { "US", 2027 }, { "US", 2028 } }));
    EXPECT_EQ(namesOn(service, midnight(2028, 1, 1), preferences), QStringList({ "US New Year's Day" }));
    EXPECT_EQ(asked.size(), 6);

    // Changed preferences rebuild.
    preferences.hiddenHolidays.insert(QStringLiteral("US-New Year's Day"));
    EXPECT_TRUE(namesOn(service, midnight(2028, 1, 1), preferences).isEmpty());
    EXPECT_EQ(asked.size(), 9);
}

TEST(HolidayServiceTest, AttachesTheTextsFoundForTheName)
{
    HolidayService service;
    HolidayPreferences preferences;
    preferences.enabledCountries = { QStringLiteral("US"), QStringLiteral("CA") };
    for (const EnrichedHoliday& holiday : service.holidaysForDate(midnight(2026, 2, 16), preferences)) {
        EXPECT_EQ(holiday.holiday.name, QStringLiteral("Presidents' Day"));
        EXPECT_TRUE(holiday.localDescription);
        EXPECT_TRUE(holiday.historicalInfo);
        EXPECT_FALSE(holiday.isHidden);
    }
    const QList<EnrichedHoliday> labour = service.holidaysForDate(midnight(2026, 9, 7), preferences);
    ASSERT_EQ(labour.size(), 2);
    for (const EnrichedHoliday& holiday : labour) {
        const bool canadian = holiday.holiday.country == u"CA";
        EXPECT_EQ(bool(holiday.localDescription), !canadian) << qPrintable(holiday.holiday.name);
        EXPECT_EQ(bool(holiday.historicalInfo), !canadian) << qPrintable(holiday.holiday.name);
    }
}

struct FaithCase
{
    const char* name;
    QString holiday;
    QString country;
    QStringList type;
    std::optional<QString> faith;
};

class HolidayFaithTest : public ::testing::TestWithParam<FaithCase>
{ };

TEST_P(HolidayFaithTest, Classifies)
{
    Holiday holiday;
    holiday.name = GetParam().holiday;
    holiday.country = GetParam().country;
    holiday.type = GetParam().type;
    EXPECT_EQ(HolidayFaith::classify(holiday), GetParam().faith);
}

const QStringList Religious { QStringLiteral("National"), QStringLiteral("Religious") };

INSTANTIATE_TEST_SUITE_P(Keywords, HolidayFaithTest,
    ::testing::Values(
        FaithCase { "allSaintsBeforeProtestant", "All Saints' Day", "DE", Religious, "catholic" },
        FaithCase { "allSouls", "All Souls' Day", "BR", Religious, "catholic" },
        FaithCase { "orthodoxEasterBeforeEaster", "Orthodox Easter", "US", Religious, "orthodox" },
        FaithCase { "christmasItaly", "Christmas Day", "IT", Religious, "catholic" },
        FaithCase { "christmasPolandLower", "Christmas Day", "pl", Religious, "catholic" },
        FaithCase { "christmasGreece", "Christmas Day", "GR", Religious, "orthodox" },
        FaithCase { "christmasUs", "Christmas Day", "US", Religious, "protestant" },
        FaithCase { "ascensionDayIsCatholicEverywhere", "Ascension Day", "DE", Religious, "catholic" },
        FaithCase { "eidInsideAWord", "Feid Festival", "US", {}, "islamic" },
        FaithCase { "holiInsideHoliday", "Bank Holiday", "GB", {}, "hindu" },
        FaithCase { "stPatrickWithItsDot", "St. Patrick's Day", "IE", Religious, "other" },
        FaithCase { "stStephen", "St. Stephen's Day", "IT", Religious, "other" },
        FaithCase { "jewish", "Yom Kippur", "US", {}, "jewish" },
        FaithCase { "buddhist", "Vesak Day", "SG", {}, "buddhist" },
        FaithCase { "noKeywordNotReligious", "Labour Day", "IT", { "National" }, std::nullopt }),
    CaseName());

} // namespace

namespace {

TEST(HolidayTextsTest, NamesAreLookedUpByTheirKey)
{
    const std::pair<QString, QString> keys[] {
        { QStringLiteral("New Year's Day"), QStringLiteral("new years day") },
        { QStringLiteral("Martin Luther King Jr. Day"), QStringLiteral("martin luther king jr day") },
        { QStringLiteral("\u00a0\tSt. Patrick's Day "), QStringLiteral("st patricks day") },
        { QStringLiteral("Veyrune Days: Day of Reflection"),
            QStringLiteral("veyrune days: day of reflection") },
        { QStringLiteral("Boxing Day\n"), QStringLiteral("boxing day\n") },
    };
    for (const auto& [name, key] : keys)
        EXPECT_EQ(HolidayTexts::normalisedName(name), key) << qPrintable(name);
    EXPECT_EQ(HolidayTexts::history(QStringLiteral("Boxing Day")),
        QStringLiteral(
            "The origins of Boxing Day are debated, but it traditionally involved giving boxes of gifts "
            "to servants and tradespeople. It has been a bank holiday in the UK since 1871."));
    EXPECT_TRUE(HolidayTexts::description(QStringLiteral("Lunar New Year")));
    EXPECT_FALSE(HolidayTexts::history(QStringLiteral("Lunar New Year")));
    EXPECT_FALSE(HolidayTexts::description(QStringLiteral("Labour Day")));
}

} // namespace
