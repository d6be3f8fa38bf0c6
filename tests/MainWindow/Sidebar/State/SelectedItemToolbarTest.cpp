#include "SidebarFixture.h"

#include "Account/RecordingUrlOpener.h"
#include "Timers/State/TimerTestSupport.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/MainWindow/Sidebar/State/ResourceLauncher.h"
#include "Veyrune/MainWindow/Sidebar/State/SelectedItemToolbarModel.h"
#include "Veyrune/MainWindow/State/TargetSeconds.h"
#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalParticipantSettings.h"

#include <QTest>

// The main window's toolbar for the selected item.
namespace {

using Kind = ToolbarAction::Kind;

class SelectedItemToolbarTest : public SidebarFixture
{
protected:
    QList<Kind> kinds()
    {
        QList<Kind> found;
        for (const ToolbarAction& action : toolbar.content().actions)
            found.append(action.kind);
        return found;
    }

    ToolbarAction actionOf(Kind kind)
    {
        for (const ToolbarAction& action : toolbar.content().actions) {
            if (action.kind == kind)
                return action;
        }
        ADD_FAILURE() << "no such action";
        return {};
    }

    template <typename Note, typename Item>
    void note(Item* item, std::optional<QUuid> author, bool seen = false)
    {
        Note* made = nullptr;
        if constexpr (std::is_same_v<Note, LocalEventNote>)
            made = context().create<Note>(QUuid::createUuid(), QStringLiteral("n"), false, item->localId(),
                author, std::nullopt, std::nullopt, std::nullopt);
        else
            made = context().create<Note>(QUuid::createUuid(), QStringLiteral("n"), item->localId(), author,
                std::nullopt, std::nullopt, std::nullopt);
        if (seen)
            made->setLastSeenAt(now());
    }

    QList<QUrl> opened;
    RecordingUrlOpener urls { &opened };
    FakeLauncher apps;
    FakeShortcuts shortcuts;
    FakeApproval approval;
    LaunchApprovals approvals { approval, ui.defaults() };
    ResourceLauncher launcher { urls, apps, shortcuts, approvals };
    SelectedItemToolbarModel toolbar { state, launcher };
};

} // namespace

TEST_F(SelectedItemToolbarTest, TheSelectedKindDecidesAndAStaleIdShowsNothing)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    LocalHabit* habit = make<LocalHabit>(QStringLiteral("Habit"));
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Event"));
    LocalAppointment* appointment = make<LocalAppointment>(QStringLiteral("Appointment"));
    save();
    EXPECT_FALSE(toolbar.content().group);
    const std::pair<ItemKind, QUuid> selections[] { { ItemKind::goal, goal->localId() },
        { ItemKind::task, task->localId() }, { ItemKind::habit, habit->localId() },
        { ItemKind::event, event->localId() }, { ItemKind::appointment, appointment->localId() } };
    for (const auto& [kind, id] : selections) {
        state.select(kind, id);
        EXPECT_EQ(toolbar.content().group, kind);
        EXPECT_EQ(toolbar.content().itemId, id);
        EXPECT_FALSE(toolbar.content().actions.isEmpty());
    }
    state.select(ItemKind::task, QUuid::createUuid());
    EXPECT_EQ(toolbar.content().group, ItemKind::task);
    EXPECT_TRUE(toolbar.content().actions.isEmpty());
    EXPECT_TRUE(toolbar.content().showsMenu);
}

TEST_F(SelectedItemToolbarTest, NotesOpenLeaveOnlyCloseNotesAndOdysseysHaveNoMenu)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    save();
    state.select(ItemKind::goal, goal->localId());
    toolbar.trigger(Kind::notes);
    ToolbarContent content = toolbar.content();
    EXPECT_TRUE(content.showsCloseNotes);
    EXPECT_FALSE(content.showsMenu);
    EXPECT_TRUE(content.actions.isEmpty());
    toolbar.closeNotes();
    EXPECT_FALSE(toolbar.content().showsCloseNotes);
    state.select(ItemKind::odyssey, QUuid::createUuid());
    EXPECT_FALSE(toolbar.content().showsMenu);
}

