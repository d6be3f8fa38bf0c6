#include "VeyruneApp.h"

#include "MainWindow.h"
#include "MainWindowParts.h"
#include "PreferencesParts.h"
#include "RootGateView.h"
#include "ToastPanel.h"
#include "TrayIcon.h"
#include "Veyrune/Preferences/State/PreferencesTab.h"

#include "AccountInviteLinks.h"

#include "Veyrune/Account/AuthView.h"
#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/AppNotificationRouter.h"
#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/App/SyncDomains.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Holidays/State/VeyruneDaysManager.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MenuBar/MenuBarDropdown.h"
#include "Veyrune/MenuBar/MenuBarPopup.h"
#include "Veyrune/MenuBar/State/MenuBarState.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Desktop/DockReservation.h"
#include "Veyrune/Platform/Desktop/SleepWatch.h"
#include "Veyrune/Platform/Desktop/WindowSystem.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Reminders/NotificationManager.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Sync/TimeBlockCleanup.h"
#include "Veyrune/Theme/State/ImageCache.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Timeline/State/TimelineSettingsManager.h"
#include "Veyrune/Timeline/TimelinePanel.h"
#include "Veyrune/Timers/ProgramTimer.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

// The sync domains go into the installation's registry, which outlives the
// program when it is started again in the same process: they reach its
// reminders only while the program that armed them runs, so that nothing is
// armed on a dispatcher or a toast panel that is gone.
class RemindersWhileRunning final : public SyncNotices
{
public:
    explicit RemindersWhileRunning(std::weak_ptr<NotificationManager> reminders)
        : m_reminders(std::move(reminders))
    { }

    void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const ItemRef& item) override
    {
        if (const auto reminders = m_reminders.lock())
            reminders->notifyNoteAdded(noteId, authorName, itemTitle, item);
    }

    void armReminder(ItemKind kind, const QUuid& recordId) override
    {
        if (const auto reminders = m_reminders.lock())
            reminders->armReminder(kind, recordId);
    }

private:
    std::weak_ptr<NotificationManager> m_reminders;
};

QCoro::Task<void> syncAfterWake(QPointer<RootGate> gate)
{
    if (gate)
        co_await gate->syncAtOnce();
}

QStringList identifiersOf(const QList<NotificationCategory>& categories)
{
    QStringList identifiers;
    for (const NotificationCategory& category : categories)
        identifiers.append(category.identifier);
    return identifiers;
}

} // namespace

