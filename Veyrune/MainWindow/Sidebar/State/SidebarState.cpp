#include "SidebarState.h"

SidebarState::SidebarState(SidebarViewType initialView, QObject* parent)
    : QObject(parent)
    , m_view(initialView)
{ }

void SidebarState::setCurrentView(SidebarViewType view)
{
    if (view == m_view)
        return;
    m_view = view;
    Q_EMIT currentViewChanged(view);
}

void SidebarState::setGoalsSortMode(GoalSortMode mode)
{
    if (m_sortModes.goals == mode)
        return;
    m_sortModes.goals = mode;
    Q_EMIT sortModesChanged();
}

void SidebarState::setOwnSortMode(ItemKind kind, GoalSortMode mode)
{
    GoalSortMode& own = m_sortModes.ownMode(kind);
    if (own == mode)
        return;
    own = mode;
    Q_EMIT sortModesChanged();
}

void SidebarState::setCategoryFilter(std::optional<QUuid> category)
{
    if (m_filter.category == category)
        return;
    m_filter.category = category;
    Q_EMIT filterChanged();
}

void SidebarState::setTagFilters(const QSet<QUuid>& tags)
{
    if (m_filter.tags == tags)
        return;
    m_filter.tags = tags;
    Q_EMIT filterChanged();
}

void SidebarState::clearFilters()
{
    if (!m_filter.isActive())
        return;
    m_filter = {};
    Q_EMIT filterChanged();
}

std::optional<QUuid> SidebarState::selected(ItemKind kind) const
{
    const auto found = m_selected.constFind(kind);
    return found == m_selected.cend() ? std::nullopt : std::optional(*found);
}

bool SidebarState::anySelected() const
{
    return !m_selected.isEmpty();
}

void SidebarState::select(ItemKind kind, std::optional<QUuid> id)
{
    if (selected(kind) == id)
        return;
    if (id)
        m_selected.insert(kind, *id);
    else
        m_selected.remove(kind);
    // The completion button's pressed look lasts until the selection moves.
    if (m_recentlyClicked.contains(kind)) {
        m_recentlyClicked.remove(kind);
        Q_EMIT recentlyClickedChanged();
    }
    Q_EMIT selectionChanged(kind);
}

void SidebarState::tap(ItemKind kind, const QUuid& id, SidebarTap tap)
{
    for (ItemKind other : ItemKinds::allCases()) {
        if (other == kind)
            continue;
        const bool clears = other == ItemKind::reminder ? tap.clearsReminder : tap.clearsOtherKinds;
        if (clears)
            select(other, std::nullopt);
    }
    select(kind, id);
    if (tap.closesNotes)
        closeNotes();
    if (tap.refreshesToolbar)
        Q_EMIT toolbarRefreshRequested();
}

void SidebarState::clearSelections()
{
    for (ItemKind kind : ItemKinds::allCases())
        select(kind, std::nullopt);
}

std::optional<QUuid> SidebarState::notesShown(ItemKind kind) const
{
    const auto found = m_notes.constFind(kind);
    return found == m_notes.cend() ? std::nullopt : std::optional(*found);
}

void SidebarState::showNotes(ItemKind kind, const QUuid& id)
{
    if (notesShown(kind) == id)
        return;
    m_notes.insert(kind, id);
    Q_EMIT notesChanged();
}

void SidebarState::closeNotes()
{
    if (m_notes.isEmpty())
        return;
    m_notes.clear();
    Q_EMIT notesChanged();
}

void SidebarState::setHiddenCompleted(ItemKind kind, const QSet<QUuid>& ids)
{
    QSet<QUuid>& hidden = kind == ItemKind::task ? m_hiddenTasks : m_hiddenGoals;
    if (hidden == ids)
        return;
    hidden = ids;
    Q_EMIT hiddenCompletedChanged();
}

bool SidebarState::recentlyClicked(ItemKind kind, const QUuid& id) const
{
    return m_recentlyClicked.value(kind).contains(id);
}

void SidebarState::markRecentlyClicked(ItemKind kind, const QUuid& id)
{
    if (recentlyClicked(kind, id))
        return;
    m_recentlyClicked[kind].insert(id);
    Q_EMIT recentlyClickedChanged();
}

void SidebarState::setCalendarCategoryIds(const QSet<QUuid>& ids)
{
    if (m_calendarCategories == ids)
        return;
    m_calendarCategories = ids;
    Q_EMIT calendarFiltersChanged();
}

void SidebarState::setCalendarTagIds(const QSet<QUuid>& ids)
{
    if (m_calendarTags == ids)
        return;
    m_calendarTags = ids;
    Q_EMIT calendarFiltersChanged();
}

void SidebarState::setCalendarEntityTypes(const QSet<QString>& types)
{
    if (m_calendarEntityTypes == types)
        return;
    m_calendarEntityTypes = types;
    Q_EMIT calendarFiltersChanged();
}

QStringList SidebarState::calendarEntityTypeNames()
{
    return { QStringLiteral("Goal"), QStringLiteral("Task"), QStringLiteral("Event"),
        QStringLiteral("Appointment"), QStringLiteral("Reminder"), QStringLiteral("Habit"),
        QStringLiteral("Odyssey") };
}

void SidebarState::setPendingInvitationsCount(int count)
{
    if (m_pendingInvitations == count)
        return;
    m_pendingInvitations = count;
    Q_EMIT pendingInvitationsCountChanged(count);
}

void SidebarState::setNaturalLanguagePanelOpen(bool open)
{
    if (m_naturalLanguageOpen == open)
        return;
    m_naturalLanguageOpen = open;
    Q_EMIT naturalLanguagePanelOpenChanged(open);
}

void SidebarState::setSidebarCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    Q_EMIT sidebarCollapsedChanged(collapsed);
}