TEST_F(SelectedItemToolbarTest, AGoalsActionsFollowItsTargetUnit)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    save();
    state.select(ItemKind::goal, goal->localId());
    struct Case
    {
        std::optional<QString> unit;
        std::optional<QString> status;
        QList<Kind> actions;
    };
    const Case cases[] {
        { std::nullopt, std::nullopt, { Kind::notes, Kind::files, Kind::remove } },
        { QStringLiteral("minutes"), QStringLiteral("in_progress"),
            { Kind::notes, Kind::files, Kind::timer, Kind::timeTracking, Kind::remove } },
        { QStringLiteral("Minutes"), QStringLiteral("Done"),
            { Kind::notes, Kind::files, Kind::recordCompletion, Kind::timeTracking, Kind::restore } },
        { QStringLiteral("pages"), std::nullopt,
            { Kind::notes, Kind::files, Kind::recordCompletion, Kind::timeTracking, Kind::remove } },
    };
    for (const Case& c : cases) {
        goal->setTargetDurationUnit(c.unit);
        goal->setStatus(c.status);
        EXPECT_EQ(kinds(), c.actions) << c.unit.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST_F(SelectedItemToolbarTest, TimeTrackingOpensForTheSelectedItemInTheWindow)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    task->setTargetDurationUnit(QStringLiteral("pages"));
    LocalHabit* habit = make<LocalHabit>(QStringLiteral("Habit"));
    save();
    for (const auto& [kind, id] :
        { std::pair { ItemKind::goal, goal->localId() }, std::pair { ItemKind::task, task->localId() },
            std::pair { ItemKind::habit, habit->localId() } }) {
        state.select(kind, id);
        toolbar.trigger(Kind::timeTracking);
        EXPECT_EQ(state.itemScreen().request(), (ItemScreen::Request { kind, id }))
            << ItemKinds::title(kind).toStdString();
        EXPECT_EQ(state.detailScreen().type, DetailScreen::Type::timeTracking);
    }
}

TEST_F(SelectedItemToolbarTest, DeletionAndRestoreAskTheWindowFirst)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    save();
    state.select(ItemKind::goal, goal->localId());
    toolbar.trigger(Kind::remove);
    EXPECT_EQ(state.deletions().pendingConfirmation(), Deletions::Confirmation::deleting(ItemKind::goal));
    state.deletions().answerConfirmation(false);
    EXPECT_FALSE(goal->deletedAt());
    goal->setStatus(QStringLiteral("done"));
    toolbar.trigger(Kind::restore);
    EXPECT_EQ(state.deletions().pendingConfirmation(), Deletions::Confirmation::restoringGoal());
}

TEST_F(SelectedItemToolbarTest, TheTimerButtonStopsAnyRunningTimerAndStartsOnlyFromStopped)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    goal->setTargetDurationUnit(QStringLiteral("hours"));
    goal->setTargetDurationValue(2);
    save();
    state.select(ItemKind::goal, goal->localId());
    EXPECT_EQ(actionOf(Kind::timer).symbol, QStringLiteral("play.circle.fill"));
    toolbar.trigger(Kind::timer);
    ASSERT_EQ(ui.timers.starts().size(), 1);
    EXPECT_EQ(ui.timers.starts().first().targetDurationSeconds, 7200);
    const ToolbarAction running = actionOf(Kind::timer);
    EXPECT_EQ(running.symbol, QStringLiteral("stop.circle.fill"));
    EXPECT_EQ(running.help, QStringLiteral("Stop Timer"));
    EXPECT_EQ(running.timeText, QStringLiteral("0:00"));

    // Another goal's button while this one runs: red, no time, and a press only stops.
    LocalGoal* other = make<LocalGoal>(QStringLiteral("Other"));
    other->setTargetDurationUnit(QStringLiteral("minutes"));
    save();
    state.select(ItemKind::goal, other->localId());
    EXPECT_EQ(actionOf(Kind::timer).tint, QStringLiteral("red"));
    EXPECT_TRUE(actionOf(Kind::timer).timeText.isEmpty());
    toolbar.trigger(Kind::timer);
    EXPECT_EQ(ui.timers.stops(), 1);
    EXPECT_EQ(ui.timers.starts().size(), 1);
}

