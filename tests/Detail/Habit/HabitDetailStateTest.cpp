#include "HabitFixture.h"

#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Detail/State/TimeOfDayDraft.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Notes/State/QuickLogNote.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include <QSignalSpy>

// The habit screen's rules without widgets: the quick log, the counters
// and the period's progress, the three amounts, the status with its pause
// and reminder, the start date's words and the history.

namespace {

using Action = QuickLogNote::Action;

class HabitState : public UiTest
{
protected:
    HabitState()
    {
        ui.signInOffline(user);
        habit = HabitFixture::bare(ui.context(), QStringLiteral("Stretch"));
        habit->setTargetValue(1);
        habit->setTargetPer(QStringLiteral("day"));
        saveUntouched();
    }

    HabitDetailState& open()
    {
        state = std::make_unique<HabitDetailState>(ui.env(), habit->localId());
        return *state;
    }

    // Saved as synced a minute ago, so a test sees what an action stamps.
    void saveUntouched()
    {
        habit->setUpdatedAt(now().addSecs(-60));
        habit->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    }

    bool untouched() const { return !habit->pending() && habit->updatedAt() == now().addSecs(-60); }

    QList<LocalHabitLog*> logs() { return StoreRows::fetchAll<LocalHabitLog>(ui.context()); }
    QList<LocalHabitNote*> notes() { return StoreRows::fetchAll<LocalHabitNote>(ui.context()); }

    void log(Action action, qint64 mood = 3, qint64 valueSteps = 0, const QString& text = {})
    {
        QuickLogState& quick = state->quickLog();
        quick.setAction(action);
        quick.setMood(mood);
        for (qint64 i = 0; i < valueSteps; ++i)
            quick.stepValue(1);
        quick.setNotes(text);
        ASSERT_TRUE(quick.logIt());
    }

    const QUuid user = QUuid::createUuid();
    LocalHabit* habit;
    std::unique_ptr<HabitDetailState> state;
};

TEST_F(HabitState, OpeningStampsNothingAndKeepsTheCountersTheLogsGive)
{
    habit->setTimeOfDayType(QStringLiteral("night"));
    habit->setStartDate(now().addDays(-3));
    HabitFixture::done(ui.context(), *habit, user, 1);
    saveUntouched();
    ui.markSent();
    open();
    Ui::settle();
    EXPECT_TRUE(untouched()) << "a load neither stamps the habit nor marks it to send";
    EXPECT_EQ(habit->timeOfDayType(), "night");
    EXPECT_EQ(habit->currentStreak(), 1) << "the stored counters are the logs' count";
    EXPECT_EQ(state->progress().counts.current, 1) << "the card counts the logs as they stand";
    EXPECT_TRUE(ui.context().recordedChanges(LocalHabit::entityDescription())->isEmpty())
        << "nothing of the habit goes up";
}

// After days without a tick, the sidebar's row, the calendar's detail and the
// tracking view read the stored counters: opening the screen stores the
// streak its progress card counts, so none of them shows the old one, and
// the tracking view counts as the progress card does while the screen is open.
TEST_F(HabitState, OpeningAfterMissedDaysStoresTheStreakEveryScreenShows)
{
    for (int daysAgo : { 5, 4, 3 })
        HabitFixture::done(ui.context(), *habit, user, daysAgo);
    habit->setCurrentStreak(3);
    habit->setLongestStreak(3);
    habit->setTotalCompletions(3);
    saveUntouched();
    open();
    Ui::settle();
    EXPECT_EQ(habit->currentStreak(), 0) << "two days were missed";
    EXPECT_EQ(habit->longestStreak(), 3);
    EXPECT_EQ(habit->totalCompletions(), 3);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(state->tracking().currentStreak, 0);
    EXPECT_EQ(state->progress().counts.current, 0);
}

TEST_F(HabitState, QuickLogKeepsOneOwnLogADayAndANoteForEachEntryWithText)
{
    open();
    log(Action::DidIt, 5, 2, QStringLiteral("Felt good,\nkept going = yes"));
    ASSERT_EQ(logs().size(), 1);
    LocalHabitLog* today = logs().first();
    EXPECT_TRUE(today->completed());
    EXPECT_EQ(today->completedAt(), now());
    EXPECT_EQ(today->value(), 3);
    EXPECT_EQ(today->moodRating(), 5);
    EXPECT_EQ(today->userId(), user);
    EXPECT_EQ(today->logDate(), LocalCalendar::startOfDay(now().date()));
    EXPECT_EQ(habit->currentStreak(), 1);
    EXPECT_EQ(habit->totalCompletions(), 1);
    EXPECT_FALSE(habit->pending()) << "a tick sends its log, not the habit";

    log(Action::Skipped, 2, 0, QStringLiteral("Too tired"));
    ASSERT_EQ(logs().size(), 1) << "the day's log is rewritten";
    EXPECT_FALSE(today->completed());
    EXPECT_FALSE(today->slipped());
    EXPECT_FALSE(today->completedAt());
    EXPECT_EQ(today->value(), 1);
    EXPECT_EQ(today->notes(), "Too tired");
    EXPECT_EQ(habit->totalSlips(), 0);
    EXPECT_EQ(habit->currentStreak(), 0);

    QStringList texts;
    for (const LocalHabitNote* note : notes()) {
        texts.append(note->text());
        EXPECT_EQ(note->authorEmail(), "ada@example.test");
        EXPECT_TRUE(note->pending());
    }
    texts.sort();
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("QUICKLOG:action=didIt,mood=5,value=3\nFelt good,\nkept going = yes"),
            QStringLiteral("QUICKLOG:action=skipped,mood=2\nToo tired") }));

    log(Action::DidIt);
    EXPECT_EQ(notes().size(), 2) << "no text, no note";
    EXPECT_FALSE(today->notes()) << "the day's earlier text is cleared";
}

