#pragma once

#include "Veyrune/Theme/CardLook.h"

#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/SidebarColumn.h"

#include <QDate>

#include <memory>

class AdminModeManager;
class BadgeButton;
class CalendarFilterPanel;
class FilterPopover;
class PanelBackgroundView;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SelectedItemToolbarModel;
class SettingsMenu;
class SidebarActions;
class SidebarListModel;
class SidebarListView;
class SidebarLists;
class UnreadNotesPopover;

// The main window's sidebar column: the list of the view the window shows (or
// the calendar's filters), its header (calendar toggle, unread notes, pending
// invitations, view switcher), the quick-entry pill and the filter popover;
// and the window's toolbar for the selected item with the gear menu. It
// reads and writes the window's state: rows select through it, the headers'
// menus set its sort modes, the popover its filter.
class Sidebar : public SidebarColumn
{
    Q_OBJECT

public:
    Sidebar(MainWindowState& state, AdminModeManager& admin, QWidget* parent = nullptr);
    ~Sidebar() override;

    // Clear room after the last row of the detail column's copy of the list.
    static constexpr int DetailListTrailingSpace = 80;

    QWidget* createListBody(QWidget* parent) override;
    QWidget* createToolbar(QWidget* parent) override;

    SidebarLists& lists() { return *m_lists; }
    SidebarActions& actions() { return *m_actions; }
    SidebarListModel& listModel() { return *m_model; }
    SidebarListView& listView() { return *m_list; }
    SelectedItemToolbarModel& toolbarModel() { return *m_toolbarModel; }
    SettingsMenu& settingsMenu() { return *m_settingsMenu; }
    FilterPopover& filterPopover();
    // What the sidebar shows while the calendar is its view.
    CalendarFilterPanel& calendarFilters() const { return *m_calendarPanel; }
    UnreadNotesPopover& unreadNotesPopover();

    QSize sizeHint() const override { return { 300, 700 }; }
    // The name of the view the sidebar shows ("All", "Goals" … "Calendar"),
    // shown at the top of the column.
    QString title() const;

Q_SIGNALS:
    // The quick-entry pill: open the sentence entry panel.
    void quickEntryRequested();
    // The pending-invitations button: open the preferences on this tab.
    void preferencesRequested(const QString& tab);
    // The cards' look changed (theme, glass, palette or font).
    void lookChanged(const CardLook& look);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildHeader(QWidget* owner);
    SidebarListView* makeListView(SidebarListModel& model, QWidget* parent);
    void updateLook();
    void updateHeader();
    void updateViewSwitcher();
    void updateQuickEntry();
    void showCurrentView();
    void toggleCalendar();
    void switchView(SidebarViewType view);
    void correctHiddenView();
    bool anySelected() const;
    void clearSelections();

    std::unique_ptr<SidebarLists> m_lists;
    std::unique_ptr<SidebarActions> m_actions;
    std::unique_ptr<SidebarListModel> m_model;
    struct Launching;
    std::unique_ptr<Launching> m_launching;
    std::unique_ptr<SelectedItemToolbarModel> m_toolbarModel;
    CardLook m_look;

    PanelBackgroundView* m_background;
    QLabel* m_title;
    QToolButton* m_calendarToggle;
    BadgeButton* m_unreadNotes;
    BadgeButton* m_invitations;
    QToolButton* m_viewSwitcher;
    QMenu* m_viewMenu;
    QStackedWidget* m_pages;
    SidebarListView* m_list;
    CalendarFilterPanel* m_calendarPanel;
    QPushButton* m_quickEntry;
    SettingsMenu* m_settingsMenu;
    FilterPopover* m_filterPopover = nullptr;
    UnreadNotesPopover* m_unreadPopover = nullptr;
    QDate m_cardsDay;
};