VeyruneApp::VeyruneApp(Installation installation, QObject* parent)
    : QObject(parent)
    , m_installation(std::move(installation))
{
    ModelContext& context = m_installation.store.mainContext();
    m_images = std::make_unique<ImageCache>(m_installation.imageCacheFolder);
    m_timeCache = std::make_unique<CloudTimeCache>(m_installation.backend);
    m_theme = std::make_unique<ThemeManager>(m_installation.defaults, *m_images);
    m_dispatcher = std::make_unique<NotificationDispatcher>(m_installation.notificationServer);
    // The floating windows' place on the desktops, where the session is X11.
    if (QGuiApplication::platformName() == u"xcb")
        m_dock = std::make_unique<DockReservation>();
    m_toasts = std::make_unique<ToastPanel>(m_installation.defaults, m_installation.notifications);
    m_toasts->setDesktop(m_dock.get());
    m_reminders = std::make_shared<NotificationManager>(*m_dispatcher, *m_toasts, context,
        m_installation.defaults, m_installation.notifications, m_installation.speaker);
    registerSyncDomains(m_installation.registry, std::make_shared<RemindersWhileRunning>(m_reminders));

    // Notes answer here, after the reminders registered their categories:
    // a clicked note opens the item's notes.
    QStringList notes;
    for (const QString& identifier : identifiersOf(NotificationManager::categories())) {
        if (identifier.endsWith(u"_NOTE"))
            notes.append(identifier);
    }
    m_router = std::make_unique<AppNotificationRouter>(*m_dispatcher, m_installation.notifications, notes,
        identifiersOf(NotificationManager::categories()) + QStringList { QString() },
        [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });

    RootGate::Neighbours neighbours;
    neighbours.scheduleGoalReminder
        = [reminders = std::weak_ptr(m_reminders)](LocalGoal&, LocalGoalNotification& setting) {
              if (const auto manager = reminders.lock())
                  manager->armReminder(ItemKind::goal, setting.localId());
          };
    neighbours.forgetSessionCaches = [this] { forgetSession(); };
    neighbours.rearmReminders = [reminders = std::weak_ptr(m_reminders)] {
        if (const auto manager = reminders.lock())
            manager->rearmFromStore();
    };
    neighbours.showTimeline = [this] { timeline().showTimeline(); };
    neighbours.configureTimelineSettings
        = [this](ModelContext& context) { configureTimelineSettings(context); };
    neighbours.cleanupInvalidTimeBlocks = [](SyncService& sync) {
        return TimeBlockCleanup::cleanupInvalidTimeBlocks(sync.modelContext(), sync.client());
    };
    neighbours.makeInviteLinkHandler = [this](ModelContext&) {
        return std::make_unique<AccountInviteLinks>(
            m_installation.backend, m_installation.defaults, m_installation.notifications, *m_toasts);
    };
    m_gate = std::make_unique<RootGate>(
        RootGate::Services { context, m_storeSyncing, m_installation.defaults, m_installation.backend,
            m_installation.notifications, m_installation.registry },
        std::move(neighbours));
    // What came due while the computer slept waits for the sync after the
    // wake: another computer of the account may have rung it meanwhile.
    m_reminders->setWakeSync([gate = QPointer(m_gate.get())] { return syncAfterWake(gate); });
    m_sleep = std::make_unique<SleepWatch>();
    connect(m_sleep.get(), &SleepWatch::woke, m_reminders.get(), &NotificationManager::resume);
    m_tray = std::make_unique<TrayIcon>(m_commands);
    connect(m_tray.get(), &TrayIcon::clicked, this, &VeyruneApp::trayClicked);
    m_commands.currentItem.setVisible(!m_tray->isAvailable());
    m_commands.makeMeProductive.setVisible(!m_tray->isAvailable());
    // Chosen from the window's menu, the dropdown drops from that menu, not from wherever the pointer rests.
    connect(&m_commands.currentItem, &QAction::triggered, this, [this] { openMenuBar(commandMenuTitle()); });
    connect(&m_commands.makeMeProductive, &QAction::triggered, this, [this] {
        openMenuBar(commandMenuTitle());
        if (m_menuBarPopup)
            m_menuBarPopup->dropdown().makeMeProductive();
    });

    BackendClient& backend = m_installation.backend;
    m_timer = std::make_unique<ProgramTimer>(
        ProgramTimer::Services { context, m_storeSyncing.blocks(), m_installation.defaults,
            m_installation.notifications, *m_dispatcher, *m_theme, m_installation.prompter, backend });
    m_gate->setTimer(&m_timer->manager());
    m_timer->windows().setDesktop(m_dock.get());
    m_admin = std::make_unique<AdminModeManager>(backend, m_installation.defaults);
    m_holidayPreferences = std::make_unique<HolidayPreferencesManager>(m_installation.defaults);
    m_preferencePages = preferencesPages(*m_admin, *m_holidayPreferences);
    m_specialDays = std::make_unique<VeyruneDaysManager>(*m_holidayPreferences, m_installation.defaults);
    m_signedOutSync = std::make_unique<SyncService>(
        context, m_storeSyncing, m_installation.defaults, backend, m_installation.registry);
    m_signedOutEnv = std::make_unique<AppEnvironment>(
        AppEnvironment { context, *m_signedOutSync, backend, m_installation.defaults,
            m_installation.notifications, *m_dispatcher, *m_theme, *m_images, m_timer->manager(),
            m_installation.prompter, *m_reminders, *m_timeCache, m_timer->launcher(), m_timer->shortcuts() });

    connect(m_gate.get(), &RootGate::servicesChanged, this, &VeyruneApp::followServices);
    connect(m_gate.get(), &RootGate::activationRequested, this, &VeyruneApp::showMainWindow);
    connect(m_gate.get(), &RootGate::attentionRequested, this, [this] {
        if (m_window)
            QApplication::alert(m_window);
    });
    connect(
        m_dispatcher.get(), &NotificationDispatcher::activationRequested, this, &VeyruneApp::showMainWindow);
    connect(m_toasts.get(), &ToastPanel::shownChanged, &m_commands.goToNotification, &QAction::setEnabled);
    connect(&m_commands.goToNotification, &QAction::triggered, m_toasts.get(), &ToastPanel::takeFocus);
    connect(qApp, &QGuiApplication::applicationStateChanged, m_gate.get(),
        &RootGate::handleApplicationStateChanged);

    connect(&m_commands.showMainWindow, &QAction::triggered, this, &VeyruneApp::showMainWindow);
    connect(&m_commands.quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(&m_commands.signOut, &QAction::triggered, m_gate.get(), &RootGate::requestSignOut);
    connect(&m_commands.preferences, &QAction::triggered, this, [this] { openPreferences(); });
    connect(&m_commands.checkForUpdates, &QAction::triggered, this,
        [this] { openPreferences(PreferencesTabs::title(PreferencesTab::Updates)); });
    connect(&m_commands.requestAccessibilityPermission, &QAction::triggered, this,
        [this] { openPreferences(PreferencesTabs::title(PreferencesTab::CalendarSync)); });
    connect(&m_commands.newGoal, &QAction::triggered, this, [this] {
        if (m_content)
            m_content->state().creation().presentSheet(ItemKind::goal);
    });
    const auto signedIn = [this] {
        const bool in = m_gate->isAuthenticated();
        m_commands.newGoal.setEnabled(in);
        m_commands.signOut.setEnabled(in);
    };
    connect(m_gate.get(), &RootGate::authenticatedChanged, this, signedIn);
    signedIn();

    // What a sign-out could not wipe belongs to a user who left: their reminders stay silent.
    // Signed in, the start's sync may bring word that another computer of the
    // account rang what this one missed: that waits for the re-arm after it.
    if (!m_gate->isLocalWipePending())
        m_reminders->rearmFromStore(m_installation.backend.auth().currentUser()
                ? NotificationManager::Missed::HeldForSync
                : NotificationManager::Missed::ShownAtOnce);
}

VeyruneApp::~VeyruneApp()
{
    // Windows it shrank get their frames back while the window system is still there.
    m_timeline.reset();
    m_menuBarPopup.reset();
    m_menuBarState.reset();
    delete m_window;
    delete m_preferences;
    // The timer saves a running session when it goes; the store is still open.
    m_env.reset();
    m_signedOutEnv.reset();
    m_timer.reset();
}

// A sign-in's services came or went: its screens' environment follows them.
void VeyruneApp::followServices()
{
    SyncService* sync = m_gate->syncService();
    if (sync && !m_env) {
        m_env = std::make_unique<AppEnvironment>(AppEnvironment { m_installation.store.mainContext(), *sync,
            m_installation.backend, m_installation.defaults, m_installation.notifications, *m_dispatcher,
            *m_theme, *m_images, m_timer->manager(), m_installation.prompter, *m_reminders, *m_timeCache,
            m_timer->launcher(), m_timer->shortcuts() });
        m_menuBarState
            = std::make_unique<MenuBarState>(StoreWrite(*m_env, QStringLiteral("[MenuBar]"), AfterSave::Sync),
                m_timer->manager(), m_installation.notifications);
        connect(m_menuBarState.get(), &MenuBarState::activationRequested, this, &VeyruneApp::showMainWindow);
        return;
    }
    if (!sync && m_env) {
        delete m_preferences;
        m_menuBarPopup.reset();
        m_menuBarState.reset();
        m_timelineSettings.reset();
        m_env.reset();
    }
}

// What the old sign-in left outside the store goes with it: its reminders,
// the cached timer totals and the pictures downloaded for it.
void VeyruneApp::forgetSession()
{
    QStringList pending;
    for (const NotificationRequest& request : m_dispatcher->pendingRequests())
        pending.append(request.identifier);
    m_dispatcher->removePending(pending);
    m_dispatcher->removeDelivered(m_dispatcher->deliveredIdentifiers());
    m_timeCache->clearAll();
    m_images->clear();
    m_admin->clearAdminStatus();
}

QWidget* VeyruneApp::makeSignIn(std::function<void()> onSignedIn, QWidget* parent)
{
    auto* screen = new AuthView(*m_signedOutEnv, parent);
    connect(screen, &AuthView::signedIn, this, std::move(onSignedIn));
    return screen;
}

QWidget* VeyruneApp::makeContentView(QWidget* parent)
{
    if (!m_env)
        return nullptr;
    m_admin->loadAdminStatus();
    auto* view = new ContentView(
        *m_env, *m_specialDays, standardInvitationSources(m_env->sync),
        mainWindowParts(
            m_screens, *m_admin, *m_holidayPreferences, [this](const QString& tab) { openPreferences(tab); },
            [this] { timeline().toggle(); }),
        [gate = m_gate.get()] { gate->requestSignOut(); }, parent);
    // A screen too narrow for both columns shows the detail column alone, so
    // the window fits it; the sidebar comes back as it does after "List View".
    if (ScreenAreas::of(m_installation.screenArea, *view).width() < view->twoColumnMinimumWidth())
        view->state().setColumnVisibility(MainWindowState::ColumnVisibility::detailOnly);
    connect(&view->state().requests(), &ItemRequests::activationRequested, this, &VeyruneApp::showMainWindow);
    m_content = view;
    return view;
}

// A signed-in session's services came: its synced panel settings and this
// machine's keys mirror each other from now on.
void VeyruneApp::configureTimelineSettings(ModelContext& context)
{
    const std::optional<User> user = m_installation.backend.auth().currentUser();
    if (!user)
        return;
    m_timelineSettings = std::make_unique<TimelineSettingsManager>(context, m_installation.defaults);
    m_timelineSettings->configure(user->id);
    if (SyncService* sync = m_gate ? m_gate->syncService() : nullptr)
        // A sync that failed pulled nothing: the user's record may still be on its way.
        connect(sync, &SyncService::isSyncingChanged, m_timelineSettings.get(), [this, sync](bool syncing) {
            if (!syncing && sync->syncWatermark())
                m_timelineSettings->firstSyncDone();
        });
}

void VeyruneApp::openMenuBar(const QRect& icon)
{
    if (!m_menuBarState)
        return showMainWindow();
    if (!m_menuBarPopup) {
        m_menuBarPopup = std::make_unique<MenuBarPopup>(*m_menuBarState, m_installation.prompter,
            m_installation.defaults.boolean(QStringLiteral("liquidGlassEnabled"), true));
        connect(&m_menuBarPopup->dropdown(), &MenuBarDropdown::showMainWindowRequested, this,
            &VeyruneApp::showMainWindow);
        connect(&m_menuBarPopup->dropdown(), &MenuBarDropdown::quitRequested, &m_commands.quit,
            &QAction::trigger);
    }
    m_menuBarPopup->popUp(icon);
}

QRect VeyruneApp::commandMenuTitle() const
{
    if (!m_window || !m_window->isVisible())
        return {};
    QMenuBar* bar = m_window->menuBar();
    for (QAction* title : bar->actions())
        if (title->menu() && title->menu()->actions().contains(&m_commands.currentItem)) {
            const QRect place = bar->actionGeometry(title);
            return { bar->mapToGlobal(place.topLeft()), place.size() };
        }
    return {};
}

void VeyruneApp::trayClicked(const QRect& icon)
{
    if (m_menuBarState)
        return openMenuBar(icon);
    m_tray->menu().popup(icon.isEmpty() ? QCursor::pos() : icon.bottomLeft());
}

TimelinePanel& VeyruneApp::timeline()
{
    if (!m_timeline) {
        m_windowSystem = WindowSystem::forSession();
        m_timeline = std::make_unique<TimelinePanel>(
            TimelinePanel::Services { m_installation.store.mainContext(), m_installation.defaults,
                m_installation.notifications, *m_dispatcher, *m_windowSystem, m_dock.get() });
    }
    return *m_timeline;
}

TimerManager& VeyruneApp::timer() const
{
    return m_timer->manager();
}

PomodoroWindows& VeyruneApp::pomodoro() const
{
    return m_timer->windows();
}

void VeyruneApp::showMainWindow()
{
    if (!m_window) {
        GateScreens screens { [this](std::function<void()> onSignedIn, QWidget* parent) {
                                 return makeSignIn(std::move(onSignedIn), parent);
                             },
            [this](QWidget* parent) { return makeContentView(parent); } };
        auto* content
            = new RootGateView(*m_gate, m_installation.defaults, m_installation.prompter, std::move(screens));
        m_window = new MainWindow(m_commands, content, m_installation.defaults, m_installation.screenArea);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void VeyruneApp::handleURL(const QString& link)
{
    m_gate->handleOpenURL(link);
}

void VeyruneApp::openPreferences(const QString& tab)
{
    if (!m_preferences)
        m_preferences = new PreferencesWindow(
            m_env.get(), m_preferencePages, *m_admin, m_installation.defaults, m_window);
    if (!tab.isEmpty())
        m_preferences->showTab(tab);
    m_preferences->show();
    m_preferences->raise();
    m_preferences->activateWindow();
}
