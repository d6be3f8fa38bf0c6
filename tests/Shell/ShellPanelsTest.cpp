#include "ShellInstallation.h"

#include "NotificationStack.h"

#include "Support/ScreenChecks.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/ToastPlacement.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarMenus.h"
#include "Veyrune/MenuBar/MenuBarDropdown.h"
#include "Veyrune/MenuBar/MenuBarPopup.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Preferences/PreferencesWindow.h"
#include "Veyrune/Preferences/State/PreferencesRouting.h"
#include "Veyrune/Shell/AppCommands.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/ToastPanel.h"
#include "Veyrune/Shell/TrayIcon.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/VeyruneStyle.h"
#include "Veyrune/Timeline/TimelineItemPopover.h"
#include "Veyrune/Timeline/TimelinePanel.h"
#include "Veyrune/Timeline/TimelineView.h"
#include "Veyrune/Timers/State/TimerManager.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// The program's floating toast and in-window toast, and the answers to its
// desktop notifications through the one dispatcher, on a private session bus
// with a fake notification server and a user signed in without a backend.
namespace {

class ShellPanelsTest : public testing::Test
{
protected:
    ShellPanelsTest()
        : installation({}, std::make_shared<MemorySessionStore>(), &stack.server)
    {
        installation.signInOffline(QUuid::createUuid());
    }

    VeyruneApp& start()
    {
        VeyruneApp& program = installation.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.contentView() != nullptr; }, 3000));
        return program;
    }

    LocalGoal* goal(const QString& title)
    {
        auto* made = installation.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
        EXPECT_TRUE(installation.context().save().ok());
        return made;
    }

    // Shows a notification through the program's dispatcher and clicks it (or one of its buttons).
    // The server's answer to the show (its id) reaches the dispatcher before the click.
    void click(const NotificationContent& content, const QString& action = QStringLiteral("default"))
    {
        const QString identifier = QStringLiteral("n%1").arg(++shown);
        NotificationDispatcher& dispatcher = installation.program().dispatcher();
        dispatcher.add({ identifier, content, std::nullopt });
        ASSERT_TRUE(stack.waitShown(shown));
        ASSERT_TRUE(
            Ui::waitUntil([&] { return dispatcher.deliveredIdentifiers().contains(identifier); }, 3000));
        stack.service.click(stack.service.shown().last().id, action);
    }

    NotificationStack stack;
    ShellInstallation installation;
    int shown = 0;
};

} // namespace

TEST(ToastPlacement, SixPlacesAlongTheTopAndBottomOfTheFreeArea)
{
    const QRect screen(0, 0, 1440, 875);
    const QSize toast(300, 80);
    EXPECT_EQ(ToastPlacement::frame("bottomRight", toast, screen), QRect(1120, 755, 300, 80));
    EXPECT_EQ(ToastPlacement::frame("topCenter", toast, screen), QRect(570, 40, 300, 80));
    EXPECT_EQ(ToastPlacement::frame("topLeft", toast, screen), QRect(20, 40, 300, 80));
    EXPECT_EQ(
        ToastPlacement::frame("bottomLeft", toast, screen.translated(100, 30)), QRect(120, 785, 300, 80));
    EXPECT_EQ(
        ToastPlacement::frame("middle", toast, screen), ToastPlacement::frame("topCenter", toast, screen));
    // The card keeps its place; the room for its shadow lies round it.
    EXPECT_EQ(ToastPlacement::frame("bottomRight", QSize(316, 96), screen, QMargins(8, 4, 8, 12)),
        QRect(1112, 751, 316, 96));
}

