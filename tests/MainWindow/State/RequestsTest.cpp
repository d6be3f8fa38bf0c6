#include "MainWindowStateFixture.h"

#include "Veyrune/App/AppNotificationNames.h"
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
{
protected:
    static QVariant id(const QUuid& uuid) { return QVariant::fromValue(uuid); }
};

} // namespace

TEST_F(RequestsTest, OpenGoalDetailTakesTheObjectOrTheUserInfoWhichWins)
{
    const QUuid fromObject = QUuid::createUuid();
    const QUuid fromInfo = QUuid::createUuid();
    post(AppNotification::OpenGoalDetail, id(fromObject));
    EXPECT_EQ(state().selection(ItemKind::goal), fromObject);
    post(AppNotification::OpenGoalDetail, {}, { { "goalId", id(fromInfo) } });
    EXPECT_EQ(state().selection(ItemKind::goal), fromInfo);
    post(AppNotification::OpenGoalDetail, id(fromObject), { { "goalId", id(fromInfo) } });
    EXPECT_EQ(state().selection(ItemKind::goal), fromInfo);
    // An id written as text changes nothing.
    post(AppNotification::OpenGoalDetail, fromObject.toString());
    post(AppNotification::OpenTaskDetail, fromObject.toString());
    EXPECT_EQ(state().selection(ItemKind::goal), fromInfo);
    EXPECT_FALSE(state().selection(ItemKind::task));
}

TEST_F(RequestsTest, OpeningAGoalClosesItsNotes)
{
    LocalGoal* g = goal("Goal");
    post(AppNotification::OpenGoalNotes, id(g->localId()));
    EXPECT_EQ(state().notesRequest(ItemKind::goal), g->localId());
    post(AppNotification::OpenGoalDetail, id(g->localId()));
    EXPECT_FALSE(state().notesRequest(ItemKind::goal));
    EXPECT_EQ(state().detailScreen().type, DetailScreen::Type::detail);
}

// Opening a task clears the others; opening a reminder clears them too, so
// that the reminder is what the detail column shows.
TEST_F(RequestsTest, OpenTaskClearsTheOthersAndOpenReminderShowsIt)
{
    LocalTask* t = task("Task");
    const QUuid habitId = QUuid::createUuid();
    state().select(ItemKind::habit, habitId);
    post(AppNotification::OpenReminderDetail, id(QUuid::createUuid()));
    EXPECT_FALSE(state().selection(ItemKind::habit));
    post(AppNotification::OpenTaskDetail, id(t->localId()));
    EXPECT_EQ(state().selection(ItemKind::task), t->localId());
    EXPECT_TRUE(state().selection(ItemKind::reminder));
    post(AppNotification::OpenReminderDetail, id(QUuid::createUuid()));
    EXPECT_FALSE(state().selection(ItemKind::task));
}

TEST_F(RequestsTest, NotesOpenOnlyForAStoredItemAndLeaveTheSelection)
{
    LocalHabit* h = habit("Habit");
    const QUuid selected = QUuid::createUuid();
    state().select(ItemKind::habit, selected);
    post(AppNotification::OpenHabitNotes, id(QUuid::createUuid()));
    EXPECT_FALSE(state().notesRequest(ItemKind::habit));
    post(AppNotification::OpenHabitNotes, id(h->localId()));
    EXPECT_EQ(state().notesRequest(ItemKind::habit), h->localId());
    EXPECT_EQ(state().selection(ItemKind::habit), selected);
}

