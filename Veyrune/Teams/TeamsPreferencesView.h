#pragma once

#include "TeamPictures.h"

#include <QWidget>

#include <memory>

struct AppEnvironment;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TeamAdmin;
class TeamsTabState;
struct TeamWithMembers;

// The "Teams" tab: the user's own teams as cards, each with its count of
// members who accepted; "New Team" opens the create sheet, a card opens the
// team's detail sheet. The list is read afresh each time the tab is shown
// and whenever a sheet changed something. Its rules are TeamsTabState's.
class TeamsPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit TeamsPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    TeamsPreferencesView(AppEnvironment& env, std::shared_ptr<TeamAdmin> admin, QWidget* parent = nullptr);
    ~TeamsPreferencesView() override;

    TeamsTabState& state() const { return *m_state; }
    void openCreateTeam();
    void openTeam(const TeamWithMembers& team);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void recolour();
    void refresh();
    QWidget* teamRow(const TeamWithMembers& team);
    QWidget* emptyState();

    AppEnvironment& m_env;
    TeamPictures m_pictures;
    std::unique_ptr<TeamsTabState> m_state;
    QStackedWidget* m_pages;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QPushButton* m_newTeam;
    QLabel* m_badge;
    QPushButton* m_create;
};
