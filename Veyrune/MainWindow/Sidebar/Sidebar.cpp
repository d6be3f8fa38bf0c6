#include "Sidebar.h"

#include "BadgeButton.h"
#include "CalendarFilterPanel.h"
#include "FilterPopover.h"
#include "NewItemSheet.h"
#include "SectionHeaderWithSort.h"
#include "SelectedItemToolbar.h"
#include "SidebarListView.h"
#include "SidebarMenus.h"
#include "UnreadNotesPopover.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/MainWindow/Sidebar/State/NewItemDraft.h"
#include "Veyrune/MainWindow/Sidebar/State/ResourceLauncher.h"
#include "Veyrune/MainWindow/Sidebar/State/SelectedItemToolbarModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarQueries.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarSettings.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarState.h"
#include "Veyrune/Platform/Backend/AuthClient.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Timers/PrompterStartHookApproval.h"
#include "Veyrune/Timers/State/DesktopAppLauncher.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Room under the last row, so it scrolls clear of the quick-entry pill.
constexpr int QuickEntryClearance = 80;

QString viewSymbol(SidebarViewType view)
{
    switch (view) {
    case SidebarViewType::all:
        return QStringLiteral("square.grid.2x2");
    case SidebarViewType::goals:
        return QStringLiteral("trophy");
    case SidebarViewType::tasks:
        return QStringLiteral("checkmark.circle");
    case SidebarViewType::habits:
        return QStringLiteral("repeat.circle");
    case SidebarViewType::events:
        return QStringLiteral("party.popper");
    case SidebarViewType::appointments:
        return QStringLiteral("calendar.badge.clock");
    case SidebarViewType::reminders:
        return QStringLiteral("bell.fill");
    case SidebarViewType::odysseys:
        return QStringLiteral("veyrune.circle.fill");
    case SidebarViewType::calendar:
        break;
    }
    return QStringLiteral("calendar");
}

QToolButton* toolButton(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    button->setMinimumSize(34, 30);
    return button;
}

} // namespace

// What starting an event's or appointment's resources goes through on this desktop.
struct Sidebar::Launching
{
    explicit Launching(AppEnvironment& env)
        : prompt(env.prompter, PrompterStartHookApproval::Occasion::launch)
        , approvals(prompt, env.defaults)
        , launcher(urls, apps, shortcuts, approvals)
    { }

    DesktopUrlOpener urls;
    DesktopAppLauncher apps;
    ProcessShortcutRunner shortcuts;
    PrompterStartHookApproval prompt;
    LaunchApprovals approvals;
    ResourceLauncher launcher;
};

