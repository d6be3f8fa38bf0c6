#include "DetailStateFixture.h"

#include "Support/CaseName.h"
#include "Support/DesktopLocale.h"
#include "Sync/SyncTestSupport.h"

#include "Veyrune/Detail/State/DateTimeDraft.h"
#include "Veyrune/Detail/State/DescriptionDraft.h"
#include "Veyrune/Detail/State/LevelDraft.h"
#include "Veyrune/Detail/State/PlanDates.h"
#include "Veyrune/Detail/State/RepeatState.h"
#include "Veyrune/Detail/State/StatusChoice.h"
#include "Veyrune/Detail/State/TargetDurationDraft.h"
#include "Veyrune/Detail/State/TimeOfDayDraft.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ThemeManager.h"

// The shared section states driven as their widgets drive them, checked
// against what reaches the stored goal. The clock is UiTest::now(),
// Monday 2 March 2026, 09:30 in Berlin.
namespace {

using SectionStates = DetailStateTest;

TEST_F(SectionStates, DescriptionIsWrittenOnceAfterTheTypingStops)
{
    DescriptionDraft draft(*state);
    draft.load();
    markSynced();
    draft.setFocused(true);
    for (const char* text : { "R", "Ru", "Run" })
        draft.edit(QString::fromLatin1(text));
    EXPECT_FALSE(goal->desc()) << "nothing is written while the user types";
    EXPECT_TRUE(draft.pendingWrite().isPending());
    EXPECT_EQ(draft.pendingWrite().remaining().count() > 900, true);
    draft.pendingWrite().flush();
    EXPECT_EQ(goal->desc(), "Run");
    EXPECT_TRUE(goal->pending());
    EXPECT_TRUE(ui.theme().descriptionFocused());

    draft.edit(QString());
    draft.setFocused(false);
    EXPECT_EQ(goal->desc(), std::nullopt) << "an emptied editor removes the description";
    EXPECT_FALSE(draft.pendingWrite().isPending());
    draft.edit(QStringLiteral("   "));
    draft.pendingWrite().flush();
    EXPECT_EQ(goal->desc(), "   ") << "blanks are kept as typed";
}

TEST_F(SectionStates, LoadingTheDescriptionWritesNothingAndAPullReachesOnlyAnUnfocusedEditor)
{
    fromOutside([](LocalGoal& g) { g.setDesc(QStringLiteral("Stored")); });
    markSynced();
    DescriptionDraft draft(*state);
    draft.load();
    Ui::settle();
    EXPECT_EQ(draft.text(), "Stored");
    EXPECT_FALSE(draft.pendingWrite().isPending());
    EXPECT_FALSE(goal->pending());

    fromOutside([](LocalGoal& g) { g.setDesc(QStringLiteral("Pulled")); });
    EXPECT_EQ(draft.text(), "Pulled");
    draft.setFocused(true);
    draft.edit(QStringLiteral("Mine"));
    fromOutside([](LocalGoal& g) { g.setDesc(QStringLiteral("Pulled again")); });
    EXPECT_EQ(draft.text(), "Mine");
}

TEST_F(SectionStates, LeavingTheDescriptionUntouchedWritesNothingAndShowsWhatAPullBrought)
{
    fromOutside([](LocalGoal& g) { g.setDesc(QStringLiteral("Stored")); });
    markSynced();
    DescriptionDraft draft(*state);
    draft.load();
    draft.setFocused(true);
    fromOutside([](LocalGoal& g) { g.setDesc(QStringLiteral("Pulled")); });
    goal->setPending(false);
    draft.setFocused(false);
    Ui::settle();
    EXPECT_EQ(goal->desc(), "Pulled") << "the pulled text is not overwritten";
    EXPECT_FALSE(goal->pending()) << "nothing was typed, nothing is sent";
    EXPECT_EQ(draft.text(), "Pulled");
}

struct StatusCase
{
    std::string name;
    std::optional<QString> stored;
    QString picked;
    std::optional<QString> selectedBefore;
    bool writes;
};

class StatusChoices : public DetailStateTest, public testing::WithParamInterface<StatusCase>
{ };

TEST_P(StatusChoices, PickAnOption)
{
    const StatusCase& c = GetParam();
    fromOutside([&c](LocalGoal& g) { g.setStatus(c.stored); });
    markSynced();
    StatusChoice choice(*state);
    EXPECT_EQ(choice.selected(), c.selectedBefore);
    choice.select(c.picked);
    EXPECT_EQ(goal->pending(), c.writes);
    if (c.writes) {
        EXPECT_EQ(goal->status(), c.picked);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StatusChoices,
    testing::Values(StatusCase { "none_counts_as_todo", std::nullopt, QStringLiteral("todo"),
                        QStringLiteral("todo"), false },
        StatusCase { "done_in_capitals_is_complete", QStringLiteral("DONE"), QStringLiteral("done"),
            QStringLiteral("done"), false },
        StatusCase { "complete_selects_nothing", QStringLiteral("complete"), QStringLiteral("done"),
            std::nullopt, true },
        StatusCase { "start_work", QStringLiteral("todo"), QStringLiteral("in_progress"),
            QStringLiteral("todo"), true }),
    CaseName());

TEST_F(SectionStates, StatusStampsWhenWorkStartedAndEndedOnce)
{
    StatusChoice choice(*state);
    choice.select(QStringLiteral("done"));
    ASSERT_TRUE(goal->completedAt());
    EXPECT_EQ(goal->startedAt(), goal->completedAt()) << "both take the same instant";
    Clock::advance(60'000);
    choice.select(QStringLiteral("in_progress"));
    choice.select(QStringLiteral("todo"));
    EXPECT_EQ(goal->startedAt(), now());
    EXPECT_EQ(goal->completedAt(), now()) << "neither is cleared or moved";
}

TEST_F(SectionStates, ALevelIsStoredOnlyWhenTheSliderIsReleased)
{
    LevelDraft priority(*state, DetailItem::Level::priority);
    priority.load();
    EXPECT_EQ(priority.value(), 1.0);
    markSynced();
    priority.drag(3);
    priority.drag(8);
    priority.drag(5.4);
    EXPECT_EQ(goal->priority(), std::nullopt);
    EXPECT_EQ(priority.shownLevel(), 5);
    priority.release(5.5);
    EXPECT_EQ(goal->priority(), 6) << "halves round away from zero";
    EXPECT_TRUE(goal->pending());
    fromOutside([](LocalGoal& g) { g.setPriority(9); });
    EXPECT_EQ(priority.value(), 9.0);
}

TEST_F(SectionStates, StartDatesGoToTheStartHourAndMoveTheTarget)
{
    PlanDates dates(*state);
    dates.load();
    dates.setStartToday();
    EXPECT_EQ(goal->startDate(), at(2026, 3, 2)) << "no time of day: the start of the day";
    EXPECT_EQ(goal->targetDate(), at(2026, 3, 2, 1)) << "no target duration: an hour later";

    fromOutside([](LocalGoal& g) {
        g.setTimeOfDayType(QStringLiteral("evening"));
        g.setTargetDurationValue(2);
        g.setTargetDurationUnit(QStringLiteral("hours"));
    });
    dates.setStartTomorrow();
    EXPECT_EQ(goal->startDate(), at(2026, 3, 3, 17));
    EXPECT_EQ(goal->targetDate(), at(2026, 3, 3, 19));

    fromOutside([](LocalGoal& g) {
        g.setTimeOfDayType(QStringLiteral("custom"));
        g.setCustomStartTime(QDateTime(QDate(2026, 1, 1), QTime(7, 30), QTimeZone("Europe/Berlin")));
        g.setCustomEndTime(QDateTime(QDate(2026, 1, 1), QTime(8, 15), QTimeZone("Europe/Berlin")));
    });
    dates.pickStart(QDate(2026, 3, 10));
    EXPECT_EQ(goal->startDate(), at(2026, 3, 10, 7)) << "the custom start's hour, minutes dropped";

    dates.clearStart();
    Ui::settle();
    EXPECT_EQ(goal->startDate(), std::nullopt);
    EXPECT_EQ(goal->targetDate(), at(2026, 3, 10, 9)) << "clearing the start keeps the target";
    EXPECT_EQ(dates.start().draft().value(), std::nullopt);
}

TEST_F(SectionStates, ALaterDateFromElsewhereWinsOverTheDateThisScreenChose)
{
    PlanDates dates(*state);
    dates.load();
    dates.pickTarget(QDate(2026, 3, 20));
    Ui::settle();
    const QDateTime chosen = *goal->targetDate();
    EXPECT_EQ(dates.target().draft().value(), chosen);

    // A pull within the same day and one to another day alike: the later
    // edit stays, nothing is written back, and the draft shows it.
    for (const QDateTime& pulled : { chosen.addSecs(3600), at(2026, 4, 1) }) {
        SCOPED_TRACE(pulled.toString(Qt::ISODate).toStdString());
        markSynced();
        fromOutside([&](LocalGoal& g) { g.setTargetDate(pulled); });
        EXPECT_EQ(goal->targetDate(), pulled);
        EXPECT_FALSE(goal->pending()) << "the screen's earlier choice is not written back";
        EXPECT_EQ(goal->updatedAt(), now().addSecs(-60));
        EXPECT_EQ(dates.target().draft().value(), pulled);
    }

    // While the popover is open the draft is the user's, and nothing is
    // written; once it closes, what came meanwhile shows.
    dates.target().setOpen(true);
    fromOutside([&](LocalGoal& g) { g.setTargetDate(at(2026, 4, 9)); });
    EXPECT_EQ(dates.target().draft().value(), at(2026, 4, 1));
    EXPECT_EQ(goal->targetDate(), at(2026, 4, 9));
    EXPECT_FALSE(goal->pending());
    dates.target().setOpen(false);
    EXPECT_EQ(dates.target().draft().value(), at(2026, 4, 9));

    // The screen's own writes move the draft: Clear stays cleared, a start
    // date that moves the target is kept.
    dates.clearTarget();
    Ui::settle();
    EXPECT_EQ(goal->targetDate(), std::nullopt);
    EXPECT_EQ(dates.target().draft().value(), std::nullopt);
    dates.setStartToday();
    Ui::settle();
    EXPECT_EQ(goal->targetDate(), at(2026, 3, 2, 1));
    EXPECT_EQ(dates.target().draft().value(), at(2026, 3, 2, 1));
}

TEST_F(SectionStates, AnOutsideChangeWinsOverADateThisScreenOnlyLoaded)
{
    fromOutside([&](LocalGoal& g) {
        g.setStartDate(at(2026, 3, 5, 9));
        g.setTargetDate(at(2026, 3, 5, 10));
    });
    markSynced();
    PlanDates dates(*state);
    dates.load();

    // Another window moves both dates to other days: neither was touched here.
    fromOutside([&](LocalGoal& g) {
        g.setStartDate(at(2026, 4, 7, 9));
        g.setTargetDate(at(2026, 4, 7, 10));
    });
    EXPECT_EQ(goal->startDate(), at(2026, 4, 7, 9));
    EXPECT_EQ(goal->targetDate(), at(2026, 4, 7, 10));
    EXPECT_EQ(dates.start().draft().value(), at(2026, 4, 7, 9));
    EXPECT_FALSE(goal->pending()) << "nothing is written back";

    // The user picks a target; a later move of both dates wins for both.
    dates.pickTarget(QDate(2026, 4, 20));
    Ui::settle();
    fromOutside([&](LocalGoal& g) {
        g.setStartDate(at(2026, 5, 1, 9));
        g.setTargetDate(at(2026, 5, 1, 10));
    });
    EXPECT_EQ(goal->startDate(), at(2026, 5, 1, 9));
    EXPECT_EQ(goal->targetDate(), at(2026, 5, 1, 10));
    EXPECT_EQ(dates.target().draft().value(), at(2026, 5, 1, 10));
}

// The time-of-day popover and the repeats card each hold a draft of their
// own; a change from elsewhere replaces it, so the next choice on the screen
// builds on it instead of writing the older one back.
TEST_F(SectionStates, TimeOfDayAndRepeatsBuildOnAChangeFromElsewhere)
{
    const QDateTime eight = at(2026, 1, 1, 8);
    TimeOfDayDraft times(*state);
    times.load();
    times.setOpen(true);
    times.chooseCustom();
    times.setCustomStart(at(2026, 1, 1, 7));
    times.apply();
    // Another device moves the custom window while the popover is open here;
    // the user leaves without Apply, comes back and applies as shown.
    times.setOpen(true);
    fromOutside([&](LocalGoal& g) { g.setCustomStartTime(eight); });
    times.setOpen(false);
    times.setOpen(true);
    EXPECT_EQ(times.customStart().toLocalTime().time(), eight.toLocalTime().time())
        << "the popover shows the later window";
    times.apply();
    ASSERT_TRUE(goal->customStartTime());
    EXPECT_EQ(goal->customStartTime()->toLocalTime().time(), eight.toLocalTime().time());

    RepeatState repeats(*state);
    repeats.load();
    repeats.setEnabled(true);
    fromOutside([](LocalGoal& g) {
        g.setRepeatsPer(QStringLiteral("month"));
        g.setRepeatsCount(2);
    });
    EXPECT_EQ(repeats.draft().per, DurationPer::month) << "the card shows the rule from elsewhere";
    repeats.setEnabled(false);
    repeats.setEnabled(true);
    EXPECT_EQ(goal->repeatsPer(), "month") << "turned on again, the later rule is kept";
    EXPECT_EQ(goal->repeatsCount(), 2);

    // An edit that waits for its pause is the user's: it is written as made.
    RepeatRule choice = repeats.draft();
    choice.count = 3;
    repeats.edit(choice);
    fromOutside([](LocalGoal& g) { g.setRepeatsCount(5); });
    repeats.pendingWrite().flush();
    EXPECT_EQ(goal->repeatsCount(), 3);
}

TEST_F(SectionStates, ChoosingATimeOfDayMovesTheStartAndLoadingWritesNothing)
{
    // An American desktop: a custom window on its 12-hour clock unless a 24-hour one is asked for.
    const DesktopLocale desktop(DesktopLocale::american());
    fromOutside([](LocalGoal& g) {
        g.setStartDate(at(2026, 5, 3, 6));
        g.setTimeOfDayType(QStringLiteral("Morning"));
    });
    markSynced();
    TimeOfDayDraft draft(*state);
    draft.load();
    Ui::settle();
    EXPECT_EQ(draft.selected(), TimeOfDayType::morning);
    EXPECT_EQ(draft.buttonLabel(), "Select time");
    EXPECT_EQ(draft.description(), QString());
    EXPECT_FALSE(goal->pending()) << "loading writes nothing";

    draft.setOpen(true);
    draft.choosePreset(TimeOfDayType::evening);
    EXPECT_FALSE(draft.isOpen());
    EXPECT_EQ(goal->timeOfDayType(), "evening");
    EXPECT_EQ(goal->startDate(), at(2026, 5, 3, 17));
    EXPECT_EQ(goal->targetDate(), at(2026, 5, 3, 18));
    EXPECT_EQ(draft.description(), "Between 5:00 PM and 9:00 PM");

    draft.setOpen(true);
    draft.chooseCustom();
    EXPECT_TRUE(draft.isOpen());
    draft.setCustomStart(at(2026, 3, 2, 7, 30));
    draft.setCustomEnd(at(2026, 3, 2, 8, 15));
    draft.apply();
    ASSERT_TRUE(goal->customStartTime());
    EXPECT_EQ(goal->customStartTime()->toLocalTime().time(), QTime(7, 30));
    EXPECT_EQ(goal->startDate(), at(2026, 5, 3, 7));
    EXPECT_EQ(draft.description(), "Between 7:30 AM and 8:15 AM");
    ui.defaults().set(QStringLiteral("profile.use24HourFormat"), true);
    EXPECT_EQ(draft.description(), "Between 07:30 and 08:15");

    draft.clear();
    Ui::settle();
    EXPECT_EQ(goal->timeOfDayType(), std::nullopt);
    EXPECT_EQ(goal->customStartTime(), std::nullopt);
    EXPECT_EQ(draft.selected(), TimeOfDayType::morning) << "the closed popover reloads from the goal";
}

TEST_F(SectionStates, TargetDurationLoadsWithoutWritingAndValidatesTheField)
{
    fromOutside([](LocalGoal& g) { g.setTargetDurationUnit(QStringLiteral("Hours")); });
    markSynced();
    TargetDurationDraft draft(*state);
    draft.load();
    EXPECT_TRUE(draft.isOn());
    EXPECT_EQ(draft.target().value, 15);
    EXPECT_EQ(draft.target().unit, DurationUnit::minutes);
    EXPECT_FALSE(goal->pending()) << "an unknown unit and a missing value are not overwritten on load";
    EXPECT_EQ(goal->targetDurationUnit(), "Hours");

    for (const QString& refused : { QStringLiteral("0"), QStringLiteral("481"), QStringLiteral("½") }) {
        draft.typeValue(refused);
        EXPECT_FALSE(draft.commitValueText()) << refused.toStdString();
        EXPECT_EQ(draft.valueText(), "15");
    }
    EXPECT_FALSE(goal->pending());
    draft.typeValue(QStringLiteral("1a2"));
    EXPECT_EQ(draft.valueText(), "12");
    draft.typeValue(QStringLiteral("120"));
    EXPECT_TRUE(draft.commitValueText());
    EXPECT_EQ(goal->targetDurationValue(), 120);
    EXPECT_EQ(goal->targetDurationUnit(), "minutes");
}

// A date or time picked is stored and left pending for the next sync: the
// date controls start none themselves.
TEST_F(SectionStates, ADatePickedWaitsForTheNextSync)
{
    DateTimeDraft draft(*state);
    markSynced();
    LogCapture log;
    draft.setTomorrow();
    draft.pickDay(QDate(2026, 3, 9));
    draft.pickTime(QTime(18, 45));
    Ui::settle();
    EXPECT_EQ(goal->targetDate(), QDateTime(QDate(2026, 3, 9), QTime(18, 45)));
    EXPECT_TRUE(goal->pending());
    EXPECT_FALSE(log.contains(QStringLiteral("SYNC CALLED"))) << log.lines().join(u'\n').toStdString();
}

// A stored amount outside what the field takes is shown as it stands; the
// stepper then only moves it back towards the range.
TEST_F(SectionStates, ASeededAmountOutsideTheRangeIsShownAndKept)
{
    struct Case
    {
        qint64 seeded;
        qint64 afterMinus;
        qint64 afterPlus;
    };
    for (const Case c : { Case { 0, 0, 1 }, Case { -3, -3, -2 }, Case { 500, 499, 500 } }) {
        fromOutside([&](LocalGoal& g) {
            g.setTargetDurationValue(c.seeded);
            g.setTargetDurationUnit(QStringLiteral("minutes"));
        });
        TargetDurationDraft draft(*state);
        draft.load();
        EXPECT_EQ(draft.valueText(), QString::number(c.seeded));
        draft.decrement();
        EXPECT_EQ(draft.target().value, c.afterMinus) << c.seeded;
        draft.load();
        draft.increment();
        EXPECT_EQ(draft.target().value, c.afterPlus) << c.seeded;
    }
}

TEST_F(SectionStates, TheStepperWritesOnceAfterTheLastClickAndTheSwitchClears)
{
    std::optional<std::optional<TargetDuration>> followUp;
    TargetDurationDraft draft(*state);
    draft.written = [&](const std::optional<TargetDuration>& target) { followUp = target; };
    draft.load();
    EXPECT_FALSE(draft.isOn());
    draft.setOn(true);
    EXPECT_EQ(goal->targetDurationValue(), 15);
    EXPECT_EQ(goal->targetDurationPer(), "day");
    EXPECT_EQ(goal->targetDurationCustomUnit(), std::nullopt);
    EXPECT_EQ(draft.target().summary(), "15 minutes per day");

    for (int i = 0; i < 5; ++i)
        draft.increment();
    EXPECT_EQ(draft.valueText(), "20");
    EXPECT_EQ(goal->targetDurationValue(), 15) << "the clicks wait for the quiet";
    draft.pendingWrite().flush();
    EXPECT_EQ(goal->targetDurationValue(), 20);

    draft.selectUnit(DurationUnit::custom);
    EXPECT_EQ(goal->targetDurationCustomUnit(), QString()) << "a custom unit without a name is an empty name";
    draft.setCustomUnit(QStringLiteral("pages"));
    EXPECT_EQ(goal->targetDurationCustomUnit(), "pages");

    draft.setOn(false);
    EXPECT_EQ(goal->targetDurationValue(), std::nullopt);
    EXPECT_EQ(goal->targetDurationUnit(), std::nullopt);
    ASSERT_TRUE(followUp);
    EXPECT_EQ(*followUp, std::nullopt);
    draft.setOn(true);
    EXPECT_EQ(goal->targetDurationValue(), 20) << "turning it on again writes the previous values";
}

TEST_F(SectionStates, RepeatsAreStoredInTheirStoredFormOnceTheEditorIsQuiet)
{
    RepeatState repeats(*state);
    repeats.load();
    repeats.setEnabled(true);
    EXPECT_EQ(goal->repeatsEnabled(), true);
    EXPECT_EQ(goal->repeatsPer(), "week");
    RepeatRule choice = repeats.draft();
    choice.toggleWeekday(5);
    choice.toggleWeekday(1);
    choice.toggleWeekday(3);
    repeats.edit(choice);
    EXPECT_EQ(goal->repeatsWeekdays(), std::nullopt);
    repeats.pendingWrite().flush();
    EXPECT_EQ(goal->repeatsWeekdays(), "1,3,5");
    EXPECT_EQ(goal->repeatsOrdinal(), std::nullopt);

    repeats.setEnabled(false);
    EXPECT_EQ(goal->repeatsEnabled(), false);
    EXPECT_EQ(goal->repeatsWeekdays(), std::nullopt);
    EXPECT_EQ(goal->repeatsCount(), std::nullopt);
    EXPECT_EQ(goal->repeatsEndType(), std::nullopt);
}

TEST(RepeatRuleLoad, ReadsWhatItCanAndKeepsTheRest)
{
    RecurrenceFields stored;
    stored.enabled = true;
    stored.count = 0;
    stored.per = QStringLiteral("hour");
    stored.weekdays = QStringLiteral("1, 3, 5");
    stored.ordinal = QStringLiteral("Last");
    stored.endType = QStringLiteral("weekly");
    const RepeatRule draft = RepeatRule::loaded(stored);
    EXPECT_TRUE(draft.enabled);
    EXPECT_EQ(draft.count, 1) << "a count below 1 keeps the screen's";
    EXPECT_EQ(draft.per, DurationPer::hour);
    EXPECT_EQ(draft.weekdays, (QSet<int> { 1, 3, 5 }));
    EXPECT_FALSE(draft.useOrdinal);
    EXPECT_EQ(draft.endType, RecurrenceEndType::never);
    EXPECT_EQ(draft.frequency(), RecurrenceFrequency::daily) << "an hourly rule shows as daily";
    RepeatRule edited = draft;
    edited.chooseFrequency(draft.frequency());
    EXPECT_EQ(edited.per, DurationPer::day) << "and picking Daily makes it daily";
}

struct SummaryCase
{
    std::string name;
    RepeatRule draft;
    QString text;
};

RepeatRule rule(qint64 count, DurationPer per, std::function<void(RepeatRule&)> more = {})
{
    RepeatRule draft;
    draft.count = count;
    draft.per = per;
    if (more)
        more(draft);
    return draft;
}

class RepeatSummary : public testing::TestWithParam<SummaryCase>
{
protected:
    // Month names and the end date follow the locale; the texts below are en_US.
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(RepeatSummary, ReadsTheRuleBack)
{
    EXPECT_EQ(GetParam().draft.summary(), GetParam().text);
}

TEST(RepeatSummaryTimesPer, ReadsTheCountAsTimesPerPeriod)
{
    const std::pair<RepeatRule, QString> cases[] {
        { rule(2, DurationPer::week,
              [](RepeatRule& d) {
                  d.weekdays = { 3, 1 };
              }),
            "2 times per week on Monday and Wednesday" },
        { rule(1, DurationPer::week,
              [](RepeatRule& d) {
                  d.weekdays = { 4, 0, 2 };
              }),
            "1 time per week on Sunday, Tuesday and Thursday" },
        { rule(1, DurationPer::month, [](RepeatRule& d) { d.weekdays = { 1 }; }), "1 time per month" },
        { rule(5, DurationPer::day), "5 times per day" },
    };
    for (const auto& [draft, text] : cases)
        EXPECT_EQ(draft.timesPerSummary(), text);
}

TEST(RepeatSummaryEvery, NamesTheDaysOneByOne)
{
    const std::pair<RepeatRule, QString> cases[] {
        { rule(1, DurationPer::week), "Every 1 week" },
        { rule(3, DurationPer::day), "Every 3 days" },
        { rule(2, DurationPer::week,
              [](RepeatRule& d) {
                  d.weekdays = { 4, 0, 2 };
              }),
            "Every 2 weeks on Sunday, Tuesday and Thursday" },
        { rule(1, DurationPer::week, [](RepeatRule& d) { d.weekdays = { 1 }; }), "Every 1 week on Monday" },
        { rule(1, DurationPer::month, [](RepeatRule& d) { d.weekdays = { 1 }; }), "Every 1 month" },
    };
    for (const auto& [draft, text] : cases)
        EXPECT_EQ(draft.everySummary(), text);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatSummary,
    testing::Values(SummaryCase { "every_day", rule(1, DurationPer::day), "Every day" },
        SummaryCase { "weekdays_and_count",
            rule(3, DurationPer::week,
                [](RepeatRule& d) {
                    d.weekdays = { 3, 1 };
                    d.endType = RecurrenceEndType::after_occurrences;
                    d.endOccurrences = 10;
                }),
            "Every 3 weeks on Mondays and Wednesdays, 10 time(s)" },
        SummaryCase { "week_without_days", rule(1, DurationPer::week), "Every week" },
        SummaryCase { "month_days_serial_comma",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.monthDays = { 31, 1, 15 };
                }),
            "Every month on the 1st, 15th, and 31st of the month" },
        SummaryCase { "month_days_teens_take_th",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.monthDays = { 2, 3, 11, 12, 13, 21, 22 };
                }),
            "Every month on the 2nd, 3rd, 11th, 12th, 13th, 21st, and 22nd of the month" },
        SummaryCase { "synced_days_past_a_hundred",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.monthDays = { 101, 111 };
                }),
            "Every month on the 101st and 111th of the month" },
        SummaryCase { "ordinal_without_day_type_falls_back",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.useOrdinal = true;
                    d.ordinal = RecurrenceOrdinal::last;
                }),
            "Every month" },
        SummaryCase { "last_day_of_the_month",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.useOrdinal = true;
                    d.ordinal = RecurrenceOrdinal::last;
                    d.dayType = RecurrenceDayType::day;
                }),
            "Every month on the last Day of the month" },
        SummaryCase { "yearly_ordinal_without_the_switch",
            rule(1, DurationPer::year,
                [](RepeatRule& d) {
                    d.months = { 3 };
                    d.ordinal = RecurrenceOrdinal::first;
                    d.dayType = RecurrenceDayType::monday;
                }),
            "Every year on the first Monday of March" },
        SummaryCase { "years_in_months",
            rule(2, DurationPer::year,
                [](RepeatRule& d) {
                    d.months = { 7, 1, 4 };
                }),
            "Every 2 years in January, April, and July" },
        SummaryCase { "months_out_of_range",
            rule(1, DurationPer::year,
                [](RepeatRule& d) {
                    d.months = { 0, 13 };
                }),
            "Every year" },
        SummaryCase { "hours", rule(2, DurationPer::hour), "Every 2 hours" },
        SummaryCase { "zero_days", rule(0, DurationPer::day), "Every 0 days" },
        SummaryCase { "unknown_weekday",
            rule(1, DurationPer::week, [](RepeatRule& d) { d.weekdays = { 9 }; }), "Every week on ?s" },
        SummaryCase { "end_date",
            rule(2, DurationPer::week,
                [](RepeatRule& d) {
                    d.weekdays = { 1, 5 };
                    d.endType = RecurrenceEndType::on_date;
                    d.endDate = QDateTime(QDate(2026, 3, 31), QTime(12, 0), QTimeZone("Europe/Berlin"));
                }),
            "Every 2 weeks on Mondays and Fridays, ends Mar 31, 2026" }),
    CaseName());

