#include "Support/CaseName.h"
#include "Support/DesktopLocale.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/State/ItemOccurrences.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QSignalSpy>

// What only the goal screen does: its load, the next occurrence of a
// recurring goal, the user's reminder, units done elsewhere, the odyssey
// menu and the per-goal settings. The clock is Monday 2 March 2026, 09:30
// in Berlin; nothing here reaches a server.
namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
}

class GoalDetailStateTest : public UiTest
{
protected:
    GoalDetailStateTest()
        : goal(ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt))
    { }

    void save()
    {
        goal->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
    }

    GoalDetailState& open()
    {
        save();
        state = std::make_unique<GoalDetailState>(ui.env(), goal->localId());
        Ui::settle();
        return *state;
    }

    void makeWeekly(qint64 count = 1)
    {
        goal->setRepeatsEnabled(true);
        goal->setRepeatsCount(count);
        goal->setRepeatsPer(QStringLiteral("week"));
        goal->setRepeatsEndType(QStringLiteral("never"));
    }

    QList<LocalGoal*> occurrences()
    {
        auto all = ui.context().fetch<LocalGoal>();
        QList<LocalGoal*> others;
        for (LocalGoal* g : *all) {
            if (g != goal)
                others.append(g);
        }
        return others;
    }

    void complete()
    {
        state->status().select(QStringLiteral("done"));
        Ui::settle();
    }

    LocalGoal* goal;
    std::unique_ptr<GoalDetailState> state;
};

TEST_F(GoalDetailStateTest, EverySectionLoadsWhateverIsShownAndNothingIsWritten)
{
    ui.defaults().set(QStringLiteral("profile.showGoalPriority"), false);
    goal->setTargetDurationValue(2);
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    makeWeekly(2);
    goal->setTimeOfDayType(QStringLiteral("evening"));
    goal->setDifficulty(6);
    goal->setUpdatedAt(now().addSecs(-60));
    open();
    EXPECT_TRUE(state->targetDuration().isOn());
    EXPECT_EQ(state->targetDuration().target().unit, DurationUnit::hours);
    EXPECT_TRUE(state->repeats().draft().enabled);
    EXPECT_EQ(state->repeats().draft().count, 2);
    EXPECT_EQ(state->timeOfDay().selected(), TimeOfDayType::evening);
    EXPECT_EQ(state->difficulty().value(), 6.0);
    EXPECT_FALSE(goal->pending());
    EXPECT_EQ(goal->updatedAt(), now().addSecs(-60));
    EXPECT_EQ(state->navigationTitle(), "Run");
    state->saveTitle(QString());
    EXPECT_EQ(state->navigationTitle(), "Untitled Goal");
}

