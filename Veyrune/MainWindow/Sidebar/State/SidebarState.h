#pragma once

#include "SidebarTap.h"

#include "Veyrune/MainWindow/Lists/ItemKind.h"
#include "Veyrune/MainWindow/Lists/ItemListFilter.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Lists/SortModes.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <optional>

// The main window's state that the sidebar reads and writes: the view it
// shows, the sort modes, the filter, one selection per kind, the notes on
// show, the completed items hidden from the active lists and the calendar's
// filters. It lives as long as the window; nothing of it is stored. The main
// window reads it too (its detail column follows the selection) and tells it
// what only the window knows (the pending invitations, whether the sidebar is
// collapsed or the sentence entry is open).
class SidebarState : public QObject
{
    Q_OBJECT

public:
    explicit SidebarState(SidebarViewType initialView, QObject* parent = nullptr);

    SidebarViewType currentView() const { return m_view; }
    void setCurrentView(SidebarViewType view);

    const SortModes& sortModes() const { return m_sortModes; }
    // The goals' mode (`sortMode`, also the All view's and the habits').
    void setGoalsSortMode(GoalSortMode mode);
    // A kind's own mode (tasks, events, appointments, odysseys; others: the goals').
    void setOwnSortMode(ItemKind kind, GoalSortMode mode);

    const ItemListFilter& filter() const { return m_filter; }
    bool hasActiveFilters() const { return m_filter.isActive(); }
    void setCategoryFilter(std::optional<QUuid> category);
    void setTagFilters(const QSet<QUuid>& tags);
    void clearFilters();

    std::optional<QUuid> selected(ItemKind kind) const;
    bool anySelected() const;
    // Writes one selection and nothing else.
    void select(ItemKind kind, std::optional<QUuid> id);
    // A row's tap: the others as `tap` says, then the row's own selection,
    // then the notes closed.
    void tap(ItemKind kind, const QUuid& id, SidebarTap tap);
    void clearSelections();

    // The item whose notes fill the detail area, per kind; the detail area
    // shows notes while any is set.
    std::optional<QUuid> notesShown(ItemKind kind) const;
    bool notesOpen() const { return !m_notes.isEmpty(); }
    void showNotes(ItemKind kind, const QUuid& id);
    void closeNotes();

    // Done goals and tasks the active lists leave out; the window fills the
    // goals' set with the goals done when it first shows.
    const QSet<QUuid>& hiddenCompletedGoals() const { return m_hiddenGoals; }
    const QSet<QUuid>& hiddenCompletedTasks() const { return m_hiddenTasks; }
    void setHiddenCompleted(ItemKind kind, const QSet<QUuid>& ids);

    // Goals and tasks whose completion button was pressed since their
    // selection last changed.
    bool recentlyClicked(ItemKind kind, const QUuid& id) const;
    void markRecentlyClicked(ItemKind kind, const QUuid& id);

    // The calendar's filters, kept across leaving and re-entering its view.
    const QSet<QUuid>& calendarCategoryIds() const { return m_calendarCategories; }
    const QSet<QUuid>& calendarTagIds() const { return m_calendarTags; }
    const QSet<QString>& calendarEntityTypes() const { return m_calendarEntityTypes; }
    void setCalendarCategoryIds(const QSet<QUuid>& ids);
    void setCalendarTagIds(const QSet<QUuid>& ids);
    void setCalendarEntityTypes(const QSet<QString>& types);
    // The entity types the calendar's panel offers, in order.
    static QStringList calendarEntityTypeNames();

    int pendingInvitationsCount() const { return m_pendingInvitations; }
    void setPendingInvitationsCount(int count);
    bool naturalLanguagePanelOpen() const { return m_naturalLanguageOpen; }
    void setNaturalLanguagePanelOpen(bool open);
    // The split view shows the detail column only.
    bool sidebarCollapsed() const { return m_collapsed; }
    void setSidebarCollapsed(bool collapsed);

Q_SIGNALS:
    void currentViewChanged(SidebarViewType view);
    void sortModesChanged();
    void filterChanged();
    void selectionChanged(ItemKind kind);
    void notesChanged();
    void hiddenCompletedChanged();
    void recentlyClickedChanged();
    void calendarFiltersChanged();
    void pendingInvitationsCountChanged(int count);
    void naturalLanguagePanelOpenChanged(bool open);
    void sidebarCollapsedChanged(bool collapsed);
    // A task row was tapped: the toolbar rebuilds.
    void toolbarRefreshRequested();

private:
    SidebarViewType m_view;
    SortModes m_sortModes;
    ItemListFilter m_filter;
    QHash<ItemKind, QUuid> m_selected;
    QHash<ItemKind, QUuid> m_notes;
    QSet<QUuid> m_hiddenGoals;
    QSet<QUuid> m_hiddenTasks;
    QHash<ItemKind, QSet<QUuid>> m_recentlyClicked;
    QSet<QUuid> m_calendarCategories;
    QSet<QUuid> m_calendarTags;
    QSet<QString> m_calendarEntityTypes;
    int m_pendingInvitations = 0;
    bool m_naturalLanguageOpen = false;
    bool m_collapsed = false;
};
