// Dates named in words, holidays and written-out dates, read against a pinned
// moment; the daylight-saving week of Berlin (clocks go forward on 29 March
// 2026 at 02:00) is among them.
#include "SentenceTable.h"

namespace {

const SentenceCase relativeDateCases[] = {
    { "today is its start, in the past", "call mom today", { { "targetDate", R"("2026-04-15T00:00:00")" } },
        nullptr, "2026-04-15T15:00:00" },
    { "tomorrow is its start, the time comes from the pipeline", "dentist tomorrow at 3pm",
        { { "targetDate", R"("2026-04-16T00:00:00")" }, { "customStartTime", R"("2026-04-16T15:00:00")" } } },
    { "tmrw", "laundry tmrw", { { "targetDate", R"("2026-04-16T00:00:00")" } } },
    { "the day after tomorrow", "the day after tomorrow", { { "targetDate", R"("2026-04-17T00:00:00")" } } },
    { "end of today", "report by end of today", { { "targetDate", R"("2026-04-15T23:59:00")" } } },
    { "next monday on a monday is a week on", "next monday", { { "targetDate", R"("2026-04-20T00:00:00")" } },
        nullptr, "2026-04-13T10:00:00" },
    { "next monday on a sunday is the next day", "next monday",
        { { "targetDate", R"("2026-04-13T00:00:00")" } }, nullptr, "2026-04-12T10:00:00" },
    { "this monday is the coming one", "this monday", { { "targetDate", R"("2026-04-20T00:00:00")" } } },
    { "by monday is the coming one", "by monday", { { "targetDate", R"("2026-04-20T00:00:00")" } } },
    { "a weekday alone is no date", "monday", { { "targetDate", "null" } } },
    { "on a weekday is no date", "on monday", { { "targetDate", "null" } } },
    { "weekend alone is no date", "the weekend", { { "targetDate", "null" } } },
    { "next week is no date", "next week", { { "targetDate", "null" } } },
    { "next month is no date", "next month", { { "targetDate", "null" } } },
    { "this weekend on a saturday is a week on", "this weekend",
        { { "targetDate", R"("2026-04-25T00:00:00")" } }, nullptr, "2026-04-18T10:00:00" },
    { "next weekend on a saturday is two weeks on", "next weekend",
        { { "targetDate", R"("2026-05-02T00:00:00")" } }, nullptr, "2026-04-18T10:00:00" },
    { "end of week on a sunday is the next sunday", "end of week",
        { { "targetDate", R"("2026-04-26T00:00:00")" } }, nullptr, "2026-04-19T10:00:00" },
    { "in weeks keeps the clock time", "in 2 weeks", { { "targetDate", R"("2026-04-29T10:00:00")" } } },
    { "in a month from the 31st of january", "in 1 month", { { "targetDate", R"("2026-02-28T10:00:00")" } },
        nullptr, "2026-01-31T10:00:00" },
    { "in days without a space", "in 3days", { { "targetDate", R"("2026-04-18T10:00:00")" } } },
    { "within holds in", "within 3 days", { { "targetDate", R"("2026-04-18T10:00:00")" } } },
    { "next year comes before holidays", "christmas next year",
        { { "targetDate", R"("2027-04-15T10:00:00")" } } },
    { "a year alone", "in 2026", { { "targetDate", R"("2026-01-01T00:00:00")" } } },
    { "for a year", "for 2026", { { "targetDate", R"("2026-01-01T00:00:00")" } } },
    { "a year beyond 2049", "trip in 2050", { { "targetDate", "null" } } },
    { "in days beyond the calendar", "in 9223372036854775807 days", { { "targetDate", "null" } } },
    { "in weeks whose days overflow", "in 1317624576693539402 weeks", { { "targetDate", "null" } } },
    { "in months beyond the calendar", "in 99999999999 months", { { "targetDate", "null" } } },
    { "in months too many for 64 bits", "in 99999999999999999999 months", { { "targetDate", "null" } } },
    { "in months far off but within the calendar", "in 999999999 months",
        { { "targetDate", R"("83335359-07-15T10:00:00")" } } },
    { "a step with no date lets the next one try", "in 99999999999 months next friday",
        { { "targetDate", R"("2026-04-17T00:00:00")" } } },
    { "starting tomorrow keeps the time of day", "starting tomorrow",
        { { "startDate", R"("2026-04-16T09:30:00")" } }, nullptr, "2026-04-15T09:30:00" },
    { "starting today is now", "starting today", { { "startDate", R"("2026-04-15T10:00:00")" } } },
    { "beginning today is the start of today", "beginning today",
        { { "startDate", R"("2026-04-15T00:00:00")" } } },
    { "from reads a date", "from 9 to 5 next friday", { { "startDate", R"("2026-04-17T00:00:00")" } } },
    { "no start phrase", "gym every day", { { "startDate", "null" } } },
};

const SentenceCase daylightSavingCases[] = {
    { "a skipped time moves to the next existing time", "gym tomorrow at 2:30am",
        { { "customStartTime", R"("2026-03-29T03:00:00")" } }, nullptr, "2026-03-28T10:00:00" },
    { "a day later from a time the change skips", "in 1 day",
        { { "targetDate", R"("2026-03-29T03:00:00")" } }, nullptr, "2026-03-28T02:30:00" },
    { "a week across the change keeps the clock time", "in 1 week",
        { { "targetDate", R"("2026-04-01T10:00:00")" } }, nullptr, "2026-03-25T10:00:00" },
    { "the coming sunday is the day of the change", "next sunday",
        { { "targetDate", R"("2026-03-29T00:00:00")" } }, nullptr, "2026-03-28T10:00:00" },
    { "half past two on the day of the change", "half past two",
        { { "customStartTime", R"("2026-03-29T03:00:00")" } }, nullptr, "2026-03-29T10:00:00" },
    { "blocks back from an end across the change", "read 60 pages in 3 blocks ending at 4am",
        { { "blockTimes", R"(["2026-03-29T00:00:00","2026-03-29T01:00:00","2026-03-29T03:00:00"])" } },
        nullptr, "2026-03-29T10:00:00" },
    { "another zone", "gym tomorrow at 7pm", { { "customStartTime", R"("2026-03-09T19:00:00")" } }, nullptr,
        "2026-03-08T10:00:00", "America/New_York" },
};

const SentenceCase holidayCases[] = {
    { "new year is next year's", "new year party", { { "targetDate", R"("2027-01-01T00:00:00")" } } },
    { "on the holiday itself it is next year's", "halloween",
        { { "targetDate", R"("2027-10-31T00:00:00")" } }, nullptr, "2026-10-31T10:00:00" },
    { "new year on new year's day", "new year", { { "targetDate", R"("2027-01-01T00:00:00")" } }, nullptr,
        "2026-01-01T00:30:00" },
    { "a phrase inside a longer one", "christmas eve dinner",
        { { "targetDate", R"("2026-12-25T00:00:00")" } } },
    { "a passed holiday is next year's", "st patricks parade",
        { { "targetDate", R"("2027-03-17T00:00:00")" } } },
    { "part of a name is no holiday", "veterans", { { "targetDate", "null" } } },
    { "thanksgiving is the fourth thursday", "thanksgiving",
        { { "targetDate", R"("2026-11-26T00:00:00")" } } },
    { "memorial day is the last monday of may", "memorial day",
        { { "targetDate", R"("2026-05-25T00:00:00")" } } },
    { "spring bank is memorial day", "spring bank", { { "targetDate", R"("2026-05-25T00:00:00")" } } },
    { "late may is memorial day", "late may", { { "targetDate", R"("2026-05-25T00:00:00")" } } },
    { "may day is the first monday", "may day", { { "targetDate", R"("2026-05-04T00:00:00")" } } },
    { "labor day", "labour day bbq", { { "targetDate", R"("2026-09-07T00:00:00")" } } },
    { "a passed rule holiday is next year's", "mlk day", { { "targetDate", R"("2027-01-18T00:00:00")" } } },
    { "presidents day next year", "presidents day", { { "targetDate", R"("2027-02-15T00:00:00")" } } },
    { "summer bank is the last monday of august", "summer bank",
        { { "targetDate", R"("2026-08-31T00:00:00")" } } },
    { "a fixed holiday before a rule holiday", "halloween or thanksgiving",
        { { "targetDate", R"("2026-10-31T00:00:00")" } } },
    { "july 4 is the holiday whatever the year", "july 4, 2030",
        { { "targetDate", R"("2026-07-04T00:00:00")" } } },
};

const SentenceCase explicitDateCases[] = {
    { "month name with ordinal", "lunch march 15th, 2025", { { "targetDate", R"("2025-03-15T00:00:00")" } } },
    { "short month name", "mar 15 2025", { { "targetDate", R"("2025-03-15T00:00:00")" } } },
    { "month name typed in capitals", "March 15, 2025", { { "targetDate", R"("2025-03-15T00:00:00")" } } },
    { "sept", "sept 3, 2030", { { "targetDate", R"("2030-09-03T00:00:00")" } } },
    { "sep", "sep 3, 2030", { { "targetDate", R"("2030-09-03T00:00:00")" } } },
    { "may first", "may 1st 2027", { { "targetDate", R"("2027-05-01T00:00:00")" } } },
    { "numeric with slashes", "3/15/2025", { { "targetDate", R"("2025-03-15T00:00:00")" } } },
    { "numeric with hyphens", "3-15-2025", { { "targetDate", R"("2025-03-15T00:00:00")" } } },
    { "numeric with both", "3/15-2025", { { "targetDate", R"("2025-03-15T00:00:00")" } } },
    // A date the calendar lacks is none, and the year alone is read after it.
    { "a month the calendar lacks is no date", "15/3/2025",
        { { "targetDate", R"("2025-01-01T00:00:00")" } } },
    { "a day the month lacks is no date", "feb 30, 2025", { { "targetDate", R"("2025-01-01T00:00:00")" } } },
    { "a year beyond 2049", "march 15, 2050", { { "targetDate", "null" } } },
    { "a year before 2024", "taxes 3/15/2023", { { "targetDate", "null" } } },
    { "no year", "march 15", { { "targetDate", "null" } } },
    { "a month name inside a word", "dismay 5, 2025", { { "targetDate", R"("2025-05-05T00:00:00")" } } },
    { "the month-name form wins", "march 15, 2025 or 4/1/2026",
        { { "targetDate", R"("2025-03-15T00:00:00")" } } },
};

INSTANTIATE_TEST_SUITE_P(
    RelativeDates, SentenceTable, testing::ValuesIn(relativeDateCases), sentenceCaseName);
INSTANTIATE_TEST_SUITE_P(
    DaylightSaving, SentenceTable, testing::ValuesIn(daylightSavingCases), sentenceCaseName);
INSTANTIATE_TEST_SUITE_P(Holidays, SentenceTable, testing::ValuesIn(holidayCases), sentenceCaseName);
INSTANTIATE_TEST_SUITE_P(
    ExplicitDates, SentenceTable, testing::ValuesIn(explicitDateCases), sentenceCaseName);

} // namespace
