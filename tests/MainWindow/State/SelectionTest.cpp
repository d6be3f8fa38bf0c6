#include "MainWindowStateFixture.h"

#include "Veyrune/MainWindow/State/ListedGoals.h"

#include <QSignalSpy>
#include <QTest>

// One item selected at a time, the columns kept in step with the selection,
// completed goals leaving the lists, and the window's starting values.
namespace {

using Columns = MainWindowState::ColumnVisibility;

class SelectionTest : public MainWindowStateTest
{ };

} // namespace

TEST_F(SelectionTest, AWindowStartsOnItsDefaultDashboard)
{
    const std::pair<std::optional<QString>, SidebarViewType> cases[] {
        { std::nullopt, SidebarViewType::all },
        { QStringLiteral("calendar"), SidebarViewType::calendar },
        { QStringLiteral("Calendar"), SidebarViewType::all },
        { QStringLiteral("card"), SidebarViewType::all },
    };
    for (const auto& [stored, expected] : cases) {
        ui.defaults().set(
            QStringLiteral("calendar.defaultDashboard"), stored ? QVariant(*stored) : QVariant());
        MainWindowState fresh(ui.env(), specialDays, {});
        EXPECT_EQ(fresh.currentSidebarView(), expected) << stored.value_or("absent").toStdString();
    }
}

TEST_F(SelectionTest, TheEntryValuesStartAsTheSheetsExpect)
{
    const Creation::ReminderEntry& reminder = state().creation().entry().reminder;
    EXPECT_FALSE(reminder.repeat.enabled);
    const RepeatRule& rule = reminder.repeat;
    EXPECT_EQ(rule.frequency(), RecurrenceFrequency::daily);
    EXPECT_EQ(rule.count, 1);
    EXPECT_EQ(rule.endType, RecurrenceEndType::never);
    EXPECT_EQ(rule.endOccurrences, 10);
    EXPECT_EQ(reminder.priority, 5);
    EXPECT_FALSE(reminder.earlyNotificationEnabled);
    EXPECT_EQ(reminder.earlyNotificationMinutes, 15);
    EXPECT_EQ(reminder.date, now());
    EXPECT_EQ(state().creation().entry().habitType, HabitType::positive);
    EXPECT_EQ(state().calendarFilters().selectedEntityTypes().size(), 7);
    // With no settings stored every kind is offered and manual and sentence entry are on.
    for (ItemKind kind : ItemKinds::allCases())
        EXPECT_TRUE(state().settings().shows(kind));
    EXPECT_TRUE(state().settings().enableManualInput());
    EXPECT_TRUE(state().settings().enableNaturalLanguageInput());
    EXPECT_TRUE(state().settings().liquidGlassEnabled());
}

TEST_F(SelectionTest, SelectingOneKindClearsTheOtherFive)
{
    LocalGoal* g = goal("Goal");
    const QUuid habitId = QUuid::createUuid();
    state().select(ItemKind::habit, habitId);
    state().select(ItemKind::reminder, QUuid::createUuid());
    QSignalSpy toolbar(&state(), &MainWindowState::toolbarNeedsRebuild);

    // An id no task carries still clears the others.
    state().select(ItemKind::task, QUuid::createUuid());
    EXPECT_FALSE(state().selection(ItemKind::habit));
    EXPECT_TRUE(state().selection(ItemKind::reminder));
    EXPECT_GE(toolbar.count(), 1);

    // A goal id counts only for a listed goal.
    toolbar.clear();
    state().select(ItemKind::goal, QUuid::createUuid());
    EXPECT_TRUE(state().selection(ItemKind::task));
    EXPECT_EQ(toolbar.count(), 1);
    state().select(ItemKind::goal, g->localId());
    EXPECT_FALSE(state().selection(ItemKind::task));

    // Clearing one clears nothing else; the reminder is never touched.
    state().select(ItemKind::event, QUuid::createUuid());
    state().select(ItemKind::event, std::nullopt);
    EXPECT_TRUE(state().selection(ItemKind::reminder));

    // A reminder chosen beside a goal clears it, so that the reminder is shown.
    state().select(ItemKind::goal, g->localId());
    state().select(ItemKind::reminder, QUuid::createUuid());
    EXPECT_FALSE(state().selection(ItemKind::goal));
}

TEST_F(SelectionTest, MovingTheSelectionForgetsTheRecentlyClickedOne)
{
    LocalGoal* a = goal("A");
    LocalGoal* b = goal("B");
    state().pressedCompletions().press(ItemKind::goal, a->localId());
    state().pressedCompletions().press(ItemKind::goal, b->localId());
    state().select(ItemKind::goal, a->localId());
    state().select(ItemKind::goal, b->localId());
    EXPECT_FALSE(state().pressedCompletions().isPressed(ItemKind::goal, a->localId()));
    EXPECT_TRUE(state().pressedCompletions().isPressed(ItemKind::goal, b->localId()));
    const QUuid t1 = QUuid::createUuid();
    state().pressedCompletions().press(ItemKind::task, t1);
    EXPECT_FALSE(state().pressedCompletions().isPressed(ItemKind::goal, t1));
    state().select(ItemKind::task, t1);
    state().select(ItemKind::task, QUuid::createUuid());
    EXPECT_FALSE(state().pressedCompletions().isPressed(ItemKind::task, t1));
}

