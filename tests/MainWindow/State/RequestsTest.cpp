#include "MainWindowStateFixture.h"

#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Sync/SyncService.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

// Requests from the rest of the program: open an item, its notes or a goal's
// timer; the menu-bar dropdown's and the timeline's openings; the sign-out's
// clearing; the first sync's countdown.
namespace {

class RequestsTest : public MainWindowStateTest
{ };

} // namespace

// An opened item is selected beside the other kinds' selections, stored or not yet.
TEST_F(RequestsTest, OpeningAnItemSelectsItBesideTheOthers)
{
    const QUuid goalId = QUuid::createUuid();
    const QUuid habitId = QUuid::createUuid();
    state().select(ItemKind::habit, habitId);
    Q_EMIT notices().itemOpened({ ItemKind::goal, goalId });
    EXPECT_EQ(state().selection(ItemKind::goal), goalId);
    EXPECT_EQ(state().selection(ItemKind::habit), habitId);
}

TEST_F(RequestsTest, OpeningAGoalClosesItsNotes)
{
    LocalGoal* g = goal("Goal");
    Q_EMIT notices().notesOpened({ ItemKind::goal, g->localId() });
    EXPECT_EQ(state().notes().of(ItemKind::goal), g->localId());
    Q_EMIT notices().itemOpened({ ItemKind::goal, g->localId() });
    EXPECT_FALSE(state().notes().of(ItemKind::goal));
    EXPECT_EQ(state().detailScreen().type, DetailScreen::Type::detail);
}

// Opening a task clears the others; opening a reminder clears them too, so
// that the reminder is what the detail column shows.
TEST_F(RequestsTest, OpenTaskClearsTheOthersAndOpenReminderShowsIt)
{
    LocalTask* t = task("Task");
    const QUuid habitId = QUuid::createUuid();
    state().select(ItemKind::habit, habitId);
    Q_EMIT notices().itemOpened({ ItemKind::reminder, QUuid::createUuid() });
    EXPECT_FALSE(state().selection(ItemKind::habit));
    Q_EMIT notices().itemOpened({ ItemKind::task, t->localId() });
    EXPECT_EQ(state().selection(ItemKind::task), t->localId());
    EXPECT_TRUE(state().selection(ItemKind::reminder));
    Q_EMIT notices().itemOpened({ ItemKind::reminder, QUuid::createUuid() });
    EXPECT_FALSE(state().selection(ItemKind::task));
}

TEST_F(RequestsTest, NotesOpenOnlyForAStoredItemAndLeaveTheSelection)
{
    LocalHabit* h = habit("Habit");
    const QUuid selected = QUuid::createUuid();
    state().select(ItemKind::habit, selected);
    Q_EMIT notices().notesOpened({ ItemKind::habit, QUuid::createUuid() });
    EXPECT_FALSE(state().notes().of(ItemKind::habit));
    Q_EMIT notices().notesOpened({ ItemKind::habit, h->localId() });
    EXPECT_EQ(state().notes().of(ItemKind::habit), h->localId());
    EXPECT_EQ(state().selection(ItemKind::habit), selected);
}

TEST_F(RequestsTest, ATimerTargetTooLargeForSecondsIsNoTarget)
{
    LocalGoal* huge = goal("Huge");
    huge->setTargetDurationValue(std::numeric_limits<qint64>::max() / 10);
    huge->setTargetDurationUnit(QStringLiteral("weeks"));
    LocalGoal* shared = goal("Shared");
    shared->setTargetDurationValue(1);
    shared->setTargetDurationUnit(QStringLiteral("days"));
    const QUuid user = QUuid::createUuid();
    ui.signInOffline(user);
    auto* own = ui.context().insert(
        std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), shared->localId(), user));
    own->setTargetDurationValue(3);
    own->setTargetDurationUnit(QStringLiteral("fortnights"));
    save();
    EXPECT_EQ(state().ownSettings().timerTargetSeconds(*huge), std::nullopt);
    // The participant's own values win; an unknown unit counts minutes.
    EXPECT_EQ(state().ownSettings().timerTargetSeconds(*shared), 180);
}

TEST_F(RequestsTest, ClearingTheSelectionsKeepsTheReminderAndResetsTheBadge)
{
    invitationSources = { invitationsAnswering(3) };
    runToEnd(state().invitations().load());
    ASSERT_EQ(state().invitations().count(), 3);
    const QUuid reminderId = QUuid::createUuid();
    state().select(ItemKind::reminder, reminderId);
    state().select(ItemKind::odyssey, QUuid::createUuid());
    Q_EMIT notices().selectionsCleared();
    EXPECT_FALSE(state().selection(ItemKind::odyssey));
    EXPECT_EQ(state().selection(ItemKind::reminder), reminderId);
    EXPECT_EQ(state().invitations().count(), 0);
}