TEST_F(ShellPanelsTest, EveryToastCanBeClosedAndHidesAfterItsTime)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    ToastPanel& toasts = program.toasts();

    // A note's toast that lost its item's id has no button to act: it can still be closed.
    Toast note { Toast::Kind::note, QStringLiteral("New Note"), {}, std::nullopt, QStringLiteral("Goal"),
        std::nullopt };
    note.persistent = true;
    toasts.show(note);
    QWidget* panel = toasts.panel();
    EXPECT_FALSE(Ui::find<QLabel>(*panel, "toastMessage")->isVisible());
    EXPECT_FALSE(Ui::find<QPushButton>(*panel, "toastViewNote")->isVisible());
    auto* close = Ui::find<QToolButton>(*panel, "toastClose");
    ASSERT_TRUE(close->isVisible());
    const QRect title = Ui::find<QLabel>(*panel, "toastTitle")->geometry();
    EXPECT_NEAR(close->geometry().center().y(), title.center().y(), 1) << "centred beside the words";
    EXPECT_GE(close->geometry().left() - title.right() - 1, panel->layout()->spacing() + 8);
    EXPECT_EQ(toasts.timeLeftMs(), 0) << "nothing but its button hides a persistent toast";
    EXPECT_TRUE(panel->isVisible());
    Ui::click(*panel, "toastClose");
    EXPECT_FALSE(panel->isVisible());

    // A second toast replaces the first, with its own time.
    toasts.show({ Toast::Kind::reminder, QStringLiteral("First"), {}, std::nullopt, {}, {}, 0.2, false });
    toasts.show({ Toast::Kind::reminder, QStringLiteral("Second"), {}, std::nullopt, {}, {}, 1.0, false });
    EXPECT_GT(toasts.timeLeftMs(), 500) << "the first toast's shorter time went with it";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*panel, "toastTitle")->text(), "Second");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 2000));
}

TEST_F(ShellPanelsTest, ANotesToastOpensTheNotesAndATaskRemindersOnlyCloses)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    LocalGoal* g = goal(QStringLiteral("Marathon"));
    program.toasts().show({ Toast::Kind::note, QStringLiteral("New Note"),
        QStringLiteral("Ada left a note on Marathon"), std::nullopt, QStringLiteral("Goal"), g->localId() });
    const QLabel* message = Ui::find<QLabel>(*program.toasts().panel(), "toastMessage");
    EXPECT_LT(message->height(), 2 * message->fontMetrics().lineSpacing())
        << "a short message reads on one line";
    Ui::click(*program.toasts().panel(), "toastViewNote");
    EXPECT_TRUE(Ui::waitUntil(
        [&] { return program.contentView()->state().notes().of(ItemKind::goal) == g->localId(); }, 3000));

    // A reminder's twin without a goal has no button but its close, whatever item it names.
    const QUuid task = QUuid::createUuid();
    program.toasts().show({ Toast::Kind::reminder, QStringLiteral("Task Reminder"), {}, std::nullopt,
        QStringLiteral("task"), task });
    QWidget* panel = program.toasts().panel();
    QStringList shown;
    for (const QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(panel))
            shown << button->objectName();
    }
    EXPECT_EQ(shown, QStringList { QStringLiteral("toastClose") });
    Ui::click(*panel, "toastClose");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(program.contentView()->state().selection(ItemKind::task), std::nullopt);
}