TEST_F(SelectedItemToolbarTest, TargetSecondsByUnitAndNoTargetOnOverflow)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    struct Case
    {
        const char* unit;
        qint64 value;
        std::optional<qint64> seconds;
    };
    const Case cases[] { { "minutes", 3, 180 }, { "Hours", 2, 7200 }, { "days", 1, 86400 },
        { "weeks", 1, 604800 }, { "months", 1, 2592000 }, { "pages", 3, 180 },
        { "months", std::numeric_limits<qint64>::max() / 1000, std::nullopt } };
    for (const Case& c : cases) {
        goal->setTargetDurationUnit(QString::fromLatin1(c.unit));
        goal->setTargetDurationValue(c.value);
        EXPECT_EQ(TargetSeconds::forGoal(*goal, nullptr), c.seconds) << c.unit;
    }
    // A participant's own target holds even when it is empty.
    auto* mine = context().create<LocalParticipantSettings>(QUuid::createUuid(), goal->localId(), me);
    EXPECT_EQ(TargetSeconds::forGoal(*goal, mine), std::nullopt);
    mine->setTargetDurationUnit(QStringLiteral("hours"));
    mine->setTargetDurationValue(1);
    EXPECT_EQ(TargetSeconds::forGoal(*goal, mine), 3600);

    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    task->setTargetDurationUnit(QStringLiteral("days"));
    task->setTargetDurationValue(2);
    EXPECT_EQ(TargetSeconds::forTask(*task), std::nullopt);
    LocalHabit* habit = make<LocalHabit>(QStringLiteral("Habit"));
    habit->setTargetUnit(QStringLiteral("minutes"));
    habit->setTargetValue(20);
    EXPECT_EQ(TargetSeconds::forHabit(*habit), 1200);
    habit->setTargetValue(std::numeric_limits<qint64>::max());
    EXPECT_EQ(TargetSeconds::forHabit(*habit), std::nullopt);
}

TEST_F(SelectedItemToolbarTest, UnreadBadgesCountOthersNotesOnGoalsAndEveryAuthorsOnTasks)
{
    const QUuid partner = QUuid::createUuid();
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    for (auto* g : { goal }) {
        note<LocalNote>(g, partner);
        note<LocalNote>(g, me);
        note<LocalNote>(g, std::nullopt);
        note<LocalNote>(g, partner, true);
    }
    note<LocalTaskNote>(task, partner);
    note<LocalTaskNote>(task, me);
    note<LocalTaskNote>(task, std::nullopt);
    save();
    EXPECT_EQ(toolbar.unreadGoalNoteCount(goal->localId()), 1);
    EXPECT_EQ(toolbar.unreadTaskNoteCount(task->localId()), 2);
    EXPECT_EQ(toolbar.unreadTaskNoteCount(QUuid::createUuid()), 0);

    LocalEvent* event = make<LocalEvent>(QStringLiteral("Event"));
    note<LocalEventNote>(event, me);
    save();
    EXPECT_EQ(toolbar.unreadEventNoteCount(event->localId()), 1);
    event->setDeletedAt(now());
    save();
    EXPECT_EQ(toolbar.unreadEventNoteCount(event->localId()), 0);
}

TEST_F(SelectedItemToolbarTest, RecordingACompletionAsksTheDetailScreen)
{
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    task->setTargetDurationUnit(QStringLiteral("pages"));
    save();
    state.select(ItemKind::task, task->localId());
    QList<ItemRef> heard;
    QObject owner;
    QObject::connect(&ui.notifications(), &AppNotices::unitCompleted, &owner,
        [&heard](const ItemRef& item) { heard.append(item); });
    EXPECT_EQ(actionOf(Kind::recordCompletion).tint, QStringLiteral("green"));
    toolbar.trigger(Kind::recordCompletion);
    toolbar.trigger(Kind::recordCompletion);
    Ui::settle();
    const ItemRef completed { ItemKind::task, task->localId() };
    EXPECT_EQ(heard, (QList<ItemRef> { completed, completed }));
    EXPECT_EQ(actionOf(Kind::recordCompletion).tint, QStringLiteral("orange"));
}

TEST_F(SelectedItemToolbarTest, CancellationIsOfferedToOwnersAndEditorsAndOnlyRequested)
{
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Event"));
    save();
    state.select(ItemKind::event, event->localId());
    struct Case
    {
        bool shared;
        std::optional<QString> role;
        bool cancels;
    };
    for (const Case& c :
        { Case { false, QStringLiteral("viewer"), true }, Case { true, QStringLiteral("editor"), true },
            Case { true, QStringLiteral("Editor"), false }, Case { true, std::nullopt, false } }) {
        event->setIsShared(c.shared);
        event->setPartnerRole(c.role);
        EXPECT_EQ(kinds().contains(Kind::cancel), c.cancels);
    }
    event->setIsShared(false);
    QList<ItemRef> heard;
    QObject owner;
    QObject::connect(&ui.notifications(), &AppNotices::cancelRequested, &owner,
        [&heard](const ItemRef& item) { heard.append(item); });
    toolbar.trigger(Kind::cancel);
    Ui::settle();
    EXPECT_EQ(heard, (QList<ItemRef> { { ItemKind::event, event->localId() } }));
    EXPECT_FALSE(ItemStatus::isCancelled(event->lifecycleStatus()));
}

