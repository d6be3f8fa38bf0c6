#pragma once

#include "TeamPictures.h"

#include <QDialog>

class CappedTextView;
class CreateTeamState;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
struct ProfileRow;

// The two-step "Create Team" sheet: the name and an optional description,
// then people found by address or name, each with a role. It closes itself
// once the team is made. Its rules are CreateTeamState's.
class CreateTeamSheet : public QDialog
{
    Q_OBJECT

public:
    CreateTeamSheet(CreateTeamState& state, TeamPictures pictures, QWidget* parent = nullptr);

private:
    QWidget* detailsPage();
    QWidget* membersPage();
    void refresh();
    void rebuildResults();
    void rebuildMembers();
    QWidget* personCard(const ProfileRow& profile, QWidget* parent);

    CreateTeamState& m_state;
    TeamPictures m_pictures;
    QStackedWidget* m_steps;
    QLineEdit* m_name = nullptr;
    CappedTextView* m_description = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    QWidget* m_resultsBlock = nullptr;
    QVBoxLayout* m_results = nullptr;
    QLabel* m_membersHeading = nullptr;
    QVBoxLayout* m_members = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_leading;
    QPushButton* m_trailing;
};