// A toast never takes the keys of the window the user types in; the window's
// "Go to Notification" moves them into it, round its buttons with Tab, and
// Escape or a pressed button gives them back where they were.
TEST_F(ShellPanelsTest, TheWindowsShortcutLendsTheKeyboardToTheToast)
{
    REQUIRE_SESSION_BUS(stack);
    // The program's own style, which draws the ring.
    if (!qobject_cast<VeyruneStyle*>(QApplication::style()))
        VeyruneStyle::install();
    VeyruneApp& program = start();
    MainWindow& window = *program.mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* list = Ui::findWidget(window, "sidebarList");
    list->setFocus(Qt::MouseFocusReason);
    QAction& command = program.commands().goToNotification;
    EXPECT_FALSE(command.isEnabled()) << "no toast to go to";

    ToastPanel& toasts = program.toasts();
    LocalGoal* g = goal(QStringLiteral("Marathon"));
    toasts.show({ Toast::Kind::reminder, QStringLiteral("Marathon"), QStringLiteral("Time to run"),
        g->localId(), std::nullopt, std::nullopt, 30.0, false });
    QWidget* panel = toasts.panel();
    Ui::settle();
    EXPECT_EQ(QApplication::activeWindow(), &window) << "the toast took the keys of the window";
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(command.isEnabled());

    const auto focusedName = [] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    };
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    EXPECT_EQ(focusedName(), "toastOpenGoal");
    EXPECT_TRUE(toasts.holdsFocus());
    EXPECT_EQ(toasts.timeLeftMs(), 0) << "the toast stays while it holds the keyboard";
    EXPECT_EQ(ScreenChecks::unnamedControls(*panel), QStringList());

    // The focused button wears the theme's ring, drawn just inside its edge on the toast's ground.
    auto* openGoal = Ui::find<QPushButton>(*panel, "toastOpenGoal");
    const QImage shown = Ui::render(*openGoal);
    const QColor ring = VeyruneStyle::focusRing(openGoal->palette());
    const QColor drawn = shown.pixelColor(1, shown.height() / 2);
    EXPECT_LT(ReadableColor::contrast(drawn, ring), 1.2) << drawn.name().toStdString();
    EXPECT_GE(
        ReadableColor::contrast(ring, panel->palette().color(QPalette::Window)), ScreenChecks::EdgeRatio);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "toastSnooze");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "toastOpenGoal") << "Tab goes round the toast's buttons";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "toastSnooze");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(panel->isVisible()) << "Escape gives the keyboard back and leaves the notice";
    EXPECT_GT(toasts.timeLeftMs(), 0) << "its time runs on";

    // A button pressed from the keyboard acts, and the keyboard goes back too.
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    ASSERT_EQ(focusedName(), "toastOpenGoal");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(command.isEnabled());
    EXPECT_TRUE(Ui::waitUntil(
        [&] { return program.contentView()->state().selection(ItemKind::goal) == g->localId(); }, 3000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(toasts.holdsFocus());
    EXPECT_EQ(QApplication::focusWidget()->window(), &window);
}

TEST_F(ShellPanelsTest, ANotificationToldInTheWindowShowsItsText)
{
    REQUIRE_SESSION_BUS(stack);
    start();
    Q_EMIT installation.center().toastRequested(InAppToastMessage { QStringLiteral("Target reached"),
        QStringLiteral("Write: 2 hours of the 3 hours you planned today") });
    QWidget* toast = Ui::findWidget(*installation.program().mainWindow(), "inAppToast");
    EXPECT_TRUE(toast->isVisible());
    auto* title = Ui::find<QLabel>(*toast, "inAppToastTitle");
    auto* body = Ui::find<QLabel>(*toast, "inAppToastBody");
    EXPECT_EQ(title->text(), "Target reached");
    EXPECT_EQ(body->text(), "Write: 2 hours of the 3 hours you planned today");
    for (const QLabel* line : { title, body })
        EXPECT_LT(line->height(), 2 * line->fontMetrics().lineSpacing())
            << "a notice the window has room for reads on one line";
    installation.defaults().set(QStringLiteral("profile.notifications.toastEnabled"), false);
    EXPECT_FALSE(toast->isVisible());
}

// A click on a reminder opens its goal and starts nothing: a timer would
// stop the background sync.
TEST_F(ShellPanelsTest, AGoalReminderClickOpensTheGoalAndStartsNoTimer)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    LocalGoal* g = goal(QStringLiteral("Run"));
    click({ QStringLiteral("Goal Reminder"), QStringLiteral("Run"), false, QStringLiteral("GOAL_REMINDER"),
        { { "goalId", uuidText(g->localId()) } } });
    EXPECT_TRUE(Ui::waitUntil(
        [&] { return program.contentView()->state().selection(ItemKind::goal) == g->localId(); }, 3000));
    EXPECT_EQ(program.timer().state(), TimerState::Stopped);
}

TEST_F(ShellPanelsTest, ANoteNotificationClickOpensTheNotes)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    LocalGoal* g = goal(QStringLiteral("Run"));
    click({ QStringLiteral("New Note"), QStringLiteral("Ada left a note"), false, QStringLiteral("GOAL_NOTE"),
        { { "goalId", uuidText(g->localId()) }, { "noteId", uuidText(QUuid::createUuid()) } } });
    EXPECT_TRUE(Ui::waitUntil(
        [&] { return program.contentView()->state().notes().of(ItemKind::goal) == g->localId(); }, 3000));
    EXPECT_EQ(program.timer().state(), TimerState::Stopped);
}