TEST_F(SelectionTest, OutsideTheCalendarTheSidebarStaysHiddenWhileNothingIsSelected)
{
    state().setColumnVisibility(Columns::detailOnly);
    state().setColumnVisibility(Columns::all);
    EXPECT_EQ(state().columnVisibility(), Columns::all);
    Ui::settle();
    EXPECT_EQ(state().columnVisibility(), Columns::detailOnly);

    // Selecting anything, the reminder too, brings the sidebar back.
    state().select(ItemKind::reminder, QUuid::createUuid());
    EXPECT_EQ(state().columnVisibility(), Columns::all);
    Ui::settle();
    EXPECT_EQ(state().columnVisibility(), Columns::all);

    state().select(ItemKind::reminder, std::nullopt);
    state().setCurrentSidebarView(SidebarViewType::calendar);
    state().setColumnVisibility(Columns::detailOnly);
    state().setColumnVisibility(Columns::all);
    Ui::settle();
    EXPECT_EQ(state().columnVisibility(), Columns::all);
}

TEST_F(SelectionTest, TheDefaultDashboardSettingMovesTheSidebar)
{
    state().setCurrentSidebarView(SidebarViewType::goals);
    ui.defaults().set(QStringLiteral("calendar.defaultDashboard"), QStringLiteral("card"));
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::goals);
    ui.defaults().set(QStringLiteral("calendar.defaultDashboard"), QStringLiteral("calendar"));
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::calendar);
    ui.defaults().set(QStringLiteral("calendar.defaultDashboard"), QStringLiteral("card"));
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::goals);
}

TEST_F(SelectionTest, AppearingSeedsWhichGoalsAreDoneAlready)
{
    goal("Open");
    LocalGoal* done = goal("Done");
    done->setStatus(QStringLiteral("Done"));
    LocalGoal* statusless = goal("No status");
    statusless->setStatus(std::nullopt);
    save();
    state().appeared();
    EXPECT_EQ(state().completedGoals().hidden(), QSet<QUuid> { done->localId() });
    EXPECT_EQ(state().completedGoals().lastDone(), QSet<QUuid> { done->localId() });
    EXPECT_FALSE(state().completedGoals().lastDone().contains(statusless->localId()));
}

// A goal done after the window's state was made, before the window first
// appears, is hidden from the first drawing on, as if it had been done before.
TEST_F(SelectionTest, AppearingSeedsAgainAfterAGoalChangedSinceTheStateWasMade)
{
    LocalGoal* g = goal("Done before the window shows");
    state();
    g->setStatus(QStringLiteral("done"));
    save();
    state().appeared();
    EXPECT_TRUE(state().completedGoals().hidden().contains(g->localId()));
}

// A goal marked done stays listed for a moment, so the user sees it happen, then leaves.
TEST_F(SelectionTest, AGoalMarkedDoneLeavesTheListsAfterThreeSeconds)
{
    LocalGoal* g = goal("Finish me");
    LocalGoal* other = goal("Reopen me");
    other->setStatus(QStringLiteral("done"));
    save();
    state().appeared();
    ASSERT_TRUE(state().completedGoals().hidden().contains(other->localId()));

    g->setStatus(QStringLiteral("Done"));
    other->setStatus(QStringLiteral("todo"));
    save();
    EXPECT_FALSE(state().completedGoals().hidden().contains(other->localId()));
    EXPECT_TRUE(ListedGoals::sorted(state()).contains(g));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !ListedGoals::sorted(state()).contains(g); }, CompletedGoals::HideAfterMs + 1000));
    EXPECT_TRUE(ListedGoals::sorted(state()).contains(other));
}

// Done in any case of its letters is done; a status that only looks like it is not.
TEST_F(SelectionTest, TheGoalsHiddenAtTheStartAreThoseDoneInAnyCase)
{
    struct Case
    {
        const char* name;
        std::optional<QString> status;
        bool deleted;
        bool hidden;
    };
    const Case cases[] {
        { "done", QStringLiteral("done"), false, true },
        { "capitals", QStringLiteral("DONE"), false, true },
        { "mixed", QStringLiteral("dOnE"), false, true },
        { "trailing space", QStringLiteral("done "), false, false },
        { "longer word", QStringLiteral("undone"), false, false },
        { "shorter word", QStringLiteral("don"), false, false },
        { "sorts between the cases", QStringLiteral("Dane"), false, false },
        { "todo", QStringLiteral("todo"), false, false },
        { "no status", std::nullopt, false, false },
        { "deleted and done", QStringLiteral("done"), true, false },
    };
    QHash<QUuid, const Case*> made;
    for (const Case& one : cases) {
        LocalGoal* g = goal(QString::fromLatin1(one.name));
        g->setStatus(one.status);
        if (one.deleted)
            g->setDeletedAt(now());
        made.insert(g->localId(), &one);
    }
    save();
    state().appeared();
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        EXPECT_EQ(state().completedGoals().hidden().contains(it.key()), it.value()->hidden)
            << it.value()->name;
    EXPECT_EQ(state().completedGoals().lastDone(), state().completedGoals().hidden());
}

// A hidden goal moved to the bin is not listed, so it keeps its place in the
// set: brought back, it is hidden at once rather than shown for a moment.
TEST_F(SelectionTest, AHiddenGoalDeletedAndBroughtBackStaysHidden)
{
    LocalGoal* g = goal("Done long ago");
    g->setStatus(QStringLiteral("done"));
    LocalGoal* open = goal("Open");
    save();
    state().appeared();
    ASSERT_TRUE(state().completedGoals().hidden().contains(g->localId()));

    g->setDeletedAt(now());
    open->setTitle(QStringLiteral("Open, renamed"));
    save();
    EXPECT_TRUE(state().completedGoals().hidden().contains(g->localId()));
    g->setDeletedAt(std::nullopt);
    save();
    EXPECT_TRUE(state().completedGoals().hidden().contains(g->localId()));
    EXPECT_FALSE(ListedGoals::sorted(state()).contains(g));
}
