#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime local(int y, int mo, int d, int h = 12, int mi = 0)
{
    return LocalCalendar::at(QDate(y, mo, d), QTime(h, mi), berlin);
}

struct SpanCase
{
    const char* name;
    QDateTime from;
    QDateTime to;
    qint64 years, months, days;
};

class LocalCalendarSpan : public testing::TestWithParam<SpanCase>
{ };

TEST_P(LocalCalendarSpan, CountsWholeMonthsThenWholeDays)
{
    const SpanCase& c = GetParam();
    const LocalCalendar::Span span = LocalCalendar::span(c.from, c.to, berlin);
    EXPECT_EQ(span.years, c.years);
    EXPECT_EQ(span.months, c.months);
    EXPECT_EQ(span.days, c.days);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalCalendarSpan,
    testing::Values(SpanCase { "same", local(2026, 3, 2), local(2026, 3, 2), 0, 0, 0 },
        SpanCase { "lessThanADayOverMidnight", local(2026, 3, 1, 20), local(2026, 3, 2, 9), 0, 0, 0 },
        SpanCase { "exactlyOneDay", local(2026, 3, 1, 9), local(2026, 3, 2, 9), 0, 0, 1 },
        SpanCase { "aMonthAndThirteenDays", local(2026, 1, 17), local(2026, 3, 2, 13), 0, 1, 13 },
        SpanCase { "monthEndClamps", local(2026, 1, 31), local(2026, 3, 1), 0, 1, 1 },
        SpanCase { "leapDay", local(2024, 2, 29), local(2025, 2, 28), 1, 0, 0 },
        SpanCase { "twoYearsElevenMonths", local(2023, 3, 10), local(2026, 3, 2), 2, 11, 20 },
        SpanCase { "backwardsIsNegative", local(2026, 3, 2), local(2026, 1, 1), 0, -2, -1 },
        SpanCase { "acrossSpringForward", local(2026, 3, 28, 9), local(2026, 3, 29, 9), 0, 0, 1 },
        SpanCase { "invalid", QDateTime(), local(2026, 3, 2), 0, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