TEST_F(RequestsTest, StartTimerForGoalUsesTheGoalsTarget)
{
    LocalGoal* twoHours = goal("Two hours");
    twoHours->setTargetDurationValue(2);
    twoHours->setTargetDurationUnit(QStringLiteral("Hours"));
    LocalGoal* noUnit = goal("No unit");
    noUnit->setTargetDurationValue(30);
    save();
    state();
    post(AppNotification::StartTimerForGoal, {}, { { "goalId", id(twoHours->localId()) } });
    ASSERT_EQ(ui.timers.starts().size(), 1);
    EXPECT_EQ(ui.timers.starts()[0].itemId, twoHours->localId());
    EXPECT_EQ(ui.timers.starts()[0].targetDurationSeconds, 7200);
    // A running timer is left alone.
    post(AppNotification::StartTimerForGoal, {}, { { "goalId", id(noUnit->localId()) } });
    EXPECT_EQ(ui.timers.starts().size(), 1);
    ui.timers.stopTimer();
    post(AppNotification::StartTimerForGoal, {}, { { "goalId", id(noUnit->localId()) } });
    ASSERT_EQ(ui.timers.starts().size(), 2);
    EXPECT_EQ(ui.timers.starts()[1].targetDurationSeconds, std::nullopt);
    // A goal the window does not list starts nothing; the selection never moves.
    ui.timers.stopTimer();
    post(AppNotification::StartTimerForGoal, {}, { { "goalId", id(QUuid::createUuid()) } });
    EXPECT_EQ(ui.timers.starts().size(), 2);
    EXPECT_FALSE(state().selection(ItemKind::goal));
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

TEST_F(RequestsTest, ClearAllSelectionsKeepsTheReminderAndResetsTheBadge)
{
    invitationSources = { invitationsAnswering(3) };
    runToEnd(state().invitations().load());
    ASSERT_EQ(state().invitations().count(), 3);
    const QUuid reminderId = QUuid::createUuid();
    state().select(ItemKind::reminder, reminderId);
    state().select(ItemKind::odyssey, QUuid::createUuid());
    post(AppNotification::ClearAllSelections);
    EXPECT_FALSE(state().selection(ItemKind::odyssey));
    EXPECT_EQ(state().selection(ItemKind::reminder), reminderId);
    EXPECT_EQ(state().invitations().count(), 0);
}

namespace {

struct EntityCase
{
    const char* name;
    const char* type;
    const char* section;
    std::optional<ItemKind> selected; // none: nothing changes
    bool notes;
    std::optional<Deletions::Confirmation> asks = std::nullopt;
};

class OpenEntityDetailTest : public RequestsTest, public testing::WithParamInterface<EntityCase>
{ };

} // namespace

TEST_P(OpenEntityDetailTest, SelectsTheItemOpensItsNotesAndAsksBeforeDeleting)
{
    const EntityCase& c = GetParam();
    const QHash<QString, QUuid> items { { "goal", goal("Goal")->localId() },
        { "task", task("Task")->localId() }, { "habit", habit("Habit")->localId() },
        { "odyssey", odyssey("Journey")->localId() }, { "reminder", reminder("Call")->localId() } };
    const QUuid itemId = items.value(QString::fromUtf8(c.type).toLower());
    const QUuid otherReminder = QUuid::createUuid();
    state().select(ItemKind::reminder, otherReminder);
    state().setNotesRequest(ItemKind::task, items.value("task"));
    post(AppNotification::OpenEntityDetail, {},
        { { "entityId", id(itemId) }, { "entityType", QString::fromUtf8(c.type) },
            { "section", QString::fromUtf8(c.section) } });
    if (!c.selected) {
        EXPECT_EQ(state().selection(ItemKind::reminder), otherReminder);
        EXPECT_FALSE(state().selection(ItemKind::goal));
        return;
    }
    EXPECT_EQ(state().selection(*c.selected), itemId);
    if (*c.selected != ItemKind::reminder) {
        EXPECT_FALSE(state().selection(ItemKind::reminder));
        EXPECT_EQ(state().notesRequest(*c.selected).has_value(), c.notes);
    }
    EXPECT_EQ(state().deletions().pendingConfirmation(), c.asks);
    EXPECT_EQ(state().currentSidebarView(), SidebarViewType::all);
}

INSTANTIATE_TEST_SUITE_P(Sections, OpenEntityDetailTest,
    testing::Values(EntityCase { "goalNotes", "goal", "notes", ItemKind::goal, true },
        EntityCase { "goalOverview", "goal", "overview", ItemKind::goal, false },
        EntityCase { "taskDeleteAsks", "task", "delete", ItemKind::task, false,
            Deletions::Confirmation::deleting(ItemKind::task) },
        EntityCase { "habitDeleteAsks", "habit", "delete", ItemKind::habit, false,
            Deletions::Confirmation::deleting(ItemKind::habit) },
        EntityCase { "taskNotes", "task", "notes", ItemKind::task, true },
        EntityCase { "habitNotes", "habit", "notes", ItemKind::habit, true },
        EntityCase { "odysseyOverview", "odyssey", "overview", ItemKind::odyssey, false },
        EntityCase { "reminderOverview", "reminder", "overview", ItemKind::reminder, false },
        EntityCase { "capitalGoalIgnored", "Goal", "notes", std::nullopt, false }),
    [](const auto& info) { return info.param.name; });

// The dropdown's task completion reaches the task's screen the way the sidebar's does.
TEST_F(RequestsTest, TheDropdownsTaskCompletionIsPassedOn)
{
    state();
    QList<Notification> passed;
    QObject::connect(&ui.notifications(), &NotificationCenter::posted, [&](const Notification& n) {
        if (n.name == AppNotification::RecordUnitCompletion)
            passed.append(n);
    });
    const QUuid taskId = QUuid::createUuid();
    post(AppNotification::RecordTaskUnitCompletion, {}, { { "taskId", id(taskId) } });
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0].userInfo.value("taskId").value<QUuid>(), taskId);
}

