#pragma once

#include "PreferencesPage.h"

#include <QDialog>

class AdminModeManager;
class PreferencesHeader;
class PreferencesRouting;
class PreferencesTabList;
class ProfileAvatar;
class QLabel;
class QPushButton;
class QVBoxLayout;
class UserDefaults;

// The preferences: a sidebar with the signed-in user's header (standing for
// the Account tab) and a row per listed tab, and the selected tab's page
// beside it, made afresh whenever it is shown. The selected tab is kept
// across launches; the main window can ask once for Connections. Signed out
// there are no pages, only a line that says so.
class PreferencesWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SidebarWidth = 220;

    // env: the signed-in session's environment, or none while signed out.
    PreferencesWindow(AppEnvironment* env, const PreferencesPages& pages, AdminModeManager& admin,
        UserDefaults& defaults, QWidget* parent = nullptr);
    ~PreferencesWindow() override;

    // Selects the tab with that title; any other text changes nothing.
    void showTab(const QString& title);
    PreferencesRouting& routing() const { return *m_routing; }
    // The page on show, none while signed out.
    QWidget* page() const { return m_page; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Return acts only on the focused button: the window has no default, so
    // a key meant for a field never presses Sign Out or Create Team.
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreferencesContext context() const;
    bool listed(PreferencesTab tab) const;
    void refreshHeader();
    void refreshRows();
    void showPage();
    void dropDefaultButtons();

    AppEnvironment* m_env;
    const PreferencesPages& m_pages;
    AdminModeManager& m_admin;
    PreferencesRouting* m_routing;
    PreferencesHeader* m_header = nullptr;
    QPushButton* m_headerButton;
    ProfileAvatar* m_avatar;
    QLabel* m_name;
    PreferencesTabList* m_rows;
    QVBoxLayout* m_detail;
    QWidget* m_page = nullptr;
    PreferencesTab m_pageTab = PreferencesTab::Account;
    // Made since the window was last shown.
    bool m_pageIsFresh = false;
};
