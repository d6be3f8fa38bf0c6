#pragma once

#include <QStringList>
#include <QWidget>

class ConnectionsState;
class FocusAwareButton;
class LTRTextField;
class QLabel;
class QVBoxLayout;
struct AppEnvironment;

// The Connections tab of the preferences: the addresses under which others
// may find the user, and the invitations waiting for the user's answer. It
// loads both each time it is shown.
class ConnectionsPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionsPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    ~ConnectionsPreferencesView() override;

    ConnectionsState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildConnections(AppEnvironment& env);
    QWidget* buildAddRow(AppEnvironment& env, QWidget* parent);
    void refresh();
    void rebuildAddresses();

    ConnectionsState* m_state = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_addresses = nullptr;
    QVBoxLayout* m_addressesLayout = nullptr;
    QStringList m_shownAddresses;
    LTRTextField* m_field = nullptr;
    FocusAwareButton* m_add = nullptr;
};
