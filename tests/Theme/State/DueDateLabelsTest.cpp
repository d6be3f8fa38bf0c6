#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/State/DueDateLabels.h"

namespace {

// Now is Monday 2 March 2026, 09:30 in Berlin (UiTest::now()).
QDateTime at(int y, int mo, int d, int h = 9, int mi = 30)
{
    return LocalCalendar::at(QDate(y, mo, d), QTime(h, mi));
}

struct LabelCase
{
    const char* name;
    QDateTime date;
    QString label;
    QString detailed;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class DueDateLabels : public testing::TestWithParam<LabelCase>
{
protected:
    PinnedClock clock { UiTest::now() };
};

TEST_P(DueDateLabels, showTheLargestUnitOrUpToThree)
{
    EXPECT_EQ(dueDateLabel(GetParam().date), GetParam().label);
    EXPECT_EQ(detailedDueDateLabel(GetParam().date), GetParam().detailed);
}

INSTANTIATE_TEST_SUITE_P(Cases, DueDateLabels,
    testing::Values(LabelCase { "midnightToday", at(2026, 3, 2, 0, 0), "Today", "Today" },
        LabelCase { "lateToday", at(2026, 3, 2, 23, 59), "Today", "Today" },
        LabelCase { "yesterdayEvening", at(2026, 3, 1, 20, 0), "Overdue 1 day", "Overdue by 1 day" },
        LabelCase { "oneDay", at(2026, 3, 1), "Overdue 1 day", "Overdue by 1 day" },
        LabelCase { "twoDays", at(2026, 2, 28), "Overdue 2 days", "Overdue by 2 days" },
        LabelCase { "aMonthAndMore", at(2026, 1, 17), "Overdue > 1 month", "Overdue by 1 month, 13 days" },
        LabelCase { "fourHundredDays", at(2026, 3, 2).addDays(-400), "Overdue > 1 year",
            "Overdue by 1 year, 1 month, 4 days" },
        LabelCase { "almostThreeYears", at(2023, 3, 10), "Overdue > 2 years",
            "Overdue by 2 years, 11 months, 20 days" },
        LabelCase {
            "yearMonthsDays", at(2024, 12, 27), "Overdue > 1 year", "Overdue by 1 year, 2 months, 3 days" },
        LabelCase { "tomorrowMorning", at(2026, 3, 3, 8, 0), "1 day", "1 day" },
        LabelCase { "theDayAfterEarly", at(2026, 3, 4, 0, 5), "2 days", "2 days" },
        LabelCase { "aMonthLessAnHour", at(2026, 4, 2, 8, 30), "> 1 month", "1 month" },
        LabelCase { "fiveDays", at(2026, 3, 7), "5 days", "5 days" },
        LabelCase { "twoMonthsThreeDays", at(2026, 5, 5), "> 2 months", "2 months, 3 days" },
        LabelCase { "aYear", at(2027, 3, 2), "> 1 year", "1 year" },
        LabelCase { "overTheSpringChange", at(2026, 3, 30), "28 days", "28 days" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DueDateLabelFuture, givesTheDistanceEitherWayWithoutOverdue)
{
    PinnedClock clock { UiTest::now() };
    EXPECT_EQ(dueDateLabelFuture(at(2026, 2, 27)), u"3 days");
    EXPECT_EQ(dueDateLabelFuture(at(2026, 3, 5)), u"3 days");
    EXPECT_EQ(dueDateLabelFuture(at(2026, 3, 2, 12, 0)), u"0 days") << "no Today test";
}

} // namespace
