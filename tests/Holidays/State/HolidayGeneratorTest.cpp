#include "Support/CaseName.h"
#include "Support/QtPrinters.h"

#include "Veyrune/Holidays/State/HolidayGenerator.h"

#include <gtest/gtest.h>

// The generator's days, checked against the observed rules of 2024–2030
// (weekday holidays especially), and its dispatch by code.

namespace {

std::optional<Holiday> find(const QList<Holiday>& holidays, const QString& name)
{
    for (const Holiday& holiday : holidays) {
        if (holiday.name == name)
            return holiday;
    }
    return std::nullopt;
}

struct KnownDay
{
    const char* name;
    QString country;
    QString holiday;
    // The day in each year 2024 … 2030.
    std::array<const char*, 7> days;
};

class KnownDaysTest : public ::testing::TestWithParam<KnownDay>
{ };

TEST_P(KnownDaysTest, FallOnTheObservedDay)
{
    for (int offset = 0; offset < 7; ++offset) {
        const int year = 2024 + offset;
        const auto holiday
            = find(HolidayGenerator::generateHolidays(GetParam().country, year), GetParam().holiday);
        ASSERT_TRUE(holiday) << year;
        EXPECT_EQ(holiday->date.iso, QString::fromLatin1(GetParam().days[offset])) << year;
        const QDate day = QDate::fromString(holiday->date.iso, Qt::ISODate);
        ASSERT_TRUE(holiday->date.datetime);
        EXPECT_EQ(*holiday->date.datetime, (HolidayDateTime { day.year(), day.month(), day.day() }));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, KnownDaysTest,
    ::testing::Values(KnownDay { "usMlk", "US", "Martin Luther King Jr. Day",
                          { "2024-01-15", "2025-01-20", "2026-01-19", "2027-01-18", "2028-01-17",
                              "2029-01-15", "2030-01-21" } },
        KnownDay { "usPresidents", "US", "Presidents' Day",
            { "2024-02-19", "2025-02-17", "2026-02-16", "2027-02-15", "2028-02-21", "2029-02-19",
                "2030-02-18" } },
        KnownDay { "usMemorial", "US", "Memorial Day",
            { "2024-05-27", "2025-05-26", "2026-05-25", "2027-05-31", "2028-05-29", "2029-05-28",
                "2030-05-27" } },
        KnownDay { "usLabor", "US", "Labor Day",
            { "2024-09-02", "2025-09-01", "2026-09-07", "2027-09-06", "2028-09-04", "2029-09-03",
                "2030-09-02" } },
        KnownDay { "usThanksgiving", "US", "Thanksgiving",
            { "2024-11-28", "2025-11-27", "2026-11-26", "2027-11-25", "2028-11-23", "2029-11-22",
                "2030-11-28" } },
        KnownDay { "usIndependence", "US", "Independence Day",
            { "2024-07-04", "2025-07-04", "2026-07-04", "2027-07-04", "2028-07-04", "2029-07-04",
                "2030-07-04" } },
        KnownDay { "gbEarlyMay", "UK", "Early May Bank Holiday",
            { "2024-05-06", "2025-05-05", "2026-05-04", "2027-05-03", "2028-05-01", "2029-05-07",
                "2030-05-06" } },
        KnownDay { "gbSpring", "GB", "Spring Bank Holiday",
            { "2024-05-27", "2025-05-26", "2026-05-25", "2027-05-31", "2028-05-29", "2029-05-28",
                "2030-05-27" } },
        KnownDay { "gbSummer", "GB", "Summer Bank Holiday",
            { "2024-08-26", "2025-08-25", "2026-08-31", "2027-08-30", "2028-08-28", "2029-08-27",
                "2030-08-26" } },
        KnownDay { "caVictoria", "CA", "Victoria Day",
            { "2024-05-20", "2025-05-19", "2026-05-18", "2027-05-17", "2028-05-15", "2029-05-21",
                "2030-05-20" } },
        KnownDay { "caLabour", "CA", "Labour Day",
            { "2024-09-02", "2025-09-01", "2026-09-07", "2027-09-06", "2028-09-04", "2029-09-03",
                "2030-09-02" } },
        KnownDay { "caThanksgiving", "CA", "Thanksgiving",
            { "2024-10-14", "2025-10-13", "2026-10-12", "2027-10-11", "2028-10-09", "2029-10-08",
                "2030-10-14" } },
        KnownDay { "nzLabour", "NZ", "Labour Day",
            { "2024-10-28", "2025-10-27", "2026-10-26", "2027-10-25", "2028-10-23", "2029-10-22",
                "2030-10-28" } },
        KnownDay { "auJuneMonday", "AU", "Queen's Birthday",
            { "2024-06-10", "2025-06-09", "2026-06-08", "2027-06-14", "2028-06-12", "2029-06-11",
                "2030-06-10" } },
        KnownDay { "nlKingsDay", "NL", "King's Day",
            { "2024-04-27", "2025-04-27", "2026-04-27", "2027-04-27", "2028-04-27", "2029-04-27",
                "2030-04-27" } },
        KnownDay { "jpMarineDay", "JP", "Marine Day",
            { "2024-07-15", "2025-07-15", "2026-07-15", "2027-07-15", "2028-07-15", "2029-07-15",
                "2030-07-15" } },
        KnownDay { "veyruneReflection", "VEYRUNE", "Veyrune Days: Day of Reflection",
            { "2024-03-20", "2025-03-20", "2026-03-20", "2027-03-20", "2028-03-20", "2029-03-20",
                "2030-03-20" } }),
    CaseName());

// Every country's whole list for 2027, written from the holiday tables: the
// names, days, kinds and order. Christmas falls on a Saturday and Boxing Day
// on a Sunday that year, and both keep their days with no day in lieu.
struct WholeList
{
    const char* name;
    QString code;
    QStringList lines; // "day name (kinds)": N national, R religious, O observance
};

QString lineOf(const Holiday& holiday)
{
    QString kinds;
    for (const QString& type : holiday.type)
        kinds += type.left(1);
    return holiday.date.iso + u' ' + holiday.name + QStringLiteral(" (") + kinds + u')';
}

class WholeListTest : public ::testing::TestWithParam<WholeList>
{ };

TEST_P(WholeListTest, IsTheCountrysTableFor2027)
{
    QStringList lines;
    for (const Holiday& holiday : HolidayGenerator::generateHolidays(GetParam().code, 2027)) {
        lines.append(lineOf(holiday));
        EXPECT_FALSE(holiday.description) << holiday.name.toStdString();
        EXPECT_FALSE(holiday.locations) << holiday.name.toStdString();
        EXPECT_FALSE(holiday.states) << holiday.name.toStdString();
    }
    EXPECT_EQ(lines, GetParam().lines);
}

const QStringList Base2027 { "2027-01-01 New Year's Day (N)", "2027-05-01 Labour Day (N)",
    "2027-12-25 Christmas Day (NR)", "2027-12-26 Boxing Day (N)" };

QStringList baseAnd(const QStringList& own)
{
    return Base2027 + own;
}

INSTANTIATE_TEST_SUITE_P(Countries, WholeListTest,
    ::testing::Values(
        WholeList { "unitedStates", "US",
            { "2027-01-01 New Year's Day (N)", "2027-02-14 Valentine's Day (O)",
                "2027-07-04 Independence Day (N)", "2027-10-31 Halloween (O)", "2027-11-11 Veterans Day (N)",
                "2027-12-25 Christmas Day (NR)", "2027-01-18 Martin Luther King Jr. Day (N)",
                "2027-02-15 Presidents' Day (N)", "2027-05-31 Memorial Day (N)", "2027-09-06 Labor Day (N)",
                "2027-11-25 Thanksgiving (N)" } },
        WholeList { "unitedKingdom", "GB",
            { "2027-01-01 New Year's Day (N)", "2027-03-17 St. Patrick's Day (O)",
                "2027-04-23 St. George's Day (O)", "2027-11-05 Bonfire Night (O)",
                "2027-12-25 Christmas Day (NR)", "2027-12-26 Boxing Day (N)",
                "2027-05-03 Early May Bank Holiday (N)", "2027-05-31 Spring Bank Holiday (N)",
                "2027-08-30 Summer Bank Holiday (N)" } },
        WholeList { "canada", "CA",
            { "2027-01-01 New Year's Day (N)", "2027-07-01 Canada Day (N)", "2027-12-25 Christmas Day (NR)",
                "2027-12-26 Boxing Day (N)", "2027-05-17 Victoria Day (N)", "2027-09-06 Labour Day (N)",
                "2027-10-11 Thanksgiving (N)" } },
        WholeList { "australia", "AU",
            { "2027-01-01 New Year's Day (N)", "2027-01-26 Australia Day (N)", "2027-04-25 Anzac Day (N)",
                "2027-12-25 Christmas Day (NR)", "2027-12-26 Boxing Day (N)",
                "2027-06-14 Queen's Birthday (N)" } },
        WholeList { "newZealand", "NZ",
            { "2027-01-01 New Year's Day (N)", "2027-01-02 Day After New Year's Day (N)",
                "2027-02-06 Waitangi Day (N)", "2027-04-25 Anzac Day (N)", "2027-12-25 Christmas Day (NR)",
                "2027-12-26 Boxing Day (N)", "2027-06-07 Queen's Birthday (N)",
                "2027-10-25 Labour Day (N)" } },
        WholeList { "france", "FR",
            { "2027-01-01 New Year's Day (N)", "2027-05-01 May Day (N)",
                "2027-05-08 Victory in Europe Day (N)", "2027-07-14 Bastille Day (N)",
                "2027-08-15 Assumption of Mary (NR)", "2027-11-01 All Saints' Day (NR)",
                "2027-11-11 Armistice Day (N)", "2027-12-25 Christmas Day (NR)" } },
        WholeList { "germany", "DE",
            { "2027-01-01 New Year's Day (N)", "2027-10-03 German Unity Day (N)",
                "2027-12-25 Christmas Day (NR)", "2027-12-26 Boxing Day (N)" } },
        WholeList { "italy", "IT",
            { "2027-01-01 New Year's Day (N)", "2027-01-06 Epiphany (NR)", "2027-04-25 Liberation Day (N)",
                "2027-05-01 Labour Day (N)", "2027-06-02 Republic Day (N)",
                "2027-08-15 Assumption of Mary (NR)", "2027-11-01 All Saints' Day (NR)",
                "2027-12-08 Immaculate Conception (NR)", "2027-12-25 Christmas Day (NR)",
                "2027-12-26 St. Stephen's Day (NR)" } },
        WholeList { "spain", "ES",
            { "2027-01-01 New Year's Day (N)", "2027-01-06 Epiphany (NR)", "2027-05-01 Labour Day (N)",
                "2027-08-15 Assumption of Mary (NR)", "2027-10-12 National Day (N)",
                "2027-11-01 All Saints' Day (NR)", "2027-12-06 Constitution Day (N)",
                "2027-12-08 Immaculate Conception (NR)", "2027-12-25 Christmas Day (NR)" } },
        WholeList { "netherlands", "NL",
            { "2027-01-01 New Year's Day (N)", "2027-04-27 King's Day (N)", "2027-05-05 Liberation Day (N)",
                "2027-12-25 Christmas Day (NR)", "2027-12-26 Boxing Day (N)" } },
        WholeList { "belgium", "BE", baseAnd({ "2027-07-21 Belgian National Day (N)" }) },
        WholeList { "switzerland", "CH", baseAnd({ "2027-08-01 Swiss National Day (N)" }) },
        WholeList { "austria", "AT", baseAnd({ "2027-10-26 National Day (N)" }) },
        WholeList { "sweden", "SE", baseAnd({ "2027-06-06 National Day (N)" }) },
        WholeList { "norway", "NO", baseAnd({ "2027-05-17 Constitution Day (N)" }) },
        WholeList { "denmark", "DK", Base2027 },
        WholeList { "finland", "FI", baseAnd({ "2027-12-06 Independence Day (N)" }) },
        WholeList { "ireland", "IE", baseAnd({ "2027-03-17 St. Patrick's Day (NR)" }) },
        WholeList { "poland", "PL",
            baseAnd({ "2027-05-03 Constitution Day (N)", "2027-11-11 Independence Day (N)" }) },
        WholeList {
            "portugal", "PT", baseAnd({ "2027-06-10 Portugal Day (N)", "2027-10-05 Republic Day (N)" }) },
        WholeList { "japan", "JP",
            { "2027-01-01 New Year's Day (N)", "2027-01-08 Coming of Age Day (N)",
                "2027-02-11 National Foundation Day (N)", "2027-04-29 Showa Day (N)",
                "2027-05-03 Constitution Day (N)", "2027-05-04 Greenery Day (N)",
                "2027-05-05 Children's Day (N)", "2027-07-15 Marine Day (N)", "2027-08-11 Mountain Day (N)",
                "2027-09-16 Respect for the Aged Day (N)", "2027-10-14 Health and Sports Day (N)",
                "2027-11-03 Culture Day (N)", "2027-11-23 Labour Thanksgiving Day (N)" } },
        WholeList { "china", "CN",
            { "2027-01-01 New Year's Day (N)", "2027-05-01 Labour Day (N)", "2027-10-01 National Day (N)" } },
        WholeList { "india", "IN",
            { "2027-01-26 Republic Day (N)", "2027-08-15 Independence Day (N)",
                "2027-10-02 Gandhi Jayanti (N)" } },
        WholeList { "southKorea", "KR",
            { "2027-01-01 New Year's Day (N)", "2027-03-01 Independence Movement Day (N)",
                "2027-08-15 Liberation Day (N)", "2027-10-03 National Foundation Day (N)",
                "2027-12-25 Christmas Day (NR)" } },
        WholeList { "singapore", "SG",
            { "2027-01-01 New Year's Day (N)", "2027-05-01 Labour Day (N)", "2027-08-09 National Day (N)",
                "2027-12-25 Christmas Day (NR)" } },
        WholeList { "mexico", "MX",
            { "2027-01-01 New Year's Day (N)", "2027-02-05 Constitution Day (N)",
                QString::fromUtf8("2027-03-21 Benito Juárez's Birthday (N)"), "2027-05-01 Labour Day (N)",
                "2027-09-16 Independence Day (N)", "2027-11-02 Day of the Dead (O)",
                "2027-11-20 Revolution Day (N)", "2027-12-25 Christmas Day (NR)" } },
        WholeList { "brazil", "BR",
            { "2027-01-01 New Year's Day (N)", "2027-04-21 Tiradentes' Day (N)", "2027-05-01 Labour Day (N)",
                "2027-09-07 Independence Day (N)", "2027-10-12 Our Lady of Aparecida (NR)",
                "2027-11-02 All Souls' Day (NR)", "2027-11-15 Republic Day (N)",
                "2027-12-25 Christmas Day (NR)" } },
        WholeList { "argentina", "AR",
            { "2027-01-01 New Year's Day (N)", "2027-05-01 Labour Day (N)", "2027-07-09 Independence Day (N)",
                "2027-12-25 Christmas Day (NR)" } }),
    CaseName());

struct Dispatch
{
    const char* name;
    QString code;
    QString stamped; // empty: nothing generated
    int count;
};

class DispatchTest : public ::testing::TestWithParam<Dispatch>
{ };

TEST_P(DispatchTest, PicksTheCountryByCodeInAnyCase)
{
    const QList<Holiday> holidays = HolidayGenerator::generateHolidays(GetParam().code, 2025);
    EXPECT_EQ(holidays.size(), GetParam().count);
    for (const Holiday& holiday : holidays)
        EXPECT_EQ(holiday.country, GetParam().stamped);
}

INSTANTIATE_TEST_SUITE_P(Codes, DispatchTest,
    ::testing::Values(Dispatch { "us", "US", "US", 11 }, Dispatch { "ukAlias", "UK", "GB", 9 },
        Dispatch { "lowerGb", "gb", "GB", 9 }, Dispatch { "mixedDenmark", "dK", "DK", 4 },
        Dispatch { "poland", "PL", "PL", 6 }, Dispatch { "japan", "JP", "JP", 13 },
        Dispatch { "germany", "DE", "DE", 4 }, Dispatch { "veyrune", "veyrune", "VEYRUNE", 2 },
        Dispatch { "unknown", "XX", "", 0 }, Dispatch { "empty", "", "", 0 },
        Dispatch { "threeLetters", "DEU", "", 0 }),
    CaseName());

TEST(HolidayGeneratorTest, BaseSetComesFirstThenTheCountrysOwnDays)
{
    const QList<Holiday> poland = HolidayGenerator::generateHolidays(QStringLiteral("PL"), 2025);
    QStringList seen;
    for (const Holiday& holiday : poland)
        seen.append(holiday.name + u' ' + holiday.date.iso);
    EXPECT_EQ(seen,
        QStringList({ "New Year's Day 2025-01-01", "Labour Day 2025-05-01", "Christmas Day 2025-12-25",
            "Boxing Day 2025-12-26", "Constitution Day 2025-05-03", "Independence Day 2025-11-11" }));
    EXPECT_EQ(poland.at(2).type, QStringList({ "National", "Religious" }));
    const QList<Holiday> ireland = HolidayGenerator::generateHolidays(QStringLiteral("IE"), 2025);
    EXPECT_EQ(ireland.last().name, QStringLiteral("St. Patrick's Day"));
    EXPECT_EQ(ireland.last().type, QStringList({ "National", "Religious" }));
}

TEST(HolidayGeneratorTest, FixedTablesComeBeforeWeekdayHolidays)
{
    const QList<Holiday> us = HolidayGenerator::generateHolidays(QStringLiteral("US"), 2026);
    QStringList names;
    for (const Holiday& holiday : us)
        names.append(holiday.name);
    EXPECT_EQ(names,
        QStringList({ "New Year's Day", "Valentine's Day", "Independence Day", "Halloween", "Veterans Day",
            "Christmas Day", "Martin Luther King Jr. Day", "Presidents' Day", "Memorial Day", "Labor Day",
            "Thanksgiving" }));
}

TEST(HolidayGeneratorTest, EarlyYearsArePaddedToFourDigits)
{
    const QList<Holiday> denmark = HolidayGenerator::generateHolidays(QStringLiteral("DK"), 987);
    ASSERT_EQ(denmark.size(), 4);
    EXPECT_EQ(denmark.first().date.iso, QStringLiteral("0987-01-01"));
    const auto memorial = find(HolidayGenerator::generateHolidays(QStringLiteral("US"), 987), "Memorial Day");
    ASSERT_TRUE(memorial);
    EXPECT_TRUE(memorial->date.iso.startsWith(QStringLiteral("0987-05-")));
}

TEST(HolidayGeneratorTest, SecondRunGivesEqualRecordsWithFreshIds)
{
    const QList<Holiday> first = HolidayGenerator::generateHolidays(QStringLiteral("MX"), 2025);
    const QList<Holiday> second = HolidayGenerator::generateHolidays(QStringLiteral("MX"), 2025);
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first.at(i), second.at(i));
        EXPECT_EQ(first.at(i).type, second.at(i).type);
        EXPECT_NE(first.at(i).id, second.at(i).id);
        EXPECT_FALSE(first.at(i).description);
    }
}

TEST(HolidayGeneratorTest, SpecialDaysCarryTheirDescriptions)
{
    const QList<Holiday> days = HolidayGenerator::generateHolidays(QStringLiteral("VEYRUNE"), 1999);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days.at(0).date.iso, QStringLiteral("1999-03-20"));
    EXPECT_EQ(days.at(1).date.iso, QStringLiteral("1999-03-21"));
    EXPECT_EQ(
        days.at(0).description, QStringLiteral("A day for reflection on what makes life feel complete"));
    EXPECT_EQ(days.at(1).type, QStringList({ "Observance" }));
}

} // namespace