TEST_F(ShellPanelsTest, StopOnAReachedTargetStopsTheTimer)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    LocalGoal* g = goal(QStringLiteral("Read"));
    TimerManager& timer = program.timer();
    timer.startGoalTimer(*g, 1);
    ASSERT_EQ(timer.state(), TimerState::Working);
    ASSERT_TRUE(stack.waitShown(1)) << "the target is announced";
    // The scheduled announcement and the tick's own may both come. A click
    // counts once the program knows the server's id for what it clicks, so
    // wait until it knows every one shown so far.
    NotificationDispatcher& dispatcher = program.dispatcher();
    const auto everyShownIsKnown = [&] {
        QSet<uint> ids;
        for (const FakeNotificationService::Shown& s : stack.service.shown())
            ids.insert(s.id);
        return dispatcher.deliveredIdentifiers().size() == ids.size();
    };
    ASSERT_TRUE(QTest::qWaitFor(everyShownIsKnown, 3000));
    const QList<FakeNotificationService::Shown> shown = stack.service.shown();
    const auto withStop
        = std::find_if(shown.rbegin(), shown.rend(), [](const FakeNotificationService::Shown& s) {
              return s.actions.contains(QStringLiteral("TIMER_STOP"));
          });
    ASSERT_NE(withStop, shown.rend());
    stack.service.click(withStop->id, QStringLiteral("TIMER_STOP"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer.state() == TimerState::Stopped; }, 3000));
}

TEST_F(ShellPanelsTest, ThePreferencesAccountTabSignsOut)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    program.commands().preferences.trigger();
    auto* preferences = program.mainWindow()->findChild<QDialog*>(QStringLiteral("preferencesWindow"));
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Ui::find<QLabel>(*preferences, "signedInAs")->text() == QStringLiteral("ada@example.test");
    }));

    installation.prompter.answerConfirm(false);
    Ui::click(*preferences, "preferencesSignOut");
    Ui::settle();
    EXPECT_EQ(installation.prompter.askedTitles(), QStringList { "Sign Out?" });
    EXPECT_TRUE(program.gate().isAuthenticated()) << "Cancel keeps the user signed in";
    EXPECT_FALSE(program.gate().isSigningOut());

    installation.prompter.answerConfirm(true);
    Ui::click(*preferences, "preferencesSignOut");
    EXPECT_TRUE(program.gate().isSigningOut());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.gate().isAuthenticated(); }, 5000));
}

TEST_F(ShellPanelsTest, ReturnInThePreferencesNeverSignsOut)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    program.commands().preferences.trigger();
    auto* preferences = program.mainWindow()->findChild<QDialog*>(QStringLiteral("preferencesWindow"));
    ASSERT_TRUE(preferences);
    Ui::settle();
    auto* signOut = Ui::find<QPushButton>(*preferences, "preferencesSignOut");
    EXPECT_FALSE(signOut->isDefault());
    EXPECT_FALSE(signOut->autoDefault());
    QTest::keyClick(preferences, Qt::Key_Return);
    Ui::settle();
    EXPECT_TRUE(installation.prompter.askedTitles().isEmpty()) << "Return asks nothing";
    EXPECT_TRUE(program.gate().isAuthenticated());
    EXPECT_FALSE(program.gate().isSigningOut());
}

// The menu's update and permission commands have no system service behind
// them here: each opens the preferences page that says how it is done.
TEST_F(ShellPanelsTest, TheHelpMenuOpensTheUpdatesAndWindowControlPages)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    const struct
    {
        QAction& command;
        PreferencesTab tab;
        const char* page;
    } cases[] = {
        { program.commands().checkForUpdates, PreferencesTab::Updates, "updatePreferences" },
        { program.commands().requestAccessibilityPermission, PreferencesTab::CalendarSync,
            "calendarPreferences" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        c.command.trigger();
        auto* preferences
            = program.mainWindow()->findChild<PreferencesWindow*>(QStringLiteral("preferencesWindow"));
        ASSERT_TRUE(preferences);
        EXPECT_TRUE(preferences->isVisible());
        EXPECT_EQ(preferences->routing().selectedTab(), c.tab);
        EXPECT_EQ(preferences->page()->objectName(), c.page);
    }
}

