#include "Sidebar.h"

#include "CalendarFilterPanel.h"
#include "FilterPopover.h"
#include "SectionHeaderWithSort.h"
#include "SelectedItemToolbar.h"
#include "SidebarListView.h"
#include "SidebarMenus.h"
#include "UnreadNotesPopover.h"
#include "Veyrune/Theme/BadgeButton.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/MainWindow/Sidebar/State/ResourceLauncher.h"
#include "Veyrune/MainWindow/Sidebar/State/SelectedItemToolbarModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Platform/Backend/AuthClient.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/State/KindSymbols.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Timers/PrompterStartHookApproval.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"
#include "Veyrune/Timers/State/StartHooks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room under the last row, so it scrolls clear of the quick-entry pill.
constexpr int QuickEntryClearance = 80;

// The pill's symbol stands 6 from its words, and both 16 in from its ends and 8 from its top and foot.
QSize quickEntrySize(const QPushButton& pill)
{
    const QFontMetrics metrics(pill.font());
    const QSize symbol = pill.iconSize();
    return { symbol.width() + 6 + metrics.horizontalAdvance(pill.text()) + 2 * 16,
        std::max(symbol.height(), metrics.height()) + 2 * 8 };
}

QString viewSymbol(SidebarViewType view)
{
    if (view == SidebarViewType::all)
        return QStringLiteral("square.grid.2x2");
    if (const std::optional<ItemKind> kind = SidebarViewTypes::kindOf(view))
        return KindSymbols::of(*kind);
    return QStringLiteral("calendar");
}

SidebarListModel::Selection selectionOf(MainWindowState& state)
{
    return [&state](ItemKind kind) { return state.selection(kind); };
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
        , launcher(urls, env.appLauncher, shortcuts, approvals)
    { }

    DesktopUrlOpener urls;
    ProcessShortcutRunner shortcuts;
    PrompterStartHookApproval prompt;
    LaunchApprovals approvals;
    ResourceLauncher launcher;
};

Sidebar::Sidebar(MainWindowState& state, AdminModeManager& admin, QWidget* parent)
    : SidebarColumn(state, parent)
    , m_launching(std::make_unique<Launching>(state.environment()))
{
    setObjectName(QStringLiteral("sidebar"));
    setAccessibleName(QStringLiteral("Sidebar"));
    setMinimumWidth(260);
    AppEnvironment& env = state.environment();
    m_lists = std::make_unique<SidebarLists>(state);
    m_actions = std::make_unique<SidebarActions>(state);
    m_model = std::make_unique<SidebarListModel>(*m_lists, selectionOf(state));
    m_toolbarModel = std::make_unique<SelectedItemToolbarModel>(state, m_launching->launcher);
    m_settingsMenu = new SettingsMenu(state, admin, this);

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
    m_list = makeListView(*m_model, m_pages);
    m_calendarPanel = new CalendarFilterPanel(state, m_pages);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_calendarPanel);
    column->addWidget(m_pages, 1);

    m_quickEntry = new QPushButton(QStringLiteral("Quick Entry"), m_background);
    m_quickEntry->setObjectName(QStringLiteral("quickEntryButton"));
    m_quickEntry->setIcon(Symbols::tinted(QStringLiteral("text.bubble.fill"), ThemeColors::onFill()));
    TextStyle::setSize(*m_quickEntry, TextStyle::Size::Subheadline, QFont::DemiBold);
    ButtonLook::setFilled(
        *m_quickEntry, ColorNames::colorFromName(QStringLiteral("blue")), ButtonLook::Shape::capsule);
    connect(m_quickEntry, &QPushButton::clicked, this, &Sidebar::quickEntryRequested);

    connect(m_lists.get(), &SidebarLists::changed, this, [this] {
        m_model->refresh();
        updateViewSwitcher();
        correctHiddenView();
    });
    connect(m_lists.get(), &SidebarLists::unreadNotesChanged, this, &Sidebar::updateHeader);
    connect(m_lists.get(), &SidebarLists::cardsChanged, m_model.get(), &SidebarListModel::invalidateCards);
    connect(&state, &MainWindowState::selectionChanged, m_model.get(), &SidebarListModel::selectionMoved);
    connect(&state, &MainWindowState::sidebarViewChanged, this, &Sidebar::showCurrentView);
    connect(&state, &MainWindowState::selectionChanged, this, &Sidebar::updateHeader);
    connect(&state.invitations(), &InvitationCount::countChanged, this, &Sidebar::updateHeader);
    connect(&state, &MainWindowState::columnVisibilityChanged, this, &Sidebar::updateHeader);
    connect(&state.creation(), &Creation::naturalLanguagePanelChanged, this, &Sidebar::updateQuickEntry);
    connect(&state.settings(), &MainWindowSettings::changed, this, [this](const QString& key) {
        if (key == u"liquidGlassEnabled")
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

    m_model->refresh();
    updateLook();
    showCurrentView();
    updateQuickEntry();
}

Sidebar::~Sidebar() = default;

SidebarListView* Sidebar::makeListView(SidebarListModel& model, QWidget* parent)
{
    auto* view = new SidebarListView(model, state(), *m_actions, *m_toolbarModel, parent);
    view->setLook(m_look);
    connect(this, &Sidebar::lookChanged, view, &SidebarListView::setLook);
    connect(view, &SidebarListView::filterButtonClicked, this,
        [this](const QRect& button) { filterPopover().popUp(button); });
    return view;
}

QWidget* Sidebar::createListBody(QWidget* parent)
{
    // The detail column's copy of the list, with its own rows over the same
    // lists, on the sidebar's own background.
    AppEnvironment& env = state().environment();
    auto* background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::Sidebar, parent);
    background->setObjectName(QStringLiteral("hiddenSidebarList"));
    auto* layout = new QVBoxLayout(background);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* model = new SidebarListModel(*m_lists, selectionOf(state()));
    SidebarListView* view = makeListView(*model, background);
    layout->addWidget(view);
    // The list's end scrolls clear of the creation button floating over the column.
    view->setTrailingSpace(DetailListTrailingSpace);
    model->setParent(view);
    connect(m_lists.get(), &SidebarLists::changed, model, &SidebarListModel::refresh);
    connect(m_lists.get(), &SidebarLists::cardsChanged, model, &SidebarListModel::invalidateCards);
    connect(&state(), &MainWindowState::selectionChanged, model, &SidebarListModel::selectionMoved);
    model->refresh();
    return background;
}

