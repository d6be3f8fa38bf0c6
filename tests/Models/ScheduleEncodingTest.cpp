#include "Veyrune/Models/ScheduleEncoding.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LinkKey.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/TimeOfDayType.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

const QUuid itemId = QUuid::fromString(QStringLiteral("{6f1c2a52-3b8e-4d0f-9a51-2c7e8b9d0a11}"));
const QUuid tagId = QUuid::fromString(QStringLiteral("{b2d4e6f8-1a3c-4e5f-8091-a2b3c4d5e6f7}"));
const QUuid userId = QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}"));

TEST(LinkKeyTest, UpperCaseIdsJoinedItemFirstAndUserLast)
{
    const LocalGoalTag goalTag(itemId, tagId, std::nullopt);
    EXPECT_EQ(goalTag.compoundId(),
        QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11_B2D4E6F8-1A3C-4E5F-8091-A2B3C4D5E6F7"));
    EXPECT_EQ(goalTag.compoundId().size(), 73);

    const LocalTaskCategory swapped(tagId, itemId, std::nullopt);
    EXPECT_NE(swapped.compoundId(), goalTag.compoundId());
    EXPECT_EQ(LocalTaskCategory(itemId, tagId, std::nullopt).compoundId(), goalTag.compoundId());

    const LocalEventTag eventTag(itemId, tagId, userId, std::nullopt);
    EXPECT_EQ(eventTag.compoundId(),
        goalTag.compoundId() + QStringLiteral("_0A0B0C0D-1E1F-4A2B-9C3D-4E5F6A7B8C9D"));
    EXPECT_EQ(eventTag.compoundId().size(), 110);
    EXPECT_NE(LocalEventTag(itemId, tagId, tagId, std::nullopt).compoundId(), eventTag.compoundId());
}

TEST(LinkKeyTest, AKeyReadsBackAsItsIds)
{
    EXPECT_EQ(LinkKey::parse(LinkKey::compose({ itemId, tagId, userId })),
        (QList<QUuid> { itemId, tagId, userId }));
    EXPECT_TRUE(LinkKey::parse(QStringLiteral("not a key")).isEmpty());
    EXPECT_TRUE(LinkKey::parse(uuidText(itemId) + QStringLiteral("_")).isEmpty());
}

TEST(LinkKeyTest, ComposedOnceByTheInitialiser)
{
    LocalGoalTag link(itemId, tagId, std::nullopt);
    const QString key = link.compoundId();
    link.setTagId(userId);
    EXPECT_EQ(link.compoundId(), key);
}

template <typename Link>
std::unique_ptr<Link> linkOfItemToTag()
{
    if constexpr (std::is_constructible_v<Link, QUuid, QUuid, QUuid, std::optional<QDateTime>>)
        return std::make_unique<Link>(itemId, tagId, userId, std::nullopt);
    else
        return std::make_unique<Link>(itemId, tagId, std::nullopt);
}

// Lists written once for every kind read a link's item and category or tag
// by these names, whichever kind's link it is and whether it names its user.
TEST(LinkKeyTest, EveryKindsLinksNameTheirItemAndTargetAlike)
{
    forEachFamily([](auto family) {
        using Family = decltype(family);
        const auto category = linkOfItemToTag<typename Family::CategoryLink>();
        const auto tag = linkOfItemToTag<typename Family::TagLink>();
        const std::string kind = Family::title.toString().toStdString();
        EXPECT_EQ(category->parentId(), itemId) << kind;
        EXPECT_EQ(category->targetId(), tagId) << kind;
        EXPECT_EQ(tag->parentId(), itemId) << kind;
        EXPECT_EQ(tag->targetId(), tagId) << kind;
    });
}

TEST(NumberSetEncodingTest, WritesAscendingCommaTextAndNothingForEmpty)
{
    EXPECT_EQ(ScheduleEncoding::encodeNumberSet({ 5, 1, 3 }), QStringLiteral("1,3,5"));
    EXPECT_EQ(ScheduleEncoding::encodeNumberSet({ 6, 0 }), QStringLiteral("0,6"));
    EXPECT_EQ(ScheduleEncoding::encodeNumberSet({ 12, 1 }), QStringLiteral("1,12"));
    EXPECT_EQ(ScheduleEncoding::encodeNumberSet({}), std::nullopt);
}

TEST(NumberSetEncodingTest, ReadsWholeNumbersAndSkipsTheRest)
{
    const struct
    {
        const char* name;
        std::optional<QString> text;
        std::set<int> numbers;
    } cases[] = {
        { "plain", QStringLiteral("0,6"), { 0, 6 } },
        { "descending", QStringLiteral("6,0"), { 0, 6 } },
        { "empty part", QStringLiteral("0,,6"), { 0, 6 } },
        { "word between", QStringLiteral("0,x,6"), { 0, 6 } },
        { "fraction", QStringLiteral("1,2.5,31"), { 1, 31 } },
        { "blank before or after", QStringLiteral(" 1,2 ,3"), { 3 } },
        { "hexadecimal", QStringLiteral("0x4,5"), { 5 } },
        { "sign and leading zeros", QStringLiteral("+3,007"), { 3, 7 } },
        { "other scripts' digits", QString::fromUtf8("\xd9\xa3,\xef\xbc\x94,6"), { 6 } },
        { "empty text", QString(), {} },
        { "absent", std::nullopt, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleEncoding::decodeNumberSet(c.text), c.numbers) << c.name;
}

TEST(BlockTimesEncodingTest, JsonArrayOfIsoTextsInListOrder)
{
    const QDateTime later(QDate(2026, 6, 3), QTime(14, 0), Qt::UTC);
    const QDateTime earlier(QDate(2026, 6, 3), QTime(9, 30), Qt::UTC);
    EXPECT_EQ(ScheduleEncoding::encodeBlockTimes({}), std::nullopt);

    const std::optional<QString> text = ScheduleEncoding::encodeBlockTimes({ later, earlier });
    ASSERT_TRUE(text);
    EXPECT_EQ(QJsonDocument::fromJson(text->toUtf8()).array(),
        (QJsonArray { "2026-06-03T14:00:00Z", "2026-06-03T09:30:00Z" }));
    EXPECT_EQ(ScheduleEncoding::decodeBlockTimes(text), (QList<QDateTime> { later, earlier }));
}

TEST(BlockTimesEncodingTest, UnreadableTextsAreSkippedAndBadColumnsAreEmpty)
{
    EXPECT_EQ(ScheduleEncoding::decodeBlockTimes(QStringLiteral(R"(["2026-06-03T09:30:00+02:00","soon",7])")),
        (QList<QDateTime> { QDateTime(QDate(2026, 6, 3), QTime(7, 30), Qt::UTC) }));
    EXPECT_TRUE(ScheduleEncoding::decodeBlockTimes(QStringLiteral("not json")).isEmpty());
    EXPECT_TRUE(ScheduleEncoding::decodeBlockTimes(std::nullopt).isEmpty());
}

TEST(TimeOfDayTypeTest, SevenCasesMatchedExactlyAndCaseSensitively)
{
    const QStringList raw { "early_morning", "morning", "afternoon", "evening", "night", "late_night",
        "custom" };
    const QList<TimeOfDayType> cases = TimeOfDay::allCases();
    ASSERT_EQ(cases.size(), 7);
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(TimeOfDay::rawValue(cases[i]), raw[i]);
        EXPECT_EQ(TimeOfDay::fromRawValue(raw[i]), cases[i]);
    }
    for (const char* text :
        { "Late Night", "LATE_NIGHT", "lateNight", "early morning", "evening ", "", "noon" })
        EXPECT_EQ(TimeOfDay::fromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST(TimeOfDayTypeTest, DecodingRefusesAnythingButARawString)
{
    EXPECT_EQ(TimeOfDay::encode(TimeOfDayType::evening), QJsonValue("evening"));
    const Result<TimeOfDayType> evening = TimeOfDay::decode(QJsonValue("evening"));
    ASSERT_TRUE(evening.ok());
    EXPECT_EQ(*evening, TimeOfDayType::evening);
    EXPECT_FALSE(TimeOfDay::decode(QJsonValue("Evening")).ok());
    EXPECT_FALSE(TimeOfDay::decode(QJsonValue(3)).ok());
}

template <typename Item>
void expectPreferredTimeOfDayWritesOnlyTheRawString()
{
    Item item(itemId, QStringLiteral("Plan"), std::nullopt);
    item.setPending(false);
    const QDateTime stamp = item.updatedAt();
    item.setPreferredTimeOfDay(TimeOfDayType::lateNight);
    EXPECT_EQ(item.timeOfDayType(), QStringLiteral("late_night"));
    const SchedulableItem& schedulable = item;
    EXPECT_EQ(schedulable.timeOfDayType(), QStringLiteral("late_night"));
    item.setPreferredTimeOfDay(std::nullopt);
    EXPECT_EQ(item.timeOfDayType(), std::nullopt);
    EXPECT_FALSE(item.pending());
    EXPECT_EQ(item.updatedAt(), stamp);
    EXPECT_EQ(item.id(), itemId);
}

TEST(TimeOfDayTypeTest, GoalsAndTasksTakeTheTypedWriteWithoutStamping)
{
    expectPreferredTimeOfDayWritesOnlyTheRawString<LocalGoal>();
    expectPreferredTimeOfDayWritesOnlyTheRawString<LocalTask>();
}

} // namespace