namespace {

struct EntityCase
{
    const char* name;
    ItemKind kind;
    ItemSection section;
    bool notes;
    std::optional<Deletions::Confirmation> asks = std::nullopt;
};

class ShowItemTest : public RequestsTest, public testing::WithParamInterface<EntityCase>
{ };

} // namespace

TEST_P(ShowItemTest, SelectsTheItemOpensItsNotesAndAsksBeforeDeleting)
{
    const EntityCase& c = GetParam();
    const QHash<QString, QUuid> items { { "goal", goal("Goal")->localId() },
        { "task", task("Task")->localId() }, { "habit", habit("Habit")->localId() },
        { "odyssey", odyssey("Journey")->localId() }, { "reminder", reminder("Call")->localId() } };
    const QUuid itemId = items.value(ItemKinds::title(c.kind).toLower());
    state().select(ItemKind::reminder, QUuid::createUuid());
    state().notes().open(ItemKind::task, items.value("task"));
    Q_EMIT notices().itemShown({ c.kind, itemId }, c.section);
    EXPECT_EQ(state().selection(c.kind), itemId);
    if (c.kind != ItemKind::reminder) {
        EXPECT_FALSE(state().selection(ItemKind::reminder));
        EXPECT_EQ(state().notes().of(c.kind).has_value(), c.notes);
    }
    EXPECT_EQ(state().deletions().pendingConfirmation(), c.asks);
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::all);
}

INSTANTIATE_TEST_SUITE_P(Sections, ShowItemTest,
    testing::Values(EntityCase { "goalNotes", ItemKind::goal, ItemSection::notes, true },
        EntityCase { "goalOverview", ItemKind::goal, ItemSection::details, false },
        EntityCase { "taskDeleteAsks", ItemKind::task, ItemSection::deletion, false,
            Deletions::Confirmation::deleting(ItemKind::task) },
        EntityCase { "habitDeleteAsks", ItemKind::habit, ItemSection::deletion, false,
            Deletions::Confirmation::deleting(ItemKind::habit) },
        EntityCase { "taskNotes", ItemKind::task, ItemSection::notes, true },
        EntityCase { "habitNotes", ItemKind::habit, ItemSection::notes, true },
        EntityCase { "odysseyOverview", ItemKind::odyssey, ItemSection::details, false },
        EntityCase { "reminderOverview", ItemKind::reminder, ItemSection::details, false }),
    [](const auto& info) { return info.param.name; });

TEST_F(RequestsTest, TheTimelineOpensItsEntryInTheCalendar)
{
    const std::optional<ItemKind> cases[] { ItemKind::goal, ItemKind::appointment, ItemKind::reminder,
        ItemKind::habit, std::nullopt };
    QSignalSpy activation(&state().requests(), &ItemRequests::activationRequested);
    const QUuid goalId = goal("Goal")->localId();
    state().notes().open(ItemKind::goal, goalId);
    for (const std::optional<ItemKind>& kind : cases) {
        const QUuid entityId = QUuid::createUuid();
        const std::string named = kind ? ItemKinds::title(*kind).toStdString() : "no item";
        state().setCurrentSidebarView(SidebarViewType::goals);
        state().select(ItemKind::task, QUuid::createUuid());
        Q_EMIT notices().calendarEntryOpened(
            kind ? std::optional(ItemRef { *kind, entityId }) : std::nullopt);
        EXPECT_EQ(state().currentSidebarView(), SidebarViewType::calendar) << named;
        EXPECT_FALSE(state().selection(ItemKind::task)) << named;
        if (kind) {
            EXPECT_EQ(state().selection(*kind), entityId) << named;
        }
    }
    EXPECT_EQ(activation.count(), int(std::size(cases)));
    // The notes stay in front of what the timeline selected.
    EXPECT_EQ(state().notes().of(ItemKind::goal), goalId);
}

TEST_F(RequestsTest, TheFirstSyncCountdownCountsDownAndAnEndedSyncEndsIt)
{
    EXPECT_FALSE(state().cover().shown());
    Q_EMIT notices().signedIn();
    ASSERT_TRUE(state().cover().shown());
    EXPECT_FALSE(state().cover().shown()->signingOut);
    EXPECT_EQ(state().cover().shown()->secondsLeft, 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().cover().secondsLeft() == 19; }, 2500));

    // A sign-out under way shows its own words over the countdown.
    ui.defaults().set(QStringLiteral("isSigningOut"), true);
    EXPECT_TRUE(state().cover().shown()->signingOut);
    ui.defaults().set(QStringLiteral("isSigningOut"), false);

    Q_EMIT ui.sync().isInitialSyncCompleteChanged(true);
    EXPECT_FALSE(state().cover().shown());
    EXPECT_EQ(state().cover().secondsLeft(), 0);
}