TEST_F(GoalDetailStateTest, CompletingARecurringGoalMakesItsNextOccurrenceOnce)
{
    makeWeekly(2);
    goal->setStartDate(at(2026, 3, 2, 7));
    auto* tag = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("run"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalGoalTag>(goal->localId(), tag->localId(), now());
    auto* step
        = ui.context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Shoes"), 1);
    step->setCompleted(true);
    step->setDueDate(at(2026, 3, 4, 8));
    goal->setSteps({ step });
    ui.context().create<LocalTimeBlock>(QUuid::createUuid(), goal->localId(), QStringLiteral("goal"),
        at(2026, 3, 2, 7), at(2026, 3, 2, 8), 0, 1, now(), false);
    QStringList log;
    Log::setSink([&log](const QString& line) { log.append(line); });
    open();
    QSignalSpy created(state.get(), &GoalDetailState::nextOccurrenceCreated);

    complete();
    Log::setSink({});
    ASSERT_EQ(created.size(), 1);
    const QList<LocalGoal*> next = occurrences();
    ASSERT_EQ(next.size(), 1);
    LocalGoal* second = next.first();
    ASSERT_TRUE(goal->seriesId());
    EXPECT_EQ(goal->occurrenceIndex(), 0);
    EXPECT_EQ(second->seriesId(), goal->seriesId());
    EXPECT_EQ(second->occurrenceIndex(), 1);
    EXPECT_EQ(second->localId(), OccurrenceId::of(*goal->seriesId(), 1));
    EXPECT_EQ(second->targetDate(), at(2026, 3, 16, 7)) << "two weeks after the start";
    EXPECT_EQ(second->startDate(), std::nullopt);
    EXPECT_EQ(second->status(), "todo");
    EXPECT_EQ(second->repeatsPer(), "week");
    ASSERT_EQ(second->steps().size(), 1);
    EXPECT_FALSE(second->steps().first()->completed());
    EXPECT_EQ(second->steps().first()->dueDate(), at(2026, 3, 18, 8));
    EXPECT_EQ(ui.context().fetchCount<LocalGoalTag>().value(), 2);
    ASSERT_EQ(second->timeBlocks().size(), 1);
    EXPECT_EQ(second->timeBlocks().first()->startDate(), at(2026, 3, 16, 7));
    EXPECT_TRUE(log.contains("[GoalDetail] Duplicated 1 time blocks for next occurrence of 'Run'"));

    // Again: done again, to do and done, and a pull that says done once more.
    state->status().select(QStringLiteral("in_progress"));
    Ui::settle();
    complete();
    goal->setStatus(QStringLiteral("todo"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    goal->setStatus(QStringLiteral("done"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(occurrences().size(), 1);
}

struct EndCase
{
    std::string name;
    QString endType;
    std::optional<QDateTime> endDate;
    std::optional<qint64> endOccurrences;
    std::optional<qint64> index;
    bool advances;
};

class SeriesEnd : public GoalDetailStateTest, public testing::WithParamInterface<EndCase>
{ };

TEST_P(SeriesEnd, TheNextStartDecides)
{
    const EndCase& c = GetParam();
    makeWeekly();
    goal->setStartDate(at(2026, 3, 2, 7));
    goal->setRepeatsEndType(c.endType);
    goal->setRepeatsEndDate(c.endDate);
    goal->setRepeatsEndOccurrences(c.endOccurrences);
    goal->setOccurrenceIndex(c.index);
    open();
    complete();
    EXPECT_EQ(occurrences().size(), c.advances ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SeriesEnd,
    testing::Values(EndCase { "next_start_on_the_end_date", "on_date", at(2026, 3, 9, 7), {}, {}, true },
        EndCase { "next_start_after_the_end_date", "on_date", at(2026, 3, 8, 23), {}, {}, false },
        EndCase { "on_date_without_a_date_never_ends", "on_date", std::nullopt, {}, {}, true },
        EndCase { "second_of_three", "after_occurrences", std::nullopt, 3, 1, true },
        EndCase { "last_of_three", "after_occurrences", std::nullopt, 3, 2, false }),
    CaseName());

TEST_F(GoalDetailStateTest, TheStatusHandlerFollowsItsSwitchAndSendsNoPulledStatusBack)
{
    makeWeekly();
    goal->setSeriesId(QUuid::createUuid());
    goal->setOccurrenceIndex(0);
    const QDateTime pulledAt = now().addSecs(-3600);
    const auto pull = [&](const QString& status) {
        goal->setStatus(status);
        goal->setUpdatedAt(pulledAt);
        goal->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    };

    ui.defaults().set(QStringLiteral("profile.showGoalStatus"), false);
    open();
    pull(QStringLiteral("done"));
    EXPECT_TRUE(occurrences().isEmpty())
        << "with the status card off a completion made elsewhere does not advance";
    EXPECT_FALSE(goal->pending());

    pull(QStringLiteral("todo"));
    ui.defaults().set(QStringLiteral("profile.showGoalStatus"), true);
    pull(QStringLiteral("done"));
    EXPECT_EQ(occurrences().size(), 1) << "a pulled completion advances";
    EXPECT_FALSE(goal->pending()) << "the pulled status is not re-stamped";
    EXPECT_EQ(goal->updatedAt(), pulledAt);
    pull(QStringLiteral("done"));
    EXPECT_EQ(occurrences().size(), 1) << "once";
}

TEST_F(GoalDetailStateTest, AnotherDevicesSuccessorIsNotMadeAgain)
{
    makeWeekly();
    const QUuid series = QUuid::createUuid();
    goal->setSeriesId(series);
    goal->setOccurrenceIndex(0);
    auto* pulled = ui.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt);
    pulled->setSeriesId(series);
    pulled->setOccurrenceIndex(1);
    open();
    complete();
    EXPECT_EQ(occurrences().size(), 1);
}

TEST_F(GoalDetailStateTest, TheUsersReminderRowIsMadeOnceAndRefreshedOnlyWhenItsDateMoves)
{
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    auto* others = ui.context().create<LocalGoalNotification>(
        QUuid::createUuid(), goal->localId(), QUuid::createUuid(), true, NotificationTiming::oneHour, false);
    open();
    Ui::settle();
    state.reset();
    open();
    auto rows = ui.context().fetch<LocalGoalNotification>();
    ASSERT_EQ(rows->size(), 2);
    const auto found = std::find_if(
        rows->begin(), rows->end(), [&](LocalGoalNotification* row) { return row->userId() == me; });
    ASSERT_NE(found, rows->end());
    LocalGoalNotification* mine = *found;
    EXPECT_EQ(mine->userId(), me);
    EXPECT_FALSE(mine->isEnabled());
    EXPECT_EQ(mine->timingRawValue(), "none");
    EXPECT_NE(mine, others);

    state->reminder().setEnabled(true);
    state->reminder().setTiming(NotificationTiming::oneHour);
    state->dates().setTargetTomorrow();
    ASSERT_TRUE(mine->fireAt());
    EXPECT_EQ(*mine->fireAt(), at(2026, 3, 2, 23));
    const qsizetype armed = ui.reminders.armed().size();
    EXPECT_EQ(ui.reminders.armed().last(), (FakeReminders::Armed { ItemKind::goal, mine->localId() }));
    mine->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    state->dates().setTargetTomorrow();
    EXPECT_FALSE(mine->pending()) << "an unmoved fire date is not written";
    EXPECT_EQ(ui.reminders.armed().size(), armed) << "nor armed again";
    const DesktopLocale desktop(DesktopLocale::american());
    EXPECT_EQ(state->reminder().statusText(), "Reminder on Mar 2, 2026, 11:00 PM");
}

TEST_F(GoalDetailStateTest, NoReminderRowWhileTheSectionIsOffOrNobodyIsSignedIn)
{
    open();
    EXPECT_EQ(ui.context().fetchCount<LocalGoalNotification>().value(), 0);
    state.reset();
    ui.signInOffline(QUuid::createUuid());
    ui.defaults().set(QStringLiteral("profile.showGoalNotifications"), false);
    open();
    EXPECT_EQ(ui.context().fetchCount<LocalGoalNotification>().value(), 0);
    ui.defaults().set(QStringLiteral("profile.showGoalNotifications"), true);
    EXPECT_EQ(ui.context().fetchCount<LocalGoalNotification>().value(), 1);
}

struct UnitCase
{
    std::string name;
    std::optional<QString> unit;
    qint64 seconds;
};

class UnitCompletion : public GoalDetailStateTest, public testing::WithParamInterface<UnitCase>
{ };

TEST_P(UnitCompletion, LogsOneUnitOfTheTarget)
{
    goal->setTargetDurationValue(1);
    goal->setTargetDurationUnit(GetParam().unit);
    open();
    Q_EMIT ui.notifications().unitCompleted({ ItemKind::goal, goal->localId() });
    Ui::settle();
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { GetParam().seconds });
}

INSTANTIATE_TEST_SUITE_P(Table, UnitCompletion,
    testing::Values(UnitCase { "minutes", QStringLiteral("minutes"), 60 },
        UnitCase { "hours", QStringLiteral("hours"), 3'600 },
        UnitCase { "days", QStringLiteral("days"), 86'400 },
        UnitCase { "weeks", QStringLiteral("weeks"), 604'800 },
        UnitCase { "months_are_thirty_days", QStringLiteral("months"), 30 * 86'400 },
        UnitCase { "none", std::nullopt, 3'600 }),
    CaseName());

TEST_F(GoalDetailStateTest, ACustomUnitAsksForTheAmountAndRefusesWhatCannotBeCounted)
{
    goal->setTargetDurationUnit(QStringLiteral("custom"));
    goal->setTargetDurationCustomUnit(QStringLiteral("pages"));
    open();
    QSignalSpy asked(state.get(), &GoalDetailState::unitAmountRequested);
    QSignalSpy messages(state.get(), &GoalDetailState::message);
    Q_EMIT ui.notifications().unitCompleted({ ItemKind::goal, goal->localId() });
    Ui::settle();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toString(), "pages");
    for (const char* refused : { "0", "-2", "2.5", " 3" })
        EXPECT_FALSE(state->submitUnitAmount(QString::fromLatin1(refused))) << refused;
    EXPECT_TRUE(state->submitUnitAmount(QStringLiteral("+3")));
    EXPECT_FALSE(state->submitUnitAmount(QStringLiteral("2562047788015216")))
        << "3,600 s per unit would pass 64 bits";
    EXPECT_EQ(ui.timers.loggedSessions(), QList<qint64> { 10'800 });
    EXPECT_EQ(messages.size(), 5);
}

TEST_F(GoalDetailStateTest, AStepDoneElsewhereTicksOneOfTheGoalsSteps)
{
    auto* step
        = ui.context().create<LocalStep>(QUuid::createUuid(), goal->localId(), QStringLiteral("Shoes"), 1);
    goal->setSteps({ step });
    step->setPending(false);
    open();
    Q_EMIT ui.notifications().stepCompleted(step->localId());
    Ui::settle();
    EXPECT_TRUE(step->completed());
    EXPECT_TRUE(step->pending());
    EXPECT_TRUE(ui.timers.loggedSessions().isEmpty());
}

TEST_F(GoalDetailStateTest, AGoalBelongsToOneOdysseyAndLeavingIsSentToTheServer)
{
    auto* trip = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Trip"), std::nullopt);
    auto* done = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Done"), std::nullopt);
    done->setStatus(QStringLiteral("Completed"));
    auto* other
        = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Later"), std::nullopt);
    other->setStatus(QStringLiteral("IN_PROGRESS"));
    for (qint64 order : { 1, 2, 7 })
        ui.context().create<LocalOdysseyItem>(
            QUuid::createUuid(), trip->localId(), QUuid::createUuid(), QStringLiteral("task"), order);
    open();
    QStringList names;
    for (const LocalOdyssey* odyssey : state->availableOdysseys())
        names.append(odyssey->title());
    EXPECT_EQ(names, (QStringList { "Trip", "Later" }));

    state->addToOdyssey(trip->localId());
    EXPECT_EQ(goal->odysseyId(), trip->localId());
    EXPECT_EQ(goal->odysseyOrder(), 8);
    ui.markSent();
    int saves = 0;
    QObject::connect(state.get(), &DetailState::storeChanged, [&] { ++saves; });
    state->addToOdyssey(other->localId());
    EXPECT_EQ(saves, 1) << "leaving the first and joining the other are one save";
    const auto mine = ui.context().fetch<LocalOdysseyItem>(
        { Predicate::equal(QStringLiteral("itemId"), goal->localId()), {}, std::nullopt, 0 });
    ASSERT_EQ(mine->size(), 1) << "joining another odyssey leaves the first";
    EXPECT_EQ(mine->first()->odysseyId(), other->localId());
    EXPECT_EQ(goal->odysseyOrder(), 1);

    state->removeFromOdyssey();
    EXPECT_EQ(goal->odysseyId(), std::nullopt);
    EXPECT_EQ(ui.context().fetchCount<LocalOdysseyItem>().value(), 3);
    const auto recorded = ui.context().recordedChanges(LocalOdysseyItem::entityDescription());
    ASSERT_TRUE(recorded);
    EXPECT_EQ(
        std::count_if(recorded->begin(), recorded->end(), [](const ChangeRecord& r) { return r.deleted; }), 1)
        << "the membership the server had goes as its deletion; the later one never reached it";
}

TEST_F(GoalDetailStateTest, PerGoalKeysUseTheUpperCaseIdAndTheToolbarFollowsTheUnit)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{0a0b0c0d-1e1f-4a2b-9c3d-4e5f6a7b8c9d}"));
    EXPECT_EQ(GoalDetailState::settingsKey(id, QStringLiteral(".repeat."), QStringLiteral("per")),
        "goal.0A0B0C0D-1E1F-4A2B-9C3D-4E5F6A7B8C9D.repeat.per");

    open();
    state->repeats().setEnabled(true);
    const QString key = GoalDetailState::settingsKey(
        goal->localId(), QStringLiteral(".repeat."), QStringLiteral("enabled"));
    EXPECT_EQ(ui.defaults().boolean(key), true);

    EXPECT_FALSE(state->showsOpenApps());
    state->apps().add(
        QStringLiteral("Editor"), QStringLiteral("editor.desktop"), QStringLiteral("editor.desktop"));
    EXPECT_FALSE(state->showsOpenApps()) << "minutes and hours show no Open Apps";
    state->targetDuration().setOn(true);
    state->targetDuration().selectUnit(DurationUnit::days);
    EXPECT_TRUE(state->showsOpenApps());
    ui.defaults().set(QStringLiteral("profile.showGoalApps"), false);
    EXPECT_FALSE(state->showsOpenApps());
}

TEST_F(GoalDetailStateTest, PendingDelayedWritesAreFlushedWhenTheScreenCloses)
{
    open();
    state->description().setFocused(true);
    state->description().edit(QStringLiteral("Typed just before closing"));
    state->targetDuration().setOn(true);
    state->targetDuration().increment();
    state.reset();
    EXPECT_EQ(goal->desc(), "Typed just before closing");
    EXPECT_EQ(goal->targetDurationValue(), 16);
}

TEST_F(GoalDetailStateTest, TimeWorkedAddsTheRunningTimerToTheStoredSessions)
{
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    const QUuid user = QUuid::createUuid();
    const auto session = [&](const QDateTime& start, qint64 seconds) {
        auto* made = ui.context().create<LocalTimerSession>(
            QUuid::createUuid(), goal->localId(), std::nullopt, std::nullopt, user, start);
        made->complete(start.addSecs(seconds), std::nullopt);
    };
    session(at(2026, 3, 1, 23, 30), 3'600);
    session(at(2026, 3, 2, 8), 600);
    ui.context().create<LocalTimerSession>(
        QUuid::createUuid(), goal->localId(), std::nullopt, std::nullopt, user, now());
    ui.timers.setTimedItem(goal->localId());
    ui.timers.setRunning(TimerState::Working, 45);
    open();
    const auto worked = state->header().timeWorked();
    ASSERT_TRUE(worked);
    EXPECT_EQ(worked->today, 645) << "a session begun yesterday counts in the total only";
    EXPECT_EQ(worked->total, 4'245);
    EXPECT_EQ(HeaderState::durationText(worked->total), "1h 10m");
    goal->setTargetDurationUnit(QStringLiteral("days"));
    EXPECT_FALSE(state->header().timeWorked());
}

} // namespace