Sidebar::Sidebar(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_settings(std::make_unique<SidebarSettings>(env.defaults))
    , m_state(std::make_unique<SidebarState>(SidebarViewTypes::initialView(m_settings->defaultDashboard())))
    , m_queries(std::make_unique<SidebarQueries>(env.modelContext))
    , m_draft(std::make_unique<NewItemDraft>())
    , m_launching(std::make_unique<Launching>(env))
{
    setObjectName(QStringLiteral("sidebar"));
    setAccessibleName(QStringLiteral("Sidebar"));
    setMinimumWidth(260);
    const SidebarLists::CurrentUser currentUser = [&env]() -> std::optional<QUuid> {
        if (const auto user = env.backend.auth().currentUser())
            return user->id;
        return std::nullopt;
    };
    m_lists = std::make_unique<SidebarLists>(*m_queries, *m_state, *m_settings, currentUser);
    m_actions = std::make_unique<SidebarActions>(env.modelContext, *m_state, *m_lists,
        [&env] { [](SyncService& sync) -> QCoro::Task<void> { co_await sync.sync(); }(env.sync); });
    m_model = std::make_unique<SidebarListModel>(*m_lists, *m_state);
    m_toolbarModel = std::make_unique<SelectedItemToolbarModel>(
        *m_state, *m_queries, env.timers, env.notificationCenter, m_launching->launcher, currentUser);

    m_background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::Sidebar, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_background);
    auto* column = new QVBoxLayout(m_background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(m_background);
    buildHeader(header);
    column->addWidget(header);

    m_pages = new QStackedWidget(m_background);
    m_list = new SidebarListView(*m_model, *m_state, *m_actions, m_pages);
    m_calendarPanel = new CalendarFilterPanel(*m_state, *m_settings, *m_queries, m_pages);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_calendarPanel);
    column->addWidget(m_pages, 1);

    m_quickEntry = new QPushButton(QStringLiteral("Quick Entry"), m_background);
    m_quickEntry->setObjectName(QStringLiteral("quickEntryButton"));
    m_quickEntry->setIcon(Symbols::tinted(QStringLiteral("text.bubble.fill"), Qt::white));
    m_quickEntry->setCursor(Qt::PointingHandCursor);
    QFont pillFont = m_quickEntry->font();
    pillFont.setWeight(QFont::DemiBold);
    m_quickEntry->setFont(pillFont);
    m_quickEntry->setStyleSheet(QStringLiteral("QPushButton { background: #007AFF; color: white; border: "
                                               "none; border-radius: 16px; padding: 8px 16px; }"
                                               "QPushButton:pressed { background: #0062CC; }"));
    connect(m_quickEntry, &QPushButton::clicked, this, &Sidebar::quickEntryRequested);

    connect(m_list, &SidebarListView::filterButtonClicked, this,
        [this] { filterPopover().popUp(mapToGlobal(QPoint(16, 48))); });
    connect(m_list, &SidebarListView::restoreRequested, this, &Sidebar::restoreRequested);
    connect(m_list, &SidebarListView::appointmentOpened, this, &Sidebar::appointmentOpened);
    connect(m_lists.get(), &SidebarLists::changed, this, [this] {
        m_model->refresh();
        updateViewSwitcher();
        correctHiddenView();
    });
    connect(m_lists.get(), &SidebarLists::unreadNotesChanged, this, &Sidebar::updateHeader);
    connect(m_state.get(), &SidebarState::currentViewChanged, this, &Sidebar::showCurrentView);
    connect(m_state.get(), &SidebarState::selectionChanged, this, [this](ItemKind kind) {
        updateHeader();
        Q_EMIT selectionChanged(kind, m_state->selected(kind));
    });
    connect(m_state.get(), &SidebarState::pendingInvitationsCountChanged, this, &Sidebar::updateHeader);
    connect(m_state.get(), &SidebarState::naturalLanguagePanelOpenChanged, this, &Sidebar::updateQuickEntry);
    connect(m_settings.get(), &SidebarSettings::changed, this, [this](const QString& key) {
        if (key == SidebarSettings::LiquidGlassKey)
            updateLook();
        updateHeader();
        updateQuickEntry();
    });
    connect(&env.theme, &ThemeManager::themeChanged, this, &Sidebar::updateLook);
    connect(&env.theme, &ThemeManager::focusEffectChanged, this, &Sidebar::updateLook);
    connect(&env.backend.auth(), &AuthClient::sessionChanged, m_lists.get(), &SidebarLists::refresh);

    // Due labels say "Today" and "Overdue" by the day: redrawn when it turns.
    auto* dayWatch = new QTimer(this);
    dayWatch->setInterval(60 * 1000);
    m_cardsDay = Clock::now().toLocalTime().date();
    connect(dayWatch, &QTimer::timeout, this, [this] {
        const QDate today = Clock::now().toLocalTime().date();
        if (today != m_cardsDay) {
            m_cardsDay = today;
            m_model->invalidateCards();
        }
    });
    dayWatch->start();

    updateLook();
    showCurrentView();
    updateQuickEntry();
}

Sidebar::~Sidebar() = default;

