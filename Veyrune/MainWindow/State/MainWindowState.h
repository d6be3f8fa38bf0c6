#pragma once

#include "CompletedGoals.h"
#include "Creation.h"
#include "Deletions.h"
#include "DetailScreen.h"
#include "HabitDayCounters.h"
#include "InvitationCount.h"
#include "ItemRequests.h"
#include "ItemScreen.h"
#include "ListOptions.h"
#include "MainWindowQueries.h"
#include "MainWindowSettings.h"
#include "NotesRequests.h"
#include "OwnParticipantSettings.h"
#include "PressedCompletions.h"
#include "WindowCover.h"

#include "Veyrune/Calendar/State/CalendarFilters.h"
#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/MainWindow/Lists/GoalSortMode.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Lists/SortModes.h"
#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/ItemRef.h"
#include "Veyrune/Models/RepeatRule.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QUuid>

#include <memory>
#include <optional>

struct AppEnvironment;
class SpecialDays;

// The main window of a signed-in user: which kind the sidebar shows, what is
// selected, and what the detail column shows. It owns and hands out the
// smaller states the window's parts bind to: creation, deletion and restore,
// the invitations badge, the calendar's filters. Other parts of the program
// ask it to open an item, a note or a goal's timer through the app-wide
// notifications; it turns each request into a change of its own state, and
// the widgets show that. Made anew for every sign-in. Main thread only.
class MainWindowState : public QObject
{
    Q_OBJECT

public:
    enum class ColumnVisibility { all, detailOnly };

    MainWindowState(AppEnvironment& env, SpecialDays& specialDays, QList<InvitationSource> invitationSources,
        QObject* parent = nullptr);
    ~MainWindowState() override;

    AppEnvironment& environment() const { return m_env; }
    MainWindowQueries& queries() { return m_queries; }
    const MainWindowSettings& settings() const { return m_settings; }
    MainWindowSettings& settings() { return m_settings; }

    // The window came on screen: follows the default dashboard, checks for a
    // special day, notes which goals are done already and counts invitations.
    void appeared();

    // ---- the sidebar and the columns
    SidebarViewType currentSidebarView() const { return m_sidebarView; }
    void setCurrentSidebarView(SidebarViewType view);
    ColumnVisibility columnVisibility() const { return m_columns; }
    void setColumnVisibility(ColumnVisibility visibility);

    // ---- selections: one item at a time among the first six kinds; the reminder apart
    std::optional<QUuid> selection(ItemKind kind) const { return m_selection.value(kind); }
    void select(ItemKind kind, std::optional<QUuid> id);
    // The requests to show an item's notes, in front of every selection.
    NotesRequests& notes() { return m_notes; }
    const NotesRequests& notes() const { return m_notes; }
    // Clears the selections of the first six kinds and forgets the list's
    // last one (a sign-out); the reminder's stays.
    void clearSelections();
    // The selected item's time tracking or files, shown in front of its own screen.
    ItemScreen& itemScreen() { return m_itemScreen; }
    const ItemScreen& itemScreen() const { return m_itemScreen; }

    // ---- the calendar's filters and view: the sidebar's panel edits them,
    // the calendar screen follows them, the detail column's width its view
    CalendarFilters& calendarFilters() { return m_calendarFilters; }
    const CalendarFilters& calendarFilters() const { return m_calendarFilters; }

    // ---- the lists
    // Their sort modes and filter.
    ListOptions& lists() { return m_lists; }
    const ListOptions& lists() const { return m_lists; }
    // Done goals the lists leave out.
    CompletedGoals& completedGoals() { return m_completedGoals; }
    // The goals' and tasks' completion buttons shown pressed until the selection moves.
    PressedCompletions& pressedCompletions() { return m_pressedCompletions; }

    // The user's own settings of the goals and habits others share with them.
    const OwnParticipantSettings& ownSettings() const { return m_ownSettings; }

    // ---- the detail column
    DetailScreen detailScreen();
    // Its narrowest with those columns shown (the ones shown now, or the ones a width is asked for).
    int detailMinimumWidth(ColumnVisibility columns) const;

    // ---- the creation button, its menu and the new item's sheet
    // The natural-language panel too, and the sentence it confirms.
    Creation& creation() { return m_creation; }
    const Creation& creation() const { return m_creation; }

    // ---- the app-wide requests to open an item, routed into the selection
    const ItemRequests& requests() const { return *m_requests; }

    // ---- the badge's count of invitations waiting for an answer
    InvitationCount& invitations() { return m_invitations; }
    const InvitationCount& invitations() const { return m_invitations; }

    // ---- the first sync's countdown and the sign-out cover
    WindowCover& cover() { return m_cover; }
    const WindowCover& cover() const { return m_cover; }

    // ---- deleting and restoring, each after a question to the user
    Deletions& deletions() { return m_deletions; }
    const Deletions& deletions() const { return m_deletions; }

Q_SIGNALS:
    void sidebarViewChanged(SidebarViewType view);
    void columnVisibilityChanged(ColumnVisibility visibility);
    void selectionChanged(ItemKind kind);
    // Anything the detail column's choice reads may have changed.
    void detailChanged();
    void listsChanged();
    void toolbarNeedsRebuild();

private:
    void observe();
    void onSelectionChanged(ItemKind kind, const std::optional<QUuid>& old, const std::optional<QUuid>& now);
    // The toolbar shows the selected goal's duration unit.
    void followSelectedGoalUnit();
    void onDefaultDashboardChanged();
    void renewToolbar();

    // Back from the calendar with nothing open: the item last opened in the list, while it is listed.
    void restoreListSelection();

    void placeAtEnd(ItemKind kind, PersistentModel& item);

    AppEnvironment& m_env;
    SpecialDays& m_specialDays;
    InvitationCount m_invitations;
    MainWindowQueries m_queries;
    OwnParticipantSettings m_ownSettings;
    MainWindowSettings m_settings;
    CompletedGoals m_completedGoals;
    HabitDayCounters m_habitCounters;

    SidebarViewType m_sidebarView;
    ColumnVisibility m_columns = ColumnVisibility::all;
    QHash<ItemKind, std::optional<QUuid>> m_selection;
    std::optional<ItemRef> m_listSelection;
    NotesRequests m_notes;
    ItemScreen m_itemScreen;
    CalendarFilters m_calendarFilters;
    ListOptions m_lists;
    PressedCompletions m_pressedCompletions;
    std::optional<QString> m_selectedGoalUnit;

    Creation m_creation;

    WindowCover m_cover;

    Deletions m_deletions;
    // Last: it routes into the members above, so it goes first.
    std::unique_ptr<ItemRequests> m_requests;
};