QWidget* Sidebar::createToolbar(QWidget* parent)
{
    return new SelectedItemToolbar(*m_toolbarModel, *m_settingsMenu, parent);
}

void Sidebar::buildHeader(QWidget* owner)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(16, 8, 8, 4);
    row->setSpacing(2);

    m_title = new QLabel(owner);
    m_title->setObjectName(QStringLiteral("sidebarTitle"));
    m_title->setFont(TextStyle::font(TextStyle::Size::Title2, QFont::Bold, m_title->font()));
    row->addWidget(m_title);
    row->addStretch();

    m_calendarToggle = toolButton(QStringLiteral("calendarToggle"), QStringLiteral("Calendar"), owner);
    connect(m_calendarToggle, &QToolButton::clicked, this, &Sidebar::toggleCalendar);
    row->addWidget(m_calendarToggle);

    m_unreadNotes = new BadgeButton(QStringLiteral("note.text"), owner);
    m_unreadNotes->setObjectName(QStringLiteral("unreadNotesButton"));
    m_unreadNotes->setAccessibleName(QStringLiteral("Unread notes"));
    m_unreadNotes->setToolTip(QStringLiteral("Unread notes"));
    connect(m_unreadNotes, &QToolButton::clicked, this,
        [this] { unreadNotesPopover().popUp(PopoverFrame::globalRect(*m_unreadNotes)); });
    row->addWidget(m_unreadNotes);

    m_invitations = new BadgeButton(QStringLiteral("envelope.fill"), owner);
    m_invitations->setObjectName(QStringLiteral("pendingInvitationsButton"));
    m_invitations->setAccessibleName(QStringLiteral("Pending invitations"));
    m_invitations->setToolTip(QStringLiteral("Pending invitations"));
    connect(m_invitations, &QToolButton::clicked, this, [this] {
        UserDefaults& defaults = state().environment().defaults;
        defaults.set(QStringLiteral("preferences.shouldShowConnections"), true);
        defaults.set(QStringLiteral("preferences.selectedTab"), QStringLiteral("Connections"));
        Q_EMIT preferencesRequested(QStringLiteral("Connections"));
    });
    row->addWidget(m_invitations);

    m_viewSwitcher = toolButton(QStringLiteral("viewSwitcher"), QStringLiteral("Switch view"), owner);
    m_viewSwitcher->setToolTip(QStringLiteral("Switch view"));
    m_viewSwitcher->setPopupMode(QToolButton::InstantPopup);
    m_viewMenu = new QMenu(m_viewSwitcher);
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_viewSwitcher->setMenu(m_viewMenu);
    // A pick of the view in use unchecks it; the menu opens with the mark where the view is.
    connect(m_viewMenu, &QMenu::aboutToShow, this, &Sidebar::updateViewSwitcher);
    row->addWidget(m_viewSwitcher);
}

FilterPopover& Sidebar::filterPopover()
{
    if (!m_filterPopover)
        m_filterPopover = new FilterPopover(state(), this);
    return *m_filterPopover;
}