TEST_F(HabitState, EachDaysSlipCountsOnceAndSlipsAreOfferedOnlyToHabitsToReduce)
{
    open();
    EXPECT_EQ(state->quickLog().offeredActions(), (QList<Action> { Action::DidIt, Action::Skipped }));
    state->habitType().select(QStringLiteral("negative"));
    EXPECT_EQ(
        state->quickLog().offeredActions(), (QList<Action> { Action::DidIt, Action::Skipped, Action::Slip }));
    log(Action::Slip);
    log(Action::Slip);
    ASSERT_EQ(logs().size(), 1);
    EXPECT_TRUE(logs().first()->slipped());
    EXPECT_FALSE(logs().first()->completed());
    EXPECT_EQ(habit->totalSlips(), 1) << "the day's log is slipped; every device counts it once";
    HabitFixture::done(ui.context(), *habit, user, 1)->setSlipped(true);
    saveUntouched();
    log(Action::Slip);
    EXPECT_EQ(habit->totalSlips(), 2);
}

TEST_F(HabitState, APartnersLogOfTheSameDayIsLeftAlone)
{
    const QUuid partner = QUuid::createUuid();
    LocalHabitLog* theirs = HabitFixture::done(ui.context(), *habit, partner, 0, 4);
    saveUntouched();
    open();
    log(Action::Skipped);
    ASSERT_EQ(logs().size(), 2);
    EXPECT_TRUE(theirs->completed());
    EXPECT_EQ(theirs->value(), 4);
    EXPECT_EQ(theirs->userId(), partner);
}

