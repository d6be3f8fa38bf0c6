#pragma once

#include <QDialog>

class AddTeamMemberState;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Add Member" sheet over a team's detail sheet: an address and a
// default role. It closes itself once the member is added; Cancel only
// closes it. Its rules are AddTeamMemberState's.
class AddTeamMemberSheet : public QDialog
{
    Q_OBJECT

public:
    AddTeamMemberSheet(AddTeamMemberState& state, QWidget* parent = nullptr);

private:
    void refresh();

    AddTeamMemberState& m_state;
    QLineEdit* m_email;
    QComboBox* m_role;
    QLabel* m_error;
    QPushButton* m_add;
};
