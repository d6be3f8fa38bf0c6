#pragma once

#include "Veyrune/MainWindow/Lists/ItemKind.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"

#include <QDate>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class AdminModeManager;
class BadgeButton;
class CalendarFilterPanel;
class CreateMenu;
class FilterPopover;
class PanelBackgroundView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SelectedItemToolbar;
class SelectedItemToolbarModel;
class SettingsMenu;
class SidebarActions;
class SidebarListModel;
class SidebarListView;
class SidebarLists;
class SidebarQueries;
class SidebarSettings;
class SidebarState;
class UnreadNotesPopover;
struct AppEnvironment;
struct NewItemDraft;

// The main window's sidebar column: the list of the view it shows (or the
// calendar's filters), its title and toolbar (calendar toggle, unread notes,
// pending invitations, view switcher), the quick-entry pill and the filter
// popover. It owns the sidebar's state, which the main window reads and
// writes too: the selection per kind (selectionChanged says when one moves),
// the notes on show, the sort modes and filters.
//
// The main window places it as the first column of its split view, puts
// makeToolbar() on its window and the create menu on its create button, and
// answers the requests below (and the toolbar model's: files, time
// tracking, deletion and restore).
class Sidebar : public QWidget
{
    Q_OBJECT

public:
    explicit Sidebar(AppEnvironment& env, QWidget* parent = nullptr);
    ~Sidebar() override;

    SidebarState& state() { return *m_state; }
    SidebarSettings& settings() { return *m_settings; }
    SidebarQueries& queries() { return *m_queries; }
    SidebarLists& lists() { return *m_lists; }
    SidebarActions& actions() { return *m_actions; }
    SidebarListModel& listModel() { return *m_model; }
    SidebarListView& listView() { return *m_list; }
    SelectedItemToolbarModel& toolbarModel() { return *m_toolbarModel; }
    // What the new-item sheets have typed so far.
    NewItemDraft& draft() { return *m_draft; }

    // The window's toolbar for the selected item, with the gear menu.
    SelectedItemToolbar* makeToolbar(AdminModeManager& admin, QWidget* parent = nullptr);
    SettingsMenu* settingsMenu() const { return m_settingsMenu; }
    // The create button's menu.
    CreateMenu* makeCreateMenu(QWidget* parent = nullptr);
    // Opens the new-goal or new-task sheet over the window.
    void showNewItemSheet(ItemKind kind);

    FilterPopover& filterPopover();
    UnreadNotesPopover& unreadNotesPopover();

    QSize sizeHint() const override { return { 300, 700 }; }
    // The name of the view the sidebar shows ("All", "Goals" … "Calendar"):
    // the window's title while it shows it.
    QString title() const;

Q_SIGNALS:
    void selectionChanged(ItemKind kind, std::optional<QUuid> id);
    // The quick-entry pill: open the sentence entry panel.
    void quickEntryRequested();
    // The pending-invitations button: open the preferences on this tab.
    void preferencesRequested(const QString& tab);
    // A shared appointment's row: open its detail screen.
    void appointmentOpened(const QUuid& id);
    // "Undo Completion": ask "Restore completed goal?" and restore on yes.
    void restoreRequested(const QUuid& goalId);
    void titleChanged(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildHeader(QWidget* owner);
    void updateLook();
    void updateHeader();
    void updateViewSwitcher();
    void updateQuickEntry();
    void showCurrentView();
    void toggleCalendar();
    void switchView(SidebarViewType view);
    void correctHiddenView();

    AppEnvironment& m_env;
    std::unique_ptr<SidebarSettings> m_settings;
    std::unique_ptr<SidebarState> m_state;
    std::unique_ptr<SidebarQueries> m_queries;
    std::unique_ptr<SidebarLists> m_lists;
    std::unique_ptr<SidebarActions> m_actions;
    std::unique_ptr<SidebarListModel> m_model;
    std::unique_ptr<NewItemDraft> m_draft;
    struct Launching;
    std::unique_ptr<Launching> m_launching;
    std::unique_ptr<SelectedItemToolbarModel> m_toolbarModel;

    PanelBackgroundView* m_background;
    QToolButton* m_calendarToggle;
    BadgeButton* m_unreadNotes;
    BadgeButton* m_invitations;
    QToolButton* m_viewSwitcher;
    QMenu* m_viewMenu;
    QStackedWidget* m_pages;
    SidebarListView* m_list;
    CalendarFilterPanel* m_calendarPanel;
    QPushButton* m_quickEntry;
    FilterPopover* m_filterPopover = nullptr;
    UnreadNotesPopover* m_unreadPopover = nullptr;
    SettingsMenu* m_settingsMenu = nullptr;
    bool m_shownOnce = false;
    QDate m_cardsDay;
};
