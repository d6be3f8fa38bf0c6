#include "MainWindowState.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

SidebarViewType initialSidebarView(const MainWindowSettings& settings)
{
    return settings.defaultDashboard() == u"calendar" ? SidebarViewType::calendar : SidebarViewType::all;
}

// The sidebar's view that lists only the kind.
SidebarViewType ownListOf(ItemKind kind)
{
    const QList<SidebarViewType> views = SidebarViewTypes::allCases();
    return *std::find_if(views.begin(), views.end(),
        [kind](SidebarViewType view) { return SidebarViewTypes::kindOf(view) == kind; });
}

template <typename T>
T* firstWithId(const QList<T*>& items, const QUuid& id)
{
    for (T* item : items) {
        if (item->localId() == id)
            return item;
    }
    return nullptr;
}

} // namespace

MainWindowState::MainWindowState(
    AppEnvironment& env, SpecialDays& specialDays, QList<InvitationSource> invitationSources, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_specialDays(specialDays)
    , m_invitations(std::move(invitationSources))
    , m_queries(env.modelContext)
    , m_ownSettings(env, m_queries)
    , m_settings(env.defaults)
    , m_completedGoals(m_queries)
    , m_habitCounters(env.modelContext)
    , m_sidebarView(initialSidebarView(m_settings))
    , m_itemScreen([this](ItemKind kind) { return selection(kind); })
    , m_creation(env, m_settings, [this](ItemKind kind, PersistentModel& item) { placeAtEnd(kind, item); })
    , m_cover(env.sync, m_settings)
    , m_deletions(env, m_queries)
{
    // The lists are right from their first drawing; the appear handler seeds again when goals changed since.
    m_completedGoals.seed();
    observe();
    m_requests = std::make_unique<ItemRequests>(*this);
}

MainWindowState::~MainWindowState() = default;

void MainWindowState::observe()
{
    connect(&m_completedGoals, &CompletedGoals::hiddenChanged, this, &MainWindowState::listsChanged);
    connect(&m_completedGoals, &CompletedGoals::passed, this, &MainWindowState::followSelectedGoalUnit);
    connect(&m_pressedCompletions, &PressedCompletions::pressed, this, &MainWindowState::renewToolbar);
    connect(&m_queries, &MainWindowQueries::itemsChanged, this, [this](ItemKind kind) {
        if (visitMainWindowRules(kind, [](auto rules) { return rules.doneIsPutAway; }))
            m_completedGoals.goalsChanged();
        Q_EMIT listsChanged();
        Q_EMIT detailChanged();
    });
    connect(
        &m_queries, &MainWindowQueries::participantSettingsChanged, this, &MainWindowState::detailChanged);
    connect(&m_settings, &MainWindowSettings::changed, this, [this](const QString& key) {
        if (key == u"calendar.defaultDashboard")
            onDefaultDashboardChanged();
    });
    connect(&m_creation, &Creation::created, this, [this](ItemKind kind, const QUuid& id) {
        // Reminders and odysseys have no place in the mixed list: their own list shows them.
        if (visitMainWindowRules(kind, [](auto rules) { return rules.createdIntoOwnList; }))
            setCurrentSidebarView(ownListOf(kind));
        select(kind, id);
    });
    connect(&m_calendarFilters, &CalendarFilters::viewModeChanged, this, &MainWindowState::detailChanged);
    connect(&m_lists, &ListOptions::changed, this, &MainWindowState::listsChanged);
    connect(&m_lists, &ListOptions::listedItemsMayChange, this, &MainWindowState::detailChanged);
    connect(&m_itemScreen, &ItemScreen::changed, this, &MainWindowState::detailChanged);
    connect(&m_notes, &NotesRequests::changed, this, [this] {
        Q_EMIT detailChanged();
        m_creation.setNotesShown(m_notes.anyOpen());
    });
    connect(&m_deletions, &Deletions::goalRestored, &m_completedGoals, &CompletedGoals::restored);
    connect(&m_deletions, &Deletions::itemDeleted, this,
        [this](ItemKind kind, const QUuid&) { select(kind, std::nullopt); });

    connect(&m_env.notices, &AppNotices::invitationsChanged, this, [this] { m_invitations.load(); });
    connect(&m_env.notices, &AppNotices::signedIn, this, [this] { m_cover.countDownFirstSync(); });
}

void MainWindowState::appeared()
{
    if (m_settings.defaultDashboard() == u"calendar")
        setCurrentSidebarView(SidebarViewType::calendar);
    m_specialDays.checkForSpecialDay();
    m_completedGoals.appeared();
    m_invitations.load();
}

void MainWindowState::followSelectedGoalUnit()
{
    std::optional<QString> unit;
    if (const auto goalId = selection(ItemKind::goal)) {
        if (const LocalGoal* goal = firstWithId(MainWindowQueries::rows(m_queries.goalsAll), *goalId))
            unit = goal->targetDurationUnit();
    }
    if (unit != m_selectedGoalUnit) {
        m_selectedGoalUnit = unit;
        renewToolbar();
    }
}

void MainWindowState::onDefaultDashboardChanged()
{
    const QString dashboard = m_settings.defaultDashboard();
    if (dashboard == u"calendar")
        setCurrentSidebarView(SidebarViewType::calendar);
    else if (dashboard == u"card" && m_sidebarView == SidebarViewType::calendar)
        setCurrentSidebarView(SidebarViewType::goals);
}

void MainWindowState::setCurrentSidebarView(SidebarViewType view)
{
    if (view == m_sidebarView)
        return;
    const bool leavesCalendar = m_sidebarView == SidebarViewType::calendar;
    m_sidebarView = view;
    Q_EMIT sidebarViewChanged(view);
    Q_EMIT detailChanged();
    if (leavesCalendar)
        restoreListSelection();
}

void MainWindowState::restoreListSelection()
{
    if (!m_listSelection)
        return;
    for (ItemKind kind : ItemKinds::allCases()) {
        if (selection(kind))
            return;
    }
    // An item deleted or hidden meanwhile stays closed.
    const ItemRef last = *m_listSelection;
    if (m_queries.listed(last.kind, last.id))
        select(last.kind, last.id);
}

void MainWindowState::clearSelections()
{
    for (ItemKind kind : ItemKinds::exclusiveGroup())
        select(kind, std::nullopt);
    m_listSelection.reset();
}

void MainWindowState::setColumnVisibility(ColumnVisibility visibility)
{
    const ColumnVisibility old = m_columns;
    if (visibility == old)
        return;
    m_columns = visibility;
    Q_EMIT columnVisibilityChanged(visibility);
    Q_EMIT detailChanged();
    // Outside the calendar the sidebar stays hidden while nothing is selected;
    // the correction waits for the change in progress to end.
    bool nothingSelected = true;
    for (ItemKind kind : ItemKinds::allCases())
        nothingSelected = nothingSelected && !selection(kind);
    if (old == ColumnVisibility::detailOnly && nothingSelected && m_sidebarView != SidebarViewType::calendar)
        QTimer::singleShot(0, this, [this] { setColumnVisibility(ColumnVisibility::detailOnly); });
}

void MainWindowState::select(ItemKind kind, std::optional<QUuid> id)
{
    const std::optional<QUuid> old = selection(kind);
    if (old == id)
        return;
    m_selection.insert(kind, id);
    // The calendar's own picks are not the list's: leaving it brings this one back.
    if (id && m_sidebarView != SidebarViewType::calendar)
        m_listSelection = ItemRef { kind, *id };
    Q_EMIT selectionChanged(kind);
    Q_EMIT detailChanged();
    onSelectionChanged(kind, old, id);
}

void MainWindowState::onSelectionChanged(
    ItemKind kind, const std::optional<QUuid>& old, const std::optional<QUuid>& now)
{
    if (old)
        m_pressedCompletions.release(kind, *old);
    // The time tracking belongs to the item it was opened for.
    m_itemScreen.selectionMoved(kind, now);
    if (!visitMainWindowRules(kind, [](auto rules) { return rules.selectedApart; }))
        renewToolbar();
    if (!now)
        return;
    if (m_columns == ColumnVisibility::detailOnly)
        setColumnVisibility(ColumnVisibility::all);
    // A goal id counts only for a goal the window lists. A reminder clears
    // the others too: the detail column tries them first, so a reminder
    // chosen or made beside a selected task would never be shown.
    const bool onlyWhenListed
        = visitMainWindowRules(kind, [](auto rules) { return rules.clearsOthersOnlyWhenListed; });
    const bool clearsOthers = !onlyWhenListed || m_queries.listed(kind, *now);
    if (clearsOthers) {
        for (ItemKind other : ItemKinds::exclusiveGroup()) {
            if (other != kind)
                select(other, std::nullopt);
        }
    }
}

void MainWindowState::renewToolbar()
{
    Q_EMIT toolbarNeedsRebuild();
}

int MainWindowState::detailMinimumWidth(ColumnVisibility columns) const
{
    if (m_sidebarView == SidebarViewType::calendar && m_calendarFilters.viewMode() == CalendarViewMode::day)
        return 310;
    if (columns == ColumnVisibility::detailOnly)
        return 310;
    return 580;
}