TEST_F(RequestsTest, AnEntityWithoutItsSectionChangesNothing)
{
    LocalGoal* g = goal("Goal");
    post(AppNotification::OpenEntityDetail, {},
        { { "entityId", id(g->localId()) }, { "entityType", "goal" } });
    EXPECT_FALSE(state().selection(ItemKind::goal));
}

TEST_F(RequestsTest, TheTimelineOpensItsEntryInTheCalendar)
{
    const struct
    {
        const char* type;
        std::optional<ItemKind> selected;
    } cases[] { { "Goal Step", ItemKind::goal }, { "Appointment", ItemKind::appointment },
        { "Reminder", ItemKind::reminder }, { "Habit", ItemKind::habit }, { "Holiday", std::nullopt },
        { "Sleep", std::nullopt } };
    QSignalSpy activation(&state().requests(), &ItemRequests::activationRequested);
    const QUuid goalId = goal("Goal")->localId();
    state().setNotesRequest(ItemKind::goal, goalId);
    for (const auto& c : cases) {
        const QUuid entityId = QUuid::createUuid();
        state().setCurrentSidebarView(SidebarViewType::goals);
        state().select(ItemKind::task, QUuid::createUuid());
        post(AppNotification::OpenEntityFromTimeline, {},
            { { "entityId", id(entityId) }, { "entityType", QString::fromUtf8(c.type) } });
        EXPECT_EQ(state().currentSidebarView(), SidebarViewType::calendar) << c.type;
        EXPECT_FALSE(state().selection(ItemKind::task)) << c.type;
        if (c.selected) {
            EXPECT_EQ(state().selection(*c.selected), entityId) << c.type;
        }
    }
    EXPECT_EQ(activation.count(), int(std::size(cases)));
    // The notes stay in front of what the timeline selected.
    EXPECT_EQ(state().notesRequest(ItemKind::goal), goalId);

    post(AppNotification::OpenEntityFromTimeline, {}, { { "entityId", id(QUuid::createUuid()) } });
    EXPECT_EQ(activation.count(), int(std::size(cases)));
}

TEST_F(RequestsTest, TheFirstSyncCountdownCountsDownAndAnEndedSyncEndsIt)
{
    EXPECT_FALSE(state().cover().shown());
    post(AppNotification::UserDidLogin);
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
