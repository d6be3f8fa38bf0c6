#include "Veyrune/Models/RepeatRule.h"

#include <gtest/gtest.h>

// The editing rules of the recurrence editor, without a window.
namespace {

RepeatRule everything()
{
    RepeatRule c;
    c.weekdays = { 1, 3 };
    c.monthDays = { 15 };
    c.months = { 6 };
    c.useOrdinal = true;
    c.ordinal = RecurrenceOrdinal::last;
    c.dayType = RecurrenceDayType::friday;
    return c;
}

TEST(RepeatRule, AFrequencyKeepsOnlyItsOwnSelection)
{
    const struct
    {
        RecurrenceFrequency chosen;
        bool weekdays, monthDays, months, ordinalRule;
    } cases[] {
        { RecurrenceFrequency::daily, false, false, false, false },
        { RecurrenceFrequency::weekly, true, false, false, false },
        { RecurrenceFrequency::monthly, false, true, false, true },
        { RecurrenceFrequency::yearly, false, false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Recurrence::rawValue(c.chosen).toStdString());
        RepeatRule choice = everything();
        choice.chooseFrequency(c.chosen);
        EXPECT_EQ(choice.frequency(), c.chosen);
        EXPECT_EQ(!choice.weekdays.isEmpty(), c.weekdays);
        EXPECT_EQ(!choice.monthDays.isEmpty(), c.monthDays);
        EXPECT_EQ(!choice.months.isEmpty(), c.months);
        EXPECT_EQ(choice.useOrdinal, c.ordinalRule);
        EXPECT_EQ(choice.ordinal.has_value(), c.ordinalRule);
        EXPECT_EQ(choice.dayType.has_value(), c.ordinalRule);
    }
}

TEST(RepeatRule, AnOrdinalRuleNotInUseSurvivesEveryFrequency)
{
    RepeatRule choice = everything();
    choice.useOrdinal = false;
    choice.chooseFrequency(RecurrenceFrequency::daily);
    EXPECT_EQ(choice.ordinal, RecurrenceOrdinal::last);
    EXPECT_EQ(choice.dayType, RecurrenceDayType::friday);
}

TEST(RepeatRule, SteppersStayWithinTheirRangeAndComeBackFromOutside)
{
    const struct
    {
        int from, by;
        bool accepted;
        int to;
    } cases[] { { 1, -1, false, 1 }, { 2, -1, true, 1 }, { 98, +1, true, 99 }, { 99, +1, false, 99 },
        { 0, +1, true, 1 }, { 0, -1, false, 0 }, { 150, -1, true, 149 }, { 150, +1, false, 150 } };
    for (const auto& c : cases) {
        RepeatRule choice;
        choice.count = c.from;
        EXPECT_EQ(choice.stepInterval(c.by), c.accepted) << c.from << " by " << c.by;
        EXPECT_EQ(choice.count, c.to);
    }
    RepeatRule choice;
    choice.endOccurrences = 999;
    EXPECT_FALSE(choice.stepEndOccurrences(+1));
    choice.endOccurrences = 1;
    EXPECT_FALSE(choice.stepEndOccurrences(-1));
    EXPECT_TRUE(choice.stepEndOccurrences(+1));
    EXPECT_EQ(choice.endOccurrences, 2);
}

TEST(RepeatRule, UnitsAndTitles)
{
    RepeatRule c;
    c.per = DurationPer::week;
    EXPECT_EQ(c.intervalUnit(), "weekly");
    c.per = DurationPer::year;
    EXPECT_EQ(c.intervalUnit(), "yearly");
    c.per = DurationPer::week;
    c.count = 2;
    EXPECT_EQ(c.intervalUnit(), "weeks");
    c.per = DurationPer::day;
    c.count = 0;
    EXPECT_EQ(c.intervalUnit(), "days");
    for (const auto& [count, unit] :
        { std::pair { 1, "occurrence" }, { 2, "occurrences" }, { 0, "occurrences" } }) {
        c.endOccurrences = count;
        EXPECT_EQ(c.occurrencesUnit(), unit);
    }
    EXPECT_EQ(c.ordinalTitle(), "First");
    EXPECT_EQ(c.dayTypeTitle(), "Day");
    c.dayType = RecurrenceDayType::weekend_day;
    EXPECT_EQ(c.dayTypeTitle(), "Weekend day");
    EXPECT_EQ(Recurrence::title(RecurrenceEndType::on_date), "On Date");
    EXPECT_EQ(Recurrence::title(RecurrenceFrequency::yearly), "Yearly");
}

TEST(RepeatRule, TogglesAddAndRemove)
{
    RepeatRule c;
    c.toggleWeekday(3);
    c.toggleMonthDay(31);
    c.toggleMonth(2);
    EXPECT_EQ(c.weekdays, QSet<int> { 3 });
    EXPECT_EQ(c.monthDays, QSet<int> { 31 });
    EXPECT_EQ(c.months, QSet<int> { 2 });
    c.toggleWeekday(3);
    EXPECT_TRUE(c.weekdays.isEmpty());
}

} // namespace

// The period's stored word by unit or by frequency, read back either way; an
// hourly period keeps its unit, which no frequency names.
TEST(RepeatRule, ThePeriodIsStoredByUnitOrFrequencyAndReadEitherWay)
{
    struct Case
    {
        const char* name;
        DurationPer per;
        RepeatRule::PeriodWord word;
        const char* stored;
    };
    const Case cases[] {
        { "a day by unit", DurationPer::day, RepeatRule::PeriodWord::Unit, "day" },
        { "a day by frequency", DurationPer::day, RepeatRule::PeriodWord::Frequency, "daily" },
        { "a week by frequency", DurationPer::week, RepeatRule::PeriodWord::Frequency, "weekly" },
        { "a year by frequency", DurationPer::year, RepeatRule::PeriodWord::Frequency, "yearly" },
        { "an hour by frequency", DurationPer::hour, RepeatRule::PeriodWord::Frequency, "hour" },
    };
    for (const Case& c : cases) {
        RepeatRule rule;
        rule.enabled = true;
        rule.per = c.per;
        const RecurrenceFields fields = rule.stored(QStringLiteral("every"), c.word);
        EXPECT_EQ(fields.per, QString::fromLatin1(c.stored)) << c.name;
        RepeatRule base;
        base.per = c.per == DurationPer::month ? DurationPer::week : DurationPer::month;
        EXPECT_EQ(RepeatRule::loaded(fields, base).per, c.per) << c.name;
    }
}