TEST_F(ShellPanelsTest, TheSidebarsGearMenuAndInvitationsBadgeOpenThePreferences)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    auto* sidebar = qobject_cast<Sidebar*>(&program.contentView()->sidebar());
    ASSERT_TRUE(sidebar) << "the program's main window has the full sidebar";
    for (QAction* action : sidebar->settingsMenu().actions()) {
        if (action->text() == u"Settings")
            action->trigger();
    }
    auto* preferences
        = program.mainWindow()->findChild<PreferencesWindow*>(QStringLiteral("preferencesWindow"));
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_EQ(preferences->page()->objectName(), "accountPreferences");
    Q_EMIT sidebar->preferencesRequested(QStringLiteral("Connections"));
    EXPECT_EQ(preferences->routing().selectedTab(), PreferencesTab::Connections);
    EXPECT_EQ(preferences->page()->objectName(), "connectionsPreferences");
    // The gear's "Admin Settings" opens the same page the preferences list;
    // for someone who is no administrator that is the Account page.
    Q_EMIT sidebar->settingsMenu().adminSettingsRequested();
    EXPECT_EQ(preferences->routing().selectedTab(), PreferencesTab::AdminSettings);
    EXPECT_EQ(preferences->page()->objectName(), "accountPreferences");
}

TEST_F(ShellPanelsTest, CtrlCommaOpensThePreferencesAndEverySettingsEntryShowsThoseKeys)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    MainWindow* window = program.mainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    auto* preferences = window->findChild<PreferencesWindow*>(QStringLiteral("preferencesWindow"));
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->isVisible());
    // The desktop here names no Preferences key of its own.
    const QKeySequence keys(Qt::CTRL | Qt::Key_Comma);
    EXPECT_EQ(program.commands().preferences.shortcut(), keys);
    auto* sidebar = qobject_cast<Sidebar*>(&program.contentView()->sidebar());
    ASSERT_TRUE(sidebar);
    QAction* settings = sidebar->settingsMenu().actions().first();
    EXPECT_EQ(settings->text(), "Settings");
    EXPECT_EQ(settings->shortcut(), keys);
}

TEST_F(ShellPanelsTest, TheGearsTimelineViewShowsAndHidesTheTimelinePanel)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    auto* sidebar = qobject_cast<Sidebar*>(&program.contentView()->sidebar());
    ASSERT_TRUE(sidebar);
    QAction* timelineView = nullptr;
    for (QAction* action : sidebar->settingsMenu().actions())
        if (action->text() == u"Timeline View")
            timelineView = action;
    ASSERT_TRUE(timelineView);
    timelineView->trigger();
    TimelinePanel& panel = program.timeline();
    ASSERT_TRUE(panel.isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(panel.geometry(), QRect(area.topLeft(), QSize(area.width(), 80)));
    timelineView->trigger();
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(ShellPanelsTest, ATimelinePopoversRowSelectsItsItemInTheMainWindow)
{
    REQUIRE_SESSION_BUS(stack);
    // Without making room for the panel there is no notice about window control to answer,
    // whenever it would come: this test is about the popover's row.
    installation.defaults().set(QStringLiteral("timeline.autoResize"), false);
    VeyruneApp& program = start();
    LocalGoal* current = goal(QStringLiteral("Write the report"));
    current->setStartDate(Clock::now());
    current->setTargetDate(Clock::now().addSecs(3600));
    ASSERT_TRUE(installation.context().save().ok());
    TimelinePanel& panel = program.timeline();
    panel.showTimeline();
    TimelineStrip& strip = panel.view().strip();
    const std::optional<QRectF> block = strip.itemRect(current->localId());
    ASSERT_TRUE(block);
    Ui::click(strip, block->center().toPoint());
    auto* popover = panel.view().findChild<TimelineItemPopover*>(QStringLiteral("timelineItemPopover"));
    ASSERT_TRUE(popover);
    Ui::click(*popover, QStringLiteral("popoverRow"));
    Ui::settle();
    EXPECT_EQ(program.contentView()->state().selection(ItemKind::goal), current->localId());
    EXPECT_EQ(program.contentView()->state().currentSidebarView(), SidebarViewType::calendar);
    panel.hideTimeline();
}

TEST_F(ShellPanelsTest, TheTrayOpensTheDropdownOfTheBlockCoveringNow)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    LocalGoal* current = goal(QStringLiteral("Plan the week"));
    const QDateTime now = Clock::now();
    installation.context().create<LocalTimeBlock>(QUuid::createUuid(), current->localId(),
        QStringLiteral("goal"), now.addSecs(-600), now.addSecs(600), 1, 1, now, false);
    ASSERT_TRUE(installation.context().save().ok());
    program.openMenuBar(QRect(1800, 0, 24, 24));
    ASSERT_TRUE(program.menuBarPopup());
    EXPECT_TRUE(program.menuBarPopup()->isVisible());
    ASSERT_TRUE(program.menuBarPopup()->dropdown().shownEntity());
    EXPECT_EQ(program.menuBarPopup()->dropdown().shownEntity()->id, current->localId());
    // "Show Veyrune" brings the window and closes the dropdown.
    Ui::click(program.menuBarPopup()->dropdown(), QStringLiteral("showVeyruneButton"));
    EXPECT_FALSE(program.menuBarPopup()->isVisible());
    EXPECT_TRUE(program.mainWindow()->isVisible());
}

