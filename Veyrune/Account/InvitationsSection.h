#pragma once

#include "Veyrune/Account/State/InvitationRow.h"

#include <QList>
#include <QWidget>

class ConnectionsState;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The "Partner Invitations" section of the Connections tab: every invitation
// waiting for the user's answer with its Accept and Decline buttons, the
// loading row, the error line and "Refresh Invitations".
class InvitationsSection : public QWidget
{
    Q_OBJECT

public:
    explicit InvitationsSection(ConnectionsState& state, QWidget* parent = nullptr);

private:
    void refresh();
    void rebuildRows(const QList<InvitationRow>& rows);
    QWidget* rowWidget(const InvitationRow& row, int index);

    ConnectionsState& m_state;
    QWidget* m_loading = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_refresh = nullptr;
    QList<InvitationRow> m_shown;
};
