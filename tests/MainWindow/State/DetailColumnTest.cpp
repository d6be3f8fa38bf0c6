#include "MainWindowStateFixture.h"

#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Models/LocalParticipantSettings.h"

// What the detail column shows: notes first, then a selected item's time
// tracking, the selections in their order, the calendar, the item list of a
// hidden sidebar, the quote.
namespace {

using Type = DetailScreen::Type;

class DetailColumnTest : public MainWindowStateTest
{
protected:
    DetailScreen shown() { return state().detailScreen(); }
};

} // namespace

TEST_F(DetailColumnTest, NothingChosenShowsTheQuoteThenTheCalendarOrTheList)
{
    EXPECT_EQ(shown().type, Type::quote);
    state().setColumnVisibility(MainWindowState::ColumnVisibility::detailOnly);
    EXPECT_EQ(shown().type, Type::itemList);
    state().setCurrentSidebarView(SidebarViewType::calendar);
    EXPECT_EQ(shown().type, Type::calendar);
}

// Two selections at once: a goal selected before it arrived clears nothing,
// and when it arrives the task still comes first; the reminder stands apart.
TEST_F(DetailColumnTest, SelectionsAreTriedInTheirOrder)
{
    LocalTask* t = task("Task");
    LocalReminder* r = reminder("Reminder");
    state().select(ItemKind::reminder, r->localId());
    state().select(ItemKind::task, t->localId());
    EXPECT_EQ(shown().item, t);
    const QUuid arriving = QUuid::createUuid();
    state().select(ItemKind::goal, arriving);
    EXPECT_EQ(state().selection(ItemKind::task), t->localId());
    ui.context().insert(std::make_unique<LocalGoal>(arriving, QStringLiteral("Pulled later"), std::nullopt));
    save();
    EXPECT_EQ(shown().item, t);
    EXPECT_EQ(shown().type, Type::detail);
    EXPECT_EQ(shown().kind, ItemKind::task);
    EXPECT_EQ(shown().itemId(), t->localId());
    state().select(ItemKind::task, std::nullopt);
    EXPECT_EQ(shown().itemId(), arriving);
    state().select(ItemKind::goal, std::nullopt);
    EXPECT_EQ(shown().item, r);
}

TEST_F(DetailColumnTest, ASelectionWithoutItsItemLetsTheNextRuleDecide)
{
    LocalTask* t = task("Task");
    state().select(ItemKind::task, t->localId());
    state().select(ItemKind::goal, QUuid::createUuid());
    EXPECT_EQ(shown().item, t);
    t->setDeletedAt(now());
    save();
    EXPECT_EQ(shown().type, Type::quote);
}

TEST_F(DetailColumnTest, NotesComeBeforeEverySelectionInTheirOwnOrder)
{
    LocalGoal* g = goal("Goal");
    LocalTask* t = task("Task");
    state().select(ItemKind::goal, g->localId());
    state().notes().open(ItemKind::task, t->localId());
    EXPECT_EQ(shown().type, Type::notes);
    EXPECT_EQ(shown().item, t);
    state().notes().open(ItemKind::goal, g->localId());
    EXPECT_EQ(shown().item, g);
    EXPECT_EQ(shown().kind, ItemKind::goal);
}

// The time tracking stands in front of its item's own screen while that item
// stays selected; notes still come first, and the kinds that track no time
// have none.
TEST_F(DetailColumnTest, TimeTrackingShowsForItsSelectedItemOnly)
{
    LocalGoal* g = goal("Goal");
    LocalTask* t = task("Task");
    LocalHabit* h = habit("Habit");
    LocalEvent* e = event("Event");
    for (const auto& [kind, item] : { std::pair<ItemKind, PersistentModel*> { ItemKind::goal, g },
             { ItemKind::task, t }, { ItemKind::habit, h } }) {
        const QUuid id = item->valueForKey(u"localId").value<QUuid>();
        state().select(kind, id);
        state().itemScreen().openTimeTracking(kind, id);
        EXPECT_EQ(shown().type, Type::timeTracking) << ItemKinds::title(kind).toStdString();
        EXPECT_EQ(shown().kind, kind);
        EXPECT_EQ(shown().item, item);
    }

    // Another item of the kind, or of another kind, takes the time tracking away for good.
    state().select(ItemKind::habit, std::nullopt);
    EXPECT_FALSE(state().itemScreen().request());
    state().select(ItemKind::habit, h->localId());
    EXPECT_EQ(shown().type, Type::detail);
    state().itemScreen().openTimeTracking(ItemKind::habit, h->localId());
    state().select(ItemKind::goal, g->localId());
    EXPECT_FALSE(state().itemScreen().request());
    EXPECT_EQ(shown().type, Type::detail);
    EXPECT_EQ(shown().item, g);

    state().itemScreen().openTimeTracking(ItemKind::goal, g->localId());
    state().notes().open(ItemKind::goal, g->localId());
    EXPECT_EQ(shown().type, Type::notes);
    state().notes().closeAll();
    EXPECT_EQ(shown().type, Type::timeTracking);
    state().itemScreen().close();
    EXPECT_EQ(shown().type, Type::detail);

    // A request for an item that is not selected, or of a kind without time
    // tracking, changes nothing; one whose item goes shows nothing.
    state().itemScreen().openTimeTracking(ItemKind::task, t->localId());
    EXPECT_FALSE(state().itemScreen().request());
    EXPECT_EQ(shown().item, g);
    state().select(ItemKind::event, e->localId());
    state().itemScreen().openTimeTracking(ItemKind::event, e->localId());
    EXPECT_FALSE(state().itemScreen().request());
    state().select(ItemKind::goal, g->localId());
    state().itemScreen().openTimeTracking(ItemKind::goal, g->localId());
    g->setDeletedAt(now());
    save();
    EXPECT_EQ(shown().type, Type::quote);
}