void Sidebar::buildHeader(QWidget* owner)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(12, 8, 8, 4);
    row->setSpacing(2);
    row->addStretch();

    m_calendarToggle = toolButton(QStringLiteral("calendarToggle"), QStringLiteral("Calendar"), owner);
    connect(m_calendarToggle, &QToolButton::clicked, this, &Sidebar::toggleCalendar);
    row->addWidget(m_calendarToggle);

    m_unreadNotes = new BadgeButton(QStringLiteral("note.text"), owner);
    m_unreadNotes->setObjectName(QStringLiteral("unreadNotesButton"));
    m_unreadNotes->setAccessibleName(QStringLiteral("Unread notes"));
    m_unreadNotes->setToolTip(QStringLiteral("Unread notes"));
    connect(m_unreadNotes, &QToolButton::clicked, this, [this] {
        unreadNotesPopover().popUp(m_unreadNotes->mapToGlobal(QPoint(0, m_unreadNotes->height())));
    });
    row->addWidget(m_unreadNotes);

    m_invitations = new BadgeButton(QStringLiteral("envelope.fill"), owner);
    m_invitations->setObjectName(QStringLiteral("pendingInvitationsButton"));
    m_invitations->setAccessibleName(QStringLiteral("Pending invitations"));
    m_invitations->setToolTip(QStringLiteral("Pending invitations"));
    connect(m_invitations, &QToolButton::clicked, this, [this] {
        m_env.defaults.set(QStringLiteral("preferences.shouldShowConnections"), true);
        m_env.defaults.set(QStringLiteral("preferences.selectedTab"), QStringLiteral("Connections"));
        Q_EMIT preferencesRequested(QStringLiteral("Connections"));
    });
    row->addWidget(m_invitations);

    m_viewSwitcher = toolButton(QStringLiteral("viewSwitcher"), QStringLiteral("Switch view"), owner);
    m_viewSwitcher->setToolTip(QStringLiteral("Switch view"));
    m_viewSwitcher->setPopupMode(QToolButton::InstantPopup);
    m_viewMenu = new QMenu(m_viewSwitcher);
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_viewSwitcher->setMenu(m_viewMenu);
    row->addWidget(m_viewSwitcher);
}

FilterPopover& Sidebar::filterPopover()
{
    if (!m_filterPopover)
        m_filterPopover = new FilterPopover(*m_state, *m_queries, this);
    return *m_filterPopover;
}

UnreadNotesPopover& Sidebar::unreadNotesPopover()
{
    if (!m_unreadPopover)
        m_unreadPopover = new UnreadNotesPopover(*m_lists, *m_actions, this);
    return *m_unreadPopover;
}

SelectedItemToolbar* Sidebar::makeToolbar(AdminModeManager& admin, QWidget* parent)
{
    if (!m_settingsMenu)
        m_settingsMenu
            = new SettingsMenu(*m_state, *m_settings, m_env.theme, admin, m_env.notificationCenter, this);
    return new SelectedItemToolbar(*m_toolbarModel, *m_settingsMenu, parent);
}

CreateMenu* Sidebar::makeCreateMenu(QWidget* parent)
{
    auto* menu = new CreateMenu(*m_settings, parent);
    connect(menu, &CreateMenu::createRequested, this, [this](ItemKind kind) {
        if (kind == ItemKind::goal || kind == ItemKind::task)
            showNewItemSheet(kind);
    });
    return menu;
}

