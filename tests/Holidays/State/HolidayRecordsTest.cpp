#include "Support/QtPrinters.h"

#include "Veyrune/Holidays/State/EnrichedHoliday.h"
#include "Veyrune/Holidays/State/HolidayGenerator.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

// Holiday records: the identity that lasts across runs, and the JSON form.

namespace {

EnrichedHoliday enriched(const QString& country, const QString& name, const QString& iso)
{
    Holiday holiday;
    holiday.country = country;
    holiday.name = name;
    holiday.date.iso = iso;
    return EnrichedHoliday { holiday, std::nullopt, std::nullopt, false };
}

QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(HolidayIdTest, IsTheDigestOfCountryNameAndDay)
{
    // Checked in: a change here would move every holiday the calendar knows.
    EXPECT_EQ(enriched("US", "Independence Day", "2026-07-04").id(),
        QUuid(QStringLiteral("794FE356-962C-371D-EECD-887998AAB03C")));
    // Non-ASCII names are digested as their UTF-8 bytes.
    EXPECT_EQ(enriched("MX", QStringLiteral("Benito Juárez's Birthday"), "2025-03-21").id(),
        QUuid(QStringLiteral("E42BB8DB-972A-81AB-BB4D-700E70C0D65A")));
}

TEST(HolidayIdTest, FollowsTheExactTexts)
{
    const QUuid us = enriched("US", "New Year's Day", "2026-01-01").id();
    EXPECT_NE(us, enriched("CA", "New Year's Day", "2026-01-01").id());
    EXPECT_NE(us, enriched("US", "New Year's Day", "2027-01-01").id());
    EXPECT_NE(us, enriched("us", "New Year's Day", "2026-01-01").id());
    EXPECT_NE(enriched("GB", "St. Patrick's Day", "2026-03-17").id(),
        enriched("GB", "St Patrick's Day", "2026-03-17").id());
}

TEST(HolidayIdTest, EqualRecordsOfTwoRunsShareTheId)
{
    const QList<Holiday> first = HolidayGenerator::generateHolidays(QStringLiteral("GB"), 2026);
    const QList<Holiday> second = HolidayGenerator::generateHolidays(QStringLiteral("UK"), 2026);
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        const EnrichedHoliday a { first.at(i), std::nullopt, std::nullopt, false };
        const EnrichedHoliday b { second.at(i), QStringLiteral("text"), std::nullopt, true };
        EXPECT_NE(a.holiday.id, b.holiday.id);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.id(), b.id());
    }
}

TEST(HolidayIdTest, KeepsTheDigestBytesAsTheyAre)
{
    // The digest's bytes are not stamped with a version: this one's version
    // nibble reads 3 and its variant bits are those of no RFC 4122 variant.
    const QUuid id = enriched("US", "Independence Day", "2026-07-04").id();
    EXPECT_EQ(id.toRfc4122().toHex().toUpper(), QByteArray("794FE356962C371DEECD887998AAB03C"));
    EXPECT_EQ(QUuid::fromString(id.toString()), id);
}

TEST(HolidayCodingTest, OptionalsMayBeAbsentButRequiredMembersMayNot)
{
    const auto full = Holiday::fromJson(parsed(R"({"id":"ignored","name":"Halloween","country":"US",
        "date":{"iso":"2025-10-31","datetime":{"year":2025,"month":10,"day":31}},"type":["Observance"],
        "states":"All","extra":1})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->date.datetime, (HolidayDateTime { 2025, 10, 31 }));
    EXPECT_EQ(full->states, QStringLiteral("All"));
    EXPECT_FALSE(full->description);
    const auto bare = Holiday::fromJson(
        parsed(R"({"name":"Halloween","country":"US","date":{"iso":"2025-10-31"},"type":[]})"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->date.datetime);
    EXPECT_FALSE(Holiday::fromJson(parsed(R"({"country":"US","date":{"iso":"2025-10-31"},"type":[]})")));
    EXPECT_FALSE(Holiday::fromJson(parsed(R"({"name":"H","country":"US","date":{"iso":"2025-10-31"}})")));
    EXPECT_FALSE(Holiday::fromJson(parsed(R"({"name":"H","country":"US","type":[]})")));
    EXPECT_FALSE(Holiday::fromJson(parsed(R"({"name":"H","country":"US","date":{"iso":"x"},"type":[1]})")));
    EXPECT_FALSE(Holiday::fromJson(parsed(
        R"({"name":"H","country":"US","date":{"iso":"x","datetime":{"year":2025,"month":1}},"type":[]})")));
}

TEST(HolidayCodingTest, WritesNoIdAndNoAbsentOptionals)
{
    const QList<Holiday> us = HolidayGenerator::generateHolidays(QStringLiteral("US"), 2025);
    const QJsonObject json = us.first().toJson();
    EXPECT_EQ(json.keys(), QStringList({ "country", "date", "name", "type" }));
    const auto back = Holiday::fromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, us.first());
    EXPECT_EQ(back->date.datetime, us.first().date.datetime);
}

} // namespace
