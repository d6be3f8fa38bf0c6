#include "Veyrune/Scheduling/Language/ScheduleIntent.h"
#include "Veyrune/Scheduling/Language/ParseResult.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleIntentTest, ANewIntentHoldsOnlyItsTitleInputAndDefaults)
{
    const ScheduleIntent intent(QStringLiteral("Call mom"), QStringLiteral("call mom"));
    EXPECT_EQ(intent.title, u"Call mom");
    EXPECT_EQ(intent.rawInput, u"call mom");
    EXPECT_EQ(intent.entityType, ItemKind::goal);
    EXPECT_EQ(intent.status, u"todo");
    EXPECT_EQ(intent.confidence, 1.0);
    EXPECT_FALSE(intent.repeatsEnabled);
    EXPECT_FALSE(intent.hasAmbiguousDate);
    EXPECT_FALSE(intent.description || intent.startDate || intent.targetDate || intent.timeOfDay
        || intent.customStartTime || intent.customEndTime || intent.targetDurationValue
        || intent.targetDurationUnit || intent.targetDurationPer || intent.targetDurationCustomUnit
        || intent.repeatsCount || intent.repeatsPer || intent.repeatsMode || intent.repeatsWeekdays
        || intent.repeatsMonthDays || intent.priority || intent.difficulty || intent.location
        || intent.attendees || intent.blockCount || intent.blockTimes || intent.estimatedDurationMinutes
        || intent.blockDurationMinutes || intent.breakDurationMinutes || intent.categoryKeywords
        || intent.habitTargetValue || intent.habitTargetUnit || intent.habitTargetPer
        || intent.habitSessionsPerDay || intent.habitBlockTimes || intent.shortcutName);
}

TEST(ScheduleIntentTest, KindsAreTheirExactRawStrings)
{
    const QStringList raw { "goal", "task", "habit", "event", "appointment", "odyssey", "reminder" };
    const QList<ItemKind> cases = ItemKinds::allCases();
    ASSERT_EQ(cases.size(), raw.size());
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(ScheduleEntity::rawValue(cases[i]), raw[i]);
        EXPECT_EQ(ScheduleEntity::fromRawValue(raw[i]), cases[i]);
        EXPECT_EQ(ScheduleEntity::encode(cases[i]), QJsonValue(raw[i]));
    }
    for (const char* text : { "Goal", "GOAL", " goal", "goal ", "", "project" })
        EXPECT_EQ(ScheduleEntity::fromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST(ScheduleIntentTest, DecodingAcceptsOnlyARawString)
{
    const auto odyssey = ScheduleEntity::decode(QJsonValue("odyssey"));
    ASSERT_TRUE(odyssey.ok());
    EXPECT_EQ(*odyssey, ItemKind::odyssey);
    EXPECT_FALSE(ScheduleEntity::decode(QJsonValue("Task")).ok());
    EXPECT_FALSE(ScheduleEntity::decode(QJsonValue(3)).ok());
    EXPECT_FALSE(ScheduleEntity::decode(QJsonValue()).ok());
}

TEST(ScheduleIntentTest, AResultCarriesItsCaseAndPayload)
{
    const ParseResult success
        = ParseResult::success(ScheduleIntent(QStringLiteral("Run"), QStringLiteral("run")));
    EXPECT_EQ(success.kind(), ParseResult::Case::success);
    EXPECT_EQ(success.intent().title, u"Run");
    EXPECT_TRUE(success.text().isEmpty());

    const ParseResult failure = ParseResult::failure(QStringLiteral("Please enter a description"));
    EXPECT_EQ(failure.kind(), ParseResult::Case::failure);
    EXPECT_EQ(failure.text(), u"Please enter a description");

    const ParseResult needsAI = ParseResult::needsAI(QStringLiteral("Call mom"));
    EXPECT_EQ(needsAI.kind(), ParseResult::Case::needsAI);
    EXPECT_EQ(needsAI.text(), u"Call mom");
}

} // namespace