TEST_F(HabitState, QuickLogStartsOverAfterALogAndWritesNothingSignedOut)
{
    open();
    QuickLogState& quick = state->quickLog();
    quick.setAction(Action::Skipped);
    quick.setMood(1);
    quick.setMood(9);
    EXPECT_EQ(quick.mood(), 1) << "only moods 1 to 5";
    for (int i = 0; i < 120; ++i)
        quick.stepValue(1);
    EXPECT_EQ(quick.value(), 100);
    quick.setNotes(QStringLiteral("later"));

    (void)runToEnd(ui.backend().auth().signOut());
    EXPECT_FALSE(quick.logIt());
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_TRUE(untouched());
    EXPECT_EQ(quick.action(), Action::Skipped) << "the inputs stay";
    EXPECT_EQ(quick.value(), 100);

    ui.signInOffline(user);
    EXPECT_TRUE(quick.logIt());
    EXPECT_EQ(quick.action(), Action::DidIt);
    EXPECT_EQ(quick.mood(), 3);
    EXPECT_EQ(quick.value(), 1);
    EXPECT_EQ(quick.notes(), "");
}

// Target 1 to 100, plan 1 to 50, time to complete 1 to 999: a press past a
// bound writes nothing; a loaded value out of range is shown as stored.
TEST_F(HabitState, SteppersKeepTheirBoundsAndWriteOnlyWhatMoved)
{
    struct Case
    {
        const char* name;
        std::function<void(LocalHabit&, qint64)> store;
        std::function<void(HabitAmounts&, int)> step;
        std::function<qint64(HabitAmounts&)> shown;
        std::function<std::optional<qint64>(const LocalHabit&)> stored;
        qint64 loaded;
        int direction;
        std::optional<qint64> written;
    };
    const auto target = [](LocalHabit& h, qint64 v) { h.setTargetValue(v); };
    const auto plan = [](LocalHabit& h, qint64 v) { h.setIncrementValue(v); };
    const auto duration = [](LocalHabit& h, qint64 v) { h.setDurationValue(v); };
    const auto stepTarget = [](HabitAmounts& a, int d) { a.stepTarget(d); };
    const auto stepPlan = [](HabitAmounts& a, int d) { a.stepPlan(d); };
    const auto stepDuration = [](HabitAmounts& a, int d) { a.stepDuration(d); };
    const auto shownTarget = [](HabitAmounts& a) { return a.targetValue(); };
    const auto shownPlan = [](HabitAmounts& a) { return a.planValue(); };
    const auto shownDuration = [](HabitAmounts& a) { return a.durationValue(); };
    const auto storedTarget = [](const LocalHabit& h) { return h.targetValue(); };
    const auto storedPlan = [](const LocalHabit& h) { return h.incrementValue(); };
    const auto storedDuration = [](const LocalHabit& h) { return std::optional(h.durationValue()); };
    const Case cases[] {
        { "target at 100", target, stepTarget, shownTarget, storedTarget, 100, 1, std::nullopt },
        { "target at 1", target, stepTarget, shownTarget, storedTarget, 1, -1, std::nullopt },
        { "target to 100", target, stepTarget, shownTarget, storedTarget, 99, 1, 100 },
        { "target loaded past the top", target, stepTarget, shownTarget, storedTarget, 140, -1, 139 },
        { "plan at 50", plan, stepPlan, shownPlan, storedPlan, 50, 1, std::nullopt },
        { "plan at 1", plan, stepPlan, shownPlan, storedPlan, 1, -1, std::nullopt },
        { "plan up", plan, stepPlan, shownPlan, storedPlan, 7, 1, 8 },
        { "time at 999", duration, stepDuration, shownDuration, storedDuration, 999, 1, std::nullopt },
        { "time loaded at 0 cannot go down", duration, stepDuration, shownDuration, storedDuration, 0, -1,
            std::nullopt },
        { "time loaded at 0 goes up to 1", duration, stepDuration, shownDuration, storedDuration, 0, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store(*habit, c.loaded);
        saveUntouched();
        HabitAmounts& amounts = open().amounts();
        EXPECT_EQ(c.shown(amounts), c.loaded);
        c.step(amounts, c.direction);
        if (c.written) {
            EXPECT_EQ(c.stored(*habit), c.written);
            EXPECT_EQ(c.shown(amounts), *c.written);
            EXPECT_TRUE(habit->pending());
        } else {
            EXPECT_EQ(c.stored(*habit), c.loaded);
            EXPECT_TRUE(untouched());
        }
    }
}

TEST_F(HabitState, TheTargetIsWrittenWholeAndSpelledOut)
{
    habit->setTargetValue(std::nullopt);
    habit->setTargetPer(std::nullopt);
    saveUntouched();
    HabitAmounts& amounts = open().amounts();
    EXPECT_EQ(amounts.targetCaption(), "1 time per day");
    amounts.stepTarget(1);
    EXPECT_EQ(amounts.targetCaption(), "2 times per day");
    EXPECT_EQ(habit->targetUnit(), "times");
    EXPECT_EQ(habit->targetPer(), "day");

    amounts.setTargetUnit(QStringLiteral("custom"));
    EXPECT_EQ(amounts.targetCaption(), "2 units per day");
    EXPECT_EQ(habit->targetCustomUnit(), QString()) << "an empty word is stored, not none";
    for (const QString& typed : { QStringLiteral("p"), QStringLiteral("pa"), QStringLiteral("pages") })
        amounts.setCustomUnit(typed);
    amounts.setTargetPer(QStringLiteral("week"));
    EXPECT_EQ(amounts.targetCaption(), "2 pages per week");
    EXPECT_EQ(habit->targetCustomUnit(), "pages");
    amounts.setTargetUnit(QStringLiteral("minutes"));
    EXPECT_FALSE(habit->targetCustomUnit()) << "another unit clears the stored word";
    EXPECT_EQ(amounts.customUnit(), "pages") << "the screen keeps what was typed";
}

TEST_F(HabitState, ThePlanAndTheTimeToCompleteReadAsTheyAreStored)
{
    HabitAmounts& amounts = open().amounts();
    EXPECT_FALSE(amounts.planEnabled());
    amounts.setPlanEnabled(true);
    EXPECT_TRUE(habit->incrementEnabled());
    EXPECT_FALSE(habit->incrementValue()) << "the switch writes itself alone";
    EXPECT_EQ(amounts.planSummary(), "Increase by 1 per week");
    amounts.setPlanUnit(QStringLiteral("percent"));
    EXPECT_EQ(amounts.planSummary(), "Increase by 1% per week");
    EXPECT_EQ(habit->incrementPer(), "week");
    state->habitType().select(QStringLiteral("negative"));
    EXPECT_EQ(amounts.planSummary(), "Decrease by 1% per week");

    const std::pair<std::pair<qint64, const char*>, const char*> texts[] { { { 1, "minutes" }, "1 minute" },
        { { 2, "minutes" }, "2 minutes" }, { { 1, "hours" }, "1 hour" }, { { 15, "hours" }, "15 hours" },
        { { 0, "minutes" }, "0 minutes" }, { { 3, "Hours" }, "3 minutes" } };
    for (const auto& [stored, text] : texts) {
        habit->setDurationValue(stored.first);
        habit->setDurationUnit(QString::fromLatin1(stored.second));
        saveUntouched();
        open();
        EXPECT_EQ(state->amounts().durationText(), text);
    }
    state->amounts().setDurationUnit(QStringLiteral("hours"));
    EXPECT_EQ(habit->durationValue(), 3) << "the amount is not converted";
}

// A sync pull changes the amounts under an open screen: the next press starts
// from what was pulled, and writes back nothing of the screen's old amounts.
TEST_F(HabitState, AnAmountPulledFromElsewhereIsWhatTheNextPressBuildsOn)
{
    habit->setTargetUnit(QStringLiteral("times"));
    habit->setIncrementValue(2);
    habit->setIncrementPer(QStringLiteral("month"));
    habit->setDurationValue(20);
    habit->setDurationUnit(QStringLiteral("minutes"));
    saveUntouched();
    HabitAmounts& amounts = open().amounts();
    amounts.load();
    QSignalSpy changed(&amounts, &HabitAmounts::changed);

    habit->setTargetValue(7);
    habit->setTargetPer(QStringLiteral("week"));
    habit->setIncrementValue(10);
    habit->setIncrementUnit(QStringLiteral("percent"));
    habit->setDurationUnit(QStringLiteral("hours"));
    saveUntouched();
    EXPECT_FALSE(changed.isEmpty()) << "the screen shows the pulled amounts";
    EXPECT_EQ(amounts.targetCaption(), "7 times per week");
    EXPECT_EQ(amounts.planSummary(), "Increase by 10% per month");
    EXPECT_EQ(amounts.durationText(), "20 hours");

    amounts.stepTarget(1);
    amounts.stepPlan(-1);
    amounts.stepDuration(1);
    EXPECT_EQ(habit->targetValue(), 8);
    EXPECT_EQ(habit->targetPer(), "week");
    EXPECT_EQ(habit->incrementValue(), 9);
    EXPECT_EQ(habit->incrementUnit(), "percent");
    EXPECT_EQ(habit->durationValue(), 21);
    EXPECT_EQ(habit->durationUnit(), "hours");
}

TEST_F(HabitState, StatusChoicesAndThePause)
{
    open();
    int asked = 0;
    QObject::connect(state.get(), &HabitDetailState::pauseRequested, [&asked] { ++asked; });
    state->habitStatus().select(QStringLiteral("paused"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(untouched()) << "Paused only asks for the sheet";

    state->pause(QString(), std::nullopt);
    EXPECT_EQ(habit->statusRaw(), "paused");
    EXPECT_EQ(habit->pausedAt(), now());
    EXPECT_FALSE(habit->pausedReason()) << "an empty reason is none";
    EXPECT_FALSE(habit->pausedUntil());
    state->pause(QStringLiteral("  "), now().addDays(7));
    EXPECT_EQ(habit->pausedReason(), "  ") << "kept as typed";
    EXPECT_EQ(habit->pausedUntil(), now().addDays(7));

    state->habitStatus().select(QStringLiteral("archived"));
    EXPECT_EQ(habit->statusRaw(), "archived");
    EXPECT_FALSE(habit->pausedAt());
    EXPECT_FALSE(habit->pausedReason());
    EXPECT_FALSE(habit->pausedUntil());

    // A status in other letters reads as active: Active writes nothing, Archived keeps its pause fields.
    habit->setStatusRaw(QStringLiteral("Paused"));
    habit->setPausedReason(QStringLiteral("trip"));
    saveUntouched();
    EXPECT_EQ(state->habitStatus().selected(), "active");
    state->habitStatus().select(QStringLiteral("active"));
    EXPECT_TRUE(untouched());
    state->habitStatus().select(QStringLiteral("archived"));
    EXPECT_EQ(habit->pausedReason(), "trip");

    EXPECT_EQ(state->habitType().caption(), "Track progress building this habit");
    habit->setHabitTypeRaw(QStringLiteral("Negative"));
    EXPECT_EQ(state->habitType().selected(), "positive");
    state->habitType().select(QStringLiteral("negative"));
    EXPECT_EQ(habit->habitTypeRaw(), "negative");
    EXPECT_EQ(state->habitType().caption(), "Track reduction of this habit");
}

TEST_F(HabitState, APausedHabitArmsNoReminderUntilItIsResumed)
{
    habit->setStartDate(now().addDays(2));
    saveUntouched();
    open();
    NotificationPickerState& reminder = *state->notifications();
    ASSERT_TRUE(reminder.ensureRecord());
    reminder.setEnabled(true);
    reminder.setTiming(NotificationTiming::oneHour);
    ASSERT_TRUE(reminder.setting()->fireAt);
    const QDateTime armed = *reminder.setting()->fireAt;

    state->pause(QStringLiteral("holiday"), std::nullopt);
    EXPECT_FALSE(reminder.setting()->fireAt);
    state->habitStatus().select(QStringLiteral("active"));
    EXPECT_EQ(reminder.setting()->fireAt, armed);
}

TEST_F(HabitState, StartDateWords)
{
    struct Case
    {
        QDateTime date;
        const char* label;
    };
    const QDateTime at = now();
    const Case cases[] {
        { at.addDays(365 * 2 + 95), "in 2 years" },
        { at.addMonths(1).addDays(10), "in 1 month" },
        { at.addDays(5), "in 5 days" },
        { at.addDays(1).addSecs(3 * 3600), "in 1 day" },
        { at.addSecs(20 * 3600), "today" },
        { at.addSecs(-20 * 3600), "today" },
        { at.addDays(-1).addSecs(-2 * 3600), "1 day overdue" },
        { at.addMonths(-1).addDays(-9), "1 month overdue" },
        { at.addYears(-3), "3 years overdue" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HabitDetailState::relativeStartLabel(c.date, at), c.label);
    }
    EXPECT_EQ(HabitDetailState::relativeStartLabel(LocalCalendar::at(QDate(2026, 3, 31), QTime(9, 0)),
                  LocalCalendar::at(QDate(2026, 1, 31), QTime(9, 0))),
        "in 2 months");
    EXPECT_EQ(HabitDetailState::relativeStartLabel(LocalCalendar::at(QDate(2026, 2, 28), QTime(9, 0)),
                  LocalCalendar::at(QDate(2026, 1, 31), QTime(9, 0))),
        "in 1 month")
        << "a month from the 31st ends on the last day of the next";

    open();
    habit->setStartDate(now().addSecs(-3600));
    habit->setStatusRaw(QStringLiteral("paused"));
    EXPECT_EQ(state->startCaption(), std::pair(QStringLiteral("today"), QStringLiteral("red")));
    habit->setStatusRaw(QStringLiteral("active"));
    habit->setStartedAt(std::nullopt);
    EXPECT_EQ(state->startCaption().second, "mint");
    habit->setStartedAt(now().addDays(-2));
    EXPECT_TRUE(state->startCaption().first.startsWith(QStringLiteral("Started on ")));
    habit->setStartDate(std::nullopt);
    EXPECT_EQ(state->startCaption().first, QString()) << "no start date, no line";
}

TEST_F(HabitState, ATimeOfDayLeavesTheStartDateWhereThePickedDayPutIt)
{
    const QDateTime picked = LocalCalendar::at(now().date().addDays(3), QTime(10, 25));
    habit->setStartDate(picked);
    saveUntouched();
    TimeOfDayDraft& times = open().timeOfDay();
    EXPECT_EQ(times.selected(), TimeOfDayType::morning) << "no time of day marks Morning";
    EXPECT_NE(times.customStart().date(), now().toLocalTime().date()) << "the custom hours are not today's";
    EXPECT_EQ(times.customStart().toLocalTime().time(), QTime(9, 0));
    EXPECT_EQ(times.customEnd().toLocalTime().time(), QTime(17, 0));

    times.setOpen(true);
    times.choosePreset(TimeOfDayType::morning);
    EXPECT_EQ(habit->timeOfDayType(), "morning") << "the marked Morning, picked, is stored";
    times.setOpen(true);
    times.choosePreset(TimeOfDayType::evening);
    EXPECT_EQ(habit->timeOfDayType(), "evening");
    times.setOpen(true);
    times.chooseCustom();
    times.apply();
    EXPECT_EQ(habit->timeOfDayType(), "custom");
    ASSERT_TRUE(habit->customStartTime());
    EXPECT_EQ(habit->customStartTime()->toLocalTime().time(), QTime(9, 0));
    EXPECT_EQ(habit->startDate(), picked) << "the start date stays on the picked day and time";
    EXPECT_TRUE(habit->pending());
}

TEST_F(HabitState, HistoryShowsTheSevenLatestLogsInAStableOrder)
{
    open();
    EXPECT_TRUE(state->history().isEmpty());
    QList<LocalHabitLog*> made;
    for (int daysAgo = 0; daysAgo < 9; ++daysAgo)
        made.append(HabitFixture::done(ui.context(), *habit, user, daysAgo));
    LocalHabitLog* partnersToday = HabitFixture::done(ui.context(), *habit, QUuid::createUuid(), 0);
    HabitFixture::done(ui.context(), *HabitFixture::bare(ui.context(), QStringLiteral("Other")), user, 0);
    ASSERT_TRUE(ui.context().save().ok());
    const QList<LocalHabitLog*> shown = state->history();
    ASSERT_EQ(shown.size(), 7);
    const QList<LocalHabitLog*> sameDay { shown[0], shown[1] };
    EXPECT_TRUE(sameDay.contains(made[0]) && sameDay.contains(partnersToday));
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(shown[i], made[i - 1]);
    EXPECT_EQ(state->history(), shown) << "the same order on every read";
}

// The cards share one count per store change, Log It's own among them: each
// figure must still be what a fresh count of the stored logs gives.
TEST_F(HabitState, TheCardsCountsFollowEveryChangeOfTheLogsTheTargetAndTheDay)
{
    for (const int daysAgo : { 1, 2 })
        HabitFixture::done(ui.context(), *habit, user, daysAgo);
    saveUntouched();
    open();
    const auto freshCount = [this] {
        HabitDetailState fresh(ui.env(), habit->localId());
        return fresh.progress().counts;
    };
    const auto expectFresh = [&](const char* after) {
        const HabitStreakCounts shown = state->progress().counts;
        const HabitStreakCounts counted = freshCount();
        EXPECT_EQ(shown.current, counted.current) << after;
        EXPECT_EQ(shown.longest, counted.longest) << after;
        EXPECT_EQ(shown.totalCompletions, counted.totalCompletions) << after;
    };
    EXPECT_EQ(state->progress().counts.current, 2);

    log(Action::DidIt);
    EXPECT_EQ(state->progress().counts.current, 3);
    EXPECT_EQ(habit->currentStreak(), 3) << "stored as the card shows it";
    expectFresh("a Log It");

    log(Action::Skipped);
    EXPECT_EQ(state->progress().counts.totalCompletions, 2) << "today's own log rewritten, not added";
    expectFresh("today's log rewritten");

    HabitFixture::done(ui.context(), *habit, QUuid::createUuid(), 3);
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(state->progress().counts.longest, 3) << "a partner's log saved elsewhere counts";
    expectFresh("an outside save");

    habit->setTargetValue(2);
    EXPECT_EQ(state->progress().counts.current, 0) << "a new target, before any save";

    habit->setTargetValue(1);
    EXPECT_EQ(state->progress().counts.current, 3) << "the target back, the run back";
    const PinnedClock later(now().addDays(3));
    EXPECT_EQ(state->progress().counts.current, 0) << "three days on, the streak is over";
    expectFresh("the day moved on");
}

TEST_F(HabitState, ProgressCountsCompletedLogsAndTheRunningPeriod)
{
    habit->setTargetValue(3);
    habit->setTargetPer(QStringLiteral("week"));
    habit->setTargetUnit(QStringLiteral("times"));
    saveUntouched();
    open();
    // Monday 2 March; Thursday to Saturday lie in last week whichever day a week starts on.
    HabitFixture::done(ui.context(), *habit, user, 0, 2);
    for (const int daysAgo : { 2, 3, 4 })
        HabitFixture::done(ui.context(), *habit, user, daysAgo);
    ASSERT_TRUE(ui.context().save().ok());
    HabitDetailState::Progress figures = state->progress();
    EXPECT_EQ(figures.remaining, 1);
    EXPECT_EQ(figures.counts.current, 1) << "last week was met; this week is still open";
    EXPECT_EQ(figures.counts.totalCompletions, 4) << "the logs, not the streak";

    HabitFixture::done(ui.context(), *habit, QUuid::createUuid(), 0, 5);
    ASSERT_TRUE(ui.context().save().ok());
    figures = state->progress();
    EXPECT_EQ(figures.remaining, 0) << "2 and 5 against 3 leave nothing";
    EXPECT_EQ(figures.counts.current, 2);

    habit->setTargetUnit(std::nullopt);
    EXPECT_EQ(state->progress().remaining, 0) << "a target without a unit word is still a target";
}

TEST_F(HabitState, RemainingIsTheTargetLessTodaysDoneLogsWithOrWithoutAUnitWord)
{
    open();
    // Today's done logs of 2, of no value (one) and of 3, a skipped day's 4, and another habit's 5.
    HabitFixture::done(ui.context(), *habit, user, 0, 2);
    HabitFixture::done(ui.context(), *habit, user, 0);
    HabitFixture::done(ui.context(), *habit, QUuid::createUuid(), 0, 3);
    HabitFixture::done(ui.context(), *habit, user, 0, 4)->setCompleted(false);
    LocalHabit* other = HabitFixture::bare(ui.context(), QStringLiteral("Read"));
    HabitFixture::done(ui.context(), *other, user, 0, 5);
    ASSERT_TRUE(ui.context().save().ok());
    const struct
    {
        const char* name;
        std::optional<qint64> target;
        std::optional<QString> unit;
        qint64 remaining;
    } cases[] = {
        { "a target above the day's six", 10, QStringLiteral("times"), 4 },
        { "a target the day's six pass", 5, QStringLiteral("times"), 0 },
        { "a target without a unit word", 10, std::nullopt, 4 },
        { "no target: once a day, as the target card shows it", std::nullopt, QStringLiteral("times"), 0 },
        { "neither target nor unit", std::nullopt, std::nullopt, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        habit->setTargetValue(c.target);
        habit->setTargetUnit(c.unit);
        EXPECT_EQ(state->progress().remaining, c.remaining);
    }
}

} // namespace

namespace {

TEST_F(HabitState, TrackingSummarisesEveryParticipantsLogs)
{
    open();
    HabitDetailState::Tracking summary = state->tracking();
    EXPECT_EQ(HabitDetailState::rateText(summary.successRate), "0.0%");
    EXPECT_TRUE(summary.recent.isEmpty());
    EXPECT_FALSE(summary.reduces);

    const QUuid partner = QUuid::createUuid();
    for (int daysAgo = 0; daysAgo < 25; ++daysAgo) {
        LocalHabitLog* log = HabitFixture::done(ui.context(), *habit, daysAgo % 2 ? partner : user, daysAgo);
        // Every third log is not done; every fifth slipped, done or not.
        log->setCompleted(daysAgo % 3 != 0);
        log->setSlipped(daysAgo % 5 == 0);
    }
    habit->setHabitTypeRaw(QStringLiteral("negative"));
    habit->setCurrentStreak(4);
    ASSERT_TRUE(ui.context().save().ok());
    summary = state->tracking();
    EXPECT_EQ(summary.recent.size(), 10);
    EXPECT_EQ(summary.recent.first()->logDate(), LocalCalendar::startOfDay(now().date()));
    EXPECT_EQ(summary.slips, 5);
    EXPECT_EQ(HabitDetailState::rateText(summary.successRate), "64.0%") << "16 of 25";
    EXPECT_EQ(summary.currentStreak, 2) << "as the logs give it, not the stored 4";
    EXPECT_TRUE(summary.reduces);
    EXPECT_EQ(HabitDetailState::rateText(200.0 / 3.0), "66.7%");
}

} // namespace