// An event's and an appointment's screens read the same rule in their own words.
class DatedRepeatSummary : public RepeatSummary
{ };

TEST_P(DatedRepeatSummary, ReadsTheRuleBack)
{
    EXPECT_EQ(GetParam().draft.summary(RepeatRule::Wording::dated), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, DatedRepeatSummary,
    testing::Values(SummaryCase { "weekdays_serial_comma",
                        rule(2, DurationPer::week,
                            [](RepeatRule& d) {
                                d.weekdays = { 5, 1, 3 };
                            }),
                        "Every 2 weeks on Mondays, Wednesdays, and Fridays" },
        SummaryCase { "one_occurrence",
            rule(1, DurationPer::day,
                [](RepeatRule& d) {
                    d.endType = RecurrenceEndType::after_occurrences;
                    d.endOccurrences = 1;
                }),
            "Every day, ends after 1 occurrence" },
        SummaryCase { "no_occurrences",
            rule(1, DurationPer::day,
                [](RepeatRule& d) {
                    d.endType = RecurrenceEndType::after_occurrences;
                    d.endOccurrences = 0;
                }),
            "Every day, ends after 0 occurrences" },
        SummaryCase { "ordinal_day_type_in_lower_case",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.useOrdinal = true;
                    d.ordinal = RecurrenceOrdinal::last;
                    d.dayType = RecurrenceDayType::weekend_day;
                }),
            "Every month on the last weekend day of the month" },
        SummaryCase { "ordinal_off_lists_the_days",
            rule(1, DurationPer::month,
                [](RepeatRule& d) {
                    d.ordinal = RecurrenceOrdinal::first;
                    d.dayType = RecurrenceDayType::monday;
                    d.monthDays = { 15, 1 };
                }),
            "Every month on the 1st and 15th of the month" },
        SummaryCase { "year_ordinal_of_months",
            rule(1, DurationPer::year,
                [](RepeatRule& d) {
                    d.ordinal = RecurrenceOrdinal::last;
                    d.dayType = RecurrenceDayType::weekday;
                    d.months = { 12, 1 };
                }),
            "Every year on the last weekday of January and December" },
        SummaryCase { "year_of_a_month", rule(1, DurationPer::year, [](RepeatRule& d) { d.months = { 6 }; }),
            "Every year of June" },
        SummaryCase { "year_ordinal_without_months",
            rule(1, DurationPer::year,
                [](RepeatRule& d) {
                    d.ordinal = RecurrenceOrdinal::first;
                    d.dayType = RecurrenceDayType::monday;
                    d.months = { 13 };
                }),
            "Every year on the first monday" },
        SummaryCase { "hour_ignores_weekdays",
            rule(1, DurationPer::hour, [](RepeatRule& d) { d.weekdays = { 1 }; }), "Every hour" }),
    CaseName());

} // namespace
