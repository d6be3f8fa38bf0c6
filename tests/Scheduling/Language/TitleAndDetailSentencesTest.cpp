// The kind of item, its cleaned title, and the details named in a sentence:
// priority, difficulty, categories, place, people, habit target and shortcut.
// Phrases match inside words where the reader says so ("hardware" is hard).
#include "SentenceTable.h"

namespace {

const SentenceCase kindAndTitleCases[] = {
    { "command words and details are cut", "remind me to call mom tomorrow at 5pm",
        { { "title", R"("Call mom")" }, { "entityType", R"("task")" } } },
    { "a gerund becomes its base form", "Running in the morning",
        { { "title", R"("Run")" }, { "entityType", R"("goal")" } } },
    { "a silent e comes back", "Writing my thesis", { { "title", R"("Write my thesis")" } } },
    { "a double consonant loses one", "calling the bank", { { "title", R"("Cal the bank")" } } },
    { "any word ending in ing is a gerund", "bring laptop", { { "title", R"("Br laptop")" } } },
    { "a one-letter stem", "sing a song", { { "title", R"("S a song")" } } },
    { "a vowel pair stays", "seeing friends", { { "title", R"("See friends")" } } },
    { "daily at the end stays", "Meditate daily", { { "title", R"("Meditate daily")" } } },
    { "daily before more details goes", "Meditate daily for 10 minutes", { { "title", R"("Meditate")" } } },
    { "trailing patterns match inside words", "pitch to the startup team",
        { { "title", R"("Pitch to the")" } } },
    { "each leading pattern sees what the earlier left", "I want to schedule a call",
        { { "title", R"("Schedule a call")" } } },
    { "a lone detail word stays as the title", "tomorrow",
        { { "title", R"("Tomorrow")" }, { "targetDate", R"("2026-04-16T00:00:00")" } } },
    { "the first character is upper-cased by its own rule", "ßauna am abend",
        { { "title", R"("SSauna am abend")" } } },
    { "the kind word task", "Task: plan the trip tomorrow", { { "entityType", R"("task")" } } },
    { "the kind word goal", "Plan the party goal tomorrow", { { "entityType", R"("goal")" } } },
    { "kind words win over verbs", "practice for the event", { { "entityType", R"("event")" } } },
    { "task verbs win over goal verbs", "start to fix the bike", { { "entityType", R"("task")" } } },
    { "nothing recognised is a goal", "dinner with a friend at 7pm", { { "entityType", R"("goal")" } } },
    { "a task verb", "Book flights by friday", { { "entityType", R"("task")" } } },
    { "a deadline phrase", "flights by friday", { { "entityType", R"("task")" } } },
    { "an appointment", "dentist appointment tomorrow", { { "entityType", R"("appointment")" } } },
    { "a reminder", "reminder to water plants", { { "entityType", R"("reminder")" } } },
};

const SentenceCase importanceCases[] = {
    { "explicit priority", "finish report priority 7", { { "priority", "7" } } },
    { "priority below the scale", "priority 0", { { "priority", "1" } } },
    { "priority above the scale", "priority 15", { { "priority", "10" } } },
    { "priority too large for 64 bits falls back to phrases", "priority 99999999999999999999",
        { { "priority", "null" } } },
    { "urgent", "urgent: call the bank", { { "priority", "9" } } },
    { "not urgent before urgent", "not urgent, call the bank", { { "priority", "2" } } },
    { "important", "important meeting", { { "priority", "5" } } },
    { "low priority", "low priority chores", { { "priority", "2" } } },
    { "priority needs a number after it", "priority high", { { "priority", "null" } } },
    { "explicit difficulty", "difficulty 3 workout", { { "difficulty", "3" } } },
    { "hard", "hard workout", { { "difficulty", "8" } } },
    { "easy", "an easy walk", { { "difficulty", "2" } } },
    { "difficulty words inside words", "hardware upgrade", { { "difficulty", "8" } } },
    { "categories in table order", "homework for the gym class",
        { { "categoryKeywords", R"(["work","gym","home"])" } } },
    { "no category is no list", "walk the dog tomorrow", { { "categoryKeywords", "null" } } },
};

const SentenceCase namedDetailCases[] = {
    { "a place before for", "Meeting at Cafe Nord for 1 hour", { { "location", R"("Cafe Nord")" } } },
    { "a place at the end has no terminator", "Meeting at Cafe Nord", { { "location", "null" } } },
    { "the article is not part of the place", "Study in the library on monday",
        { { "location", R"("library")" } } },
    { "an at sign", "Study @ home with a friend daily", { { "location", R"("home")" } } },
    { "the first at decides", "Meeting at 3pm at the office for 1 hour",
        { { "location", R"("3pm at the office")" } } },
    { "people split at and", "Lunch with the coach and the nurse at noon",
        { { "attendees", R"(["the coach","the nurse"])" } } },
    { "the comma splits first when there is no and",
        "Dinner with the cousins, the aunt & the uncle on friday",
        { { "attendees", R"(["the cousins","the aunt & the uncle"])" } } },
    { "and is found inside a name", "Coffee with the landlord at 10am",
        { { "attendees", R"(["the l","lord"])" } } },
    { "people need a terminator", "Call with my manager tomorrow", { { "attendees", "null" } } },
    { "of water stands between unit and period", "Drink 8 glasses of water per day",
        { { "habitTargetValue", "null" }, { "habitTargetUnit", "null" }, { "habitTargetPer", "null" } } },
    { "a habit target", "drink 8 glasses per day",
        { { "habitTargetValue", "8" }, { "habitTargetUnit", R"("glass")" },
            { "habitTargetPer", R"("day")" } } },
    { "a daily habit target", "read 20 pages daily",
        { { "habitTargetValue", "20" }, { "habitTargetUnit", R"("page")" },
            { "habitTargetPer", R"("day")" } } },
    { "a is not allowed before the period", "stretch 3 times a week", { { "habitTargetValue", "null" } } },
    { "a shortcut to run", "Deep work and run shortcut Focus Mode", { { "shortcutName", R"("Focus Mode")" } },
        "[Parser] Detected shortcut: Focus Mode" },
    { "quotes are not part of the shortcut", R"(Deep work and run shortcut "Focus Mode")",
        { { "shortcutName", R"("Focus Mode")" } } },
    { "run anywhere names a shortcut", "Go for a run tomorrow", { { "shortcutName", R"("tomorrow")" } } },
    { "a shortcut name needs two characters", "run x", { { "shortcutName", "null" } } },
};

INSTANTIATE_TEST_SUITE_P(KindAndTitle, SentenceTable, testing::ValuesIn(kindAndTitleCases), sentenceCaseName);
INSTANTIATE_TEST_SUITE_P(Importance, SentenceTable, testing::ValuesIn(importanceCases), sentenceCaseName);
INSTANTIATE_TEST_SUITE_P(NamedDetails, SentenceTable, testing::ValuesIn(namedDetailCases), sentenceCaseName);

} // namespace