TEST_F(DetailColumnTest, ACompletedOdysseyShowsOnlyUnderTheCompletedMode)
{
    LocalOdyssey* o = odyssey("Journey");
    state().select(ItemKind::odyssey, o->localId());
    EXPECT_EQ(shown().item, o);
    state().lists().setOwnSortMode(ItemKind::goal, GoalSortMode::completed);
    EXPECT_EQ(shown().type, Type::quote);
    o->setStatus(QStringLiteral("completed"));
    save();
    EXPECT_EQ(shown().item, o);
    // In the odyssey kind the odyssey list's own mode counts.
    state().setCurrentSidebarView(SidebarViewType::odysseys);
    o->setStatus(QStringLiteral("active"));
    save();
    EXPECT_EQ(shown().item, o);
}

TEST_F(DetailColumnTest, ACompletedGoalIsShownButTakesNoInput)
{
    LocalGoal* g = goal("Goal");
    state().select(ItemKind::goal, g->localId());
    EXPECT_FALSE(shown().disabled);
    g->setStatus(QStringLiteral("Done"));
    save();
    EXPECT_EQ(shown().type, Type::detail);
    EXPECT_TRUE(shown().disabled);
}

// A shared habit waits for the participant's own settings; the row is made
// once, outside drawing, so "Loading your personal settings..." ends.
TEST_F(DetailColumnTest, ASharedHabitGetsItsParticipantSettingsMadeOnce)
{
    const QUuid user = QUuid::createUuid();
    ui.signInOffline(user);
    LocalHabit* h = habit("Shared habit");
    h->setIsShared(true);
    h->setPartnerRole(QStringLiteral("viewer"));
    save();
    state().select(ItemKind::habit, h->localId());
    EXPECT_EQ(shown().type, Type::loadingSettings);
    EXPECT_EQ(ui.context().fetchCount<LocalParticipantHabitSettings>().value(), 0);
    Ui::settle();
    const DetailScreen participant = shown();
    EXPECT_EQ(participant.type, Type::participantDetail);
    ASSERT_NE(participant.participantSettings, nullptr);
    auto* settings = static_cast<LocalParticipantHabitSettings*>(participant.participantSettings);
    EXPECT_EQ(settings->habitId(), h->localId());
    EXPECT_EQ(settings->userId(), user);
    EXPECT_TRUE(settings->pending());
    shown();
    Ui::settle();
    EXPECT_EQ(ui.context().fetchCount<LocalParticipantHabitSettings>().value(), 1);
}

TEST_F(DetailColumnTest, ASharedGoalUsesTheParticipantsOwnSettings)
{
    const QUuid user = QUuid::createUuid();
    ui.signInOffline(user);
    LocalGoal* g = goal("Shared goal");
    g->setIsShared(true);
    g->setPartnerRole(QStringLiteral("editor"));
    auto* own = ui.context().insert(
        std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), g->localId(), user));
    save();
    state().select(ItemKind::goal, g->localId());
    EXPECT_EQ(shown().type, Type::participantDetail);
    EXPECT_EQ(shown().participantSettings, own);
    // Without a role it is the user's own goal.
    g->setPartnerRole(std::nullopt);
    save();
    EXPECT_EQ(shown().type, Type::detail);
}

TEST_F(DetailColumnTest, TheColumnIsNarrowForTheDayViewAndAHiddenSidebar)
{
    struct Case
    {
        SidebarViewType view;
        std::optional<CalendarViewMode> mode;
        MainWindowState::ColumnVisibility columns;
        int width;
    };
    const MainWindowState::ColumnVisibility both = MainWindowState::ColumnVisibility::all;
    const MainWindowState::ColumnVisibility detailOnly = MainWindowState::ColumnVisibility::detailOnly;
    const Case cases[] {
        { SidebarViewType::calendar, CalendarViewMode::day, both, 310 },
        { SidebarViewType::calendar, CalendarViewMode::week, both, 580 },
        { SidebarViewType::calendar, std::nullopt, both, 580 },
        { SidebarViewType::calendar, CalendarViewMode::week, detailOnly, 310 },
        { SidebarViewType::goals, std::nullopt, both, 580 },
        { SidebarViewType::goals, std::nullopt, detailOnly, 310 },
    };
    for (const Case& c : cases) {
        MainWindowState fresh(ui.env(), specialDays, {});
        fresh.setCurrentSidebarView(c.view);
        fresh.calendarFilters().setViewMode(c.mode);
        // A calendar keeps a hidden sidebar hidden; elsewhere the rule would undo it a turn later.
        fresh.setColumnVisibility(c.columns);
        EXPECT_EQ(fresh.detailMinimumWidth(fresh.columnVisibility()), c.width)
            << int(c.view) << " " << int(c.columns);
    }
}