UnreadNotesPopover& Sidebar::unreadNotesPopover()
{
    if (!m_unreadPopover)
        m_unreadPopover = new UnreadNotesPopover(*m_lists, *m_actions, this);
    return *m_unreadPopover;
}

void Sidebar::updateLook()
{
    ThemeManager& theme = state().environment().theme;
    m_look = CardLook::of(theme, state().settings().liquidGlassEnabled(), palette(), font());
    Q_EMIT lookChanged(m_look);
    updateHeader();
}

bool Sidebar::anySelected() const
{
    for (ItemKind kind : ItemKinds::allCases()) {
        if (state().selection(kind))
            return true;
    }
    return false;
}

void Sidebar::clearSelections()
{
    for (ItemKind kind : ItemKinds::allCases())
        state().select(kind, std::nullopt);
}

void Sidebar::updateHeader()
{
    const SidebarViewType view = state().currentSidebarView();
    m_calendarToggle->setVisible(state().settings().showCalendar());
    m_calendarToggle->setIcon(Symbols::icon(QStringLiteral("calendar"), palette()));
    m_calendarToggle->setToolTip(view != SidebarViewType::calendar ? QStringLiteral("Show Calendar")
            : anySelected()                                        ? QStringLiteral("Back to Calendar")
                                                                   : QStringLiteral("Exit Calendar"));
    const qsizetype unread = m_lists->unreadNoteCount();
    m_unreadNotes->setCount(unread);
    m_unreadNotes->setVisible(unread > 0);
    const int invitations = state().invitations().count();
    m_invitations->setCount(invitations);
    m_invitations->setVisible(invitations >= 1);
    // In the text colour rather than always white: white would vanish on the light scheme's column.
    m_viewSwitcher->setIcon(Symbols::icon(QStringLiteral("square.grid.2x2"), palette()));
    updateViewSwitcher();
}

void Sidebar::updateViewSwitcher()
{
    m_viewMenu->clear();
    for (SidebarViewType view : m_lists->visibleViews()) {
        const bool current = view == state().currentSidebarView();
        QAction* action = m_viewMenu->addAction(
            Symbols::icon(current ? QStringLiteral("checkmark") : viewSymbol(view), palette()),
            SidebarViewTypes::rawValue(view));
        action->setCheckable(true);
        action->setChecked(current);
        connect(action, &QAction::triggered, this, [this, view] { switchView(view); });
    }
}

void Sidebar::updateQuickEntry()
{
    // The pill opens the panel and gives way to it while it is open.
    const bool shown = state().settings().enableNaturalLanguageInput();
    m_quickEntry->setVisible(shown && !state().creation().showsNaturalLanguagePanel());
    m_list->setBottomClearance(shown ? QuickEntryClearance : 0);
    m_calendarPanel->setBottomClearance(shown ? QuickEntryClearance : 0);
    m_quickEntry->setFixedSize(quickEntrySize(*m_quickEntry));
    m_quickEntry->move(16, m_background->height() - m_quickEntry->height() - 16);
    m_quickEntry->raise();
}

QString Sidebar::title() const
{
    return SidebarViewTypes::rawValue(state().currentSidebarView());
}

void Sidebar::showCurrentView()
{
    m_title->setText(title());
    m_title->setAccessibleName(title());
    setWindowTitle(title());
    const bool calendar = state().currentSidebarView() == SidebarViewType::calendar;
    m_pages->setCurrentWidget(calendar ? static_cast<QWidget*>(m_calendarPanel) : m_list);
    // While the calendar shows, the whole column is the calendar's left panel
    // and wears the background chosen for it.
    m_background->setPanel(
        calendar ? BackgroundImagePanel::CalendarLeftPanel : BackgroundImagePanel::Sidebar);
    updateHeader();
}

void Sidebar::toggleCalendar()
{
    if (state().currentSidebarView() != SidebarViewType::calendar) {
        clearSelections();
        state().setCurrentSidebarView(SidebarViewType::calendar);
    } else if (anySelected()) {
        clearSelections();
    } else {
        state().setCurrentSidebarView(SidebarViewType::all);
    }
    updateHeader();
}

void Sidebar::switchView(SidebarViewType view)
{
    const bool collapsed = state().columnVisibility() == MainWindowState::ColumnVisibility::detailOnly;
    if (state().currentSidebarView() == SidebarViewType::calendar && collapsed) {
        clearSelections();
        state().setCurrentSidebarView(view);
        return;
    }
    state().setCurrentSidebarView(view);
    state().setColumnVisibility(MainWindowState::ColumnVisibility::all);
}

void Sidebar::correctHiddenView()
{
    if (const auto corrected
        = SidebarViewTypes::correctedView(state().currentSidebarView(), m_lists->visibleViews()))
        QTimer::singleShot(0, this, [this, view = *corrected] { state().setCurrentSidebarView(view); });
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