TEST_F(ShellPanelsTest, EveryListedPreferencesPageOpensFromItsRow)
{
    REQUIRE_SESSION_BUS(stack);
    VeyruneApp& program = start();
    program.commands().preferences.trigger();
    auto* preferences
        = program.mainWindow()->findChild<PreferencesWindow*>(QStringLiteral("preferencesWindow"));
    ASSERT_TRUE(preferences);
    auto* list = Ui::find<QListWidget>(*preferences, "preferencesTabList");
    QStringList seen;
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        Ui::settle();
        ASSERT_TRUE(preferences->page()) << list->item(row)->text().toStdString();
        EXPECT_TRUE(preferences->page()->isVisible());
        seen.append(preferences->page()->accessibleName());
    }
    EXPECT_EQ(seen,
        (QStringList { "Connections", "Teams", "Veyrune AI", "Scheduling", "Calendar", "Appearance",
            "Notifications", "Timers", "Updates", "Support", "Request a Feature", "About" }));
}

namespace {

// The toast's own colours, the default black and a light one a user picked:
// its buttons' words read on them in both of the desktop's schemes.
struct ToastColours
{
    const char* background;
    const char* words;
};

class ToastLookTest : public testing::TestWithParam<std::tuple<ColorScheme, ToastColours>>
{
protected:
    UiEnvironment ui;
};

TEST_P(ToastLookTest, TheButtonsReadOnTheToastsColours)
{
    const auto [scheme, colours] = GetParam();
    UiEnvironment::useColorScheme(scheme);
    ui.defaults().set(
        NotificationPreferences::ToastBackgroundColorKey, QString::fromLatin1(colours.background));
    ui.defaults().set(NotificationPreferences::ToastTextColorKey, QString::fromLatin1(colours.words));
    ToastPanel toasts(ui.defaults(), ui.notifications());
    for (const Toast& toast :
        { Toast { Toast::Kind::note, QStringLiteral("New Note"), QStringLiteral("Ada left a note"),
              std::nullopt, QStringLiteral("Goal"), QUuid::createUuid() },
            Toast { Toast::Kind::reminder, QStringLiteral("Marathon"), QStringLiteral("Time to run"),
                QUuid::createUuid(), std::nullopt, std::nullopt } }) {
        toasts.show(toast);
        QWidget* panel = toasts.panel();
        Ui::settle();
        const QImage shown = Ui::render(*panel);
        EXPECT_EQ(ScreenChecks::lowContrast(*panel, shown, 1.0, QPoint()), QStringList())
            << toast.title.toStdString();
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

INSTANTIATE_TEST_SUITE_P(SchemesAndGrounds, ToastLookTest,
    testing::Combine(testing::Values(ColorScheme::Light, ColorScheme::Dark),
        testing::Values(ToastColours { "#000000", "#FFFFFF" }, ToastColours { "#F2F2F7", "#1C1C1E" })));

} // namespace

namespace {

// A tray host that starts after the program: its watcher appearing on the
// session bus puts the icon on offer, where none was while there was no tray.
TEST(TrayIconTest, ATrayThatStartsLaterGetsTheIcon)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "no session bus";
    AppCommands commands;
    TrayIcon tray(commands);
    if (tray.isAvailable())
        GTEST_SKIP() << "a tray is there already";
    EXPECT_FALSE(tray.isShown());
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    ASSERT_TRUE(bus.registerService(watcher));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.isShown(); }, 3000));
    EXPECT_TRUE(tray.isAvailable());
    bus.unregisterService(watcher);
}

} // namespace