TEST_F(SelectedItemToolbarTest, ALaunchOpensTheLinkTheAppsInOrderAndTheShortcut)
{
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Standup"));
    event->setLocation(QStringLiteral("  HTTPS://Meet.example.org/Room\t"));
    for (const char* app : { "org.example.Editor.desktop", "org.example.Chat.desktop" }) {
        auto* ref = context().create<LocalEventAppRef>(QUuid::createUuid(), event->localId(), me,
            QString::fromLatin1(app), QString::fromLatin1(app), std::nullopt);
        event->setEventApps(event->eventApps() << ref);
    }
    event->eventApps().first()->setWindowLayout(QStringLiteral("leftHalf"));
    event->eventApps().first()->setTargetMonitorIndex(1);
    event->setShortcutEnabled(true);
    event->setShortcutName(QStringLiteral("  "));
    save();
    state.select(ItemKind::event, event->localId());
    ASSERT_TRUE(kinds().contains(Kind::launch));
    launcher.setLaunchPause(std::chrono::milliseconds(1));
    toolbar.trigger(Kind::launch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shortcuts.ran == QStringList { "  " }; }));
    EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("HTTPS://Meet.example.org/Room")) });
    ASSERT_EQ(apps.launched.size(), 2) << "one after another, the pause between them";
    EXPECT_EQ(apps.launched.first().path, QStringLiteral("org.example.Editor.desktop"));
    EXPECT_EQ(apps.launched.first().layout.position, "leftHalf") << "each app takes its layout along";
    EXPECT_EQ(apps.launched.first().layout.display, 1);
    EXPECT_TRUE(approval.asked.isEmpty());
}

TEST_F(SelectedItemToolbarTest, SomeoneElsesItemRunsNothingTheUserDidNotAllow)
{
    LocalAppointment* shared = make<LocalAppointment>(QStringLiteral("Their meeting"));
    shared->setAppointmentOwnerId(QUuid::createUuid());
    shared->setIsShared(true);
    shared->setPartnerRole(QStringLiteral("viewer"));
    auto* ref = context().create<LocalAppointmentAppRef>(QUuid::createUuid(), shared->localId(), me,
        QStringLiteral("Terminal"), QStringLiteral("org.example.Terminal.desktop"), std::nullopt);
    shared->setAppointmentApps({ ref });
    shared->setShortcutEnabled(true);
    shared->setShortcutName(QStringLiteral("wipe disk"));
    save();
    state.select(ItemKind::appointment, shared->localId());
    approval.answer = false;
    toolbar.trigger(Kind::launch);
    Ui::settle();
    EXPECT_EQ(approval.asked.size(), 2);
    EXPECT_TRUE(apps.launched.isEmpty());
    EXPECT_TRUE(shortcuts.ran.isEmpty());

    approval.answer = true;
    toolbar.trigger(Kind::launch);
    Ui::settle();
    EXPECT_EQ(apps.launched.size(), 1);
    EXPECT_EQ(shortcuts.ran, QStringList { "wipe disk" });
    // Allowed once, not asked again.
    toolbar.trigger(Kind::launch);
    Ui::settle();
    EXPECT_EQ(approval.asked.size(), 4);
    EXPECT_EQ(apps.launched.size(), 2);
}

TEST(LaunchResourcesTest, OnlyAddressesStartingWithAWebSchemeAreWebLinks)
{
    const std::pair<const char*, std::optional<QString>> cases[] {
        { " https://a.example ", QStringLiteral("https://a.example") },
        { "HTTP://A.example/X", QStringLiteral("HTTP://A.example/X") },
        { "\nhttps://a.example", std::nullopt },
        { "a.example", std::nullopt },
        { "12 Main Street", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [location, expected] : cases)
        EXPECT_EQ(LaunchResources::webAddress(QString::fromLatin1(location)), expected) << location;
    EXPECT_EQ(LaunchResources::webAddress(std::nullopt), std::nullopt);
}
