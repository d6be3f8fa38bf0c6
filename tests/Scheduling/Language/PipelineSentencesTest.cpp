// The pipeline as a whole: what counts as recognised, how clock times and block
// times join the sentence's date, and the estimate of work in blocks.
#include "SentenceTable.h"

#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

namespace {

const SentenceCase pipelineCases[] = {
    { "blank is the only failure", "   \t\n ",
        { { "result", R"("failure")" }, { "payload", R"("Please enter a description")" } } },
    { "a cleaned title counts as recognised", "call mom",
        { { "result", R"("success")" }, { "title", R"("Call mom")" }, { "entityType", R"("task")" },
            { "confidence", "1" }, { "rawInput", R"("call mom")" } } },
    { "nothing recognised needs AI", "Call mom",
        { { "result", R"("needsAI")" }, { "payload", R"("Call mom")" } } },
    { "the sentence is trimmed before anything else", "  Call mom \n",
        { { "result", R"("needsAI")" }, { "payload", R"("Call mom")" } } },
    { "a time without a date is ambiguous", "gym at 7pm",
        { { "customStartTime", R"("2026-04-15T19:00:00")" }, { "timeOfDay", R"("custom")" },
            { "targetDate", "null" }, { "hasAmbiguousDate", "true" } },
        "[Parser] Ambiguous date detected - time specified but no date" },
    { "a time joins the date named", "gym tomorrow at 7pm",
        { { "targetDate", R"("2026-04-16T00:00:00")" }, { "customStartTime", R"("2026-04-16T19:00:00")" },
            { "hasAmbiguousDate", "false" } } },
    { "a repeating time is not ambiguous", "gym every day at 7pm",
        { { "repeatsEnabled", "true" }, { "hasAmbiguousDate", "false" } } },
    { "a coarse time of day without a date is ambiguous too", "yoga in the morning",
        { { "timeOfDay", R"("morning")" }, { "hasAmbiguousDate", "true" } } },
    { "goal with a period repeats every period", "read 30 pages per day goal",
        { { "entityType", R"("goal")" }, { "targetDurationValue", "30" },
            { "targetDurationUnit", R"("custom")" }, { "targetDurationCustomUnit", R"("pages")" },
            { "targetDurationPer", R"("day")" }, { "estimatedDurationMinutes", "90" },
            { "repeatsEnabled", "true" }, { "repeatsPer", R"("day")" }, { "repeatsMode", R"("every")" },
            { "repeatsCount", "1" } },
        "[Parser] Estimated duration: 30 pages = 90 minutes" },
    { "a habit with a period does not take the goal rule", "read 30 pages per day habit",
        { { "entityType", R"("habit")" }, { "targetDurationPer", R"("day")" }, { "repeatsEnabled", "false" },
            { "repeatsPer", "null" } } },
    { "the goal rule keeps the weekdays found", "run 5 km per week goal on mondays",
        { { "repeatsPer", R"("week")" }, { "repeatsCount", "1" }, { "repeatsWeekdays", R"("1")" } } },
    { "an unknown custom unit gives no estimate", "do 30 pushups daily",
        { { "targetDurationUnit", R"("custom")" }, { "targetDurationCustomUnit", R"("pushups")" },
            { "estimatedDurationMinutes", "null" } },
        "[Parser] Estimated duration: 30 pushups = 0 minutes" },
    { "an estimate too large for 64 bits is absent", "read 9223372036854775807 pages daily",
        { { "targetDurationValue", "9223372036854775807" }, { "estimatedDurationMinutes", "null" },
            { "blockDurationMinutes", "null" } },
        "[Parser] Estimated duration: 9223372036854775807 pages = 0 minutes" },
    { "blocks from a start time on the date named",
        "read 60 pages split into 3 blocks starting at 9am tomorrow",
        { { "estimatedDurationMinutes", "180" }, { "blockCount", "3" },
            { "blockTimes", R"(["2026-04-16T09:00:00","2026-04-16T10:00:00","2026-04-16T11:00:00"])" },
            { "timeOfDay", R"("custom")" }, { "blockDurationMinutes", "60" },
            { "hasAmbiguousDate", "false" } },
        "[Parser] Block duration: 180 minutes / 3 blocks = 60 minutes per block" },
    { "named block times without a date", "practice piano at 9am and 4pm",
        { { "blockTimes", R"(["2026-04-15T09:00:00","2026-04-15T16:00:00"])" }, { "blockCount", "2" },
            { "timeOfDay", R"("custom")" }, { "blockDurationMinutes", "30" },
            { "hasAmbiguousDate", "true" } } },
    { "named block times move onto the date", "practice piano at 9am and 4:30pm tomorrow",
        { { "blockTimes", R"(["2026-04-16T09:00:00","2026-04-16T16:30:00"])" } } },
    { "blocks past midnight stay after the others",
        "read 60 pages split into 3 blocks starting at 11pm tomorrow",
        { { "blockTimes", R"(["2026-04-16T23:00:00","2026-04-17T00:00:00","2026-04-17T01:00:00"])" } } },
    { "blocks before midnight stay before the others", "read 60 pages in 3 blocks ending at 1am next friday",
        { { "targetDate", R"("2026-04-17T00:00:00")" },
            { "blockTimes", R"(["2026-04-16T22:00:00","2026-04-16T23:00:00","2026-04-17T00:00:00"])" } } },
    { "times move onto the start date before the target date",
        "gym at 7am starting tomorrow until the day after tomorrow",
        { { "startDate", R"("2026-04-16T10:00:00")" }, { "targetDate", R"("2026-04-17T00:00:00")" },
            { "customStartTime", R"("2026-04-16T07:00:00")" }, { "customEndTime", "null" } } },
    { "block minutes are truncated", "read 30 pages in 4 sessions",
        { { "estimatedDurationMinutes", "90" }, { "blockCount", "4" }, { "blockDurationMinutes", "22" },
            { "blockTimes", "null" } } },
    { "fields the parser leaves to its callers", "call mom tomorrow",
        { { "description", "null" }, { "status", R"("todo")" }, { "habitSessionsPerDay", "null" },
            { "habitBlockTimes", "null" }, { "customEndTime", "null" } } },
};

INSTANTIATE_TEST_SUITE_P(Pipeline, SentenceTable, testing::ValuesIn(pipelineCases), sentenceCaseName);

TEST(MergeDateAndTimeTest, TakesTheDayOfOneAndTheClockOfTheOther)
{
    const QTimeZone berlin("Europe/Berlin");
    const NaturalLanguageParser parser(berlin);
    const auto local
        = [&](int month, int day, QTime time) { return QDateTime(QDate(2026, month, day), time, berlin); };

    EXPECT_EQ(parser.mergeDateAndTime(local(4, 15, QTime(14, 45, 30)), local(6, 3, QTime(8, 0))),
        local(6, 3, QTime(14, 45)));
    // A clock time the day skips is the next one that exists.
    EXPECT_EQ(parser.mergeDateAndTime(local(4, 15, QTime(2, 30)), local(3, 29, QTime(12, 0))),
        local(3, 29, QTime(3, 0)));
    // A day the calendar cannot hold is handed back as it is.
    EXPECT_FALSE(parser.mergeDateAndTime(local(4, 15, QTime(9, 0)), QDateTime()).isValid());
}

} // namespace