void Sidebar::showNewItemSheet(ItemKind kind)
{
    auto* sheet = new NewItemSheet(kind, *m_draft, *m_actions, m_env.theme, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void Sidebar::updateLook()
{
    m_list->setLook(CardLook::of(m_env.theme, m_settings->liquidGlassEnabled(), palette(), font()));
    const QColor tint = VeyruneThemes::accentColor(m_env.theme.theme(), palette());
    QPalette tinted = m_list->palette();
    tinted.setColor(QPalette::Highlight, tint);
    m_list->setPalette(tinted);
    updateHeader();
}

void Sidebar::updateHeader()
{
    const SidebarViewType view = m_state->currentView();
    m_calendarToggle->setVisible(m_settings->showCalendar());
    m_calendarToggle->setIcon(Symbols::icon(QStringLiteral("calendar"), palette()));
    m_calendarToggle->setToolTip(view != SidebarViewType::calendar ? QStringLiteral("Show Calendar")
            : m_state->anySelected()                               ? QStringLiteral("Back to Calendar")
                                                                   : QStringLiteral("Exit Calendar"));
    const qsizetype unread = m_lists->unreadNotes().size();
    m_unreadNotes->setCount(unread);
    m_unreadNotes->setVisible(unread > 0);
    m_invitations->setCount(m_state->pendingInvitationsCount());
    m_invitations->setVisible(m_state->pendingInvitationsCount() >= 1);
    m_viewSwitcher->setIcon(Symbols::icon(QStringLiteral("square.grid.2x2"), palette()));
    updateViewSwitcher();
}

void Sidebar::updateViewSwitcher()
{
    m_viewMenu->clear();
    for (SidebarViewType view : m_lists->visibleViews()) {
        const bool current = view == m_state->currentView();
        QAction* action = m_viewMenu->addAction(
            Symbols::icon(current ? QStringLiteral("checkmark") : viewSymbol(view), palette()),
            SidebarViewTypes::rawValue(view));
        connect(action, &QAction::triggered, this, [this, view] { switchView(view); });
    }
}

void Sidebar::updateQuickEntry()
{
    const bool shown = !m_state->naturalLanguagePanelOpen() && m_settings->naturalLanguageInputEnabled();
    m_quickEntry->setVisible(shown);
    m_list->setBottomClearance(shown ? QuickEntryClearance : 0);
    m_quickEntry->adjustSize();
    m_quickEntry->move(16, m_background->height() - m_quickEntry->height() - 16);
    m_quickEntry->raise();
}

QString Sidebar::title() const
{
    return SidebarViewTypes::rawValue(m_state->currentView());
}

void Sidebar::showCurrentView()
{
    Q_EMIT titleChanged(title());
    setWindowTitle(title());
    const bool calendar = m_state->currentView() == SidebarViewType::calendar;
    m_pages->setCurrentWidget(calendar ? static_cast<QWidget*>(m_calendarPanel) : m_list);
    m_model->refresh();
    updateHeader();
}

void Sidebar::toggleCalendar()
{
    if (m_state->currentView() != SidebarViewType::calendar) {
        m_state->clearSelections();
        m_state->setCurrentView(SidebarViewType::calendar);
    } else if (m_state->anySelected()) {
        m_state->clearSelections();
    } else {
        m_state->setCurrentView(SidebarViewType::all);
    }
    updateHeader();
}

void Sidebar::switchView(SidebarViewType view)
{
    if (m_state->currentView() == SidebarViewType::calendar && m_state->sidebarCollapsed()) {
        m_state->clearSelections();
        m_state->setCurrentView(view);
        return;
    }
    m_state->setCurrentView(view);
    m_state->setSidebarCollapsed(false);
}

void Sidebar::correctHiddenView()
{
    if (const auto corrected
        = SidebarViewTypes::correctedView(m_state->currentView(), m_lists->visibleViews()))
        QTimer::singleShot(0, this, [this, view = *corrected] { m_state->setCurrentView(view); });
}

void Sidebar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_settings->defaultDashboard() == u"calendar")
        m_state->setCurrentView(SidebarViewType::calendar);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Goals done before the window first showed stay out of the active lists.
        QSet<QUuid> done;
        for (const LocalGoal* goal : SidebarQueries::rows(m_queries->goalsAll)) {
            if (GoalLists::isDone(*goal))
                done.insert(goal->localId());
        }
        m_state->setHiddenCompleted(ItemKind::goal, done);
    }
    updateQuickEntry();
}

void Sidebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateQuickEntry();
}

void Sidebar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateLook();
    QWidget::changeEvent(event);
}
