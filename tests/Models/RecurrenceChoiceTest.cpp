#include "Veyrune/Models/RecurrenceChoice.h"

#include <gtest/gtest.h>

// The editing rules of the recurrence editor, without a window.
namespace {

RecurrenceChoice everything()
{
    RecurrenceChoice c;
    c.selectedWeekdays = { 1, 3 };
    c.selectedMonthDays = { 15 };
    c.selectedMonths = { 6 };
    c.useOrdinal = true;
    c.ordinal = RecurrenceOrdinal::last;
    c.dayType = RecurrenceDayType::friday;
    return c;
}

TEST(RecurrenceChoice, AFrequencyKeepsOnlyItsOwnSelection)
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
        RecurrenceChoice choice = everything();
        choice.chooseFrequency(c.chosen);
        EXPECT_EQ(choice.frequency, c.chosen);
        EXPECT_EQ(!choice.selectedWeekdays.isEmpty(), c.weekdays);
        EXPECT_EQ(!choice.selectedMonthDays.isEmpty(), c.monthDays);
        EXPECT_EQ(!choice.selectedMonths.isEmpty(), c.months);
        EXPECT_EQ(choice.useOrdinal, c.ordinalRule);
        EXPECT_EQ(choice.ordinal.has_value(), c.ordinalRule);
        EXPECT_EQ(choice.dayType.has_value(), c.ordinalRule);
    }
}

TEST(RecurrenceChoice, AnOrdinalRuleNotInUseSurvivesEveryFrequency)
{
    RecurrenceChoice choice = everything();
    choice.useOrdinal = false;
    choice.chooseFrequency(RecurrenceFrequency::daily);
    EXPECT_EQ(choice.ordinal, RecurrenceOrdinal::last);
    EXPECT_EQ(choice.dayType, RecurrenceDayType::friday);
}

TEST(RecurrenceChoice, SteppersStayWithinTheirRangeAndComeBackFromOutside)
{
    const struct
    {
        int from, by;
        bool accepted;
        int to;
    } cases[] { { 1, -1, false, 1 }, { 2, -1, true, 1 }, { 98, +1, true, 99 }, { 99, +1, false, 99 },
        { 0, +1, true, 1 }, { 0, -1, false, 0 }, { 150, -1, true, 149 }, { 150, +1, false, 150 } };
    for (const auto& c : cases) {
        RecurrenceChoice choice;
        choice.interval = c.from;
        EXPECT_EQ(choice.stepInterval(c.by), c.accepted) << c.from << " by " << c.by;
        EXPECT_EQ(choice.interval, c.to);
    }
    RecurrenceChoice choice;
    choice.endOccurrences = 999;
    EXPECT_FALSE(choice.stepEndOccurrences(+1));
    choice.endOccurrences = 1;
    EXPECT_FALSE(choice.stepEndOccurrences(-1));
    EXPECT_TRUE(choice.stepEndOccurrences(+1));
    EXPECT_EQ(choice.endOccurrences, 2);
}

TEST(RecurrenceChoice, UnitsAndTitles)
{
    RecurrenceChoice c;
    c.frequency = RecurrenceFrequency::weekly;
    EXPECT_EQ(c.intervalUnit(), "week");
    c.interval = 2;
    EXPECT_EQ(c.intervalUnit(), "weeks");
    c.frequency = RecurrenceFrequency::daily;
    c.interval = 0;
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

TEST(RecurrenceChoice, TogglesAddAndRemove)
{
    RecurrenceChoice c;
    c.toggleWeekday(3);
    c.toggleMonthDay(31);
    c.toggleMonth(2);
    EXPECT_EQ(c.selectedWeekdays, QSet<int> { 3 });
    EXPECT_EQ(c.selectedMonthDays, QSet<int> { 31 });
    EXPECT_EQ(c.selectedMonths, QSet<int> { 2 });
    c.toggleWeekday(3);
    EXPECT_TRUE(c.selectedWeekdays.isEmpty());
}

} // namespace
