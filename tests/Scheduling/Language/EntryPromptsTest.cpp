#include "Veyrune/Scheduling/Language/EntryPrompts.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <gtest/gtest.h>

namespace {

QDateTime today(int hour, int minute)
{
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute, 0));
}

ScheduleIntent perDayGoal()
{
    ScheduleIntent intent(QStringLiteral("Drink water"), QStringLiteral("drink 8 glasses of water per day"));
    intent.targetDurationValue = 8;
    intent.targetDurationUnit = QStringLiteral("custom");
    intent.targetDurationCustomUnit = QStringLiteral("glasses");
    intent.targetDurationPer = QStringLiteral("day");
    intent.estimatedDurationMinutes = 20;
    return intent;
}

ScheduleIntent withBlocks(ScheduleIntent intent, std::optional<qint64> blockMinutes)
{
    intent.blockTimes = QList<QDateTime> { today(7, 0), today(17, 0) };
    intent.blockCount = 2;
    intent.blockDurationMinutes = blockMinutes;
    return intent;
}

TEST(EntryPromptsTest, RoutingAsksAtMostOneQuestion)
{
    ScheduleIntent ambiguousGoal = perDayGoal();
    ambiguousGoal.hasAmbiguousDate = true;
    ScheduleIntent ambiguousTask(QStringLiteral("Call"), QStringLiteral("call at 2pm"));
    ambiguousTask.entityType = ItemKind::task;
    ambiguousTask.hasAmbiguousDate = true;
    ScheduleIntent perDayHabit = perDayGoal();
    perDayHabit.entityType = ItemKind::habit;
    const struct
    {
        const char* name;
        ScheduleIntent intent;
        const char* text;
        EntryPrompt expected;
    } cases[] {
        { "per-day goal", perDayGoal(), "drink 8 glasses of water per day", EntryPrompt::tracking },
        { "says habit", perDayGoal(), "Drink water HABIT per day", EntryPrompt::none },
        { "says goals", perDayGoal(), "review my goals per day", EntryPrompt::none },
        { "tracking wins over date", ambiguousGoal, "drink water per day", EntryPrompt::tracking },
        { "says goal, date open", ambiguousGoal, "goal: drink water per day", EntryPrompt::date },
        { "ambiguous task", ambiguousTask, "call at 2pm", EntryPrompt::date },
        { "habit with target", perDayHabit, "drink water per day", EntryPrompt::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryPrompts::promptFor(c.intent, QString::fromUtf8(c.text)), c.expected) << c.name;
}

TEST(EntryPromptsTest, TheParserHandsAPerDayTargetToTheTrackingQuestion)
{
    const QString sentence = QStringLiteral("Drink 8 glasses of water per day");
    const ParseResult parsed = NaturalLanguageParser().parse(sentence);
    ASSERT_EQ(parsed.kind(), ParseResult::Case::success);
    EXPECT_EQ(parsed.intent().entityType, ItemKind::goal);
    EXPECT_EQ(parsed.intent().targetDurationPer, u"day");
    EXPECT_EQ(EntryPrompts::promptFor(parsed.intent(), sentence), EntryPrompt::tracking);
}

TEST(EntryPromptsTest, TheGoalAnswerRepeatsEveryPeriodAndSpansTheBlocks)
{
    const ScheduleIntent goal
        = EntryPrompts::applyTrackingChoice(withBlocks(perDayGoal(), std::nullopt), TrackingChoice::goal);
    EXPECT_EQ(goal.entityType, ItemKind::goal);
    EXPECT_TRUE(goal.repeatsEnabled);
    EXPECT_EQ(goal.repeatsPer, u"day");
    EXPECT_EQ(goal.repeatsMode, u"every");
    EXPECT_EQ(goal.repeatsCount, 1);
    EXPECT_EQ(goal.customStartTime, today(7, 0));
    EXPECT_EQ(goal.customEndTime, today(17, 30));
    EXPECT_EQ(goal.timeOfDay, TimeOfDayType::custom);
    ASSERT_TRUE(goal.blockTimes);
    EXPECT_EQ(goal.blockTimes->size(), 2);
    EXPECT_EQ(goal.blockCount, 2);
    EXPECT_EQ(goal.estimatedDurationMinutes, 20);
}

TEST(EntryPromptsTest, TheHabitAnswerMovesBlocksAndTargetToTheHabit)
{
    const ScheduleIntent habit
        = EntryPrompts::applyTrackingChoice(withBlocks(perDayGoal(), 45), TrackingChoice::habit);
    EXPECT_EQ(habit.entityType, ItemKind::habit);
    EXPECT_EQ(habit.customStartTime, today(7, 0));
    EXPECT_EQ(habit.customEndTime, today(17, 45));
    EXPECT_EQ(habit.habitSessionsPerDay, 2);
    ASSERT_TRUE(habit.habitBlockTimes);
    EXPECT_EQ(habit.habitBlockTimes->size(), 2);
    EXPECT_FALSE(habit.blockTimes || habit.blockCount || habit.estimatedDurationMinutes);
    EXPECT_FALSE(habit.repeatsEnabled);
    EXPECT_EQ(habit.habitTargetValue, 8);
    EXPECT_EQ(habit.habitTargetUnit, u"glasses");
    EXPECT_EQ(habit.habitTargetPer, u"day");
    EXPECT_EQ(habit.targetDurationValue, 8);
}

TEST(EntryPromptsTest, TheHabitUnitPrefersTheCustomWordThenTheUnit)
{
    ScheduleIntent plainUnit = perDayGoal();
    plainUnit.targetDurationUnit = QStringLiteral("minutes");
    plainUnit.targetDurationCustomUnit.reset();
    ScheduleIntent noUnit = plainUnit;
    noUnit.targetDurationUnit.reset();
    noUnit.habitTargetUnit = QStringLiteral("pages");
    EXPECT_EQ(
        EntryPrompts::applyTrackingChoice(perDayGoal(), TrackingChoice::habit).habitTargetUnit, u"glasses");
    EXPECT_EQ(
        EntryPrompts::applyTrackingChoice(plainUnit, TrackingChoice::habit).habitTargetUnit, u"minutes");
    EXPECT_EQ(EntryPrompts::applyTrackingChoice(noUnit, TrackingChoice::habit).habitTargetUnit, u"pages");
}

TEST(EntryPromptsTest, TodayMovesToTomorrowOnlyOnceTheMinuteHasPassed)
{
    ScheduleIntent atTwo(QStringLiteral("Call"), QStringLiteral("call at 2pm"));
    atTwo.blockTimes = QList<QDateTime> { today(14, 0) };
    const ScheduleIntent noBlocks(QStringLiteral("Call"), QStringLiteral("call"));
    const struct
    {
        const char* name;
        const ScheduleIntent& intent;
        QDateTime now;
        bool past;
        QDateTime start;
    } cases[] {
        { "13:59", atTwo, today(13, 59), false, today(13, 59) },
        { "14:00", atTwo, today(14, 0), false, today(14, 0) },
        { "14:00:59 ignores seconds", atTwo, today(14, 0).addSecs(59), false, today(14, 0).addSecs(59) },
        { "14:01", atTwo, today(14, 1), true, today(14, 1).addDays(1) },
        { "no block times", noBlocks, today(23, 0), false, today(23, 0) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntryPrompts::isSpecifiedTimePast(c.intent, c.now), c.past) << c.name;
        EXPECT_EQ(EntryPrompts::applyDateChoice(c.intent, DateChoice::today, c.now).startDate, c.start)
            << c.name;
    }
}

TEST(EntryPromptsTest, RepeatingDateAnswersSetTheirPeriod)
{
    ScheduleIntent intent(QStringLiteral("Stretch"), QStringLiteral("stretch at 7am"));
    intent.repeatsCount = 3;
    intent.blockTimes = QList<QDateTime> { today(7, 0) };
    const QDateTime now = today(9, 0);

    const ScheduleIntent daily = EntryPrompts::applyDateChoice(intent, DateChoice::everyday, now);
    EXPECT_TRUE(daily.repeatsEnabled);
    EXPECT_EQ(daily.repeatsPer, u"day");
    EXPECT_EQ(daily.repeatsMode, u"every");
    EXPECT_EQ(daily.repeatsCount, 1);
    EXPECT_EQ(daily.startDate, now);

    const ScheduleIntent weekdays = EntryPrompts::applyDateChoice(intent, DateChoice::weekdays, now);
    EXPECT_TRUE(weekdays.repeatsEnabled);
    EXPECT_EQ(weekdays.repeatsPer, u"week");
    EXPECT_EQ(weekdays.repeatsMode, u"every");
    EXPECT_EQ(weekdays.repeatsWeekdays, u"1,2,3,4,5");
    EXPECT_EQ(weekdays.repeatsCount, 3);
    EXPECT_EQ(weekdays.startDate, now);
    ASSERT_TRUE(weekdays.blockTimes);
    EXPECT_EQ(weekdays.blockTimes->size(), 1);
}

} // namespace
